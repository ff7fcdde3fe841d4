// The screens around the game played with the keyboard alone: every event
// here is a key event, sent to the window as the window system sends it.
#include "clicklabel.h"
#include "creditsroll.h"
#include "defaultskin.h"
#include "gamepanel.h"
#include "mainwindow.h"
#include "menutabs.h"
#include "modalscript.h"
#include "qsetfile.h"
#include "settingsstore.h"

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QtTest>

using namespace orv;

// Each test builds its own MainWindow over m_dir. init clears the settings and the question set
// files first, and cleanup fails any test that leaves a modal widget open.
class TestKeyboard : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Up on the screen, active, as the player finds it.
    static bool open(MainWindow &w)
    {
        // Keys go to the window handle, so the window must be loaded, activated and confirmed
        // active before any focus check makes sense.
        if (!w.Load())
            return false;
        w.activateWindow();
        return QTest::qWaitForWindowActive(&w);
    }
    static void key(MainWindow &w, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(w.windowHandle(), k, mods);
        QCoreApplication::processEvents();
    }
    static QString focused()
    {
        QWidget *f = QApplication::focusWidget();
        // An empty name is returned when nothing has the focus, so name comparisons fail instead
        // of dereferencing null.
        return f ? f->objectName() : QString();
    }
    static bool shown(const MainWindow &w, const QString &name)
    {
        QWidget *x = w.findChild<QWidget *>(name);
        // A widget counts as shown only if it exists and is visible. A missing name reads as not
        // shown.
        return x && x->isVisible();
    }
    // Tab until the named control has the focus; the names passed on the way.
    static QStringList tabTo(MainWindow &w, const QString &name, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QStringList passed;
        // There is a cap of 80 presses, so a control outside the tab chain ends the loop and the
        // caller's QCOMPARE on focused() fails. The last name in the returned list is the target
        // when it was reached.
        for (int i = 0; i < 80 && focused() != name; ++i) {
            // A Shift modifier sends Backtab, the key the window system sends for Shift+Tab.
            key(w, mods & Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab, mods);
            passed << focused();
        }
        return passed;
    }

private slots:
    void initTestCase() { QVERIFY(writeDefaultSkin(m_dir.path())); }

    void init()
    {
        SettingsStore().deleteAll();
        // Every .oqf file is removed, so a question set written by an earlier test cannot reach
        // this one. The default is then written fresh.
        for (const QString &f : QDir(m_dir.path()).entryList({"*.oqf"}))
            QFile::remove(m_dir.filePath(f));
        QVERIFY(!WriteDefaultQSet(m_dir.filePath("Default.oqf")));
    }

    void cleanup() { QVERIFY(!QApplication::activeModalWidget()); }

    void welcomeStartsAGameByKey_data()
    {
        QTest::addColumn<int>("pressed");
        QTest::addColumn<int>("mods");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
        // Keypad Enter comes with KeypadModifier, as the window system delivers it.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    }
    void welcomeStartsAGameByKey()
    {
        QFETCH(int, pressed);
        QFETCH(int, mods);
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(open(w));
        QCOMPARE(focused(), QString("GotoGame"));
        key(w, Qt::Key(pressed), Qt::KeyboardModifiers(mods));
        QVERIFY(w.gamePanel()->gameInProgress());
        // As its rollover twin starts it: the welcome is gone, the first question is up.
        QVERIFY(!shown(w, "GotoGame"));
        QVERIFY(shown(w, "a"));
        QVERIFY(!shown(w, "NormQuest"));
    }

    // Tab goes from Goto Game through the tabs, Shift+Tab comes back, and
    // Enter on a tab opens it.
    void welcomeTabsThroughItsControls()
    {
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(open(w));
        // The quit tab is reached from Goto Game, and the other three tabs must be passed on the
        // way. This checks that they sit between in the tab chain.
        const QStringList passed = tabTo(w, "topQuitSel");
        QCOMPARE(focused(), QString("topQuitSel"));
        for (const char *tab : {"topQSetSel", "topOptSel", "topAbtSel"})
            QVERIFY2(passed.contains(tab), qPrintable(passed.join(' ')));
        tabTo(w, "GotoGame", Qt::ShiftModifier);
        QCOMPARE(focused(), QString("GotoGame"));
        // Enter on the About tab must open its screen.
        tabTo(w, "topAbtSel");
        key(w, Qt::Key_Return);
        QVERIFY(shown(w, "famAbout"));
    }

    void tabsOpenByAltAndLetter_data()
    {
        QTest::addColumn<int>("letter");
        QTest::addColumn<QString>("screen");
        QTest::newRow("Alt+Q question set") << int(Qt::Key_Q) << "famQSet";
        QTest::newRow("Alt+P options") << int(Qt::Key_P) << "famOpt";
        QTest::newRow("Alt+B about") << int(Qt::Key_B) << "famAbout";
        QTest::newRow("Alt+U quit") << int(Qt::Key_U) << "famQ";
    }
    void tabsOpenByAltAndLetter()
    {
        QFETCH(int, letter);
        QFETCH(QString, screen);
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(open(w));
        key(w, Qt::Key(letter), Qt::AltModifier);
        QVERIFY(shown(w, screen));
        QVERIFY(!shown(w, "famOrva"));
        // The key is written on the tab: underlined, and in its tool tip.
        const auto &items = menuItems();
        // The tab is found whose caption has this key's letter at keyLetter. Qt::Key_Q is 0x51,
        // which is 'Q', so only an uppercase caption letter matches.
        const auto item = std::find_if(items.begin(), items.end(), [&](const MenuItemInfo &i) {
            return QLatin1Char(i.caption[i.keyLetter]) == QChar(letter);
        });
        QVERIFY(item != items.end());
        // The tool tip must name the key, for example "Alt+Q".
        QVERIFY(w.menuImage(item->item, MenuLook::Selectable)->toolTip().contains("Alt+" + QString(QChar(letter))));
        // Alt+O leads back to the game, except from the quit panel, whose
        // menu bar is gone until it is answered.
        key(w, Qt::Key_O, Qt::AltModifier);
        QCOMPARE(shown(w, "famOrva"), screen != "famQ");
    }

    // A key reaches only what a click could: no question set tab during a
    // game, no tab that kiosk mode covers.
    void tabKeysFollowTheTabs_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("letter");
        QTest::addColumn<QString>("screen");
        QTest::newRow("question sets during a game") << "game" << int(Qt::Key_Q) << "famQSet";
        QTest::newRow("question sets under the kiosk") << "topQsetBlot" << int(Qt::Key_Q) << "famQSet";
        QTest::newRow("quit under the kiosk") << "topQuitBlot" << int(Qt::Key_U) << "famQ";
    }
    void tabKeysFollowTheTabs()
    {
        QFETCH(QString, state);
        QFETCH(int, letter);
        QFETCH(QString, screen);
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(open(w));
        // A game is started with Return. Otherwise the named cover widget is shown, as kiosk mode
        // would show it.
        if (state == "game") {
            key(w, Qt::Key_Return);
            QVERIFY(w.gamePanel()->gameInProgress());
        } else {
            // As kiosk mode lays its cover over the tab.
            w.findChild<QWidget *>(state)->show();
        }
        // The key must change nothing: the screen stays hidden and the main screen stays up.
        key(w, Qt::Key(letter), Qt::AltModifier);
        QVERIFY(!shown(w, screen));
        QVERIFY(shown(w, "famOrva"));
    }

    void optionsScreenByTab()
    {
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(open(w));
        key(w, Qt::Key_P, Qt::AltModifier);
        // The screen has the focus without a click.
        QCOMPARE(focused(), QString("qsetalt"));
        const QStringList passed = tabTo(w, "cmdDisplay");
        QCOMPARE(focused(), QString("cmdDisplay"));
        // Only the relative order is checked: each name must come later in the list than the one
        // before, and other controls may come between. A name that never appears gives −1 and
        // fails.
        const QStringList order = {"Check1", "sldVolume", "sldBal", "Check2", "chkRandom", "cboTime", "Skin", "Label35", "startKiosk", "cmdDisplay"};
        qsizetype at = -1;
        for (const QString &name : order) {
            const qsizetype next = passed.indexOf(name);
            QVERIFY2(next > at, qPrintable(name + " out of order in " + passed.join(' ')));
            at = next;
        }
        // And back with Shift+Tab.
        tabTo(w, "Label35", Qt::ShiftModifier);
        QCOMPARE(focused(), QString("Label35"));
    }

    void browseRunsByKey_data()
    {
        QTest::addColumn<int>("pressed");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void browseRunsByKey()
    {
        QFETCH(int, pressed);
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(open(w));
        key(w, Qt::Key_P, Qt::AltModifier);
        tabTo(w, "Label35");
        ModalScript script;
        QString title;
        // The script's step receives the modal widget that opens. It checks that it is a file
        // dialog, records its title and rejects it, so no dialog is left open for cleanup's check.
        script.then([&](QWidget *dialog) {
            auto *d = qobject_cast<QFileDialog *>(dialog);
            QVERIFY(d);
            title = d->windowTitle();
            d->reject();
        });
        key(w, Qt::Key(pressed));
        // done() confirms the step actually ran, so a key that opened nothing fails here.
        QVERIFY(script.done());
        QCOMPARE(title, QString("Look for skin file..."));
    }

    void volumeMovesByArrowsAndIsKept_data()
    {
        QTest::addColumn<int>("pressed");
        QTest::addColumn<bool>("louder");
        QTest::newRow("Left") << int(Qt::Key_Left) << false;
        QTest::newRow("Down") << int(Qt::Key_Down) << false;
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << false;
        QTest::newRow("Home") << int(Qt::Key_Home) << false;
        QTest::newRow("Home, then Up") << int(Qt::Key_Up) << true;
        QTest::newRow("Home, then End") << int(Qt::Key_End) << true;
    }
    void volumeMovesByArrowsAndIsKept()
    {
        QFETCH(int, pressed);
        QFETCH(bool, louder);
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(open(w));
        key(w, Qt::Key_P, Qt::AltModifier);
        tabTo(w, "sldVolume");
        QCOMPARE(focused(), QString("sldVolume"));
        if (louder) {
            // Home first brings the volume to 0, so that Up and End have room to raise it.
            key(w, Qt::Key_Home);
            QCOMPARE(settings.read("Options", "Volume"), QString("0"));
        }
        key(w, Qt::Key(pressed));
        const qulonglong kept = settings.read("Options", "Volume").toULongLong();
        // Only the low 16 bits of the stored value are checked. End stores 0xFFFFFFFF, whose low
        // half is 0xFFFF; Home stores 0.
        const qulonglong left = kept & 0xFFFF;
        QVERIFY(!settings.read("Options", "Volume").isEmpty());
        // Rows that raise the volume need a low half above 0. The other rows need one below
        // 0xFFFF.
        QVERIFY(louder ? left > 0 : left < 0xFFFF);
        if (pressed == Qt::Key_Home)
            QCOMPARE(kept, 0ULL);
        if (pressed == Qt::Key_End)
            QCOMPARE(kept, 0xFFFFFFFFULL);
    }

    void questionSetScreenByKeys_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("panel");
        QTest::newRow("Question 1") << "questarray(1)" << "NormQuest";
        QTest::newRow("Question 15") << "questarray(15)" << "NormQuest";
        QTest::newRow("Behavior") << "cmdBehave" << "famBehave";
        QTest::newRow("Author Information") << "cmdQsetOps" << "famQsetOps";
        QTest::newRow("File Options") << "cmdNewQSet" << "famNewQSet";
    }
    void questionSetScreenByKeys()
    {
        QFETCH(QString, command);
        QFETCH(QString, panel);
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(open(w));
        key(w, Qt::Key_Q, Qt::AltModifier);
        QVERIFY(shown(w, "famQSet"));
        // The question set screen takes the focus as it opens, so Tab starts from QSet.
        QCOMPARE(focused(), QString("QSet"));
        const QStringList passed = tabTo(w, command);
        QCOMPARE(focused(), command);
        // The questions come in their order, before the commands below them.
        if (command == "questarray(15)")
            for (int n = 1; n < 15; ++n)
                QVERIFY(passed.indexOf(QString("questarray(%1)").arg(n)) < passed.indexOf(command));
        // The panel must be hidden until Space is pressed on its command, so the check sees the
        // key open it.
        QVERIFY(!shown(w, panel));
        key(w, Qt::Key_Space);
        QVERIFY(shown(w, panel));
    }

    void escapeGoesBackWhereSafe_data()
    {
        QTest::addColumn<int>("letter");
        QTest::addColumn<int>("escapes");
        QTest::newRow("options") << int(Qt::Key_P) << 1;
        QTest::newRow("question sets") << int(Qt::Key_Q) << 1;
        // The first Escape stops the credits, the second leaves.
        QTest::newRow("about") << int(Qt::Key_B) << 2;
        QTest::newRow("quit panel over the game") << int(Qt::Key_U) << 1;
    }
    void escapeGoesBackWhereSafe()
    {
        QFETCH(int, letter);
        QFETCH(int, escapes);
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(open(w));
        key(w, Qt::Key(letter), Qt::AltModifier);
        QVERIFY(!shown(w, "famOrva"));
        for (int i = 0; i < escapes; ++i) {
            // Before every Escape, including the first of About's two, the main screen must still
            // be hidden, so a single Escape cannot already have gone back.
            QVERIFY(!shown(w, "famOrva"));
            key(w, Qt::Key_Escape);
        }
        if (letter == Qt::Key_B)
            QVERIFY(!w.credits()->isPlaying());
        QVERIFY(shown(w, "famOrva"));
        QVERIFY(shown(w, "famHeader"));
        QVERIFY(w.isVisible());
        // Going back leaves the focus on Goto Game, where the welcome screen starts.
        QCOMPARE(focused(), QString("GotoGame"));
    }

    // During a game Escape never stops it; the quit panel answers No to it.
    void escapeNeverEndsAGame()
    {
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(open(w));
        key(w, Qt::Key_Space);
        QVERIFY(w.gamePanel()->gameInProgress());
        // The game keeps running after Escape, and its question stays shown.
        key(w, Qt::Key_Escape);
        QVERIFY(w.gamePanel()->gameInProgress());
        QVERIFY(shown(w, "a"));
        key(w, Qt::Key_U, Qt::AltModifier);
        QVERIFY(shown(w, "famQ"));
        // The quit panel takes the focus as it opens, on Label60.
        QCOMPARE(focused(), QString("Label60"));
        // Escape closes the quit panel, and the game keeps running.
        key(w, Qt::Key_Escape);
        QVERIFY(!shown(w, "famQ"));
        QVERIFY(w.gamePanel()->gameInProgress());
        QVERIFY(w.isVisible());
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_shell_keyboard.moc"
