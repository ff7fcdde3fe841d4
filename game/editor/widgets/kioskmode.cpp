/*
 * Links a KioskLock to widgets found by name under a root window. The start button opens either
 * the dialog that sets a password or the one that asks for it. A successful start or end of the
 * lock runs apply(), which shows or hides the covers and the set chooser, relabels the button and
 * emits changed(). An event filter on each guarded window refuses outside close requests while the
 * lock holds quitting. askToLeave lets other exits share the same password check.
 */
#include "kioskmode.h"

#include "editorwidgets.h"
#include "kioskdialogs.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLineEdit>

namespace orv {

KioskMode::KioskMode(QWidget *root) : QObject(root), m_root(root)
{
    // Any lookup may return null. Every later use checks the pointer, and QPointer also becomes
    // null if the widget is deleted.
    m_start = root->findChild<QAbstractButton *>(QStringLiteral("startKiosk"));
    m_qsetCover = root->findChild<QWidget *>(QStringLiteral("topQsetBlot"));
    m_quitCover = root->findChild<QWidget *>(QStringLiteral("topQuitBlot"));
    m_chooserLabel = root->findChild<QWidget *>(QStringLiteral("Label44"));
    m_chooser = root->findChild<QWidget *>(QStringLiteral("qsetalt"));
    if (m_start)
        connect(m_start, &QAbstractButton::clicked, this, &KioskMode::startKioskClick);
    // The root is guarded at once. A separate top-level window has to be added through
    // guardWindow.
    guardWindow(root);
}

void KioskMode::guardWindow(QWidget *window)
{
    m_guarded << window;
    window->installEventFilter(this);
}

bool KioskMode::eventFilter(QObject *watched, QEvent *event)
{
    // Only closes from outside: the program's own close (the quit panel's
    // Yes, which a locked Quit tab cannot reach) goes through.
    if (event->type() == QEvent::Close && event->spontaneous() && m_lock.holdsQuit()
        && m_guarded.contains(qobject_cast<QWidget *>(watched))) {
        // Ignoring the event keeps the window open. Returning true stops the watched widget from
        // handling the close itself.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void KioskMode::startKioskClick()
{
    // While the lock is active the button asks for the password to end kiosk mode. Otherwise it
    // opens the dialog that starts it.
    if (m_lock.active())
        enterPassword(m_root);
    else
        setPassword();
}

bool KioskMode::askToLeave(QWidget *owner)
{
    return !m_lock.holdsQuit() || enterPassword(owner);
}

void KioskMode::setPassword()
{
    paintBeforeModal(m_root);
    SetKioskPasswordDialog dialog(m_root);
    // The dialog lives on the stack and exec() blocks, so the lambda's reference capture stays
    // valid for as long as it can run. A refused start keeps the dialog open for another try.
    connect(&dialog, &EditorDialog::okClicked, &dialog, [&] {
        if (!m_lock.start(dialog.passwordBox()->text(), dialog.confirmBox()->text(), dialog.permissions())) {
            showEditorMessage(&dialog, {EditorMessage::Icon::Critical, QStringLiteral("Orvanta"),
                                        QStringLiteral("Please ensure that each password is typed exactly the same.")});
            dialog.passwordBox()->setFocus();
            return;
        }
        apply();
        dialog.accept();
    });
    dialog.exec();
}

bool KioskMode::enterPassword(QWidget *owner)
{
    paintBeforeModal(owner);
    PasswordPrompt dialog(QStringLiteral("frmEnterPass"), owner);
    connect(&dialog, &EditorDialog::okClicked, &dialog, [&] {
        if (!m_lock.end(dialog.box()->text())) {
            showEditorMessage(&dialog, {EditorMessage::Icon::Critical, QStringLiteral("Orvanta Fail"),
                                        QStringLiteral("Invalid Password")});
            return;
        }
        apply();
        dialog.accept();
    });
    // The dialog is accepted only after m_lock.end took the password, so true means kiosk mode has
    // ended. Cancel returns false and leaves kiosk mode on.
    return dialog.exec() == QDialog::Accepted;
}

void KioskMode::apply()
{
    // Each control follows the lock's view. A cover that is shown is raised so it sits above the
    // tab it hides.
    const KioskView v = m_lock.view();
    const auto cover = [](QWidget *w, bool shown) {
        if (!w)
            return;
        w->setVisible(shown);
        if (shown)
            w->raise();
    };
    cover(m_qsetCover, v.qsetCover);
    cover(m_quitCover, v.quitCover);
    for (QWidget *w : {m_chooserLabel.data(), m_chooser.data()})
        if (w)
            w->setVisible(v.chooser);
    if (m_start)
        m_start->setText(v.caption);
    emit changed(m_lock.active());
}

} // namespace orv
