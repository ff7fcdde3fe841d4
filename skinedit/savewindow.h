#pragma once
#include <QDialog>

class QLineEdit;

namespace orv {

class SkinCanvas;

// frmSave: takes a file name and saves the canvas as a skin there. It
// closes (and is gone) after a save, a refusal or a failure.
class SaveWindow : public QDialog
{
    Q_OBJECT
public:
    // The name box starts with the program's folder.
    SaveWindow(SkinCanvas *canvas, const QString &programFolder);

    QString path() const;
    void setPath(const QString &path);

    // "&OK".
    void save();
    // "Browse...".
    void browse();

protected:
    void showEvent(QShowEvent *event) override;

private:
    SkinCanvas *m_canvas;
    QString m_programFolder;
    QLineEdit *m_text;
};

} // namespace orv
