#include "clicklabel.h"
#include "defaultskin.h"
#include "designareahost.h"
#include "displaymodemanager.h"
#include "fallbackdisplaymodes.h"
#include "gamepanel.h"
#include "displaymodecontrol.h"
#include "mainwindow.h"
#include "changeresdialog.h"
#include "fonts.h"
#include "messagebox.h"
#include "modalscript.h"
#include "scoredialog.h"
#include "qsetfile.h"
#include "settingsstore.h"

#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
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

// Runs of in-between shades along the rows of a picture of dark text on a
// light ground: how many pixels each edge of a stroke is spread over. Text
// drawn at the shown size has edges of one shaded pixel; text drawn small
// and stretched spreads each edge over two or more.
struct EdgeSpread
{
    int edges = 0;
    int wide = 0; // edges of more than one in-between pixel
};
EdgeSpread edgeSpread(const QImage &picture, const QRect &area)
{
    EdgeSpread e;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int run = 0;
        int last = -1; // 0 ground, 2 ink
        for (int x = area.left(); x <= area.right(); ++x) {
            const int g = qGray(picture.pixel(x, y));
            const int kind = g >= 215 ? 0 : g <= 60 ? 2 : 1;
            if (kind == 1) {
                ++run;
                continue;
            }
            if (last >= 0 && last != kind) {
                ++e.edges;
                e.wide += run > 1;
            }
            last = kind;
            run = 0;
        }
    }
    return e;
}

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
    void dialogsCentreOnTheScaledArea_data()
    {
        QTest::addColumn<bool>("window");
        QTest::newRow("scaled") << false;
        QTest::newRow("window") << true;
    }
    void dialogsCentreOnTheScaledArea()
    {
        QFETCH(bool, window);
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        DesignAreaHost host(&w);
        host.resize(1280, 1024);
        host.setWindowPlace(QRect(70, 50, 1000, 750));
        QVERIFY(w.Load(showing([&] {
            if (window)
                host.showInWindow();
            else
                host.show();
        })));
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

    // In a window the area scales with the window, aspect kept and centred,
    // and clicks land where the controls are drawn.
    void windowKeepsTheAspectAndTheClicks_data()
    {
        QTest::addColumn<QRect>("place");
        QTest::newRow("1000 x 750") << QRect(40, 30, 1000, 750);
        QTest::newRow("wide 1200 x 600") << QRect(10, 20, 1200, 600);
        QTest::newRow("tall 640 x 900") << QRect(0, 0, 640, 900);
    }
    void windowKeepsTheAspectAndTheClicks()
    {
        QFETCH(QRect, place);
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        DesignAreaHost host(&w);
        host.setWindowPlace(place);
        QVERIFY(w.Load(showing([&] { host.showInWindow(); })));
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(host.inWindow());
        QVERIFY(!host.isFullScreen());
        QVERIFY(!(host.windowFlags() & Qt::FramelessWindowHint));
        QVERIFY(host.minimumSize().width() < place.width() && host.maximumSize().width() > place.width());
        QCOMPARE(host.size(), place.size());
        const QRect area = host.mapFromScene(QRectF(0, 0, 800, 600)).boundingRect();
        const qreal scale = qMin(place.width() / 800.0, place.height() / 600.0);
        QCOMPARE(host.scale(), scale);
        QVERIFY(qAbs(area.width() * 3 - area.height() * 4) <= 8);
        QVERIFY(qAbs(area.left() - (place.width() - area.right() - 1)) <= 1);
        QVERIFY(qAbs(area.top() - (place.height() - area.bottom() - 1)) <= 1);

        ClickLabel *command = someCommand(w);
        QVERIFY(command);
        QSignalSpy clicked(command, &ClickLabel::clicked);
        QTest::mouseClick(host.viewport(), Qt::LeftButton, {}, host.toHost(centreIn(w, command)));
        QCOMPARE(clicked.count(), 1);

        // Resized by the user: the area follows, the aspect stays.
        host.resize(place.width() + 200, place.height() + 50);
        QTRY_COMPARE(host.scale(), qMin((place.width() + 200) / 800.0, (place.height() + 50) / 600.0));
        QTest::mouseClick(host.viewport(), Qt::LeftButton, {}, host.toHost(centreIn(w, command)));
        QCOMPARE(clicked.count(), 2);
    }

    // F11 goes between the window and the scaled full screen, also during a
    // game, and the window comes back where it was; the choice and the place
    // hold for the next start.
    void f11TogglesTheWindowAndTheFullScreen()
    {
        SettingsStore settings;
        settings.write("Screen", "Keep", "Window");
        settings.write("Screen", "WindowPlace", "30,40,1000,750");
        FallbackDisplayModes modes({24, 1280, 1024, 60});
        DisplayModeManager display(&modes, &settings);
        display.setEndProgram([] {});
        MainWindow w(m_dir.path(), &settings);
        w.setDisplayModeControl(&display);
        DesignAreaHost host(&w);
        display.attachHost(&host);
        MainWindow::LoadHooks hooks;
        hooks.switchDisplay = [&] { return display.applyStoredMode(); };
        hooks.showWindow = [&] { host.showAs(display.displayWay()); };
        QVERIFY(w.Load(hooks));
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(host.inWindow());
        QCOMPARE(host.geometry(), QRect(30, 40, 1000, 750));
        w.gamePanel()->StartGame();
        QVERIFY(w.gamePanel()->gameInProgress());

        host.setGeometry(60, 50, 1000, 750); // the user moved it
        QTest::keyClick(&host, Qt::Key_F11);
        QTRY_VERIFY(host.isFullScreen());
        QVERIFY(!host.inWindow());
        QCOMPARE(display.displayWay(), DisplayWay::ScaledFullScreen);
        QCOMPARE(settings.read("Screen", "Keep"), QString("FullScreen"));
        QCOMPARE(settings.read("Screen", "WindowPlace"), QString("60,50,1000,750"));
        QVERIFY(w.gamePanel()->gameInProgress());

        QTest::keyClick(&host, Qt::Key_F11);
        QTRY_VERIFY(host.inWindow() && !host.isFullScreen());
        QCOMPARE(host.geometry(), QRect(60, 50, 1000, 750));
        QCOMPARE(settings.read("Screen", "Keep"), QString("Window"));
        QVERIFY(w.gamePanel()->gameInProgress());
        // The options screen names the display in use.
        w.showOptionsScreen();
        QCOMPARE(w.findChild<QLabel *>("lblDisplay")->text(), QString("In use: the current display, in a window"));
        QTest::keyClick(&host, Qt::Key_F11);
        QTRY_COMPARE(w.findChild<QLabel *>("lblDisplay")->text(),
                     QString("In use: the current display, scaled full screen"));
    }

    // "Change Display..." on the options screen opens the chooser again.
    void optionsOpenTheChooserAgain()
    {
        SettingsStore settings;
        settings.write("Screen", "Keep", "FullScreen");
        FallbackDisplayModes modes({24, 1280, 1024, 60});
        DisplayModeManager display(&modes, &settings);
        display.setEndProgram([] { QFAIL("the program ended"); });
        MainWindow w(m_dir.path(), &settings);
        w.setDisplayModeControl(&display);
        DesignAreaHost host(&w);
        display.attachHost(&host);
        MainWindow::LoadHooks hooks;
        hooks.switchDisplay = [&] { return display.applyStoredMode(); };
        hooks.showWindow = [&] { host.showAs(display.displayWay()); };
        QVERIFY(w.Load(hooks));
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        w.showOptionsScreen();
        auto *change = w.findChild<ClickLabel *>("cmdDisplay");
        QVERIFY(change && change->isVisible());
        QTest::mouseClick(host.viewport(), Qt::LeftButton, {}, host.toHost(centreIn(w, change)));
        QTRY_VERIFY(display.chooser() && display.chooser()->isVisible());
        display.chooser()->List1->setCurrentRow(2);
        display.chooser()->findChild<QPushButton *>("Command1")->click();
        QTRY_VERIFY(host.inWindow());
        QCOMPARE(w.findChild<QLabel *>("lblDisplay")->text(), QString("In use: the current display, in a window"));
        QVERIFY(w.findChild<QLabel *>("lblDisplayKeys")->isVisible());
    }

    // Text is drawn at the size it is shown: the edges of its strokes are one
    // shaded pixel wide at any scale, as at the design size.
    void textStaysSharpWhenScaled_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("800 x 600") << QSize(800, 600);
        QTest::newRow("1920 x 1080") << QSize(1920, 1080);
        QTest::newRow("window 1000 x 750") << QSize(1000, 750);
        QTest::newRow("1280 x 1024") << QSize(1280, 1024);
    }
    void textStaysSharpWhenScaled()
    {
        QFETCH(QSize, screen);
        QWidget content;
        content.resize(800, 600);
        content.setAutoFillBackground(true);
        QPalette p = content.palette();
        p.setColor(QPalette::Window, Qt::white);
        p.setColor(QPalette::WindowText, Qt::black);
        content.setPalette(p);
        auto *text = new QLabel(QStringLiteral("Which of these is the capital of Australia?  Canberra"), &content);
        text->setFont(pointFont(QStringLiteral("Tahoma"), 8.25));
        text->setGeometry(40, 100, 700, 40);
        DesignAreaHost host(&content);
        host.resize(screen);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QImage shot = host.viewport()->grab().toImage();
        // In device pixels: twice the logical ones on a HiDPI screen.
        const qreal dpr = shot.devicePixelRatio();
        const QRect area = QRect(host.toHost(QPoint(40, 100)) * dpr, host.toHost(QPoint(739, 139)) * dpr)
                               .intersected(shot.rect());
        const EdgeSpread e = edgeSpread(shot.convertToFormat(QImage::Format_RGB32), area);
        QVERIFY(e.edges > 100);
        // Glyph outlines cut pixels at slants and curves; a stretched picture
        // spreads nearly every edge.
        QVERIFY2(e.wide * 5 <= e.edges, qPrintable(QStringLiteral("%1 of %2 edges spread").arg(e.wide).arg(e.edges)));
    }

    // A game played by the mouse alone in each way of showing it: the real
    // 800 × 600 (scale 1), the scaled full screen and a window.
    void gameIsPlayedByClicks_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("window");
        QTest::newRow("800 x 600 real") << QSize(800, 600) << false;
        QTest::newRow("scaled 1920 x 1080") << QSize(1920, 1080) << false;
        QTest::newRow("window 1000 x 750") << QSize(1000, 750) << true;
    }
    void gameIsPlayedByClicks()
    {
        QFETCH(QSize, size);
        QFETCH(bool, window);
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        DesignAreaHost host(&w);
        host.setWindowPlace(QRect(QPoint(20, 20), size));
        QVERIFY(w.Load(showing([&] {
            if (window) {
                host.showInWindow();
            } else {
                host.resize(size);
                host.show();
            }
        })));
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(host.size(), size);
        // Point at the plain image, which shows its twin; the twin takes the click.
        const auto clickOn = [&](const char *plain, const char *twin) {
            QWidget *shown = w.findChild<QWidget *>(QLatin1String(plain));
            QVERIFY(shown && shown->isVisible());
            const QPoint at = host.toHost(centreIn(w, shown));
            QTest::mouseMove(host.viewport(), at);
            if (twin)
                QTRY_VERIFY(w.findChild<QWidget *>(QLatin1String(twin))->isVisible());
            QTest::mouseClick(host.viewport(), Qt::LeftButton, {}, at);
        };
        clickOn("GotoGame", "GotoGameOn");
        QTRY_VERIFY(w.gamePanel()->gameInProgress());
        QTRY_VERIFY(w.findChild<QWidget *>("a")->isVisible());
        clickOn("a", nullptr);
        QTRY_VERIFY(w.findChild<QWidget *>("Sure")->isVisible());
        // The menu bar's hover: over the selectable tab its hover image shows
        // and takes the click.
        clickOn("topOptSel", "topOptOn");
        QTRY_VERIFY(w.findChild<QWidget *>("famOpt")->isVisible());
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
