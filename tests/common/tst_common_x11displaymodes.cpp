/*
 * Runs the X11 RandR display-mode backend against a private X server started for the test run,
 * with a keeper process whose seen() text reports the server's current mode. initTestCase starts
 * the server and then the keeper; init clears the settings and requires the 1024 × 768 start mode,
 * so a test that leaves the display switched makes the next test fail. The tests cover the mode
 * table built from the backend, DisplayModeManager's chooser, switching to a stored mode,
 * restoring on shutdown or when the backend is destroyed, refused modes, and the fallbacks when
 * the server has no RandR or no 800 × 600 mode.
 */
#include "changeresdialog.h"
#include "displaybackends.h"
#include "displaymodemanager.h"
#include "settingsstore.h"
#include "x11displaymodes.h"
#include "xserver.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace orv;


// The server, keeper and settings are shared by every test; the server and keeper run for the
// whole run.
class TestX11DisplayModes : public QObject
{
    Q_OBJECT

    XServer m_server;
    ModeKeeper m_keeper;
    SettingsStore m_settings;

    // The keeper's report of the current mode, as text such as "1024x768 1024x768".
    QString seen() { return m_keeper.seen(); }

private slots:
    // The keeper is started with the server's display name, so the server must be running first.
    void initTestCase()
    {
        QVERIFY(m_server.start());
        QVERIFY(m_keeper.start(QStringLiteral(XRANDR_KEEPER), m_server.name()));
    }
    // Stops in the reverse order of starting.
    void cleanupTestCase()
    {
        m_keeper.stop();
        m_server.stop();
    }
    void init()
    {
        m_settings.deleteAll();
        QCOMPARE(seen(), QString("1024x768 1024x768"));
    }

    // Only 800 × 600 appears as a line, but the table also holds the 1024 × 768 start mode, which
    // startupModeNumber points to.
    void listsTheOutputModes()
    {
        std::unique_ptr<DisplayModeBackend> x11 = openX11DisplayModes(m_server.name());
        QVERIFY(x11);
        QVERIFY(!x11->scalesDesignArea());
        const DisplayMode now = x11->current();
        QCOMPARE(now.width, 1024);
        QCOMPARE(now.height, 768);
        QCOMPARE(now.bitsPerPel, 24);
        const DisplayModeTable table = DisplayModeTable::build(*x11);
        QCOMPARE(table.lines, QStringList{"800x600 True Color (24-bit) 60 Hertz"});
        QCOMPARE(table.modeNumbers.size(), 1);
        // startupModeNumber is text; toUInt turns it into an index into entries.
        const DisplayMode &start = table.entries.at(table.startupModeNumber.toUInt());
        QCOMPARE(start.width, 1024);
        QCOMPARE(start.height, 768);
        // Xvfb's own mode carries no timings: no refresh rate to show.
        QCOMPARE(start.frequency, 0);
    }

    void chooserSwitchesAndShutDownRestores()
    {
        std::unique_ptr<DisplayModeBackend> x11 = openX11DisplayModes(m_server.name());
        QVERIFY(x11);
        DisplayModeManager manager(x11.get(), &m_settings);
        // Any attempt to end the program fails the test.
        manager.setEndProgram([] { QFAIL("the program must not end"); });
        // With nothing stored, ApplyDisplayMode returns an empty string and shows the chooser. Row
        // 0 is the mode line, and rows 1 and 2 are the two ways of keeping the display.
        QCOMPARE(manager.ApplyDisplayMode(""), QString());
        ChangeResDialog *chooser = manager.chooser();
        QVERIFY(chooser && chooser->isVisible());
        // The one 800 × 600 mode, then the two ways of keeping the display.
        QCOMPARE(chooser->List1->count(), 3);
        chooser->List1->setCurrentRow(0);

        QElapsedTimer clock;
        clock.start();
        chooser->findChild<QPushButton *>("Command1")->click();
        const qint64 switchMs = clock.elapsed();
        QVERIFY(manager.modeSwitchPassed());
        QCOMPARE(seen(), QString("800x600 800x600"));
        // The switch records a count of 1 in the settings.
        QCOMPARE(m_settings.read("Screen", "Count"), QString("1"));

        clock.restart();
        // Applying the start mode number returns "Pass" and brings back 1024 × 768.
        QCOMPARE(manager.ApplyDisplayMode(manager.startupModeNumber()), QString("Pass"));
        const qint64 restoreMs = clock.elapsed();
        QCOMPARE(seen(), QString("1024x768 1024x768"));
        // The timings are only printed; nothing checks them.
        qInfo("switch to 800 x 600 took %lld ms (chooser and settings included), restore %lld ms (table rebuilt)",
              switchMs, restoreMs);
    }

    void laterStartSwitchesAtOnce()
    {
        std::unique_ptr<DisplayModeBackend> x11 = openX11DisplayModes(m_server.name());
        QVERIFY(x11);
        const DisplayModeTable table = DisplayModeTable::build(*x11);
        // A stored mode number and a count of 1 let applyStoredMode switch at once, without
        // showing the chooser.
        m_settings.write("Screen", "Index", table.modeNumbers.value(0));
        m_settings.write("Screen", "Count", "1");
        DisplayModeManager manager(x11.get(), &m_settings);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(manager.applyStoredMode());
        qInfo("start-up switch with the stored mode took %lld ms", clock.elapsed());
        QVERIFY(!manager.chooser()->isVisible());
        QCOMPARE(seen(), QString("800x600 800x600"));
        QCOMPARE(manager.ApplyDisplayMode(manager.startupModeNumber()), QString("Pass"));
        QCOMPARE(seen(), QString("1024x768 1024x768"));
    }

    void closingTheBackendRestoresTheStartMode()
    {
        std::unique_ptr<DisplayModeBackend> x11 = openX11DisplayModes(m_server.name());
        QVERIFY(x11);
        // The fields are depth, width and height, then a zero.
        QCOMPARE(x11->change({24, 800, 600, 0}), DispChangeSuccessful);
        QCOMPARE(seen(), QString("800x600 800x600"));
        QCOMPARE(x11->current().width, 800);
        // Destroying the backend on its own restores the start mode.
        x11.reset();
        QCOMPARE(seen(), QString("1024x768 1024x768"));
    }

    void refusesModesItCannotSet_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // A depth other than 24, or a size the server does not offer, is refused, and the display
        // stays as it was.
        QTest::newRow("other depth") << 16 << 800 << 600;
        QTest::newRow("size not offered") << 24 << 640 << 480;
    }
    void refusesModesItCannotSet()
    {
        QFETCH(int, depth);
        QFETCH(int, width);
        QFETCH(int, height);
        std::unique_ptr<DisplayModeBackend> x11 = openX11DisplayModes(m_server.name());
        QVERIFY(x11);
        QCOMPARE(x11->change({depth, width, height, 0}), DispChangeBadMode);
        QCOMPARE(seen(), QString("1024x768 1024x768"));
    }

    void serverWithoutRandrHasNoBackend()
    {
        XServer plain;
        // This server runs with the RandR extension turned off, so the backend cannot open and the
        // reason says so.
        QVERIFY(plain.start({"-extension", "RANDR"}));
        std::string why;
        QVERIFY(!openX11DisplayModes(plain.name(), &why));
        QCOMPARE(why, std::string("the X server lacks RandR 1.2"));
    }

    void withoutAn800x600ModeTheGameScales()
    {
        QString why;
        // openDisplayModesOnX11 reports in why which way it took: RandR on the shared server, or a
        // scaling backend where no 800 × 600 mode exists.
        std::unique_ptr<DisplayModeBackend> withMode = openDisplayModesOnX11(m_server.name(), &why);
        QVERIFY(!withMode->scalesDesignArea());
        QCOMPARE(why, QString("X11 RandR"));
        withMode.reset();

        XServer bare; // RandR, but only its 1024 × 768 mode
        QVERIFY(bare.start());
        const std::unique_ptr<DisplayModeBackend> without = openDisplayModesOnX11(bare.name(), &why);
        QVERIFY(without->scalesDesignArea());
        QCOMPARE(why, QString("scaled (no 800 x 600 mode)"));
        const DisplayModeTable table = DisplayModeTable::build(*without);
        // Even the scaling backend gives a table with one mode number.
        QCOMPARE(table.modeNumbers.size(), 1);
    }

    // Keeping the display after a switch puts the start's mode back at once,
    // and the end then switches nothing.
    void keepingTheDisplayAfterASwitchRestoresTheStart()
    {
        std::unique_ptr<DisplayModeBackend> x11 = openX11DisplayModes(m_server.name());
        QVERIFY(x11);
        m_settings.deleteAll();
        DisplayModeManager manager(x11.get(), &m_settings);
        manager.setEndProgram([] { QFAIL("the program must not end"); });
        manager.ApplyDisplayMode("");
        manager.chooser()->List1->setCurrentRow(0);
        manager.chooser()->findChild<QPushButton *>("Command1")->click();
        QCOMPARE(seen(), QString("800x600 800x600"));
        // Choosing row 1, a way of keeping the display, after a switch restores 1024 × 768 at once
        // and sets the display way to ScaledFullScreen. The final ApplyDisplayMode then still
        // returns "Pass" and the mode stays unchanged.
        manager.openChooser();
        manager.chooser()->List1->setCurrentRow(1);
        manager.chooser()->findChild<QPushButton *>("Command1")->click();
        QCOMPARE(seen(), QString("1024x768 1024x768"));
        QCOMPARE(manager.displayWay(), DisplayWay::ScaledFullScreen);
        QCOMPARE(manager.ApplyDisplayMode(manager.startupModeNumber()), QString("Pass"));
        QCOMPARE(seen(), QString("1024x768 1024x768"));
    }

    void noServerHasNoBackend()
    {
        std::string why;
        // No server answers on display 299, so the open fails with that reason.
        QVERIFY(!openX11DisplayModes(":299", &why));
        QCOMPARE(why, std::string("cannot open the X display"));
    }
};

QTEST_MAIN(TestX11DisplayModes)
#include "tst_common_x11displaymodes.moc"
