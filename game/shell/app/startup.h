#pragma once
#include "fonts.h"

#include <QString>
#include <QStringList>
#include <memory>

class QScreen;

namespace orv {

// Why the game must not start (command-line arguments, text that would be
// cut): the message, its box title and whether it carries the error icon; an
// empty message when all is well.
struct StartProblem
{
    QString message;
    QString title;
    bool errorIcon = false;
};
StartProblem startProblem(const QStringList &arguments, bool textFits);

// Once the application object exists: the design's fonts, given in points,
// are measured at 96 dots per inch whatever the desktop says, so the 800 × 600
// layouts never overflow; a desktop with larger text (Xft.dpi, QT_FONT_DPI, a
// scale factor) gets each layout drawn larger as a whole instead (Qt's device
// pixel ratio, the scaling host). Nothing changes on a 96-dpi desktop.
void holdDesignFonts();
// Whether the design's text fits its boxes on this screen: text measured
// above 96 logical dots per inch would be cut, unless the fonts are held.
bool designTextFits(const QScreen *screen);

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
