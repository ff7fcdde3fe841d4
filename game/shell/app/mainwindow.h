#pragma once
#include "gameoptions.h"

#include <QWidget>
#include <memory>

namespace orv {

class DisplayModeControl;
class GamePanel;
class QSetFile;
class QSetPanel;
class RandomSource;
class SetLibrary;
class SettingsStore;
class SdlSoundCues;

// frmMain: the borderless 800 × 600 window that holds every screen of the game.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    MainWindow(const QString &programFolder, SettingsStore *settings, QWidget *parent = nullptr);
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void loadOptions();
    void saveOptions();
    void buildScreenSwitch();

    SettingsStore *m_settings;
    GameOptions m_options;
    std::unique_ptr<QSetFile> m_file;
    QString m_programFolder;
    std::unique_ptr<SdlSoundCues> m_sounds;
    bool m_shownOnce = false;
    std::unique_ptr<RandomSource> m_random;
    SetLibrary *m_library;
    GamePanel *m_game;
    QSetPanel *m_qset;
    QWidget *m_qsetLink = nullptr;
    DisplayModeControl *m_display = nullptr;
};

} // namespace orv
