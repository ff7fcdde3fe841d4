#include "canvasdisplay.h"
#include "commandline.h"
#include "displaybackends.h"
#include "displaymodemanager.h"
#include <QWidget>
#include "focusring.h"
#include "fonts.h"
#include "language.h"
#include "messagebox.h"
#include "programfolder.h"
#include "quitwhenshown.h"
#include "settingsstore.h"
#include "signalrestore.h"
#include "skincanvas.h"
#include "startwindow.h"

#include <QApplication>

int main(int argc, char **argv)
{
    using namespace orv;
    // Before QApplication, which takes its own options (-style ...) out of argv.
    const QString commandLine = skinCommandLine(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    QApplication::setOrganizationName(QStringLiteral("Orvanta"));
    // Before any text is made: the language is read once, at start.
    installLanguage(&app, chosenLanguage(SettingsStore()));
    FocusRing::installOnApplication();
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orvanta.Orvskin"));
    setDefaultBoxTitle(QStringLiteral("Orvanta Skin Editor"));
    registerFonts();

    const QString folder = openProgramFolder(QCoreApplication::applicationDirPath());
    SettingsStore settings;
    const std::unique_ptr<DisplayModeBackend> displayModes = openDisplayModes();
    DisplayModeManager display(displayModes.get(), &settings);
    SignalRestore restoreOnSignal([&] { displayModes->restoreStartup(); });
    ManagerCanvasDisplay canvasDisplay(&display, displayModes.get());

    StartWindow window(commandLine, folder, &settings, &canvasDisplay);
    display.setOwner(&window);
    display.setCentreOnOwner(true);
    // "&Quit" ends at once, without storing the path; the canvas, going with
    // the window, switches the display back.
    QObject::connect(&window, &StartWindow::quitRequested, &app, [] { QCoreApplication::exit(0); });
    quitWhenShown(&window);
    window.show();
    window.start();
    if (display.programEnded())
        return 0;
    return app.exec();
}
