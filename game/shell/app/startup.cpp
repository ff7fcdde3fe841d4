#include "startup.h"

#include "designareahost.h"
#include "displaybackends.h"
#include "displaymodemanager.h"
#include "firstrunnotice.h"
#include "fonts.h"
#include "mainwindow.h"
#include "messagebox.h"
#include "programfolder.h"
#include "settingsstore.h"
#include "signalrestore.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>

namespace orv {

StartProblem startProblem(const QStringList &arguments, bool smallFonts)
{
    if (arguments.size() > 1)
        return {QStringLiteral("Do not run this with command parameters"), QString(), false};
    if (!smallFonts)
        return {QStringLiteral("Please run Orvanta with Small Fonts.  For information on changing this "
                               "setting consult your Microsoft Windows Manual or on-line help file."),
                QStringLiteral("Orvanta"), true};
    return {};
}

GameWindows::GameWindows() = default;
GameWindows::~GameWindows() = default;

bool openMainWindow(GameWindows &windows, const QString &programFolder, SettingsStore *settings,
                    DisplayModeManager *display)
{
    windows.main = std::make_unique<MainWindow>(programFolder, settings, display);
    display->setOwner(windows.main.get());
    windows.host = std::make_unique<DesignAreaHost>(windows.main.get());
    MainWindow::LoadHooks hooks;
    hooks.switchDisplay = [display] { return display->applyStoredMode(); };
    hooks.showWindow = [host = windows.host.get()] { host->showOnWholeScreen(); };
    return windows.main->Load(hooks);
}

int runGame(int argc, char **argv)
{
    // Taken before QApplication, which removes the options it understands
    // (-reverse, -style, -platform ...) from argv and from arguments().
    QStringList given;
    for (int i = 0; i < argc; ++i)
        given << QString::fromLocal8Bit(argv[i]);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    QApplication::setOrganizationName(QStringLiteral("Orvanta"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orvanta.Orvgame"));
    setDefaultBoxTitle(QStringLiteral("Orvanta 2001"));
    registerFonts();

    const StartProblem problem = startProblem(given,
                                              IsSmallFonts(QGuiApplication::primaryScreen()));
    if (!problem.message.isEmpty()) {
        showMessage(nullptr, problem.errorIcon ? QMessageBox::Critical : QMessageBox::NoIcon,
                    problem.title, problem.message);
        return 0;
    }

    const QString folder = resolveProgramFolder(QCoreApplication::applicationDirPath());
    SettingsStore settings;
    // The chosen 800 × 600 mode while the game runs; the start mode again at
    // its end, also when a signal ends it.
    const std::unique_ptr<DisplayModeBackend> displayModes = openDisplayModes();
    DisplayModeManager display(displayModes.get(), &settings);
    SignalRestore restoreOnSignal([&] { displayModes->restoreStartup(); });
    GameWindows windows;
    FirstRunNotice notice(&settings, [&] {
        openMainWindow(windows, folder, &settings, &display);
        // All windows end with the main window, a chooser opened at the close too.
        QObject::connect(windows.host.get(), &DesignAreaHost::closed, &app, &QCoreApplication::quit);
    });
    notice.start();
    if (display.programEnded())
        return 0;
    return app.exec();
}

} // namespace orv
