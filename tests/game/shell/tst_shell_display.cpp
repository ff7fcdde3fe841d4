#include "clicklabel.h"
#include "defaultskin.h"
#include "designareahost.h"
#include "gamepanel.h"
#include "displaymodecontrol.h"
#include "mainwindow.h"
#include "messagebox.h"
#include "modalscript.h"
#include "scoredialog.h"
#include "qsetfile.h"
#include "settingsstore.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace orv;

namespace {

// Records what the main window asks of the display mode manager.
class RecordingDisplay : public DisplayModeControl
{
public:
    QStringList calls;
    QString ApplyDisplayMode(const QString &modeNumber) override
    {
        calls << modeNumber;
        return QStringLiteral("Pass");
    }
    QString startupModeNumber() const override { return QStringLiteral("4"); }
    bool modeSwitchPassed() const override { return true; }
};

// Loads the main window into what the test shows.
MainWindow::LoadHooks showing(std::function<void()> show)
{
    MainWindow::LoadHooks hooks;
    hooks.showWindow = std::move(show);
    return hooks;
}

} // namespace

// The game's main window in the full-screen host that scales its 800 × 600
// design area to the screen.
class TestShellDisplay : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // A command of the main window, whatever the screen shows, cut off from
    // what it would do so that only its signals remain.
    static QPoint centreIn(const QWidget &w, const QWidget *c) { return c->mapTo(&w, c->rect().center()); }
    static ClickLabel *someCommand(const QWidget &w)
    {
        for (ClickLabel *label : w.findChildren<ClickLabel *>()) {
            if (label->isVisible()) {
                QObject::disconnect(label, nullptr, nullptr, nullptr);
                return label;
            }
        }
        return nullptr;
    }

private slots:
    void initTestCase() { QVERIFY(writeDefaultSkin(m_dir.path())); }
    void init()
    {
        SettingsStore().deleteAll();
        QFile::remove(m_dir.filePath("Default.oqf"));
        QVERIFY(!WriteDefaultQSet(m_dir.filePath("Default.oqf")));
    }

    void showsTheDesignAreaScaledWithBlackBars()
    {
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        DesignAreaHost host(&w);
        host.resize(1600, 1000);
        QVERIFY(w.Load(showing([&] { host.show(); })));
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(w.isVisible());
        QCOMPARE(w.size(), QSize(800, 600));
        QCOMPARE(host.scale(), 1000.0 / 600.0);
        // 1333 pixels wide, centred: bars of 133 pixels left and right.
        const QRect area = host.mapFromScene(QRectF(0, 0, 800, 600)).boundingRect();
        QVERIFY(qAbs(area.left() - 133) <= 1);
        QVERIFY(qAbs(area.right() - 1466) <= 1);
        QCOMPARE(area.top(), 0);

        const QImage shot = host.viewport()->grab().toImage();
        QCOMPARE(shot.size(), QSize(1600, 1000));
        for (int y = 0; y < shot.height(); y += 50) {
            QCOMPARE(shot.pixelColor(5, y), QColor(Qt::black));
            QCOMPARE(shot.pixelColor(1594, y), QColor(Qt::black));
        }
        // The main window's own picture, drawn large inside the bars: smooth
        // places of it come out in the same colours.
        const QImage design = w.grab().toImage();
        for (const QPoint p : {QPoint(400, 560), QPoint(40, 300), QPoint(700, 200), QPoint(300, 160)}) {
            const QColor want = design.pixelColor(p);
            const QColor got = shot.pixelColor(host.toHost(p));
            const int diff = qMax(qAbs(want.red() - got.red()),
                                  qMax(qAbs(want.green() - got.green()), qAbs(want.blue() - got.blue())));
            QVERIFY2(diff <= 12, qPrintable(QStringLiteral("at %1,%2: %3 for %4").arg(p.x()).arg(p.y())
                                                 .arg(got.name(), want.name())));
        }
    }

    // The image buttons' see-through magenta stays unseen in the host, at the
    // design size and scaled: the lifelines, the ladder and the final answer
    // buttons show the screen beneath their corners.
    void seeThroughCornersStayUnseen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("800 x 600") << QSize(800, 600);
        QTest::newRow("1280 x 1024") << QSize(1280, 1024);
    }
    void seeThroughCornersStayUnseen()
    {
        QFETCH(QSize, screen);
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        DesignAreaHost host(&w);
        host.resize(screen);
        QVERIFY(w.Load(showing([&] { host.show(); })));
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        int paints = 0;
        struct Count : QObject
        {
            int *n;
            explicit Count(int *to) : n(to) {}
            bool eventFilter(QObject *, QEvent *e) override
            {
                *n += e->type() == QEvent::Paint;
                return false;
            }
        } count(&paints);
        host.viewport()->installEventFilter(&count);
        // Pixels near magenta on the screen, once the change has been drawn.
        const auto magenta = [&] {
            if (!QTest::qWaitFor([&] { return paints > 0; }))
                return -1;
            paints = 0;
            const QImage shot = QGuiApplication::primaryScreen()->grabWindow(host.winId()).toImage();
            int n = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    n += c.red() > 160 && c.blue() > 160 && c.green() < 90;
                }
            return n;
        };
        const auto shown = [&](const char *name) { return w.findChild<QWidget *>(name)->isVisible(); };
        w.gamePanel()->StartGame();
        QVERIFY(shown("Five") && shown("moneyDrop"));
        QCOMPARE(magenta(), 0);
        w.gamePanel()->ChooseAnswer(0);
        QVERIFY(shown("Yes"));
        QCOMPARE(magenta(), 0);
    }

    // Boxes and dialogs stand centred on the game area as the screen shows
    // it, scaled, as they would at a real 800 × 600.
    void dialogsCentreOnTheScaledArea()
    {
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        DesignAreaHost host(&w);
        host.resize(1280, 1024);
        QVERIFY(w.Load(showing([&] { host.show(); })));
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QPoint want = host.viewport()->mapToGlobal(host.toHost(QPoint(400, 300)));
        QVERIFY(want != w.mapToGlobal(QPoint(400, 300)));
        QVERIFY((screenRectOf(&w).center() - want).manhattanLength() <= 2);

        QList<QPoint> centres;
        ModalScript script;
        script.then([&](QWidget *box) {
            centres << box->frameGeometry().center();
            script.press(QMessageBox::Ok)(box);
        });
        showMessage(&w, QMessageBox::Information, QString(), QStringLiteral("A box over the game"));
        QVERIFY(script.done());
        ScoreResult result;
        ScoreDialog score(result, &settings, &w);
        score.show();
        centres << score.frameGeometry().center();
        for (const QPoint &c : centres)
            QVERIFY2((c - want).manhattanLength() <= 2,
                     qPrintable(QStringLiteral("%1,%2 for %3,%4").arg(c.x()).arg(c.y()).arg(want.x()).arg(want.y())));
    }

    void clickAtTheScaledPlaceReachesTheControl()
    {
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        DesignAreaHost host(&w);
        host.resize(1280, 1024);
        QVERIFY(w.Load(showing([&] { host.show(); })));
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        ClickLabel *command = someCommand(w);
        QVERIFY(command);
        QSignalSpy clicked(command, &ClickLabel::clicked);
        // Where the control sits unscaled is somewhere else on the screen.
        const QPoint design = centreIn(w, command);
        QVERIFY(host.toHost(design) != design);
        QTest::mouseClick(host.viewport(), Qt::LeftButton, {}, design);
        QCOMPARE(clicked.count(), 0);
        QTest::mouseClick(host.viewport(), Qt::LeftButton, {}, host.toHost(design));
        QCOMPARE(clicked.count(), 1);
    }

    void mouseMovesReachTheControlUnderThePointer()
    {
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        DesignAreaHost host(&w);
        host.resize(1600, 1200);
        QVERIFY(w.Load(showing([&] { host.show(); })));
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        ClickLabel *command = someCommand(w);
        QVERIFY(command);
        QSignalSpy moved(command, &ClickLabel::mouseMoved);
        QTest::mouseMove(host.viewport(), host.toHost(centreIn(w, command)));
        QTRY_VERIFY(moved.count() > 0);
    }

    void keysReachTheGameThroughTheHost()
    {
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        DesignAreaHost host(&w);
        host.resize(1280, 1024);
        QVERIFY(w.Load(showing([&] { host.show(); })));
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        w.gamePanel()->StartGame();
        QVERIFY(!w.findChild<QWidget *>("Sure")->isVisible());
        QTest::keyRelease(&host, Qt::Key_A);
        QVERIFY(w.findChild<QWidget *>("Sure")->isVisible());
    }

    void fullScreenFillsTheScreen()
    {
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        DesignAreaHost host(&w);
        QVERIFY(w.Load(showing([&] { host.showOnWholeScreen(); })));
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(host.isFullScreen());
        const QSize screen = QGuiApplication::primaryScreen()->size();
        QCOMPARE(host.size(), screen);
        QCOMPARE(host.scale(), qMin(screen.width() / 800.0, screen.height() / 600.0));
        // Exactly the design size on an 800 × 600 screen.
        const QPoint topLeft = host.mapFromScene(QPointF(0, 0));
        const QPoint bottomRight = host.mapFromScene(QPointF(800, 600));
        // Centred: the bars on either side are equal.
        QVERIFY(qAbs(topLeft.x() - (screen.width() - bottomRight.x())) <= 1);
        QVERIFY(qAbs(topLeft.y() - (screen.height() - bottomRight.y())) <= 1);
        if (screen.width() >= 800 && screen.height() >= 600 && host.scale() == 1.0)
            QCOMPARE(QRect(topLeft, bottomRight - QPoint(1, 1)).size(), QSize(800, 600));
    }

    void closingTheGameClosesTheHostAndSwitchesBack()
    {
        SettingsStore settings;
        RecordingDisplay display;
        MainWindow w(m_dir.path(), &settings);
        w.setDisplayModeControl(&display);
        DesignAreaHost host(&w);
        host.resize(1024, 768);
        QVERIFY(w.Load(showing([&] { host.show(); })));
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QSignalSpy closed(&host, &DesignAreaHost::closed);
        // The game's own Quit closes its window.
        QVERIFY(w.close());
        QCOMPARE(display.calls, QStringList{"4"});
        QVERIFY(!w.isVisible());
        QTRY_VERIFY(!host.isVisible());
        QCOMPARE(closed.count(), 1);
    }

    void closingTheHostClosesTheMainWindow()
    {
        SettingsStore settings;
        RecordingDisplay display;
        MainWindow w(m_dir.path(), &settings);
        w.setDisplayModeControl(&display);
        {
            DesignAreaHost host(&w);
            QVERIFY(w.Load(showing([&] { host.show(); })));
            QVERIFY(QTest::qWaitForWindowExposed(&host));
            QVERIFY(host.close());
            QVERIFY(!w.isVisible());
            QCOMPARE(display.calls, QStringList{"4"});
        }
        // The host hands the window back instead of deleting it.
        QCOMPARE(w.objectName(), QString("frmMain"));
        QVERIFY(!w.graphicsProxyWidget());
    }
};

QTEST_MAIN(TestShellDisplay)
#include "tst_shell_display.moc"
