/*
 * Exercises the main window's navigation, checking which controls each screen shows and how the
 * menu tabs switch screens in and out of a game. It also covers hover highlighting and its reset,
 * the quit panel, the option boxes, the credits roll, and the link and dialog commands. Mouse
 * input goes through moveOver and openTab, which step the pointer so that a real move event
 * reaches each control. PaintCounter, an application-wide event filter, lets one test show that
 * moving inside an already-lit control paints nothing. Data-driven tests enumerate screen pairs
 * and bar states, and ModalScript answers the message boxes and file dialogs the commands raise.
 */
#include "clicklabel.h"
#include "creditsroll.h"
#include "defaultskin.h"
#include "gamepanel.h"
#include "geometry.h"
#include "hoverrules.h"
#include "inifile.h"
#include "mainwindow.h"
#include "menutabs.h"
#include "messagebox.h"
#include "modalscript.h"
#include "qsetfile.h"
#include "qsetpanel.h"
#include "setlibrary.h"
#include "settingsstore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace orv;

// Registered as the https handler with QDesktopServices, it records each URL the window asks to
// open. The slot must be named open, because the handler is registered by that method name.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

// Counts the paint events of every widget of one window.
class PaintCounter : public QObject
{
public:
    // Installed on the whole application, so the paint events of every child widget pass through
    // it. Removing it in the destructor keeps it from counting in a later test.
    explicit PaintCounter(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    int count = 0;
    QStringList painted;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *w = qobject_cast<QWidget *>(o);
        // Only widgets whose top-level window is the watched one count, so paints in other windows
        // are ignored.
        if (e->type() == QEvent::Paint && w && w->window() == m_window) {
            ++count;
            painted << w->objectName();
        }
        // Returning false lets every event through unchanged; the filter only observes.
        return false;
    }

private:
    QWidget *m_window;
};

// The screens the navigation data runs over, declared as a metatype so QTest data columns can
// carry them.
enum class Screen { Game, QSet, Options, About };
Q_DECLARE_METATYPE(Screen)

class TestNavigation : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    static QWidget *c(const QWidget &w, const QString &name) { return w.findChild<QWidget *>(name); }
    // Shown on screen: the control and all its containers.
    static bool shown(const QWidget &w, const QString &name)
    {
        QWidget *x = c(w, name);
        return x && x->isVisible();
    }
    // The mouse moves over a control, through the window system.
    static void moveOver(QWidget *x, QPoint at = QPoint(-1, -1))
    {
        QVERIFY(x);
        // The point (-1,-1) stands for no point given, so the control's centre is used.
        if (at == QPoint(-1, -1))
            at = x->rect().center();
        // A move to where the pointer already is never arrives: a step
        // beside the point first, inside the control.
        const QPoint beside = at + QPoint(at.x() > 0 ? -1 : 1, 0);
        // For a target of (10,7) the first move goes to (9,7); at x 0 it goes to x 1 instead.
        QTest::mouseMove(x, beside);
        QTest::mouseMove(x, at);
        // Lets the hover handling queued by the moves run, so the checks that follow see its
        // effect.
        QCoreApplication::processEvents();
    }
    static MenuItem itemOf(Screen s)
    {
        switch (s) {
        case Screen::Game: return MenuItem::Game;
        case Screen::QSet: return MenuItem::QSet;
        case Screen::Options: return MenuItem::Options;
        case Screen::About: return MenuItem::About;
        }
        // Reached only for a value outside the four enumerators.
        return MenuItem::Game;
    }
    // As a user opens a screen: over the selectable tab, then a click on
    // the hover picture that appears.
    static void openTab(MainWindow &w, MenuItem item)
    {
        moveOver(w.menuImage(item, MenuLook::Selectable));
        QWidget *hover = w.menuImage(item, MenuLook::Hover);
        // On failure, the message names the hover picture that did not come up.
        QVERIFY2(hover->isVisible(), qPrintable(menuImageName(item, MenuLook::Hover)));
        QTest::mouseClick(hover, Qt::LeftButton, {}, hover->rect().center());
    }
    // The Window and WindowText palette roles carry the background and text colours that hovering
    // sets on labels.
    static QColor back(QWidget *x) { return x->palette().color(QPalette::Window); }
    static QColor text(QWidget *x) { return x->palette().color(QPalette::WindowText); }

private slots:
    void initTestCase() { QVERIFY(writeDefaultSkin(m_dir.path())); }

    void init()
    {
        // Every .oqf file is removed, not only Default, because setMirrorAfterARemovedSet adds
        // Alpha and Beta.
        SettingsStore().deleteAll();
        for (const QString &f : QDir(m_dir.path()).entryList({"*.oqf"}))
            QFile::remove(m_dir.filePath(f));
        QVERIFY(!WriteDefaultQSet(m_dir.filePath("Default.oqf")));
    }

    // Fails the test if a modal dialog is still open when it ends.
    void cleanup() { QVERIFY(!QApplication::activeModalWidget()); }

    void startState()
    {
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // At start the hover pictures, the game's selectable tab, the other screens, the quit
        // panel and the in-game bar are all down.
        for (const char *hidden : {"topOrvaOn", "topQSetOn", "topOptOn", "topAbtOn", "topQuitOn", "topOrvaSel",
                                   "famOpt", "famQSet", "famAbout", "famQ", "Frame1", "topQsetBlot",
                                   "topQuitBlot"})
            QVERIFY2(!shown(w, hidden), hidden);
        // The game screen, its current tab and the selectable tabs of the other screens are up.
        for (const char *visible : {"Picture1", "famHeader", "Line1", "gradtoBack", "famOrva", "topOrva",
                                    "topQSetSel", "topOptSel", "topAbtSel", "topQuitSel"})
            QVERIFY2(shown(w, visible), visible);
        // The tabs sit in the bar where they were designed.
        QCOMPARE(w.menuImage(MenuItem::QSet, MenuLook::Selectable)->geometry(), QRect(112, 0, 92, 15));
        QCOMPARE(w.menuImage(MenuItem::Quit, MenuLook::Current)->geometry(), QRect(352, 0, 46, 11));
        QCOMPARE(c(w, "famHeader")->geometry(), QRect(0, 4, 800, 17));
        // The in-game bar is a direct child of the window, so its geometry is in window
        // coordinates.
        QCOMPARE(c(w, "Frame1")->parentWidget(), &w);
        QCOMPARE(c(w, "Frame1")->geometry(), QRect(488, 0, 313, 25));
        // The longest ladder caption fits the in-game bar.
        auto *num = w.findChild<QLabel *>("QuestionNum");
        QVERIFY(num->fontMetrics().horizontalAdvance("$1,000,000 Question") <= num->width());
        // The credits are not playing, since the about screen is not open.
        QVERIFY(!w.credits()->isPlaying());
    }

    // The in-game bar on the window: its white separators stand full height
    // between the captions, also beside a caption lit by the mouse.
    void inGameBarSeparatorsShow_data()
    {
        QTest::addColumn<QString>("lit");
        QTest::newRow("none lit") << QString();
        QTest::newRow("Stop lit") << "lblStop";
        QTest::newRow("Restart lit") << "lblRestart";
    }
    void inGameBarSeparatorsShow()
    {
        QFETCH(QString, lit);
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.gamePanel()->StartGame();
        QWidget *bar = c(w, "Frame1");
        QVERIFY(bar->isVisible());
        // The lit caption must show the orange background before the grab, so that separators are
        // also checked beside a coloured cell.
        if (!lit.isEmpty()) {
            moveOver(c(w, lit));
            QCOMPARE(back(c(w, lit)), colorFromStored(33023));
        }
        // Only the bar's rectangle is grabbed, and the label edges below are used directly as
        // columns of this shot.
        const QImage shot = w.grab(bar->geometry()).toImage();
        // Each caption's cell is bounded by a separator on either side.
        QList<int> edges;
        for (const char *name : {"QuestionNum", "lblStop", "lblRestart"}) {
            const QWidget *label = c(w, name);
            // A label only a few pixels tall would make a full-height check meaningless.
            QVERIFY(label->height() > 10);
            // geometry().right() is the last pixel column inside the label. That column and x()
            // must both be white in every row.
            edges << label->x() << label->geometry().right();
        }
        for (int x : edges)
            for (int y = 0; y < shot.height(); ++y)
                QVERIFY2(shot.pixelColor(x, y) == QColor(Qt::white),
                         qPrintable(QStringLiteral("%1 at %2,%3").arg(shot.pixelColor(x, y).name()).arg(x).arg(y)));
    }

    void navigation_data()
    {
        QTest::addColumn<Screen>("from");
        QTest::addColumn<Screen>("to");
        QTest::addColumn<bool>("inGame");
        // Two game states times the twelve ordered pairs of distinct screens, less every pair
        // touching the question set during a game: 12 rows outside a game plus 6 in one, 18 in
        // all.
        const std::pair<Screen, const char *> screens[] = {
            {Screen::Game, "game"}, {Screen::QSet, "qset"}, {Screen::Options, "options"}, {Screen::About, "about"}};
        for (bool inGame : {false, true})
            for (const auto &[from, fromName] : screens)
                for (const auto &[to, toName] : screens) {
                    // The open screen's tab is not offered, nor during a game the
                    // question set tab.
                    if (from == to || (inGame && (from == Screen::QSet || to == Screen::QSet)))
                        continue;
                    // Row names read like "game to about, in a game".
                    QTest::addRow("%s to %s%s", fromName, toName, inGame ? ", in a game" : "")
                        << from << to << inGame;
                }
    }
    void navigation()
    {
        QFETCH(Screen, from);
        QFETCH(Screen, to);
        QFETCH(bool, inGame);
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (inGame) {
            w.gamePanel()->StartGame();
            // The clock must be running from the start, so the check at the end can show that it
            // stops away from the game screen.
            QVERIFY(w.gamePanel()->questionTimer()->isActive());
        }
        // The window opens on the game screen, so starting from it needs no click.
        if (from != Screen::Game)
            openTab(w, itemOf(from));
        openTab(w, itemOf(to));

        // Only the destination screen's panel is shown; gradtoBack goes with the game screen.
        QCOMPARE(shown(w, "famOrva"), to == Screen::Game);
        QCOMPARE(shown(w, "gradtoBack"), to == Screen::Game);
        QCOMPARE(shown(w, "famQSet"), to == Screen::QSet);
        QCOMPARE(shown(w, "famOpt"), to == Screen::Options);
        QCOMPARE(shown(w, "famAbout"), to == Screen::About);
        // The in-game bar shows only on the game screen during a game.
        QCOMPARE(shown(w, "Frame1"), to == Screen::Game && inGame);
        QVERIFY(shown(w, "famHeader"));

        // Each screen's selectable tab is hidden while that screen is current.
        QCOMPARE(shown(w, "topOrvaSel"), to != Screen::Game);
        QCOMPARE(shown(w, "topQSetSel"), !inGame && to != Screen::QSet);
        // During a game topQSet is down whatever the destination.
        QCOMPARE(shown(w, "topQSet"), !inGame);
        QCOMPARE(shown(w, "topOptSel"), to != Screen::Options);
        QCOMPARE(shown(w, "topAbt"), to == Screen::About);
        QCOMPARE(shown(w, "topAbtSel"), to != Screen::About);
        QVERIFY(shown(w, "topQuitSel"));
        // After the click no hover picture stays up, and every selectable tab is enabled again.
        for (const char *on : {"topOrvaOn", "topQSetOn", "topOptOn", "topAbtOn"})
            QVERIFY2(!shown(w, on), on);
        for (const char *sel : {"topQSetSel", "topOptSel", "topAbtSel", "topQuitSel"})
            QVERIFY2(c(w, sel)->isEnabled(), sel);

        // The question clock runs only on the game screen.
        QCOMPARE(w.gamePanel()->questionTimer()->isActive(), inGame && to == Screen::Game);
        QCOMPARE(w.credits()->isPlaying(), to == Screen::About);
        // Opening the about screen starts the roll at frame 0.
        if (to == Screen::About)
            QCOMPARE(w.credits()->frame(), 0);
    }

    void gameTabKeepsTheClockStoppedWithoutAnAnswer()
    {
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.gamePanel()->StartGame();
        // The right answer: the Correct panel is up and no answer is asked.
        const QSetFile &f = w.library()->file();
        const QString right = f.ReadQSetKey(1, "correct");
        // index counts the choices passed before the match, so a match on c gives 2.
        int index = 0;
        for (const char *k : {"a", "b", "c", "d"}) {
            if (f.ReadQSetKey(1, k) == right)
                break;
            ++index;
        }
        w.gamePanel()->ChooseAnswer(index);
        // Choosing the right answer and confirming it brings up the Correct panel, where the clock
        // is stopped.
        w.gamePanel()->FinalAnswer("Yes");
        QVERIFY(shown(w, "Correct"));
        openTab(w, MenuItem::Options);
        // Returning to the game screen must not restart the clock while no question waits for an
        // answer.
        openTab(w, MenuItem::Game);
        QVERIFY(!w.gamePanel()->questionTimer()->isActive());
    }

    void tabsAreDisabledWhileTheSkinGoesOn()
    {
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        openTab(w, MenuItem::Options);
        // Hovering the game tab brings up its hover picture, which the click below needs.
        moveOver(w.menuImage(MenuItem::Game, MenuLook::Selectable));
        // The skin lets events run: a move over another tab then does nothing.
        QStringList enabledDuring;
        bool hovered = false;
        // Runs from the event loop during the screen change that the click below starts. It
        // records which tabs are enabled and tries a hover in the middle of the change.
        QTimer::singleShot(0, &w, [&] {
            for (const char *sel : {"topQSetSel", "topOptSel", "topAbtSel", "topQuitSel"})
                if (c(w, sel)->isEnabled())
                    enabledDuring << sel;
            moveOver(w.menuImage(MenuItem::About, MenuLook::Selectable));
            hovered = shown(w, "topAbtOn");
        });
        QWidget *gameTab = w.menuImage(MenuItem::Game, MenuLook::Hover);
        QTest::mouseClick(gameTab, Qt::LeftButton, {}, gameTab->rect().center());
        QVERIFY(shown(w, "famOrva"));
        // On failure, the message lists any tab found enabled during the change.
        QVERIFY2(enabledDuring.isEmpty(), qPrintable(enabledDuring.join(' ')));
        QVERIFY(!hovered);
        // Once the change ends, the tabs are enabled again.
        QVERIFY(c(w, "topAbtSel")->isEnabled());
    }

    void hoverRulesOverTheWindow()
    {
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        moveOver(w.menuImage(MenuItem::Options, MenuLook::Selectable));
        QVERIFY(shown(w, "topOptOn"));
        // Hovering a second tab moves the highlight, so only one tab's hover picture is up at a
        // time.
        moveOver(w.menuImage(MenuItem::About, MenuLook::Selectable));
        QVERIFY(shown(w, "topAbtOn"));
        QVERIFY(!shown(w, "topOptOn"));
        // A neutral control leaves the highlight; a resetting one ends it.
        openTab(w, MenuItem::Options);
        moveOver(w.menuImage(MenuItem::About, MenuLook::Selectable));
        // qsetalt has the rule None in the hover table, so the About highlight survives it.
        moveOver(c(w, "qsetalt"));
        moveOver(c(w, "chkRandom"));
        QVERIFY(shown(w, "topAbtOn"));
        moveOver(c(w, "Check2"));
        QVERIFY(!shown(w, "topAbtOn"));
        // The volume control's own labels are part of it, not the game's.
        moveOver(w.menuImage(MenuItem::About, MenuLook::Selectable));
        QWidget *volumeLabel = c(w, "Volume1")->findChild<QWidget *>("Label1");
        QVERIFY(volumeLabel);
        moveOver(volumeLabel);
        QVERIFY(shown(w, "topAbtOn"));
        // A point deep in the options screen's own background ends the highlight too.
        moveOver(c(w, "famOpt"), QPoint(700, 500));
        QVERIFY(!shown(w, "topAbtOn"));

        // The question set screen's command labels.
        openTab(w, MenuItem::QSet);
        QWidget *upload = c(w, "lblUpload");
        QWidget *behave = c(w, "cmdBehave");
        QWidget *q3 = c(w, "questarray(3)");
        const QColor orange = colorFromStored(33023);
        moveOver(w.menuImage(MenuItem::About, MenuLook::Selectable));
        // A command label turns orange under the pointer and also ends the tab highlight.
        moveOver(upload);
        QCOMPARE(back(upload), orange);
        QVERIFY(!shown(w, "topAbtOn"));
        // Only one command label is lit at a time: moving to the next turns the previous one back
        // to black.
        moveOver(behave);
        QCOMPARE(back(behave), orange);
        QCOMPARE(back(upload), QColor(Qt::black));
        moveOver(q3);
        QCOMPARE(back(q3), orange);
        QCOMPARE(back(behave), QColor(Qt::black));
        // The screen's background turns the last lit command back to black.
        moveOver(c(w, "famQSet"), QPoint(700, 500));
        QCOMPARE(back(q3), QColor(Qt::black));
    }

    void resetHoverTurnsEverythingOff()
    {
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QColor orange = colorFromStored(33023);
        w.gamePanel()->StartGame();
        // Over Five its picture FiveOn is shown; moving to the Stop caption lights Stop and hides
        // FiveOn.
        moveOver(c(w, "Five"));
        QVERIFY(shown(w, "FiveOn"));
        moveOver(c(w, "lblStop"));
        QCOMPARE(back(c(w, "lblStop")), orange);
        QVERIFY(!shown(w, "FiveOn"));
        // Hover pictures are forced on by hand, so ResetHover has something to clear.
        for (const char *on : {"topOptOn", "topAbtOn", "topQuitOn"})
            c(w, on)->show();
        // Made after the first reset: its controls are turned off all the same.
        w.qsetPanel();
        // The command labels' backgrounds and the Yes label's text are set to orange by hand, as a
        // hover would leave them.
        for (const char *name : {"cmdBehave", "lblUpload", "questarray(15)"}) {
            QPalette p = c(w, name)->palette();
            p.setColor(QPalette::Window, orange);
            c(w, name)->setPalette(p);
        }
        QPalette yes = c(w, "Label59")->palette();
        yes.setColor(QPalette::WindowText, orange);
        c(w, "Label59")->setPalette(yes);
        // ResetHover hides every hover picture, extend and extendBig included, and restores black
        // backgrounds and white text.
        w.ResetHover();
        for (const char *on : {"topOptOn", "topAbtOn", "topQuitOn", "FiveOn", "extend", "extendBig"})
            QVERIFY2(c(w, on)->isHidden(), on);
        for (const char *name : {"cmdBehave", "lblUpload", "questarray(15)", "lblStop"})
            QVERIFY2(back(c(w, name)) == QColor(Qt::black), name);
        QCOMPARE(text(c(w, "Label59")), QColor(Qt::white));
    }

    void hoverNeverRepaintsWhatIsAlreadySo()
    {
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.gamePanel()->StartGame();
        struct Case
        {
            const char *control;
            QPoint first, second;
        };
        // Each case moves between two points inside one control, so the second move finds the
        // control's hover state already set.
        for (const Case &k : {Case{"lblStop", {20, 5}, {60, 10}}, Case{"famHeader", {420, 2}, {460, 12}},
                              Case{"topOptSel", {20, 7}, {30, 8}}, Case{"QuestionNum", {10, 5}, {80, 12}},
                              Case{"backBack", {790, 250}, {795, 255}}}) {
            QWidget *x = c(w, k.control);
            QVERIFY2(x, k.control);
            moveOver(x, k.first);
            // Repaints pending from the first move are flushed before the counter is installed, so
            // it counts only what the second move causes.
            QTest::qWait(0);
            QCoreApplication::sendPostedEvents();
            PaintCounter paints(&w);
            moveOver(x, k.second);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            // On failure, the message names the control and every widget that was repainted.
            QVERIFY2(paints.count == 0, qPrintable(QString("%1: %2").arg(k.control, paints.painted.join(' '))));
        }
    }

    // Made on its first opening, the question set screen lies where it
    // always lay: over the game screen, under the menu bar and the others.
    void questionSetScreenMadeWhenFirstOpened()
    {
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // No question set screen exists until its tab is first opened.
        QVERIFY(!w.findChild<QWidget *>("famQSet"));
        openTab(w, MenuItem::QSet);
        QWidget *screen = c(w, "famQSet");
        QVERIFY(shown(w, "famQSet"));
        QCOMPARE(screen->parentWidget(), &w);
        const QObjectList order = w.children();
        // Child order is stacking order, with later children painted on top. The new screen comes
        // after the game panel and before the header, the main picture, the options and about
        // screens and the quit panel.
        QVERIFY(order.indexOf(screen) > order.indexOf(w.gamePanel()));
        for (const char *above : {"famHeader", "Picture1", "famOpt", "famAbout", "famQ"})
            QVERIFY2(order.indexOf(c(w, above)) > order.indexOf(screen), above);
        // The bar stays in front of it.
        QWidget *tab = w.menuImage(MenuItem::QSet, MenuLook::Current);
        // childAt at the tab's centre must find the tab itself, so no part of the new screen
        // covers the bar.
        QCOMPARE(w.childAt(tab->mapTo(&w, tab->rect().center())), tab);
        // Opened again, the same screen.
        openTab(w, MenuItem::Game);
        openTab(w, MenuItem::QSet);
        // A second opening reuses the existing screen instead of building another.
        QCOMPARE(w.findChildren<QWidget *>("famQSet").size(), 1);
        QVERIFY(shown(w, "famQSet"));
    }

    void laterControlsFollowTheirNames()
    {
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        openTab(w, MenuItem::QSet);
        // A question editor panel made after the window.
        auto *panel = new QWidget(c(w, "famQSet"));
        panel->setObjectName("NormQuest");
        panel->setGeometry(400, 100, 200, 200);
        panel->show();
        auto *other = new QWidget(c(w, "famQSet"));
        other->setObjectName("somethingElse");
        other->setGeometry(400, 320, 100, 50);
        other->show();
        moveOver(w.menuImage(MenuItem::About, MenuLook::Selectable));
        moveOver(other);
        QVERIFY(shown(w, "topAbtOn"));
        moveOver(panel);
        QVERIFY(!shown(w, "topAbtOn"));
        // HideAll clears it with the game and the editor's other panels.
        w.HideAll();
        QVERIFY(panel->isHidden());
        QVERIFY(c(w, "famOrva")->isHidden());
        QVERIFY(c(w, "famNewQSet")->isHidden());
    }

    void quitPanelYesAndNoColours()
    {
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        openTab(w, MenuItem::Quit);
        const QColor orange = colorFromStored(33023);
        QWidget *yes = c(w, "Label59"), *no = c(w, "Label60");
        // Yes and No each turn orange under the pointer and white when the pointer leaves them.
        moveOver(yes);
        QCOMPARE(text(yes), orange);
        QCOMPARE(text(no), QColor(Qt::white));
        moveOver(no);
        QCOMPARE(text(yes), QColor(Qt::white));
        QCOMPARE(text(no), orange);
        // Label58, another control of the quit panel, turns both back to white.
        moveOver(c(w, "Label58"));
        QCOMPARE(text(no), QColor(Qt::white));
        QCOMPARE(text(yes), QColor(Qt::white));
    }

    void quitFromTheGameAndNo()
    {
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.gamePanel()->StartGame();
        openTab(w, MenuItem::Quit);
        QVERIFY(shown(w, "famQ"));
        // The quit panel replaces the header and the game screen, and the in-game bar goes down
        // with them.
        QVERIFY(!shown(w, "famHeader"));
        QVERIFY(!shown(w, "famOrva"));
        QVERIFY(!shown(w, "gradtoBack"));
        QVERIFY(!shown(w, "Frame1"));
        // fromwho holds ORVA when the quit panel was opened from the game screen.
        QCOMPARE(qobject_cast<QLabel *>(c(w, "fromwho"))->text(), QString("ORVA"));
        // The clock keeps running under the quit panel.
        QVERIFY(w.gamePanel()->questionTimer()->isActive());
        // Label60 answers No: the game screen, the bar and the header come back, and the clock
        // never stopped.
        QTest::mouseClick(c(w, "Label60"), Qt::LeftButton);
        QVERIFY(shown(w, "famHeader"));
        QVERIFY(!shown(w, "famQ"));
        QVERIFY(shown(w, "famOrva"));
        QVERIFY(shown(w, "Frame1"));
        QVERIFY(shown(w, "gradtoBack"));
        QVERIFY(w.gamePanel()->questionTimer()->isActive());
        QVERIFY(w.isVisible());
    }

    void noReappliesTheSkinNamedInTheBox()
    {
        QTemporaryDir other;
        QVERIFY(writeDefaultSkin(other.path()));
        const QString night = other.filePath("skin/default.osf");
        // The second skin differs only in BackColor, which turns the game screen red, as the last
        // check expects.
        QVERIFY(IniFile(night).write("Main", "BackColor", "255"));
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QWidget *game = c(w, "famOrva");
        QVERIFY(game->palette().color(QPalette::Window) != QColor(Qt::red));
        // A path typed into the box waits for the game screen.
        w.skinBox()->setText(night);
        openTab(w, MenuItem::Quit);
        // A path typed into the box changes nothing yet, even after the quit panel opens.
        QVERIFY(game->palette().color(QPalette::Window) != QColor(Qt::red));
        QTest::mouseClick(c(w, "Label60"), Qt::LeftButton);
        // Coming back to the game screen through No applies the skin named in the box.
        QCOMPARE(game->palette().color(QPalette::Window), QColor(Qt::red));
    }

    void quitFromTheOptionsAndNo()
    {
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        openTab(w, MenuItem::Options);
        openTab(w, MenuItem::Quit);
        const QString marker = qobject_cast<QLabel *>(c(w, "fromwho"))->text();
        // Opened from any other screen, fromwho holds an 11-character lower-case marker instead of
        // ORVA.
        QVERIFY(marker != "ORVA");
        QCOMPARE(marker.size(), 11);
        QCOMPARE(marker, marker.toLower());
        QVERIFY(shown(w, "famQ"));
        QVERIFY(!shown(w, "famHeader"));
        // The options screen stays under the quit panel, which lies in front.
        QVERIFY(shown(w, "famOpt"));
        // At (700,500) the quit panel is the topmost child, in front of the options screen that
        // stays visible.
        QCOMPARE(w.childAt(700, 500), c(w, "famQ"));
        QTest::mouseClick(c(w, "Label60"), Qt::LeftButton);
        QVERIFY(shown(w, "famOpt"));
        QVERIFY(shown(w, "famHeader"));
        QVERIFY(!shown(w, "famQ"));
        QVERIFY(!shown(w, "famOrva"));
        // Back on the options screen its own tab is current and the game tab is selectable again.
        QVERIFY(shown(w, "topOrvaSel"));
        QVERIFY(!shown(w, "topOptSel"));
    }

    void yesClosesTheWindowAndSavesTheOptions()
    {
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        openTab(w, MenuItem::Options);
        QTest::mouseClick(c(w, "chkRandom"), Qt::LeftButton, {}, QPoint(8, 9));
        QVERIFY(w.options().random);
        openTab(w, MenuItem::Quit);
        // Label59 answers Yes: the window closes and the options are written into the settings.
        QTest::mouseClick(c(w, "Label59"), Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QCOMPARE(settings.read("Questions", "Random"), QString("1"));
    }

    void optionBoxesWriteTheOptions()
    {
        SettingsStore settings;
        // Screen set to 1 makes the score record box, Check2, start ticked.
        settings.write("Questions", "Screen", "1");
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *check1 = w.findChild<QCheckBox *>("Check1");
        auto *check2 = w.findChild<QCheckBox *>("Check2");
        auto *random = w.findChild<QCheckBox *>("chkRandom");
        QVERIFY(check2->isChecked());
        QVERIFY(!check1->isChecked());
        QCOMPARE(check2->toolTip(), QString("Shows the score record when the question set is completed"));
        QCOMPARE(random->toolTip(), QString("Randomly selects questions from all availible question sets"));
        openTab(w, MenuItem::Options);
        // Check1 turns sounds on, and a click on the ticked Check2 turns the score record off.
        QTest::mouseClick(check1, Qt::LeftButton, {}, QPoint(8, 9));
        QVERIFY(w.options().sounds);
        QTest::mouseClick(check2, Qt::LeftButton, {}, QPoint(8, 9));
        QVERIFY(!w.options().showScore);
        // Pushing the options into the boxes clicks nothing.
        QSignalSpy toggles(random, &QCheckBox::toggled);
        w.options().random = true;
        // showOptions copies the option values into the boxes without a toggled signal, so the spy
        // stays at zero.
        w.showOptions();
        QVERIFY(random->isChecked());
        QCOMPARE(toggles.count(), 0);
        auto *kiosk = w.findChild<QPushButton *>("startKiosk");
        QVERIFY(kiosk);
        QCOMPARE(kiosk->text(), QString("&Start Kiosk Mode"));
        QVERIFY(shown(w, "Volume1"));
        QVERIFY(shown(w, "Skin"));
        QCOMPARE(w.skinBox(), w.findChild<QLineEdit *>("Skin"));
        QCOMPARE(w.skinBox()->parentWidget(), c(w, "famOpt"));
    }

    void setMirrorAfterARemovedSet()
    {
        const QString base = m_dir.filePath("Default.oqf");
        // The Alpha and Beta copies make three sets, and the options screen's qsetalt list holds
        // all three.
        QVERIFY(QFile::copy(base, m_dir.filePath("Alpha.oqf")));
        QVERIFY(QFile::copy(base, m_dir.filePath("Beta.oqf")));
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *mirror = w.findChild<QComboBox *>("qsetalt");
        openTab(w, MenuItem::Options);
        QCOMPARE(mirror->count(), 3);
        openTab(w, MenuItem::QSet);
        auto *sets = w.findChild<QComboBox *>("QSet");
        QVERIFY(sets);
        // Beta is selected and removed, and the script answers the confirmation box with Yes.
        w.library()->select(sets->findText("Beta"));
        ModalScript script;
        script.then(script.press(QMessageBox::Yes));
        w.qsetPanel()->removeSet();
        QVERIFY(script.done());
        QCOMPARE(sets->count(), 2);
        // Index 1 of the two sets left is selected. When the options screen opens next, the
        // qsetalt list must show both the removal and the new selection.
        w.library()->select(1);
        openTab(w, MenuItem::Options);
        QStringList entries, expected;
        for (int i = 0; i < mirror->count(); ++i)
            entries << mirror->itemText(i);
        for (int i = 0; i < sets->count(); ++i)
            expected << sets->itemText(i);
        QCOMPARE(entries, expected);
        QCOMPARE(mirror->currentIndex(), sets->currentIndex());
        QCOMPARE(mirror->currentIndex(), 1);
    }

    void creditsPlayOnceFromTheFirstFrame()
    {
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        CreditsRoll *credits = w.credits();
        QCOMPARE(credits->objectName(), QString("FlashCredit"));
        QVERIFY(!credits->timer()->isActive());
        openTab(w, MenuItem::About);
        QVERIFY(credits->timer()->isActive());
        // advance steps one frame by hand, so 40 calls reach frame 40 without waiting for the
        // timer.
        for (int i = 0; i < 40; ++i)
            credits->advance();
        QCOMPARE(credits->frame(), 40);
        // Another screen stops it where it stands.
        openTab(w, MenuItem::Options);
        QVERIFY(!credits->timer()->isActive());
        QCOMPARE(credits->frame(), 40);
        openTab(w, MenuItem::About);
        // Reopening the about screen starts again from frame 0, not from where the roll stopped.
        QCOMPARE(credits->frame(), 0);
        QVERIFY(credits->isPlaying());
        w.stopCredits();
        QVERIFY(!credits->timer()->isActive());
        credits->play();
        // Through to the end: it stops on the last frame, no loop.
        for (int i = 0; i < CreditsRoll::FrameCount + 10; ++i)
            credits->advance();
        // However many calls follow, advance stops at FrameCount - 1.
        QCOMPARE(credits->frame(), CreditsRoll::FrameCount - 1);
        QVERIFY(!credits->timer()->isActive());
        credits->play();
        // play on the last frame does not start the timer again.
        QVERIFY(!credits->timer()->isActive());
        // The game and question set tabs stop it too.
        openTab(w, MenuItem::Options);
        openTab(w, MenuItem::About);
        QVERIFY(credits->isPlaying());
        openTab(w, MenuItem::Game);
        QVERIFY(!credits->isPlaying());
        openTab(w, MenuItem::About);
        openTab(w, MenuItem::QSet);
        QVERIFY(!credits->isPlaying());
    }

    void creditsDrawSomething()
    {
        CreditsRoll roll;
        roll.resize(400, 300);
        // Counts lit pixels on every other row and column, about a quarter of all pixels; a grey
        // level above 80 counts as lit.
        auto bright = [&](int frame) {
            while (roll.frame() < frame)
                roll.advance();
            const QImage shot = roll.grab().toImage();
            int n = 0;
            for (int y = 0; y < shot.height(); y += 2)
                for (int x = 0; x < shot.width(); x += 2)
                    n += qGray(shot.pixel(x, y)) > 80;
            return n;
        };
        QCOMPARE(bright(0), 0); // the first frame: black, the title still to fade in
        QVERIFY(bright(120) > 50);
        const QImage middle = roll.grab().toImage();
        QVERIFY(bright(CreditsRoll::FrameCount - 1) > 50);
        // The last frame must differ from frame 120.
        QVERIFY(roll.grab().toImage() != middle);
    }

    // The rolling lines fade out under the title and the maker's name, which
    // rise with them: the rows down to the name's foot look the same as
    // with no lines at all, in every frame. Sizes: the about screen's, and
    // a small one.
    void creditsNeverCrossTheMakersName_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("about screen") << pxRect(0, 0, 11775, 8415).size();
        QTest::newRow("small") << QSize(400, 300);
    }
    void creditsNeverCrossTheMakersName()
    {
        QFETCH(QSize, size);
        CreditsRoll roll, titleOnly;
        // titleOnly has no lines, so any row that differs from it shows where a line reached the
        // title or the name.
        titleOnly.setLines({});
        for (CreditsRoll *r : {&roll, &titleOnly})
            r->resize(size);
        int crossed = 0;
        QString first;
        for (int frame = 1; frame < CreditsRoll::FrameCount; ++frame) {
            roll.advance();
            titleOnly.advance();
            // Odd frames are skipped, halving the number of grabs.
            if (frame % 2)
                continue;
            const QImage withLines = roll.grab().toImage();
            const QImage bare = titleOnly.grab().toImage();
            // The foot of the maker's name: the last row with ink.
            int foot = -1;
            // The break leaves only the scan across a row, so foot ends as the last row with any
            // non-black pixel.
            for (int y = 0; y < bare.height(); ++y)
                for (int x = 0; x < bare.width(); ++x)
                    if (bare.pixel(x, y) != qRgb(0, 0, 0)) {
                        foot = y;
                        break;
                    }
            QVERIFY(foot > 0);
            // Rows 0 to foot+1 are compared byte for byte, which includes one row of margin below
            // the foot.
            for (int y = 0; y <= foot + 1; ++y)
                if (std::memcmp(withLines.constScanLine(y), bare.constScanLine(y), size_t(bare.bytesPerLine())) != 0) {
                    // Only the first crossing is described, while the count keeps going across
                    // frames.
                    if (!crossed++)
                        first = QStringLiteral("frame %1, row %2 (foot %3)").arg(frame).arg(y).arg(foot);
                    break;
                }
        }
        QVERIFY2(crossed == 0, qPrintable(first));
    }

    void makerHomeFromTheAboutScreen()
    {
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        // The scope guard removes the https handler even if a check fails and the test returns
        // early.
        auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); });
        SettingsStore settings;
        {
            MainWindow w(m_dir.path(), &settings);
            QVERIFY(w.Load());
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            openTab(w, MenuItem::About);
            QWidget *sign = c(w, "Label36");
            QVERIFY(sign->isVisible());
            QTest::mouseClick(sign, Qt::LeftButton, {}, sign->rect().center());
            // A MakerHome link in the settings replaces the built-in address on the next click.
            settings.write("Links", "MakerHome", "https://example.org/maker");
            QTest::mouseClick(sign, Qt::LeftButton, {}, sign->rect().center());
        }
        QCOMPARE(catcher.urls, QList<QUrl>({QUrl("https://kelderwick.example/"), QUrl("https://example.org/maker")}));
    }

    void internetOptionsMessage()
    {
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        openTab(w, MenuItem::QSet);
        ModalScript script;
        QString title;
        QMessageBox::StandardButtons buttons;
        script.then([&](QWidget *box) {
            auto *m = qobject_cast<QMessageBox *>(box);
            QVERIFY(m);
            title = m->windowTitle();
            buttons = m->standardButtons();
            // seenTexts gathers each box's text for the comparison after done.
            script.seenTexts << m->text();
            m->button(QMessageBox::Ok)->click();
        });
        QWidget *upload = c(w, "lblUpload");
        // The upload command shows an information box with only an Ok button.
        QTest::mouseClick(upload, Qt::LeftButton, {}, upload->rect().center());
        QVERIFY(script.done());
        QCOMPARE(script.seenTexts, QStringList("Due to server trouble, internet options is disabled in this version "
                                               "of Orvanta.  This problem will be fixed soon."));
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(title, defaultBoxTitle());
        // After Ok the question set screen is still up.
        QVERIFY(shown(w, "famQSet"));
    }

    void skinBrowse_data()
    {
        QTest::addColumn<bool>("choose");
        QTest::newRow("chosen") << true;
        QTest::newRow("cancelled") << false;
    }
    void skinBrowse()
    {
        QFETCH(bool, choose);
        QTemporaryDir other;
        QVERIFY(writeDefaultSkin(other.path()));
        // night.osf is an exact copy, so only the path left in the box tells whether it was
        // chosen.
        QVERIFY(QFile::copy(other.filePath("skin/default.osf"), other.filePath("skin/night.osf")));
        SettingsStore settings;
        // LastPath sets the folder the file dialog opens in.
        settings.write("Skin", "LastPath", other.filePath("skin/default.osf"));
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        openTab(w, MenuItem::Options);
        const QString before = w.skinBox()->text();
        ModalScript script;
        QString title, folder;
        QStringList filters;
        script.then([&](QWidget *dialog) {
            auto *d = qobject_cast<QFileDialog *>(dialog);
            QVERIFY(d);
            title = d->windowTitle();
            folder = d->directory().absolutePath();
            filters = d->nameFilters();
            if (choose) {
                d->selectFile(other.filePath("skin/night.osf"));
                QMetaObject::invokeMethod(d, "accept");
            } else {
                d->reject();
            }
        });
        QWidget *browse = c(w, "Label35");
        QCOMPARE(qobject_cast<QLabel *>(browse)->text(), QString(" Browse..."));
        QTest::mouseClick(browse, Qt::LeftButton, {}, browse->rect().center());
        QVERIFY(script.done());
        QCOMPARE(title, QString("Look for skin file..."));
        QCOMPARE(folder, QDir(other.filePath("skin")).absolutePath());
        QCOMPARE(filters, QStringList("Orvanta Skin File (*.osf)"));
        // A cancelled dialog leaves the box unchanged.
        QCOMPARE(w.skinBox()->text(), choose ? other.filePath("skin/night.osf") : before);
    }

    void hoverRuleTable()
    {
        const QStringList &names = hoverResetNames();
        QCOMPARE(names.size(), 86); // 85 controls and the money ladder
        // A set built from the names has the same size only if no name repeats.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
        for (const QString &n : names)
            QCOMPARE(hoverRuleFor(n), HoverRule::Reset);
        QCOMPARE(hoverRuleFor("topQuitSel"), HoverRule::Tab);
        QCOMPARE(hoverRuleFor("topQuitOn"), HoverRule::None);
        QCOMPARE(hoverRuleFor("qsetalt"), HoverRule::None);
        QCOMPARE(hoverRuleFor("lblUpload"), HoverRule::Command);
        QCOMPARE(hoverRuleFor("questarray(15)"), HoverRule::EditorGroup);
        QCOMPARE(hoverRuleFor("Image5"), HoverRule::QuitPanel);
    }

    void tabPictures()
    {
        for (const MenuItemInfo &info : menuItems()) {
            const QImage sel = menuTabImage(info.item, MenuLook::Selectable);
            const QImage on = menuTabImage(info.item, MenuLook::Hover);
            const QImage cur = menuTabImage(info.item, MenuLook::Current);
            // info.width and info.currentHeight are divided by 15 to give the picture sizes; the
            // selectable and hover pictures are 15 pixels high.
            QCOMPARE(sel.size(), QSize(info.width / 15, 15));
            QCOMPARE(on.size(), sel.size());
            QCOMPARE(cur.size(), QSize(info.width / 15, info.currentHeight / 15));
            const int mid = sel.width() / 2;
            // Outline: white along the top and bottom edges of the tab.
            QVERIFY(qGray(sel.pixel(mid, 0)) > 200);
            QVERIFY(qGray(sel.pixel(mid, 14)) > 200);
            // Outside the tab, black; inside, black or orange.
            QCOMPARE(sel.pixel(0, 0), qRgb(0, 0, 0));
            QCOMPARE(sel.pixel(2, 2), qRgb(0, 0, 0));
            QCOMPARE(on.pixel(mid, 1), colorFromStored(33023).rgb());
            // The current picture has only the lower half of the outline.
            QVERIFY(qGray(cur.pixel(mid, cur.height() - 1)) > 200);
            // A grey level over 100 at x 0, row 7 shows the outline's side on the left edge of the
            // current picture.
            QVERIFY(qGray(cur.pixel(0, 7)) > 100);
            QCOMPARE(cur.pixel(2, 0), qRgb(0, 0, 0));
            QCOMPARE(cur.pixel(cur.width() - 3, 0), qRgb(0, 0, 0));
        }
    }
};

QTEST_MAIN(TestNavigation)
#include "tst_shell_navigation.moc"
