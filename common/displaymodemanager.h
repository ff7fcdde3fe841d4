#pragma once
#include "displaymodecontrol.h"
#include "displaymodetable.h"
#include "displayway.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace orv {

class ChangeResDialog;
class DesignAreaHost;
class SettingsStore;

// screenRes: switches the display to the 800 × 600 mode chosen once and kept
// under "Screen"/"Index" and "Count", lets the user choose one when there is
// none or the device changed, and switches back to the start-up mode. The
// chooser also offers to keep the display as it is ("Screen"/"Keep"): the
// design area is then scaled to the whole screen or shown in a window, and
// nothing is ever switched.
class DisplayModeManager : public QObject, public DisplayModeControl
{
    Q_OBJECT
public:
    DisplayModeManager(DisplayModeBackend *backend, SettingsStore *settings, QObject *parent = nullptr);
    ~DisplayModeManager() override;

    QString ApplyDisplayMode(const QString &modeNumber) override;
    QString startupModeNumber() const override { return m_startupMode; }
    bool modeSwitchPassed() const override { return m_passed; }
    DisplayWay displayWay() const override { return m_way; }
    QString displayDescription() const override;
    void openChooser() override;
    void setWayLocked(bool locked) override;
    bool wayLocked() const { return m_wayLocked; }
    void addWayListener(QObject *context, std::function<void()> changed) override;

    // F11: between the window and the scaled full screen, stored as the
    // choice. Nothing in a real mode, which is no way of keeping the display.
    void toggleKeptWay();
    // Shows a host the way chosen, follows later choices and F11, and keeps
    // the window's place under "Screen"/"WindowPlace".
    void attachHost(DesignAreaHost *host);

    // The start of either program: the stored mode, then the wait, with
    // window events running, until the switch passed. False when the
    // program has ended instead (Quit, a failed switch).
    bool applyStoredMode();
    bool waitForModeSwitch();

    // The program's main window owns the chooser at the first start. The
    // game centres the chooser on the screen, the skin editor on the owner.
    void setOwner(QWidget *owner) { m_owner = owner; }
    void setCentreOnOwner(bool onOwner) { m_centreOnOwner = onOwner; }

    // How the program ends; by default the event loop is told to quit.
    void setEndProgram(std::function<void()> end) { m_end = std::move(end); }
    bool programEnded() const { return m_ended; }

    // The chooser while it is loaded, and the table of its last load.
    ChangeResDialog *chooser() const;
    const DisplayModeTable &table() const { return m_table; }

    static const char *const NotSupportedText;
    static const char *const RestartText;
    static const char *const ErrorText;
    static const char *const NotSavedText;

signals:
    void displayWayChanged(orv::DisplayWay way);
    // Another real mode now runs (the way may stay the same).
    void modeChanged();
    // The scaled full screen goes to another monitor.
    void monitorChanged(const QString &name);

private:
    void loadChooser();
    void setWay(DisplayWay way);
    DisplayWay storedWay() const;
    int preselectedRow() const;
    void closeChooser();
    void storeWay(DisplayWay way);
    void setMonitor(const QString &name);
    bool storedModeStillThere(int modeNumber) const;
    void showChooser(QWidget *owner);
    void continueChosen();
    void endProgram();
    QWidget *boxOwner() const;

    DisplayModeBackend *m_backend;
    SettingsStore *m_settings;
    QPointer<QWidget> m_owner;
    bool m_centreOnOwner = false;
    std::function<void()> m_end;
    QPointer<ChangeResDialog> m_chooser; // its owner window may delete it first
    DisplayModeTable m_table;
    QString m_startupMode;
    DisplayWay m_way = DisplayWay::RealMode;
    bool m_switched = false; // the display runs in a mode this program switched to
    bool m_passed = false;
    bool m_ended = false;
    bool m_wayLocked = false;
    QString m_monitor; // where the scaled full screen goes; empty: the primary
};

} // namespace orv
