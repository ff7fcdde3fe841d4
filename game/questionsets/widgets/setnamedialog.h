#pragma once
#include "setname.h"

#include <QDialog>

class QLineEdit;

namespace orv {

// The small fixed dialogs that ask for a set name (new set, rename).
// Accepting is left to the owner, which may keep the dialog open.
class SetNameDialog : public QDialog
{
    Q_OBJECT
public:
    SetNameDialog(const QString &objectName, const QString &caption, const QString &prompt,
                  QWidget *owner);

    QString name() const;
    QLineEdit *edit() const { return m_edit; }

signals:
    void okClicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *m_edit;
    bool m_centred = false;
};

} // namespace orv
