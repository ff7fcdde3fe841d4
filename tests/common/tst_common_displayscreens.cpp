// The ways of showing the design area as hosts have their displays: an X
// server of the test's own, split into two monitors side by side or with a
// real 800 × 600 mode, and a window manager (openbox). Each test function
// runs once more in a copy of this program on such a server.
#include "changeresdialog.h"
#include "designareahost.h"
#include "displaybackends.h"
#include "displaymodemanager.h"
#include "displaymodetable.h"
#include "fallbackdisplaymodes.h"
#include "ownxserver.h"
#include "settingsstore.h"
#include "xserver.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace orv;

namespace {

// Set in the copy that runs on the X server.
const char *const OnServer = "ORV_DISPLAY_ON_XSERVER";

enum class Setup { TwoMonitors, RealMode };

const QRect MonitorA(0, 0, 1024, 768);
const QRect MonitorB(1024, 0, 1024, 768);

// What a program has: the manager with its settings and the host of the
// 800 × 600 design area.
struct Program
{
    explicit Program(DisplayModeBackend *backend) : manager(backend, &settings)
    {
        manager.setEndProgram([] { QFAIL("the program must not end"); });
        content.resize(800, 600);
        host = std::make_unique<DesignAreaHost>(&content);
        manager.attachHost(host.get());
    }
    bool fullScreen() const
    {
        return windowAtoms(host->winId(), "_NET_WM_STATE").contains("_NET_WM_STATE_FULLSCREEN");
    }

    SettingsStore settings;
    DisplayModeManager manager;
    QWidget content;
    std::unique_ptr<DesignAreaHost> host;
};

// Keys typed through the server reach the window that has the focus, as a
// user's do; the program's events go on meanwhile.
bool typeKey(const char *key)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(key)});
    if (!tool.waitForStarted())
        return false;
    QDeadlineTimer limit(10000);
    while (tool.state() != QProcess::NotRunning && !limit.hasExpired())
        QTest::qWait(5);
    return tool.state() == QProcess::NotRunning && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

QStringList linesOf(const QListWidget *list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

} // namespace

class TestDisplayScreens : public QObject
{
    Q_OBJECT

    // True in the copy on the server; otherwise runs the current test (and
    // row) there and takes its verdict.
    bool onServer(Setup setup)
    {
        if (qEnvironmentVariableIsSet(OnServer))
            return true;
        XServer server;
        const bool two = setup == Setup::TwoMonitors;
        if (!server.start({}, two ? QStringLiteral("2048x768x24") : QStringLiteral("1024x768x24"))) {
            QTest::qFail("Xvfb could not be started", __FILE__, __LINE__);
            return false;
        }
        QProcess client;
        if (two)
            client.start(QStringLiteral(XRANDR_MONITORS),
                         {QString::fromLatin1(server.name()), "A:0,0,1024x768", "B:1024,0,1024x768"});
        else
            client.start(QStringLiteral(XRANDR_KEEPER), {QString::fromLatin1(server.name())});
        if (!client.waitForReadyRead(10000) || client.readLine().trimmed() != "ready") {
            QTest::qFail("the X client did not get ready", __FILE__, __LINE__);
            return false;
        }
        // The window manager comes after the monitors, which it reads at its start.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", QString::fromLatin1(server.name()));
        QProcess wm;
        wm.setProcessEnvironment(env);
        wm.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        if (!wm.waitForStarted()) {
            QTest::qFail("openbox is missing", __FILE__, __LINE__);
            return false;
        }
        qputenv("DISPLAY", server.name());
        QDeadlineTimer limit(20000);
        while (!windowManagerRuns() && !limit.hasExpired())
            QTest::qWait(20);

        QTemporaryDir config;
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("XDG_CONFIG_HOME", config.path());
        env.insert(OnServer, "1");
        QProcess copy;
        copy.setProcessEnvironment(env);
        copy.setProcessChannelMode(QProcess::MergedChannels);
        QString function = QString::fromLatin1(QTest::currentTestFunction());
        if (QTest::currentDataTag())
            function += QLatin1Char(':') + QString::fromLatin1(QTest::currentDataTag());
        copy.start(QCoreApplication::applicationFilePath(), {function});
        const bool finished = copy.waitForStarted() && copy.waitForFinished(120000);
        const QString output = QString::fromLocal8Bit(copy.readAll());
        wm.terminate();
        wm.waitForFinished(10000);
        client.closeWriteChannel();
        client.waitForFinished(10000);
        if (!finished || copy.exitStatus() != QProcess::NormalExit || copy.exitCode() != 0
            || !output.contains(" passed, 0 failed, 0 skipped"))
            QTest::qFail(qPrintable(output), __FILE__, __LINE__);
        return false;
    }

private slots:
    // The scaled full screen goes to the monitor chosen, by its name; one
    // that is gone gives way to the primary.
    void scaledFullScreenGoesToTheChosenMonitor_data()
    {
        QTest::addColumn<QString>("monitor");
        QTest::addColumn<QRect>("area");
        QTest::newRow("second monitor") << "B" << MonitorB;
        QTest::newRow("primary monitor") << "A" << MonitorA;
        QTest::newRow("monitor gone") << "HDMI-9" << MonitorA;
        QTest::newRow("none chosen") << "" << MonitorA;
    }
    void scaledFullScreenGoesToTheChosenMonitor()
    {
        if (!onServer(Setup::TwoMonitors))
            return;
        QFETCH(QString, monitor);
        QFETCH(QRect, area);
        SettingsStore stored;
        stored.write("Screen", "Keep", "FullScreen");
        if (!monitor.isEmpty())
            stored.write("Screen", "Monitor", monitor);
        FallbackDisplayModes scaled({24, 2048, 768, 0});
        Program p(&scaled);
        QVERIFY(p.manager.applyStoredMode());
        p.host->showAs(p.manager.displayWay());
        QVERIFY(QTest::qWaitForWindowExposed(p.host.get()));
        QTRY_COMPARE(p.host->geometry(), area);
        QTRY_VERIFY(p.fullScreen());
        QCOMPARE(p.host->screen()->geometry(), area);
    }

    // F11 takes the window to full screen on the monitor it is on, keeps
    // that monitor, and brings the window back there.
    void f11TakesTheWindowFullScreenOnItsMonitor()
    {
        if (!onServer(Setup::TwoMonitors))
            return;
        SettingsStore stored;
        stored.write("Screen", "Keep", "Window");
        stored.write("Screen", "WindowPlace", "1200,100,640,480");
        FallbackDisplayModes scaled({24, 2048, 768, 0});
        Program p(&scaled);
        QVERIFY(p.manager.applyStoredMode());
        p.host->showAs(p.manager.displayWay());
        QVERIFY(QTest::qWaitForWindowActive(p.host.get()));
        QTRY_COMPARE(p.host->screen()->name(), QString("B"));

        QVERIFY(typeKey("F11"));
        QTRY_VERIFY(p.fullScreen());
        QTRY_COMPARE(p.host->geometry(), MonitorB);
        QCOMPARE(p.manager.displayWay(), DisplayWay::ScaledFullScreen);
        QCOMPARE(stored.read("Screen", "Monitor"), QString("B"));
        QCOMPARE(stored.read("Screen", "Keep"), QString("FullScreen"));

        QVERIFY(QTest::qWaitForWindowActive(p.host.get()));
        QVERIFY(typeKey("F11"));
        QTRY_VERIFY(!p.fullScreen());
        QTRY_COMPARE(p.host->size(), QSize(640, 480));
        QCOMPARE(p.host->screen()->name(), QString("B"));
    }

    // F11 back and forth, the window manager's own full-screen state each
    // time (the skin editor's canvas is modal).
    void f11AlwaysGivesTheWindowManagersFullScreen_data()
    {
        QTest::addColumn<bool>("modal");
        QTest::newRow("game") << false;
        QTest::newRow("canvas") << true;
    }
    void f11AlwaysGivesTheWindowManagersFullScreen()
    {
        if (!onServer(Setup::TwoMonitors))
            return;
        QFETCH(bool, modal);
        SettingsStore stored;
        stored.write("Screen", "Keep", "FullScreen");
        FallbackDisplayModes scaled({24, 2048, 768, 0});
        Program p(&scaled);
        QVERIFY(p.manager.applyStoredMode());
        if (modal)
            p.host->setWindowModality(Qt::ApplicationModal);
        p.host->showAs(p.manager.displayWay());
        for (int round = 0; round < 2; ++round) {
            QVERIFY(QTest::qWaitForWindowActive(p.host.get()));
            QTRY_VERIFY(p.fullScreen());
            QTRY_COMPARE(p.host->geometry(), MonitorA);
            QVERIFY(typeKey("F11"));
            QTRY_VERIFY(p.host->inWindow());
            QTRY_VERIFY(!p.fullScreen());
            QVERIFY(QTest::qWaitForWindowActive(p.host.get()));
            QVERIFY(typeKey("F11"));
            QTRY_VERIFY(!p.host->inWindow());
        }
        QTRY_VERIFY(p.fullScreen());
        QTRY_COMPARE(p.host->geometry(), MonitorA);
    }

    // With two monitors the chooser names each for the scaled full screen;
    // the keys choose one, and the full screen moves there.
    void chooserOffersEveryMonitor()
    {
        if (!onServer(Setup::TwoMonitors))
            return;
        SettingsStore stored;
        stored.write("Screen", "Keep", "FullScreen");
        FallbackDisplayModes scaled({24, 2048, 768, 0});
        Program p(&scaled);
        QVERIFY(p.manager.applyStoredMode());
        p.host->showAs(p.manager.displayWay());
        QTRY_COMPARE(p.host->geometry(), MonitorA);

        p.manager.openChooser();
        ChangeResDialog *chooser = p.manager.chooser();
        QVERIFY(QTest::qWaitForWindowActive(chooser));
        QCOMPARE(linesOf(chooser->List1),
                 QStringList({"800x600 True Color (24-bit)",
                              "Keep the current display (scaled full screen) on A — 1024 × 768",
                              "Keep the current display (scaled full screen) on B — 1024 × 768",
                              "Keep the current display (in a window)"}));
        QCOMPARE(chooser->selectedRow(), 1);
        chooser->List1->setFocus();
        QVERIFY(typeKey("Down"));
        QTRY_COMPARE(chooser->selectedRow(), 2);
        QVERIFY(typeKey("Return"));
        QTRY_VERIFY(!p.manager.chooser());
        QCOMPARE(p.manager.displayWay(), DisplayWay::ScaledFullScreen);
        QCOMPARE(stored.read("Screen", "Monitor"), QString("B"));
        QTRY_COMPARE(p.host->geometry(), MonitorB);
        QTRY_VERIFY(p.fullScreen());

        // Opened again, the chooser highlights the monitor in use.
        p.manager.openChooser();
        QCOMPARE(p.manager.chooser()->selectedRow(), 2);
    }

    // A fixed dialog: the window manager is asked for moving alone (no
    // minimise, maximise or close) and given one size, so it offers no
    // resizing or maximising.
    void chooserIsAFixedDialog()
    {
        if (!onServer(Setup::TwoMonitors))
            return;
        FallbackDisplayModes scaled({24, 2048, 768, 0});
        Program p(&scaled);
        p.manager.ApplyDisplayMode("");
        ChangeResDialog *chooser = p.manager.chooser();
        QVERIFY(QTest::qWaitForWindowExposed(chooser));
        const QList<long> hints = windowValues(chooser->winId(), "_MOTIF_WM_HINTS");
        QCOMPARE(hints.size(), 5);
        constexpr long Functions = 1, Minimize = 8, Maximize = 16, Close = 32;
        QVERIFY(hints[0] & Functions);
        QCOMPARE(hints[1] & (Minimize | Maximize | Close), 0);
        QStringList actions;
        QTRY_VERIFY((actions = windowAtoms(chooser->winId(), "_NET_WM_ALLOWED_ACTIONS")).contains("_NET_WM_ACTION_MOVE"));
        for (const char *offered : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
            QVERIFY2(!actions.contains(offered), qPrintable(actions.join(' ')));
    }

    // Leaving a real mode for the window: the window takes its place on
    // the screen as it is once switched back, not as it was in the mode.
    void realModeToWindowGivesAProperWindow_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("remembered place") << "150,100,640,480" << QRect(150, 100, 640, 480);
        QTest::newRow("no place yet") << "" << defaultWindowPlace(MonitorA);
    }
    void realModeToWindowGivesAProperWindow()
    {
        if (!onServer(Setup::RealMode))
            return;
        QFETCH(QString, place);
        QFETCH(QRect, expected);
        QString describe;
        const std::unique_ptr<DisplayModeBackend> modes = openDisplayModes(&describe);
        QCOMPARE(describe, QString("X11 RandR"));
        const DisplayModeTable table = DisplayModeTable::build(*modes);
        QCOMPARE(table.modeNumbers.size(), 1);
        SettingsStore stored;
        stored.write("Screen", "Index", table.modeNumbers.first());
        stored.write("Screen", "Count", "1");
        if (!place.isEmpty())
            stored.write("Screen", "WindowPlace", place);

        Program p(modes.get());
        QVERIFY(p.manager.applyStoredMode());
        QCOMPARE(p.manager.displayWay(), DisplayWay::RealMode);
        p.host->showAs(p.manager.displayWay());
        QTRY_COMPARE(QGuiApplication::primaryScreen()->size(), QSize(800, 600));
        QVERIFY(QTest::qWaitForWindowExposed(p.host.get()));

        p.manager.openChooser();
        ChangeResDialog *chooser = p.manager.chooser();
        QVERIFY(QTest::qWaitForWindowActive(chooser));
        chooser->List1->setFocus();
        QVERIFY(typeKey("End"));
        QTRY_COMPARE(chooser->selectedRow(), chooser->windowRow());
        QVERIFY(typeKey("Return"));
        QTRY_COMPARE(p.manager.displayWay(), DisplayWay::Window);
        QTRY_COMPARE(QGuiApplication::primaryScreen()->size(), QSize(1024, 768));
        QTRY_COMPARE(p.host->size(), expected.size());
        // The window manager may set the frame where the window was asked to be.
        QVERIFY2((p.host->geometry().center() - expected.center()).manhattanLength() <= 60,
                 qPrintable(QStringLiteral("at %1,%2").arg(p.host->x()).arg(p.host->y())));
    }
};

QTEST_MAIN(TestDisplayScreens)
#include "tst_common_displayscreens.moc"
