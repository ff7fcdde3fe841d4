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
class KioskMode : public QObject
{
    Q_OBJECT
public:
    explicit KioskMode(QWidget *root);

    bool connected() const { return m_start != nullptr; }
    const KioskLock &lock() const { return m_lock; }

    // The click on startKiosk: the dialog that starts or ends kiosk mode.
    void startKioskClick();

protected:
    // While quitting is locked, the window manager's close (Alt+F4, the
    // title bar) is refused as the covered Quit tab is.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setPassword();
    void enterPassword();
    void apply();

    QWidget *m_root;
    QPointer<QAbstractButton> m_start;
    QPointer<QWidget> m_qsetCover, m_quitCover, m_chooserLabel, m_chooser;
    KioskLock m_lock;
};

} // namespace orv
