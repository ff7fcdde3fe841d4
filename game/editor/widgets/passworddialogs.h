#pragma once
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orv {

// The editor's small dialogs: fixed size, Tahoma 8.25, centred on the main
// window when they first show. Escape and a close of the window cancel.
class EditorDialog : public QDialog
{
    Q_OBJECT
public:
    EditorDialog(const QString &objectName, const QString &caption, QSize sizeTwips, bool controlBox,
                 QWidget *owner);

signals:
    void okClicked();

protected:
    // "&OK" (the default button, taken by Enter) and "&Cancel" at top (twips).
    void addButtons(int okLeftTwips, int cancelLeftTwips, int topTwips);
    QLabel *addIcon();
    void showEvent(QShowEvent *event) override;

private:
    bool m_centred = false;
};

// One password box under "Password validation is required to continue:".
class PasswordPrompt : public EditorDialog
{
    Q_OBJECT
public:
    PasswordPrompt(const QString &objectName, QWidget *owner);
    QLabel *prompt() const { return m_prompt; }
    QLineEdit *box() const { return m_box; }
    static QString promptText() { return QStringLiteral("Password validation is required to continue:"); }

private:
    QLabel *m_prompt;
    QLineEdit *m_box;
};

// frmPassword: lets the user on with a password that accepts() takes; a
// wrong one turns the caption bold and asks again, without limit.
class PasswordDialog : public PasswordPrompt
{
    Q_OBJECT
public:
    PasswordDialog(std::function<bool(const QString &)> accepts, QWidget *owner);
    // "Yes" after a right password, "Nope" while open and after a cancel.
    const QString &PasswordResult() const { return m_result; }

private:
    void tryPassword();

    std::function<bool(const QString &)> m_accepts;
    QString m_result;
};

// frmPasWrdChange: the old password and the new one twice. The owner
// handles okClicked: it refuses (the dialog stays open) or writes and accepts.
class PasswordChangeDialog : public EditorDialog
{
    Q_OBJECT
public:
    explicit PasswordChangeDialog(QWidget *owner);
    QLineEdit *oldBox() const { return m_old; }
    QLineEdit *newBox() const { return m_new; }
    QLineEdit *confirmBox() const { return m_confirm; }

private:
    QLineEdit *m_old, *m_new, *m_confirm;
};

} // namespace orv
