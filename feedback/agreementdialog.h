#pragma once
#include <QDialog>

namespace orv {

// frmLic: accepted by "Agree"; "Disagree", Escape and closing all refuse.
class AgreementDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AgreementDialog(QWidget *owner);

public slots:
    void showPrivacyPolicy();

protected:
    void showEvent(QShowEvent *event) override;
};

// frmPric: the privacy statement; "&OK", Escape and closing end it.
class PrivacyDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PrivacyDialog(QWidget *owner);

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace orv
