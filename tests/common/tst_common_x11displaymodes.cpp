#include "changeresdialog.h"
#include "displaymodemanager.h"
#include "settingsstore.h"
#include "x11displaymodes.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

using namespace orv;

namespace {

// An Xvfb of the test's own on the first free display number; it reports
// its number on stdout once it accepts clients.
class XServer
{
public:
    ~XServer() { stop(); }
    bool start(const QStringList &extra = {})
    {
        for (int n = 30; n < 200; ++n) {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))
                || QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
                continue;
            m_proc.start(QStringLiteral("Xvfb"), QStringList{QStringLiteral(":%1").arg(n), "-screen", "0",
                                                             "1024x768x24", "-nolisten", "tcp", "-displayfd", "1"}
                                                     + extra);
            if (!m_proc.waitForStarted())
                return false;
            if (m_proc.waitForReadyRead(30000) && m_proc.readLine().trimmed() == QByteArray::number(n)) {
                m_name = QStringLiteral(":%1").arg(n).toLatin1();
                return true;
            }
            stop(); // lost a race for that number
        }
        return false;
    }
    void stop()
    {
        if (m_proc.state() != QProcess::NotRunning) {
            m_proc.terminate();
            if (!m_proc.waitForFinished(10000)) {
                m_proc.kill();
                m_proc.waitForFinished();
            }
        }
    }
    const char *name() const { return m_name.constData(); }

private:
    QProcess m_proc;
    QByteArray m_name;
};

} // namespace

class TestX11DisplayModes : public QObject
{
    Q_OBJECT

    XServer m_server;
    QProcess m_keeper;
    SettingsStore m_settings;

    // The screen as another client sees it: "root size, CRTC size".
    QString seen()
    {
        m_keeper.write("size\n");
        if (!m_keeper.waitForReadyRead(10000))
            return QString();
        return QString::fromLatin1(m_keeper.readLine().trimmed());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        m_keeper.start(QStringLiteral(XRANDR_KEEPER), {QString::fromLatin1(m_server.name())});
        QVERIFY(m_keeper.waitForReadyRead(10000));
        QCOMPARE(m_keeper.readLine().trimmed(), QByteArray("ready"));
    }
    void cleanupTestCase()
    {
        m_keeper.closeWriteChannel();
        m_keeper.waitForFinished(10000);
        m_server.stop();
    }
    void init()
    {
        m_settings.deleteAll();
        QCOMPARE(seen(), QString("1024x768 1024x768"));
    }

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
        manager.setEndProgram([] { QFAIL("the program must not end"); });
        QCOMPARE(manager.ApplyDisplayMode(""), QString());
        ChangeResDialog *chooser = manager.chooser();
        QVERIFY(chooser && chooser->isVisible());
        QCOMPARE(chooser->List1->count(), 1);
        chooser->List1->setCurrentRow(0);

        QElapsedTimer clock;
        clock.start();
        chooser->findChild<QPushButton *>("Command1")->click();
        const qint64 switchMs = clock.elapsed();
        QVERIFY(manager.modeSwitchPassed());
        QCOMPARE(seen(), QString("800x600 800x600"));
        QCOMPARE(m_settings.read("Screen", "Count"), QString("1"));

        clock.restart();
        QCOMPARE(manager.ApplyDisplayMode(manager.startupModeNumber()), QString("Pass"));
        const qint64 restoreMs = clock.elapsed();
        QCOMPARE(seen(), QString("1024x768 1024x768"));
        qInfo("switch to 800 x 600 took %lld ms (chooser and settings included), restore %lld ms (table rebuilt)",
              switchMs, restoreMs);
    }

    void laterStartSwitchesAtOnce()
    {
        std::unique_ptr<DisplayModeBackend> x11 = openX11DisplayModes(m_server.name());
        QVERIFY(x11);
        const DisplayModeTable table = DisplayModeTable::build(*x11);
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
        QCOMPARE(x11->change({24, 800, 600, 0}), DispChangeSuccessful);
        QCOMPARE(seen(), QString("800x600 800x600"));
        QCOMPARE(x11->current().width, 800);
        x11.reset();
        QCOMPARE(seen(), QString("1024x768 1024x768"));
    }

    void refusesModesItCannotSet_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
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
        QVERIFY(plain.start({"-extension", "RANDR"}));
        std::string why;
        QVERIFY(!openX11DisplayModes(plain.name(), &why));
        QCOMPARE(why, std::string("the X server lacks RandR 1.2"));
    }

    void noServerHasNoBackend()
    {
        std::string why;
        QVERIFY(!openX11DisplayModes(":299", &why));
        QCOMPARE(why, std::string("cannot open the X display"));
    }
};

QTEST_MAIN(TestX11DisplayModes)
#include "tst_common_x11displaymodes.moc"
