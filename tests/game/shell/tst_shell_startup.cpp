/*
 * Tests the game's start path: the start checks on arguments and text fit, font resolution, the
 * first-run notice, a failing settings store, and opening the main window in its host with a
 * stored or chosen display mode behind the splash. largeTextStartsAndFits runs this same binary
 * again on an offscreen screen of a given dpi. QTEST_MAIN calls initMain before it creates its
 * application, and in such a run initMain prints the child's findings and exits, so no test runs
 * there. init empties the settings store before each test.
 */
#include "changeresdialog.h"
#include "defaultskin.h"
#include "designareahost.h"
#include "displaymodemanager.h"
#include "fallbackdisplaymodes.h"
#include "firstrunnotice.h"
#include "mainwindow.h"
#include "qsetfile.h"
#include "splash.h"
#include "fonts.h"
#include "modalscript.h"
#include "settingsstore.h"
#include "startup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QPushButton>
#include <QDir>
#include <QScreen>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <cstdio>
#include <cstdlib>

using namespace orv;

namespace {

// Runs action once the window find() names is up; the load lets events run
// while it waits for the display mode switch.
void whenShown(QObject *context, std::function<QWidget *()> find, std::function<void(QWidget *)> action)
{
    // Polls every 5 ms with a single-shot timer tied to context; action runs once, the first time
    // find returns a visible widget, and polling stops if context is destroyed first.
    QTimer::singleShot(5, context, [=] {
        QWidget *w = find();
        if (w && w->isVisible())
            action(w);
        else
            whenShown(context, find, action);
    });
}

// Runs this test program again (see TestStartup::initMain) on an offscreen
// screen of 1024 × 768 pixels at the given logical dots per inch, with the
// environment entries NAME=value; returns what the run printed.
QString startMessageOn(int dpi, const QStringList &settings)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Scaling and font-dpi variables inherited from this process are removed, so only the row's
    // settings and the screen file set the child's scale.
    for (const char *name : {"QT_FONT_DPI", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING",
                             "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_USE_PHYSICAL_DPI"})
        env.remove(QString::fromLatin1(name));
    // The folder and its screen file are removed on return, after the child has finished.
    QTemporaryDir dir;
    QFile config(dir.filePath("screen.json"));
    // The offscreen platform reads its screen from this JSON, with the given dpi put in for %1; a
    // failed open or write returns a marker that the caller's check prints.
    if (!config.open(QIODevice::WriteOnly)
        || config.write(QStringLiteral(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": 1024, )"
                                       R"("height": 768, "logicalDpi": %1, "logicalBaseDpi": 96, "dpr": 1}]})")
                            .arg(dpi)
                            .toLatin1())
               < 0)
        return QStringLiteral("<no screen file>");
    config.close();
    // Passes the screen file to the offscreen platform through its configfile option.
    env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName());
    for (const QString &setting : settings)
        env.insert(setting.section('=', 0, 0), setting.section('=', 1));
    // This variable is what makes initMain do its screen run in the child.
    env.insert("ORV_SCREEN_RUN", "1");
    QProcess run;
    run.setProcessEnvironment(env);
    run.start(QCoreApplication::applicationFilePath(), {});
    // A timeout or a non-zero exit code returns the child's standard error in the marker text
    // instead of its output.
    if (!run.waitForFinished(60000) || run.exitCode() != 0)
        return QStringLiteral("<run failed: %1>").arg(QString::fromLocal8Bit(run.readAllStandardError()));
    return QString::fromUtf8(run.readAllStandardOutput()).trimmed();
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
public:
    // In a run of startMessageOn: print what the start checks say on this
    // screen, as the game asks them, and end.
    static void initMain()
    {
        // In an ordinary test run this returns at once and the tests go on.
        if (!qEnvironmentVariableIsSet("ORV_SCREEN_RUN"))
            return;
        // A writable name array, since QApplication takes char pointers, and argc stays alive for
        // the application's whole life.
        int argc = 1;
        char name[] = "Orvgame";
        char *argv[] = {name, nullptr};
        {
            // As the game starts: prepared, then the start checks.
            QApplication app(argc, argv);
            registerFonts();
            holdDesignFonts();
            // Only the program name is passed, so any message can come only from the text-fit
            // check; an empty message prints as an empty line.
            const StartProblem p = startProblem({"Orvgame"}, designTextFits(QGuiApplication::primaryScreen()));
            std::printf("%s\n", qPrintable(p.message));
            // Then every text of the options screen against its box.
            QTemporaryDir home;
            SettingsStore settings;
            // WriteDefaultQSet returns a non-zero value on failure, the opposite of
            // writeDefaultSkin.
            if (!writeDefaultSkin(home.path()) || WriteDefaultQSet(home.filePath("Default.oqf"))) {
                std::printf("no program folder\n");
            } else {
                // Opened as the program opens it, in its host, with a display to name.
                settings.write("Screen", "Keep", "Window");
                // A single fallback mode of the offscreen screen's 1024 × 768 size.
                FallbackDisplayModes modes{DisplayMode{24, 1024, 768, 60}};
                DisplayModeManager display(&modes, &settings);
                GameWindows windows;
                if (!openMainWindow(windows, home.path(), &settings, &display))
                    std::printf("no window\n");
                MainWindow &w = *windows.main;
                w.showOptionsScreen();
                QWidget *options = w.findChild<QWidget *>("famOpt");
                // Checks every descendant widget of the options screen.
                for (QWidget *c : options->findChildren<QWidget *>()) {
                    QString text;
                    // Rich-text labels are left out because their text holds markup rather than
                    // the words drawn; on buttons the '&' marking a shortcut is not drawn, so it
                    // is removed.
                    if (auto *l = qobject_cast<QLabel *>(c); l && l->textFormat() != Qt::RichText)
                        text = l->text();
                    else if (auto *b = qobject_cast<QAbstractButton *>(c))
                        text = b->text().remove('&');
                    // Hidden widgets and widgets without text cannot be cut.
                    if (!c->isVisible() || text.isEmpty())
                        continue;
                    const QFontMetrics fm = c->fontMetrics();
                    // A widget is reported when its text is wider than it or its font taller; each
                    // report adds a line to the output the parent checks.
                    if (fm.horizontalAdvance(text) > c->width() || fm.height() > c->height())
                        std::printf("cut %s: %d x %d in %d x %d\n", qPrintable(c->objectName()), fm.horizontalAdvance(text),
                                    fm.height(), c->width(), c->height());
                }
                // The window is closed and pending events run before the process ends.
                w.close();
                QCoreApplication::processEvents();
            }
        }
        std::fflush(stdout);
        // The child ends here with code 0, which startMessageOn requires, so it never reaches the
        // tests.
        std::exit(0);
    }

private slots:
    // The emblem, drawn on another thread while the splash opens, is the
    // one the splash shows.
    void splashShowsItsEmblem()
    {
        SplashWindow splash;
        // Image1 is the splash's picture widget.
        QWidget *picture = splash.findChild<QWidget *>("Image1");
        QVERIFY(picture);
        const QImage shown = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // A fresh drawing at the widget's size must match the grabbed pixels exactly.
        const QImage drawn = drawSplashPicture(picture->size());
        QCOMPARE(shown.size(), QSize(126, 80));
        QCOMPARE(shown, drawn);
        // (63, 40) is the middle of the 126 × 80 picture.
        QVERIFY(drawn.pixel(63, 40) != qRgb(0, 0, 0)); // a picture, not a black box
    }

    void init() { SettingsStore().deleteAll(); }

    void startChecks_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("clean start") << QStringList{"Orvgame"} << true << "" << "";
        QTest::newRow("argument") << QStringList{"Orvgame", "-x"} << true
                                  << "Do not run this with command parameters" << "";
        // Even an empty extra argument counts as a command parameter, and its message replaces the
        // one about fonts.
        QTest::newRow("argument wins over fonts") << QStringList{"Orvgame", ""} << false
                                                  << "Do not run this with command parameters" << "";
        // Only the font problem has a title.
        QTest::newRow("text that would be cut") << QStringList{"Orvgame"} << false
                                     << "Please run Orvanta with Small Fonts.  For information on changing this setting "
                                        "consult your Microsoft Windows Manual or on-line help file."
                                     << "Orvanta";
    }
    void startChecks()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, fits);
        QFETCH(QString, message);
        QFETCH(QString, title);
        const StartProblem p = startProblem(args, fits);
        QCOMPARE(p.message, message);
        QCOMPARE(p.title, title);
        // The error icon belongs only to the font problem, that is when the text does not fit and
        // no argument was given.
        QCOMPARE(p.errorIcon, !fits && args.size() == 1);
    }

    void smallFontsFollowsResolution()
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        // Small fonts means a logical dpi that rounds to 96 at a device pixel ratio of 1; a null
        // screen also counts as small fonts.
        QCOMPARE(IsSmallFonts(screen), qRound(screen->logicalDotsPerInchY()) == 96 && screen->devicePixelRatio() == 1.0);
        QVERIFY(IsSmallFonts(nullptr));
    }

    // A desktop with larger text starts the game: its layout is drawn larger
    // as a whole, and no text of the options screen outgrows its box, whether
    // Qt scales the desktop (96 logical dpi at a larger device pixel ratio)
    // or not.
    void largeTextStartsAndFits_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QStringList>("settings");
        // The first column is the offscreen screen's logical dpi and the second the child's extra
        // environment.
        QTest::newRow("96 dpi") << 96 << QStringList{};
        QTest::newRow("QT_FONT_DPI=120") << 96 << QStringList{"QT_FONT_DPI=120"};
        QTest::newRow("QT_FONT_DPI=144") << 96 << QStringList{"QT_FONT_DPI=144"};
        QTest::newRow("a screen of 120 dpi") << 120 << QStringList{};
        QTest::newRow("a screen of 144 dpi") << 144 << QStringList{};
        QTest::newRow("120 dpi, Qt's scaling off") << 120 << QStringList{"QT_ENABLE_HIGHDPI_SCALING=0"};
        QTest::newRow("144 dpi, Qt's scaling off") << 144 << QStringList{"QT_ENABLE_HIGHDPI_SCALING=0"};
        QTest::newRow("scale factor 1.25") << 96 << QStringList{"QT_SCALE_FACTOR=1.25"};
        QTest::newRow("scale factor 2.5") << 96 << QStringList{"QT_SCALE_FACTOR=2.5"};
    }
    void largeTextStartsAndFits()
    {
        QFETCH(int, dpi);
        QFETCH(QStringList, settings);
        // A clean child prints one empty line, the empty start message, and no cut lines, so its
        // trimmed output splits into a single empty string; otherwise the output is shown.
        const QStringList lines = startMessageOn(dpi, settings).split('\n');
        QVERIFY2(!lines.isEmpty() && lines.first().isEmpty(), qPrintable(lines.join('\n')));
        QCOMPARE(lines.size(), 1);
    }

    void designFontsResolve_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("family");
        // Tahoma must come from the fonts that registerFonts adds, while Verdana is expected to
        // fall back to DejaVu Sans.
        QTest::newRow("Tahoma from the wine fonts") << "Tahoma" << "Tahoma";
        QTest::newRow("Verdana") << "Verdana" << "DejaVu Sans";
    }
    void designFontsResolve()
    {
        QFETCH(QString, asked);
        QFETCH(QString, family);
        registerFonts();
        // 8.25 × 96 / 72 = 11 pixels.
        const QFont f = pointFont(asked, 8.25);
        QCOMPARE(QFontInfo(f).family(), family);
        // 8.25 points at 96 dots per inch.
        QCOMPARE(QFontInfo(f).pixelSize(), 11);
    }

    void firstRunClearsSettingsAndWaits()
    {
        SettingsStore settings;
        // Values that the first run must clear.
        settings.write("Questions", "MonTot", "earlier total");
        settings.write("Screen", "Index", "3");
        int loads = 0;
        // The callback counts loads; on a first run it must not run until the notice is dismissed.
        FirstRunNotice notice(&settings, [&] { ++loads; });
        notice.start();
        QVERIFY(notice.isVisible());
        QCOMPARE(loads, 0);
        QCOMPARE(settings.read("Questions", "MonTot"), QString());
        QCOMPARE(settings.read("Screen", "Index"), QString());
        QCOMPARE(notice.windowTitle(), QString("Orvanta 2 Beta Notice"));
        QCOMPARE(notice.findChild<QLabel *>("Label1")->text(), QString::fromLatin1(FirstRunNotice::NoticeText));
        // Checks a phrase of the notice text itself, with its double space.
        QVERIFY(notice.findChild<QLabel *>("Label1")->text().contains("testing.  The software"));

        // Command1 hides the notice, runs the load once and records FirstUseBeta2 as False, so
        // later runs skip the notice.
        QTest::mouseClick(notice.findChild<QPushButton *>("Command1"), Qt::LeftButton);
        QVERIFY(!notice.isVisible());
        QCOMPARE(loads, 1);
        QCOMPARE(settings.read("Options", "FirstUseBeta2"), QString("False"));
    }

    void noticeIgnoresEscapeAndClose()
    {
        SettingsStore settings;
        int loads = 0;
        FirstRunNotice notice(&settings, [&] { ++loads; });
        notice.start();
        QVERIFY(QTest::qWaitForWindowExposed(&notice));
        // Escape must not dismiss the notice.
        QTest::keyClick(&notice, Qt::Key_Escape);
        QVERIFY(notice.isVisible());
        // close() returns false because the notice ignores the close request.
        QVERIFY(!notice.close()); // what a window manager's close request does
        QVERIFY(notice.isVisible());
        QCOMPARE(loads, 0);
        QCOMPARE(settings.read("Options", "FirstUseBeta2"), QString());
        QTest::mouseClick(notice.findChild<QPushButton *>("Command1"), Qt::LeftButton); // the way on
        QVERIFY(!notice.isVisible());
        QCOMPARE(loads, 1);
        QCOMPARE(settings.read("Options", "FirstUseBeta2"), QString("False"));
    }

    void failedStoreIsReportedAndStartGoesOn()
    {
        SettingsStore settings;
        // The store's file under the generic config location.
        const QString ini = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                          + "/Orvanta/Orvanta.ini";
        QFile::remove(ini);
        // Set up after the store object exists, so writes fail while it is in use.
        QVERIFY(QDir().mkpath(ini)); // a folder where the store's file should be: every write fails
        int loads = 0;
        FirstRunNotice notice(&settings, [&] { ++loads; });
        notice.start();
        ModalScript script;
        // Scripted before dismiss, since the error box is modal and opens inside dismiss.
        script.then(script.press(QMessageBox::Ok));
        notice.dismiss();
        // The folder is removed before the checks, so a failing check does not leave later tests
        // with a store that cannot be written.
        QDir(ini).removeRecursively();
        QVERIFY(script.done());
        // The load still runs once after the error box is closed.
        QCOMPARE(loads, 1);
        QCOMPARE(script.seenTexts.size(), 1);
        // One error box, whose text gives a number and a description.
        QVERIFY(script.seenTexts[0].startsWith("Sub Main Error Handle:\nNumber: "));
        QVERIFY(script.seenTexts[0].contains("\nDescription: "));
    }

    void storedModeLoadsIntoTheHost()
    {
        QTemporaryDir dir;
        QVERIFY(writeDefaultSkin(dir.path()));
        QVERIFY(!WriteDefaultQSet(dir.filePath("Default.oqf")));
        SettingsStore settings;
        // Index and count stored together, so openMainWindow uses the stored mode instead of
        // asking.
        settings.write("Screen", "Index", "1"); // the 800 × 600 mode beside the screen's own
        settings.write("Screen", "Count", "1");
        FallbackDisplayModes modes(DisplayMode{32, 1024, 768, 60});
        DisplayModeManager display(&modes, &settings);
        // Any request to end the program fails the test.
        display.setEndProgram([] { QFAIL("the program must not end"); });
        GameWindows windows;
        QVERIFY(openMainWindow(windows, dir.path(), &settings, &display));
        // The stored mode was switched to without the chooser being shown.
        QVERIFY(display.modeSwitchPassed());
        QVERIFY(!display.chooser() || !display.chooser()->isVisible());
        QVERIFY(windows.host->isVisible());
        // The host shows the main window as its content.
        QCOMPARE(windows.host->content(), windows.main.get());
        QVERIFY(windows.main->loaded());
        QVERIFY(!windows.main->splash()->isVisible());
        // The splash ends with ten dots.
        QCOMPARE(windows.main->splash()->dots(), QString(".........."));
    }

    // A program folder without a set: the box that says a default set is
    // made comes up during the load, centred over the splash.
    void noSetBoxStandsOverTheSplash()
    {
        QTemporaryDir dir;
        QVERIFY(writeDefaultSkin(dir.path()));
        SettingsStore settings;
        // A stored mode, so no chooser comes up and the only box is the one about the set.
        settings.write("Screen", "Index", "1");
        settings.write("Screen", "Count", "1");
        FallbackDisplayModes modes(DisplayMode{32, 1024, 768, 60});
        DisplayModeManager display(&modes, &settings);
        display.setEndProgram([] { QFAIL("the program must not end"); });
        GameWindows windows;
        QRect box, splash;
        ModalScript script;
        // Records the box's frame and, if the splash is visible at that moment, the splash's
        // frame, then presses Ok.
        script.then([&](QWidget *w) {
            box = w->frameGeometry();
            if (windows.main && windows.main->splash() && windows.main->splash()->isVisible())
                splash = windows.main->splash()->frameGeometry();
            script.press(QMessageBox::Ok)(w);
        });
        QVERIFY(openMainWindow(windows, dir.path(), &settings, &display));
        QVERIFY(script.done());
        QCOMPARE(script.seenTexts, QStringList{"All Question Set's are deleted, creating a new default one..."});
        // The splash rect is valid only if it was recorded, which proves the splash was up when
        // the box appeared.
        QVERIFY(splash.isValid());
        // The centres may differ by up to 2 pixels in all to allow for rounding.
        QVERIFY2((box.center() - splash.center()).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("box centre %1,%2, splash centre %3,%4")
                                .arg(box.center().x()).arg(box.center().y())
                                .arg(splash.center().x()).arg(splash.center().y())));
        windows.host->close();
    }

    void firstStartAsksForTheModeBehindTheSplash_data()
    {
        QTest::addColumn<bool>("quit");
        QTest::newRow("Continue") << false;
        QTest::newRow("Quit") << true;
    }
    void firstStartAsksForTheModeBehindTheSplash()
    {
        QFETCH(bool, quit);
        QTemporaryDir dir;
        QVERIFY(writeDefaultSkin(dir.path()));
        QVERIFY(!WriteDefaultQSet(dir.filePath("Default.oqf")));
        // No Screen entries are stored, so openMainWindow brings up the mode chooser.
        SettingsStore settings;
        FallbackDisplayModes modes(DisplayMode{32, 1024, 768, 60});
        DisplayModeManager display(&modes, &settings);
        int ends = 0;
        display.setEndProgram([&] { ++ends; });
        GameWindows windows;
        bool splashBehind = false;
        QWidget *owner = nullptr;
        QObject context;
        // openMainWindow waits on the chooser while events run, so the polling timer can reach it
        // from inside that call.
        whenShown(&context, [&] { return display.chooser(); }, [&](QWidget *chooser) {
            // Records whether the splash is visible behind the chooser and which widget owns the
            // chooser, then picks the first mode and presses Continue (Command1) or Quit
            // (Command2).
            splashBehind = windows.main && windows.main->splash() && windows.main->splash()->isVisible();
            owner = chooser->parentWidget();
            display.chooser()->List1->setCurrentRow(0);
            chooser->findChild<QPushButton *>(quit ? "Command2" : "Command1")->click();
        });
        // openMainWindow returns false after Quit, and the end callback is then called exactly
        // once.
        QCOMPARE(openMainWindow(windows, dir.path(), &settings, &display), !quit);
        QVERIFY(splashBehind);
        QCOMPARE(owner, windows.main.get());
        QCOMPARE(ends, quit ? 1 : 0);
        QCOMPARE(windows.host->isVisible(), !quit);
        // Whichever button was pressed, the splash is hidden afterwards.
        QVERIFY(!windows.main->splash()->isVisible());
        windows.host->close();
        // Only a loaded window keeps its options.
        QCOMPARE(settings.read("Questions", "Sound").isEmpty(), quit);
        QCOMPARE(settings.read("Skin", "LastPath").isEmpty(), quit);
    }

    // With FirstUseBeta2 already False, start runs the load at once without showing the notice or
    // clearing the stored values.
    void laterRunGoesStraightOn()
    {
        SettingsStore settings;
        settings.write("Options", "FirstUseBeta2", "False");
        settings.write("Questions", "MonTot", "kept");
        int loads = 0;
        FirstRunNotice notice(&settings, [&] { ++loads; });
        notice.start();
        QVERIFY(!notice.isVisible());
        QCOMPARE(loads, 1);
        QCOMPARE(settings.read("Questions", "MonTot"), QString("kept"));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_shell_startup.moc"
