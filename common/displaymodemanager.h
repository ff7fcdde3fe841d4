#pragma once
#include "displaymodecontrol.h"
#include "displaymodetable.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace orv {

class ChangeResDialog;
class SettingsStore;

// screenRes: switches the display to the 800 × 600 mode chosen once and kept
// under "Screen"/"Index" and "Count", lets the user choose one when there is
// none or the device changed, and switches back to the start-up mode.
class DisplayModeManager : public QObject, public DisplayModeControl
{
    Q_OBJECT
public:
    DisplayModeManager(DisplayModeBackend *backend, SettingsStore *settings, QObject *parent = nullptr);
    ~DisplayModeManager() override;

    QString ApplyDisplayMode(const QString &modeNumber) override;
    QString startupModeNumber() const override { return m_startupMode; }
    bool modeSwitchPassed() const override { return m_passed; }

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

private:
    void loadChooser();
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
    bool m_passed = false;
    bool m_ended = false;
};

} // namespace orv
