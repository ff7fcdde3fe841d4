#pragma once
#include "fonts.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace orv {

// Why the game must not start (command-line arguments, large fonts): the
// message, its box title and whether it carries the error icon; an empty
// message when all is well.
struct StartProblem
{
    QString message;
    QString title;
    bool errorIcon = false;
};
StartProblem startProblem(const QStringList &arguments, bool smallFonts);

class DesignAreaHost;
class DisplayModeManager;
class MainWindow;
class SettingsStore;
class SkinPictureReadAhead;
class SplashWindow;

// The game's windows: the main window and the full-screen host that shows it.
struct GameWindows
{
    GameWindows();
    ~GameWindows();
    std::unique_ptr<MainWindow> main;
    std::unique_ptr<DesignAreaHost> host;
    // Shown at once on a start without the first-run notice, before
    // anything it does not need; the load takes it over.
    std::unique_ptr<SplashWindow> splash;
    // The start skin's pictures, decoded while the window is made.
    std::unique_ptr<SkinPictureReadAhead> skinPictures;
};
// Builds the main window and loads it into its host, switching the display
// behind the splash. False when the program ended during the load.
bool openMainWindow(GameWindows &windows, const QString &programFolder, SettingsStore *settings,
                    DisplayModeManager *display);

// The whole start of the game program.
int runGame(int argc, char **argv);

} // namespace orv
