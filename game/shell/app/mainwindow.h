#pragma once
#include "gameoptions.h"
#include "menutabs.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace orv {

class ClickLabel;
class FitLabel;
class CreditsRoll;
class DisplayModeControl;
class GamePanel;
class KioskMode;
class SkinApplier;
class SkinPictureReadAhead;
class SkinRecovery;
class QSetFile;
class QSetMirror;
class QSetPanel;
class RandomSource;
class SetLibrary;
class SettingsStore;
class SdlSoundCues;
class SplashWindow;
class Volume;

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
    // The question set screen, made when it is first wanted: no start pays for it.
    QSetPanel *qsetPanel();
    SetLibrary *library() const { return m_library; }
    GameOptions &options() { return m_options; }
    SdlSoundCues *sounds() const { return m_sounds.get(); }
    // Kiosk mode: every way out of the game's screen asks it.
    KioskMode *kiosk() const { return m_kiosk; }

    // Closing switches the display back to the mode of the start.
    void setDisplayModeControl(DisplayModeControl *display) { m_display = display; }
    DisplayModeControl *displayModeControl() const { return m_display; }

    // The menu bar: each tab's click opens its screen.
    void showGameScreen();
    void showQSetScreen();
    void showOptionsScreen();
    void showAboutScreen();
    void showQuitPanel();
    // The quit panel's No: back to the screen under it.
    void quitNo();
    // A tab's click by key (Alt with its letter, or Enter on it): only where
    // the mouse could click it. True when its screen opened.
    bool openMenuItem(MenuItem item);
    // What a screen reader calls a tab.
    static QString menuItemName(MenuItem item);
    // Escape: back from the options, about and quit screens and from the
    // question set list, where nothing typed can be lost. True when it acted.
    bool escapeScreen();
    // The skin box's " Browse...".
    void browseSkin();
    void showInternetOptions();
    void openMakerHome();

    ClickLabel *menuImage(MenuItem item, MenuLook look) const { return m_menu[size_t(item)][size_t(look)]; }
    CreditsRoll *credits() const { return m_credits; }
    // A click on "Use Sounds" (Check1), whichever way it turned the box.
    void Check1Click(bool checked);

    // Hides the question set editor's panels and the game panel.
    void HideAll();
    // Turns every hover highlight off.
    void ResetHover();
    // The menu images as loading leaves them: game current, the others selectable.
    void setMenuStartState();
    void stopCredits();
    // Puts the options into Check1, chkRandom, Check2 and cboTime.
    void showOptions();
    // The options screen's line of the display in use.
    void showDisplayChoice();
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
    // A splash already on the screen, shown before the window was built;
    // the load's first step takes it instead of making one.
    void adoptSplash(std::unique_ptr<SplashWindow> splash);
    // The skin a load applies first: the one used last, else the default skin.
    static QString startSkinPath(SettingsStore *settings, const QString &programFolder);
    // Its pictures decoded ahead while the window is made.
    void adoptSkinReadAhead(std::unique_ptr<SkinPictureReadAhead> ahead);
    bool loaded() const { return m_loaded; }
    SplashWindow *splash() const { return m_splash.get(); }
    // How the skin recovery's Quit ends the program (at once by default).
    void setProgramEnd(std::function<void()> end);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void saveOptions();
    // What kiosk mode takes away while it runs, and gives back.
    void applyKiosk(bool active);
    void makeSkinRecovery(std::function<void()> end);
    // Reads the game's cues ahead on their own thread.
    void preloadCues();
    void buildMenuBar();
    void buildOptionsScreen();
    void buildAboutScreen();
    void buildQuitPanel();
    void wireShell();
    void hoverOver(QWidget *control);
    void resetHoverExcept(const QWidget *keep);
    QWidget *hoverControlFor(QWidget *receiver) const;
    // What ResetHover turns off, step by step, found once by name; a control
    // that does not exist is left out.
    void findHoverTargets();
    // The welcome screen's Goto Game: focused, pressed by Enter or Space.
    void keyWelcome();
    void focusGotoGame();

    SettingsStore *m_settings;
    GameOptions m_options;
    std::unique_ptr<QSetFile> m_file;
    QString m_programFolder;
    std::unique_ptr<SdlSoundCues> m_sounds;
    std::unique_ptr<RandomSource> m_random;
    DisplayModeControl *m_display = nullptr;
    SetLibrary *m_library;
    GamePanel *m_game;
    QSetPanel *m_qset = nullptr;
    QLineEdit *m_skinBox = nullptr;

    // The menu bar and the screens of this window.
    QWidget *m_picture1 = nullptr;
    QWidget *m_header = nullptr;
    std::array<std::array<ClickLabel *, 3>, MenuItemCount> m_menu{};
    QWidget *m_qsetBlot = nullptr;
    QWidget *m_quitBlot = nullptr;
    QWidget *m_frame1 = nullptr;
    QWidget *m_famOpt = nullptr;
    FitLabel *m_displayLine = nullptr;
    QLabel *m_displayKeys = nullptr;
    // The skin box and its Browse..., and the display's change: each opens
    // a way out of the game's screen, so a kiosk does not offer them.
    QList<QWidget *> m_kioskHidden;
    KioskMode *m_kiosk = nullptr;
    bool m_displayListened = false;
    QComboBox *m_qsetalt = nullptr;
    QSetMirror *m_mirror = nullptr;
    QCheckBox *m_check1 = nullptr;
    QCheckBox *m_check2 = nullptr;
    QCheckBox *m_chkRandom = nullptr;
    QComboBox *m_cboTime = nullptr;
    QComboBox *m_cboLanguage = nullptr;
    Volume *m_volume = nullptr;
    QWidget *m_famAbout = nullptr;
    CreditsRoll *m_credits = nullptr;
    QWidget *m_famQ = nullptr;
    QLabel *m_fromwho = nullptr;
    QLabel *m_label59 = nullptr;
    QLabel *m_label60 = nullptr;

    bool m_hoverTargetsFound = false;
    int m_releaseTaken = 0; // a key whose release its press used up

    QList<QPointer<QWidget>> m_resetSteps[7];
    QList<QPointer<QWidget>> m_editorGroup;
    std::unique_ptr<SkinRecovery> m_skinRecovery;
    std::unique_ptr<SkinApplier> m_skins;

    // Loading.
    std::unique_ptr<SplashWindow> m_splash;
    std::unique_ptr<SkinPictureReadAhead> m_skinReadAhead;
    bool m_loaded = false;
};

} // namespace orv
