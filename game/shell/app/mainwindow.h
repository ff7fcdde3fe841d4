#pragma once
#include "gameoptions.h"

#include <QWidget>

class QLineEdit;
#include <memory>

namespace orv {

class GamePanel;
class SkinApplier;
class SkinRecovery;
class QSetFile;
class QSetPanel;
class RandomSource;
class SetLibrary;
class SettingsStore;
class SoundCues;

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

    void showGameScreen();
    void showQSetScreen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void loadOptions();
    void saveOptions();
    void buildScreenSwitch();

    SettingsStore *m_settings;
    GameOptions m_options;
    std::unique_ptr<QSetFile> m_file;
    std::unique_ptr<SoundCues> m_sounds;
    std::unique_ptr<RandomSource> m_random;
    SetLibrary *m_library;
    GamePanel *m_game;
    QSetPanel *m_qset;
    QWidget *m_qsetLink = nullptr;
    // Until the options screen exists the skin box is hidden.
    QLineEdit *m_skinBox = nullptr;
    std::unique_ptr<SkinRecovery> m_skinRecovery;
    std::unique_ptr<SkinApplier> m_skins;
};

} // namespace orv
