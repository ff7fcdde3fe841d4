#include "startup.h"

#include "designareahost.h"
#include "displaybackends.h"
#include "displaymodemanager.h"
#include "firstrunnotice.h"
#include "fonts.h"
#include "mainwindow.h"
#include "messagebox.h"
#include "programfolder.h"
#include "quitwhenshown.h"
#include "settingsstore.h"
#include "signalrestore.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <ctime>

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

namespace {

// For the start-up benchmark (bench/bench_startup): once the window is on
// the screen, print the monotonic clock, optionally open a screen by a click
// on the named control, and quit when asked to.
//   ORVANTA_REPORT_SHOWN=1    print "shown <ns>"
//   ORVANTA_QUIT_WHEN_SHOWN=1 print it, then quit
//   ORVANTA_CLICK_WHEN_SHOWN=<objectName>  click it, print "clicked <name>" or "missing <name>"
class ShownReport : public QObject
{
public:
    ShownReport(QWidget *window, QWidget *main) : QObject(window), m_main(main)
    {
        window->winId();
        window->windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *w = static_cast<QWindow *>(watched);
        if (event->type() == QEvent::Expose && w->isExposed()) {
            w->removeEventFilter(this);
            // After the paint that the exposure brings.
            QTimer::singleShot(0, this, [this] { report(); });
        }
        return false;
    }

private:
    void report()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("shown %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        const QString click = qEnvironmentVariable("ORVANTA_CLICK_WHEN_SHOWN");
        if (!click.isEmpty()) {
            QWidget *target = m_main->findChild<QWidget *>(click);
            if (target) {
                const QPointF at = QRectF(target->rect()).center();
                QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton,
                                  Qt::LeftButton, Qt::NoModifier);
                QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton,
                                    Qt::NoButton, Qt::NoModifier);
                QCoreApplication::sendEvent(target, &press);
                QCoreApplication::sendEvent(target, &release);
            }
            std::printf("%s %s\n", target ? "clicked" : "missing", qPrintable(click));
        }
        std::fflush(stdout);
        if (qEnvironmentVariableIntValue("ORVANTA_QUIT_WHEN_SHOWN") == 1)
            m_main->close();
    }

    QWidget *m_main;
};

} // namespace

GameWindows::GameWindows() = default;
GameWindows::~GameWindows() = default;

bool openMainWindow(GameWindows &windows, const QString &programFolder, SettingsStore *settings,
                    DisplayModeManager *display)
{
    windows.main = std::make_unique<MainWindow>(programFolder, settings, display);
    display->setOwner(windows.main.get());
    windows.host = std::make_unique<DesignAreaHost>(windows.main.get());
    if (qEnvironmentVariableIntValue("ORVANTA_REPORT_SHOWN") == 1
        || qEnvironmentVariableIntValue("ORVANTA_QUIT_WHEN_SHOWN") == 1)
        new ShownReport(windows.host.get(), windows.main.get());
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

    const QString folder = openProgramFolder(QCoreApplication::applicationDirPath());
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
    quitWhenShown(&notice);
    notice.start();
    if (display.programEnded())
        return 0;
    return app.exec();
}

} // namespace orv
