/*
 * Starts the game executable as a separate process on an X server of the test's own, beside a
 * keeper whose seen() reports the mode the server is in, and checks which mode the game leaves the
 * screen in. initTestCase starts the server, then the keeper on it, then writes the question set
 * and skin into the temporary home that ORVANTA_HOME points the game to; cleanupTestCase stops the
 * keeper before the server. Each test reads the server's modes into a mode table, drops that
 * connection, and writes the stored settings, all before the game process starts.
 */
#include "defaultskin.h"
#include "displaymodetable.h"
#include "qsetfile.h"
#include "settingsstore.h"
#include "x11displaymodes.h"
#include "xserver.h"

#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

using namespace orv;

// The game program itself on an X server of the test's own: it starts in
// the stored 800 × 600 mode and leaves the start mode behind when a signal
// ends it.
class TestGameDisplay : public QObject
{
    Q_OBJECT

    XServer m_server;
    ModeKeeper m_keeper;
    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        // XRANDR_KEEPER names the keeper program. It is started against the server's name, so it
        // watches the same display the game will use.
        QVERIFY(m_keeper.start(QStringLiteral(XRANDR_KEEPER), m_server.name()));
        QVERIFY(!WriteDefaultQSet(m_home.filePath("Default.oqf")));
        QVERIFY(writeDefaultSkin(m_home.path()));
    }
    void cleanupTestCase()
    {
        m_keeper.stop();
        m_server.stop();
    }

    void signalEndsTheGameInTheStartMode_data()
    {
        QTest::addColumn<int>("sig");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
    }
    void signalEndsTheGameInTheStartMode()
    {
        QFETCH(int, sig);
        std::unique_ptr<DisplayModeBackend> x11 = openX11DisplayModes(m_server.name());
        QVERIFY(x11);
        const DisplayModeTable table = DisplayModeTable::build(*x11);
        // The test's own connection to the server is released once the table is built, before the
        // game opens its own.
        x11.reset();
        // Exactly one mode number is expected here, and the stored Index is that one.
        QCOMPARE(table.modeNumbers.size(), 1);
        SettingsStore settings;
        settings.deleteAll();
        settings.write("Options", "FirstUseBeta2", "False");
        settings.write("Screen", "Index", table.modeNumbers.first());
        // These settings are written before the process starts, so they are in place when the game
        // reads them.
        settings.write("Screen", "Count", "1");

        QProcess game;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", QString::fromLatin1(m_server.name()));
        // The xcb platform makes the game use the X server named by DISPLAY.
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("ORVANTA_HOME", m_home.path());
        game.setProcessEnvironment(env);
        game.start(QStringLiteral(ORVGAME), {});
        QVERIFY(game.waitForStarted());
        // This waits up to 30 seconds for the keeper to see the stored mode. That proves the game
        // switched modes before the signal is sent.
        QTRY_COMPARE_WITH_TIMEOUT(m_keeper.seen(), QString("800x600 800x600"), 30000);
        ::kill(pid_t(game.processId()), sig);
        QVERIFY(game.waitForFinished(30000));
        QCOMPARE(game.exitStatus(), QProcess::CrashExit); // ended by the signal, as before
        // After the game ends, the keeper must see the mode the server started in again.
        QCOMPARE(m_keeper.seen(), QString("1024x768 1024x768"));
    }

    // A kept display is never switched: the game shows on the screen as it
    // is, although an 800 × 600 mode is stored from before.
    void keptDisplayIsNeverSwitched_data()
    {
        QTest::addColumn<QString>("keep");
        QTest::newRow("scaled full screen") << "FullScreen";
        QTest::newRow("window") << "Window";
    }
    void keptDisplayIsNeverSwitched()
    {
        QFETCH(QString, keep);
        std::unique_ptr<DisplayModeBackend> x11 = openX11DisplayModes(m_server.name());
        QVERIFY(x11);
        const DisplayModeTable table = DisplayModeTable::build(*x11);
        x11.reset();
        SettingsStore settings;
        settings.deleteAll();
        settings.write("Options", "FirstUseBeta2", "False");
        settings.write("Screen", "Index", table.modeNumbers.first());
        settings.write("Screen", "Count", "1");
        // The row's Keep value is written beside a stored Index that would otherwise pick a mode.
        settings.write("Screen", "Keep", keep);

        QProcess game;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", QString::fromLatin1(m_server.name()));
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("ORVANTA_HOME", m_home.path());
        // With this set, the game prints "shown " on standard output, and the wait below looks for
        // that.
        env.insert("ORVANTA_REPORT_SHOWN", "1");
        game.setProcessEnvironment(env);
        game.start(QStringLiteral(ORVGAME), {});
        QVERIFY(game.waitForStarted());
        QByteArray out;
        // The load may take long on a busy machine.
        QVERIFY2(QTest::qWaitFor([&] { return (out += game.readAllStandardOutput()).contains("shown "); }, 90000),
                 game.readAllStandardError().constData());
        // On the screen, in the mode the server started in.
        QCOMPARE(m_keeper.seen(), QString("1024x768 1024x768"));
        // terminate sends SIGTERM here. The mode must still be unchanged after the game exits.
        game.terminate();
        QVERIFY(game.waitForFinished(30000));
        QCOMPARE(m_keeper.seen(), QString("1024x768 1024x768"));
    }
};

QTEST_MAIN(TestGameDisplay)
#include "tst_shell_gamedisplay.moc"
