// A kiosk as a visitor meets it: the whole game window under a real window
// manager (openbox) on an X server of the test's own, with "Allow Quit" left
// unchecked. Every way out must leave the game up; the password still ends it.
#include "changeresdialog.h"
#include "defaultskin.h"
#include "designareahost.h"
#include "displaymodemanager.h"
#include "fallbackdisplaymodes.h"
#include "gamepanel.h"
#include "kioskmode.h"
#include "kioskstandin.h"
#include "mainwindow.h"
#include "ownxserver.h"
#include "qsetfile.h"
#include "settingsstore.h"
#include "startup.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace orv;

namespace {

// Counts the links the program asks the desktop to open.
class LinkRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

// The game as the program opens it, in the way given, with the close of
// its host counted.
struct Game
{
    QTemporaryDir home;
    SettingsStore settings;
    FallbackDisplayModes modes{DisplayMode{24, 1024, 768, 60}};
    std::unique_ptr<DisplayModeManager> display;
    GameWindows windows;
    int hostClosed = 0;
    int programEnds = 0;

    bool open(const QString &keep)
    {
        settings.deleteAll();
        settings.write("Screen", "Keep", keep);
        if (!writeDefaultSkin(home.path()) || WriteDefaultQSet(home.filePath("Default.oqf")))
            return false;
        display = std::make_unique<DisplayModeManager>(&modes, &settings);
        display->setEndProgram([this] { ++programEnds; });
        if (!openMainWindow(windows, home.path(), &settings, display.get()))
            return false;
        windows.main->setProgramEnd([this] { ++programEnds; });
        QObject::connect(windows.host.get(), &DesignAreaHost::closed, [this] { ++hostClosed; });
        return QTest::qWaitForWindowActive(windows.host.get());
    }
    MainWindow *main() const { return windows.main.get(); }
    DesignAreaHost *host() const { return windows.host.get(); }
    template<typename T = QWidget>
    T *find(const char *name) const
    {
        return main()->findChild<T *>(QLatin1String(name));
    }
    // Through the options screen's button, as the host does it.
    bool startKiosk(const QStringList &allow = {})
    {
        main()->showOptionsScreen();
        ModalScript script;
        script.then(setPassword("host", "host", allow));
        find<QPushButton>("startKiosk")->click();
        return script.done() && main()->kiosk()->active();
    }
    bool endKiosk()
    {
        ModalScript script;
        script.then(enterPassword("host"));
        find<QPushButton>("startKiosk")->click();
        return script.done() && !main()->kiosk()->active();
    }
};

// What reached the program: closes of one window, and keys.
struct Arrivals : QObject
{
    QObject *window = nullptr;
    int closes = 0;
    int keys = 0;
    explicit Arrivals(QObject *w) : window(w) { qApp->installEventFilter(this); }
    ~Arrivals() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window && event->type() == QEvent::Close)
            ++closes;
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
            ++keys;
        return false;
    }
};

bool runTool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForStarted())
        return false;
    // The program's events go on while the tool runs, as a user's would.
    QDeadlineTimer limit(10000);
    while (tool.state() != QProcess::NotRunning && !limit.hasExpired())
        QTest::qWait(5);
    return tool.state() == QProcess::NotRunning && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

} // namespace

class TestShellKiosk : public QObject
{
    Q_OBJECT

    QProcess m_windowManager;

private slots:
    void initTestCase()
    {
        m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        QVERIFY2(m_windowManager.waitForStarted(), "openbox is missing");
        QTRY_VERIFY_WITH_TIMEOUT(windowManagerRuns(), 20000);
    }
    void cleanupTestCase()
    {
        m_windowManager.terminate();
        m_windowManager.waitForFinished(10000);
    }

    // Alt+F4 goes to openbox, which sends the close to the top-level window
    // it manages: the host, not the game window inside it. The title bar's
    // close sends the same message.
    void windowManagerCloseHolds_data()
    {
        QTest::addColumn<QString>("keep");
        QTest::addColumn<QString>("keys"); // typed through the server; none: the title bar's close
        QTest::addColumn<bool>("closes");  // once the kiosk has ended
        QTest::newRow("Alt+F4, full screen") << "FullScreen" << "alt+F4" << true;
        QTest::newRow("Alt+F4, window") << "Window" << "alt+F4" << true;
        QTest::newRow("title bar close, window") << "Window" << "" << true;
        QTest::newRow("Escape") << "FullScreen" << "Escape" << false;
        QTest::newRow("Ctrl+Q") << "FullScreen" << "ctrl+q" << false;
        QTest::newRow("Ctrl+W") << "FullScreen" << "ctrl+w" << false;
    }
    void windowManagerCloseHolds()
    {
        QFETCH(QString, keep);
        QFETCH(QString, keys);
        QFETCH(bool, closes);
        Game game;
        QVERIFY(game.open(keep));
        QVERIFY(game.startKiosk());
        const auto tryToLeave = [&] {
            return keys.isEmpty() ? sendDeleteWindow(game.host()->winId())
                                  : runTool({"key", "--clearmodifiers", keys});
        };

        {
            Arrivals arrived(game.host());
            QVERIFY(tryToLeave());
            if (closes)
                QTRY_COMPARE(arrived.closes, 1);
            else
                QTRY_VERIFY(arrived.keys > 0);
        }
        QTest::qWait(20); // what a close would queue
        QCOMPARE(game.hostClosed, 0);
        QVERIFY(game.host()->isVisible());
        QVERIFY(game.main()->isVisible());

        // The password still ends the kiosk, and then the close ends the game.
        QVERIFY(game.endKiosk());
        if (!closes)
            return game.host()->close(), void();
        QVERIFY(QTest::qWaitForWindowActive(game.host()));
        QVERIFY(tryToLeave());
        QTRY_COMPARE(game.hostClosed, 1);
        QVERIFY(!game.host()->isVisible());
    }

    // With "Allow Quit" the kiosk lets the window manager end the game.
    void allowedQuitLetsTheCloseThrough()
    {
        Game game;
        QVERIFY(game.open("FullScreen"));
        QVERIFY(game.startKiosk({"chkAllowQuit"}));
        QVERIFY(sendDeleteWindow(game.host()->winId()));
        QTRY_COMPARE(game.hostClosed, 1);
    }

    // F11 would turn the kiosk into a managed window that can be minimised.
    void f11KeepsTheFullScreen()
    {
        Game game;
        QVERIFY(game.open("FullScreen"));
        QVERIFY(game.startKiosk({"chkAllowQuit", "chkAllowChanges", "chkAllowEditing"}));
        {
            Arrivals arrived(game.host());
            QVERIFY(runTool({"key", "--clearmodifiers", "F11"}));
            QTRY_VERIFY(arrived.keys > 0);
        }
        QTest::qWait(20);
        QCOMPARE(game.display->displayWay(), DisplayWay::ScaledFullScreen);
        QVERIFY(game.host()->isFullScreen());
        QCOMPARE(game.settings.read("Screen", "Keep"), QString("FullScreen"));

        QVERIFY(game.endKiosk());
        QVERIFY(QTest::qWaitForWindowActive(game.host()));
        QVERIFY(runTool({"key", "--clearmodifiers", "F11"}));
        QTRY_COMPARE(game.display->displayWay(), DisplayWay::Window);
        QCOMPARE(game.settings.read("Screen", "Keep"), QString("Window"));
        game.host()->close();
    }

    // The chooser's window line would give a managed window, and keep it.
    void displayChooserIsNotOffered()
    {
        Game game;
        QVERIFY(game.open("FullScreen"));
        game.main()->showOptionsScreen();
        QVERIFY(game.find("cmdDisplay")->isVisible());
        // A chooser left open goes when the kiosk starts.
        game.display->openChooser();
        QVERIFY(game.display->chooser() && game.display->chooser()->isVisible());
        QVERIFY(game.startKiosk({"chkAllowQuit", "chkAllowChanges", "chkAllowEditing"}));
        QTRY_VERIFY(!game.display->chooser() || !game.display->chooser()->isVisible());
        QVERIFY(!game.find("cmdDisplay")->isVisible());
        QVERIFY(!game.find("lblDisplayKeys")->isVisible());
        game.display->openChooser();
        QVERIFY(!game.display->chooser() || !game.display->chooser()->isVisible());
        QCOMPARE(game.settings.read("Screen", "Keep"), QString("FullScreen"));

        QVERIFY(game.endKiosk());
        QVERIFY(game.find("cmdDisplay")->isVisible());
        QVERIFY(game.find("lblDisplayKeys")->isVisible());
        game.display->openChooser();
        QVERIFY(game.display->chooser() && game.display->chooser()->isVisible());
        game.display->chooser()->reject();
        game.host()->close();
    }

    // A file dialog can reach, rename and delete every file of the machine.
    void noFileDialogForTheSkin()
    {
        Game game;
        QVERIFY(game.open("FullScreen"));
        QVERIFY(game.startKiosk());
        for (const char *name : {"Skin", "Label35", "Label34"})
            QVERIFY2(!game.find(name)->isVisible(), name);
        int dialogs = 0;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                ++dialogs;
                modal->close();
            }
        });
        watch.start(5);
        game.main()->browseSkin();
        QTest::qWait(50);
        QCOMPARE(dialogs, 0);

        QVERIFY(game.endKiosk());
        for (const char *name : {"Skin", "Label35", "Label34"})
            QVERIFY2(game.find(name)->isVisible(), name);
        game.main()->browseSkin(); // the watch closes the dialog it opens
        QCOMPARE(dialogs, 1);
        watch.stop();
        game.host()->close();
    }

    // A skin that cannot be applied opens the skin error window, whose Quit
    // ends the game: in a kiosk only with the kiosk password.
    void skinErrorWindowAsksForThePassword()
    {
        Game game;
        QVERIFY(game.open("FullScreen"));
        // Named before the kiosk started; the kiosk hides the box.
        game.find<QLineEdit>("Skin")->setText(game.home.filePath("gone/nothing.osf"));
        QVERIFY(game.startKiosk());
        QWidget *browse = nullptr;
        bool promptOverIt = false;
        ModalScript script;
        script.then([&](QWidget *w) {
            QCOMPARE(w->objectName(), QString("frmSkinChoose"));
            browse = w->findChild<QPushButton *>("Command1");
            QVERIFY(browse && !browse->isVisible());
            w->findChild<QPushButton *>("Command3")->click(); // Quit
        });
        script.then([&](QWidget *w) { // the kiosk's password, cancelled
            QCOMPARE(w->objectName(), QString("frmEnterPass"));
            promptOverIt = w->parentWidget() && w->parentWidget()->objectName() == "frmSkinChoose";
            w->findChild<QPushButton *>("cmdCancel")->click();
        });
        script.then([&](QWidget *w) { // the skin window again
            QCOMPARE(w->objectName(), QString("frmSkinChoose"));
            QCOMPARE(game.programEnds, 0);
            w->findChild<QPushButton *>("Command3")->click();
        });
        script.then(enterPassword("host"));
        game.main()->showGameScreen();
        QVERIFY(script.done());
        QVERIFY(promptOverIt);
        QCOMPARE(game.programEnds, 1);
        QVERIFY(!game.main()->kiosk()->active());
    }

    // A browser leaves the kiosk for the whole desktop.
    void linksAreNotOpened()
    {
        Game game;
        QVERIFY(game.open("FullScreen"));
        LinkRecorder links;
        QDesktopServices::setUrlHandler("https", &links, "open");
        QDesktopServices::setUrlHandler("http", &links, "open");
        const auto clickLinks = [&] {
            game.main()->showAboutScreen();
            QTest::mouseClick(game.find("Label36"), Qt::LeftButton);
            QTest::mouseClick(game.main()->gamePanel()->findChild<QWidget *>("Label8"), Qt::LeftButton);
        };
        QVERIFY(game.startKiosk({"chkAllowQuit", "chkAllowChanges", "chkAllowEditing"}));
        clickLinks();
        QCOMPARE(links.opened.size(), 0);
        QVERIFY(game.endKiosk());
        clickLinks();
        QCOMPARE(links.opened.size(), 2);
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("http");
        game.host()->close();
    }
};

int main(int argc, char **argv) { return execOnOwnXServer<TestShellKiosk>(argc, argv); }

#include "tst_shell_kiosk.moc"
