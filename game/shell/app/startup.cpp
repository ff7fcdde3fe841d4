#include "startup.h"

#include "designareahost.h"
#include "focusring.h"
#include "displaybackends.h"
#include "displaymodemanager.h"
#include "firstrunnotice.h"
#include "fonts.h"
#include "kioskmode.h"
#include "language.h"
#include "mainwindow.h"
#include "messagebox.h"
#include "programfolder.h"
#include "quitwhenshown.h"
#include "settingsstore.h"
#include "signalrestore.h"
#include "skinapplier.h"
#include "splash.h"
#include "starttrace.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <ctime>

namespace orv {

StartProblem startProblem(const QStringList &arguments, bool textFits)
{
    if (arguments.size() > 1)
        return {QStringLiteral("Do not run this with command parameters"), QString(), false};
    if (!textFits)
        return {QStringLiteral("Please run Orvanta with Small Fonts.  For information on changing this "
                               "setting consult your Microsoft Windows Manual or on-line help file."),
                QStringLiteral("Orvanta"), true};
    return {};
}

namespace {

bool fontsHeld = false;

// A font in points as many pixels as it has at 96 dots per inch; pixel fonts
// as they are.
bool toDesignPixels(QFont &font)
{
    if (font.pointSizeF() <= 0)
        return false;
    font.setPixelSize(std::max(1, qRound(font.pointSizeF() * 96.0 / 72.0)));
    return true;
}

// Turns every font a widget is given in points into the design's pixels,
// when it is first polished and whenever it gets another.
class DesignFontHold : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish || event->type() == QEvent::FontChange) {
            auto *w = qobject_cast<QWidget *>(watched);
            if (w && w->testAttribute(Qt::WA_SetFont)) {
                QFont f = w->font();
                if (toDesignPixels(f))
                    w->setFont(f);
            }
        }
        return false;
    }
};

} // namespace

void holdDesignFonts()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (fontsHeld || !qApp || !screen || qRound(screen->logicalDotsPerInchY()) == 96)
        return;
    fontsHeld = true;
    QFont f = QApplication::font();
    if (toDesignPixels(f))
        QApplication::setFont(f);
    qApp->installEventFilter(new DesignFontHold(qApp));
}

bool designTextFits(const QScreen *screen)
{
    return fontsHeld || !screen || qRound(screen->logicalDotsPerInchY()) <= 96;
}

namespace {

long long clockNs(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

long long monotonicNs() { return clockNs(CLOCK_MONOTONIC); }

void clickOn(QWidget *target)
{
    const QPointF at = QRectF(target->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
}

// For the start-up benchmark (bench/bench_startup): once the window is on
// the screen, print the monotonic clock, optionally open a screen by a click
// on the named control or play the first steps of a game, and quit when asked to.
//   ORVANTA_REPORT_SHOWN=1    print "shown <ns>", then "cpu <ns>": the CPU time of all threads so far
//   ORVANTA_QUIT_WHEN_SHOWN=1 print it, then quit (after the game steps, if asked)
//   ORVANTA_CLICK_WHEN_SHOWN=<objectName>  click it, print "clicked <name>" or "missing <name>"
//   ORVANTA_PLAY_WHEN_SHOWN=1 click Goto Game, then answer A: print "goto <ns>", "question <ns>"
//                             once the first question is painted, "answer <ns>", "reply <ns>" once
//                             the final-answer question is painted
class ShownReport : public QObject
{
public:
    ShownReport(QWidget *window, QWidget *main) : QObject(window), m_main(main)
    {
        window->winId();
        window->windowHandle()->installEventFilter(this);
        if (auto *view = qobject_cast<QAbstractScrollArea *>(window))
            m_screen = view->viewport();
        else
            m_screen = window;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_screen) {
            // The screen painted what the awaited step shows: report after the paint.
            if (event->type() == QEvent::Paint && m_awaited && m_awaited())
                QTimer::singleShot(0, this, [this] { next(); });
            return false;
        }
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
        std::printf("shown %lld\n", monotonicNs());
        std::printf("cpu %lld\n", clockNs(CLOCK_PROCESS_CPUTIME_ID));
        const QString click = qEnvironmentVariable("ORVANTA_CLICK_WHEN_SHOWN");
        if (!click.isEmpty()) {
            QWidget *target = m_main->findChild<QWidget *>(click);
            if (target)
                clickOn(target);
            std::printf("%s %s\n", target ? "clicked" : "missing", qPrintable(click));
        }
        std::fflush(stdout);
        if (qEnvironmentVariableIntValue("ORVANTA_PLAY_WHEN_SHOWN") == 1) {
            m_screen->installEventFilter(this);
            m_step = 0;
            next();
            return;
        }
        finish();
    }

    // One game step after the other, each when the screen shows the last.
    void next()
    {
        const auto shown = [this](const char *name) {
            QWidget *w = m_main->findChild<QWidget *>(QLatin1String(name));
            return w && w->isVisible();
        };
        const auto step = [&](const char *printed, const char *control, std::function<bool()> awaited) {
            std::printf("%s %lld\n", printed, monotonicNs());
            m_awaited = std::move(awaited);
            if (QWidget *target = m_main->findChild<QWidget *>(QLatin1String(control)))
                clickOn(target);
            m_screen->update();
        };
        switch (m_step++) {
        case 0:
            step("goto", "GotoGameOn", [shown] { return shown("a") && shown("TimerFrame"); });
            break;
        case 1:
            std::printf("question %lld\n", monotonicNs());
            step("answer", "a", [shown] { return shown("Sure"); });
            break;
        default:
            std::printf("reply %lld\n", monotonicNs());
            m_awaited = {};
            m_screen->removeEventFilter(this);
            finish();
        }
        std::fflush(stdout);
    }

    void finish()
    {
        std::fflush(stdout);
        if (qEnvironmentVariableIntValue("ORVANTA_QUIT_WHEN_SHOWN") == 1)
            m_main->close();
    }

    QWidget *m_main;
    QWidget *m_screen = nullptr;
    int m_step = 0;
    std::function<bool()> m_awaited;
};

} // namespace

GameWindows::GameWindows() = default;
GameWindows::~GameWindows() = default;

bool openMainWindow(GameWindows &windows, const QString &programFolder, SettingsStore *settings,
                    DisplayModeManager *display)
{
    windows.main = std::make_unique<MainWindow>(programFolder, settings, display);
    traceStep("main window built");
    if (windows.splash)
        windows.main->adoptSplash(std::move(windows.splash));
    if (windows.skinPictures)
        windows.main->adoptSkinReadAhead(std::move(windows.skinPictures));
    display->setOwner(windows.main.get());
    // Hidden until the host shows it: the skin dresses the controls first.
    windows.main->hide();
    windows.host = std::make_unique<DesignAreaHost>(windows.main.get());
    // The window a screen reader meets is the host's: named as the game is.
    windows.host->setAccessibleName(windows.main->accessibleName());
    // The window manager closes the host, not the window it shows.
    windows.main->kiosk()->guardWindow(windows.host.get());
    if (qEnvironmentVariableIntValue("ORVANTA_REPORT_SHOWN") == 1
        || qEnvironmentVariableIntValue("ORVANTA_QUIT_WHEN_SHOWN") == 1
        || qEnvironmentVariableIntValue("ORVANTA_PLAY_WHEN_SHOWN") == 1)
        new ShownReport(windows.host.get(), windows.main.get());
    MainWindow::LoadHooks hooks;
    hooks.switchDisplay = [display] { return display->applyStoredMode(); };
    display->attachHost(windows.host.get());
    hooks.showWindow = [host = windows.host.get(), display] { host->showAs(display->displayWay()); };
    return windows.main->Load(hooks);
}

int runGame(int argc, char **argv)
{
    // Taken before QApplication, which removes the options it understands
    // (-reverse, -style, -platform ...) from argv and from arguments().
    traceStep("main");
    QStringList given;
    for (int i = 0; i < argc; ++i)
        given << QString::fromLocal8Bit(argv[i]);
    FontConfigReadAhead fontConfig; // on the other core while the display connects
    QApplication app(argc, argv);
    traceStep("application");
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    QApplication::setOrganizationName(QStringLiteral("Orvanta"));
    // Before any text is made: the language is read once, at start.
    installLanguage(&app, chosenLanguage(SettingsStore()));
    FocusRing::installOnApplication();
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orvanta.Orvgame"));
    setDefaultBoxTitle(QStringLiteral("Orvanta 2001"));
    fontConfig.wait();
    registerFonts();
    holdDesignFonts();
    traceStep("fonts");

    const StartProblem problem = startProblem(given, designTextFits(QGuiApplication::primaryScreen()));
    if (!problem.message.isEmpty()) {
        showMessage(nullptr, problem.errorIcon ? QMessageBox::Critical : QMessageBox::NoIcon,
                    problem.title, problem.message);
        return 0;
    }

    SettingsStore settings;
    GameWindows windows;
    // The user sees the splash first: what it does not need comes after.
    if (!FirstRunNotice::needed(settings)) {
        windows.splash = std::make_unique<SplashWindow>();
        windows.splash->start();
    }
    const QString folder = openProgramFolder(QCoreApplication::applicationDirPath());
    traceStep("program folder");
    // The skin's pictures are decoded on the other core while the display
    // mode is set and the window is made; a notice first leaves time enough.
    if (windows.splash)
        windows.skinPictures = std::make_unique<SkinPictureReadAhead>(
            SkinApplier::pictureFiles(MainWindow::startSkinPath(&settings, folder)));
    // The chosen 800 × 600 mode while the game runs; the start mode again at
    // its end, also when a signal ends it.
    const std::unique_ptr<DisplayModeBackend> displayModes = openDisplayModes();
    traceStep("display modes");
    DisplayModeManager display(displayModes.get(), &settings);
    SignalRestore restoreOnSignal([&] { displayModes->restoreStartup(); });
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
