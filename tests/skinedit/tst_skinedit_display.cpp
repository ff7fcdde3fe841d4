// The canvas on a real display switch: an X server of the test's own with
// RandR, started at 1024 × 768, and the editor's display manager switching
// it to the stored 800 × 600 mode before the canvas opens.
#include "canvasdisplay.h"
#include "displaybackends.h"
#include "displaymodemanager.h"
#include "displaymodetable.h"
#include "settingsstore.h"
#include "skincanvas.h"
#include "x11displaymodes.h"
#include "xserver.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

using namespace orv;

namespace {

// Set in the copy of this test that runs on the X server.
const char *const OnServer = "ORV_SKINEDIT_ON_XSERVER";

} // namespace

class TestSkinEditDisplay : public QObject
{
    Q_OBJECT

    // Runs this test function once more in a process of its own, with the
    // toolkit on the test's X server; its verdict is this one's.
    void runOnServer(const char *function)
    {
        XServer server;
        ModeKeeper keeper;
        QVERIFY(server.start());
        QVERIFY(keeper.start(QStringLiteral(XRANDR_KEEPER), server.name()));
        QCOMPARE(keeper.seen(), QString("1024x768 1024x768"));

        // The mode chosen once, as the chooser stores it.
        std::unique_ptr<DisplayModeBackend> x11 = openX11DisplayModes(server.name());
        QVERIFY(x11);
        const DisplayModeTable table = DisplayModeTable::build(*x11);
        x11.reset();
        QCOMPARE(table.modeNumbers.size(), 1);
        SettingsStore settings;
        settings.deleteAll();
        settings.write("Screen", "Index", table.modeNumbers.first());
        settings.write("Screen", "Count", "1");

        QProcess copy;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", QString::fromLatin1(server.name()));
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert(OnServer, "1");
        copy.setProcessEnvironment(env);
        copy.setProcessChannelMode(QProcess::MergedChannels);
        copy.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(function)});
        QVERIFY(copy.waitForStarted());
        QVERIFY(copy.waitForFinished(120000));
        const QString output = QString::fromLocal8Bit(copy.readAll());
        QVERIFY2(copy.exitStatus() == QProcess::NormalExit && copy.exitCode() == 0, qPrintable(output));
        QVERIFY2(output.contains(" passed, 0 failed, 0 skipped"), qPrintable(output));
        // The canvas closed and the display is back in its start mode.
        QCOMPARE(keeper.seen(), QString("1024x768 1024x768"));
    }

private slots:
    // The toolkit hears of the switch only after the canvas is made: the
    // canvas takes its size from the mode switched to, not from the screen
    // as the toolkit last saw it.
    void canvasCoversTheSwitchedScreen()
    {
        if (!qEnvironmentVariableIsSet(OnServer)) {
            runOnServer("canvasCoversTheSwitchedScreen");
            return;
        }
        QString describe;
        const std::unique_ptr<DisplayModeBackend> modes = openDisplayModes(&describe);
        QCOMPARE(describe, QString("X11 RandR"));
        SettingsStore settings;
        DisplayModeManager manager(modes.get(), &settings);
        manager.setEndProgram([] { QFAIL("the program must not end"); });
        ManagerCanvasDisplay display(&manager, modes.get());
        QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1024, 768));
        QVERIFY(display.enter());
        QCOMPARE(display.modeSize(), QSize(800, 600));

        QPointer<SkinCanvas> canvas = new SkinCanvas(&display, nullptr);
        QCOMPARE(canvas->geometry(), QRect(0, 0, 800, 600));
        QCOMPARE(canvas->findChild<QWidget *>("Picture1")->width(), 800);
        canvas->showCanvas();
        QVERIFY(QTest::qWaitForWindowExposed(canvas));
        // Once the toolkit has caught up, the canvas still covers the screen.
        QTRY_COMPARE(QGuiApplication::primaryScreen()->size(), QSize(800, 600));
        QCOMPARE(canvas->geometry(), QRect(0, 0, 800, 600));
        canvas->closeCanvas();
        QTRY_VERIFY(!canvas);
    }
};

QTEST_MAIN(TestSkinEditDisplay)
#include "tst_skinedit_display.moc"
