#pragma once
#include "gameoptions.h"

#include <QWidget>

class QLineEdit;
#include <functional>
#include <memory>

namespace orv {

class DisplayModeControl;
class GamePanel;
class SkinApplier;
class SkinRecovery;
class QSetFile;
class QSetPanel;
class RandomSource;
class SetLibrary;
class SettingsStore;
class SdlSoundCues;
class SplashWindow;

// frmMain: the borderless 800 × 600 window that holds every screen of the game.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    // display, when given, is what the skin recovery's Quit and the close
    // switch back through.
    MainWindow(const QString &programFolder, SettingsStore *settings,
               DisplayModeControl *display = nullptr, QWidget *parent = nullptr);
    ~MainWindow() override;

    GamePanel *gamePanel() const { return m_game; }
    QSetPanel *qsetPanel() const { return m_qset; }
    SetLibrary *library() const { return m_library; }
    GameOptions &options() { return m_options; }
    SdlSoundCues *sounds() const { return m_sounds.get(); }

    // Closing switches the display back to the mode of the start.
    void setDisplayModeControl(DisplayModeControl *display) { m_display = display; }
    DisplayModeControl *displayModeControl() const { return m_display; }

    void showGameScreen();
    void showQSetScreen();
    // A click on "Use Sounds" (Check1), whichever way it turned the box.
    void Check1Click(bool checked);

    // Hides the question set editor's panels and the game panel.
    void HideAll();
    // Turns every hover highlight off.
    void ResetHover();
    // The menu images as loading leaves them: game current, the others selectable.
    void setMenuStartState();
    void stopCredits();
    // Puts the options into Check1, chkRandom and Check2.
    void showOptions();
    QLineEdit *skinBox() const { return m_skinBox; }

    // Loading behind the splash (mainwindowload.cpp).
    struct LoadHooks
    {
        // Switches to the stored display mode and waits until the switch
        // passed; false when the program ended instead.
        std::function<bool()> switchDisplay;
        // Shows the window the user sees (the scaling host); by default
        // the main window itself.
        std::function<void()> showWindow;
        // After each numbered step, 1 to 12.
        std::function<void(int step)> stepDone;
    };
    // False when the program ended during the load: nothing more happens
    // then, and closing saves nothing.
    bool Load(const LoadHooks &hooks = {});
    bool loaded() const { return m_loaded; }
    SplashWindow *splash() const { return m_splash.get(); }
    // How the skin recovery's Quit ends the program (at once by default).
    void setProgramEnd(std::function<void()> end);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void saveOptions();
    void buildScreenSwitch();

    SettingsStore *m_settings;
    GameOptions m_options;
    std::unique_ptr<QSetFile> m_file;
    QString m_programFolder;
    std::unique_ptr<SdlSoundCues> m_sounds;
    std::unique_ptr<RandomSource> m_random;
    DisplayModeControl *m_display = nullptr;
    SetLibrary *m_library;
    GamePanel *m_game;
    QSetPanel *m_qset;
    QWidget *m_qsetLink = nullptr;
    // Until the options screen exists the skin box is hidden.
    QLineEdit *m_skinBox = nullptr;
    std::unique_ptr<SkinRecovery> m_skinRecovery;
    std::unique_ptr<SkinApplier> m_skins;

    // Loading.
    std::unique_ptr<SplashWindow> m_splash;
    bool m_loaded = false;
};

} // namespace orv
