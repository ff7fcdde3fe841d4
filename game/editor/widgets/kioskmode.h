#pragma once
#include "kiosk.h"

#include <QAbstractButton>
#include <QPointer>

namespace orv {

// Kiosk mode in a window: the start button of the options screen
// (startKiosk), the covers of the Question Set and Quit tabs (topQsetBlot,
// topQuitBlot) and the set chooser of the options screen (Label44,
// qsetalt), all found under root by their names. Controls that are missing
// are left out; without startKiosk nothing is connected.
//
// The one kiosk state of the program: every other way out of the game's
// screen (the display chooser, file dialogs, links, the skin error window)
// asks it through active(), changed() and askToLeave().
class KioskMode : public QObject
{
    Q_OBJECT
public:
    explicit KioskMode(QWidget *root);

    bool connected() const { return m_start != nullptr; }
    const KioskLock &lock() const { return m_lock; }
    bool active() const { return m_lock.active(); }

    // The click on startKiosk: the dialog that starts or ends kiosk mode.
    void startKioskClick();

    // Another window the window manager may close for the program (the
    // top-level window that shows root): its close is held as root's is.
    void guardWindow(QWidget *window);
    // A way out that ends the program: true at once unless quitting is
    // locked; then only the kiosk password, asked over owner, lets it go
    // (and ends kiosk mode).
    bool askToLeave(QWidget *owner);

signals:
    // Kiosk mode started or ended.
    void changed(bool active);

protected:
    // While quitting is locked, the window manager's close (Alt+F4, the
    // title bar) is refused as the covered Quit tab is.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setPassword();
    bool enterPassword(QWidget *owner);
    void apply();

    QWidget *m_root;
    QList<QPointer<QWidget>> m_guarded;
    QPointer<QAbstractButton> m_start;
    QPointer<QWidget> m_qsetCover, m_quitCover, m_chooserLabel, m_chooser;
    KioskLock m_lock;
};

} // namespace orv
