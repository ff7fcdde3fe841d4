// What a screen reader finds on the screens around the game: every control
// a name that says what it does and a role; the window one window, named.
#include "clicklabel.h"
#include "defaultskin.h"
#include "designareahost.h"
#include "displaymodemanager.h"
#include "fallbackdisplaymodes.h"
#include "gamepanel.h"
#include "mainwindow.h"
#include "menutabs.h"
#include "qsetfile.h"
#include "settingsstore.h"
#include "startup.h"

#include <QAccessible>
#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

using namespace orv;

class TestAccessNames : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(writeDefaultSkin(m_dir.path())); }

    void init()
    {
        SettingsStore().deleteAll();
        for (const QString &f : QDir(m_dir.path()).entryList({"*.oqf"}))
            QFile::remove(m_dir.filePath(f));
        QVERIFY(!WriteDefaultQSet(m_dir.filePath("Default.oqf")));
    }

    void everyControlIsNamed_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("expected"); // a few controls that must be among them
        QTest::newRow("welcome (menu bar)") << "famOrva" << QStringList{"topQSetSel", "topOptSel", "topAbtSel", "topQuitSel"};
        QTest::newRow("options") << "famOpt"
                                 << QStringList{"qsetalt", "sldVolume", "sldBal", "Skin", "Label35", "cmdDisplay", "topOrvaSel"};
        QTest::newRow("question sets") << "famQSet" << QStringList{"QSet", "questarray(1)", "questarray(15)", "cmdBehave",
                                                              "cmdQsetOps", "cmdNewQSet", "lblUpload"};
        // The question set screen's panels, opened by their commands.
        QTest::newRow("question editor") << "questarray(1)" << QStringList{"QuestionEdit", "AEdit", "DEdit", "txtAnswerEdit", "llFiveEdit"};
        QTest::newRow("behaviour") << "cmdBehave" << QStringList{"Option1", "Check4"};
        QTest::newRow("author information") << "cmdQsetOps" << QStringList{"txtTitle", "txtComments", "cmdClose"};
        QTest::newRow("file options") << "cmdNewQSet" << QStringList{"cmdRname", "cmdRmove", "cmdNew"};
        QTest::newRow("about") << "famAbout" << QStringList{"FlashCredit", "Label36"};
        QTest::newRow("quit panel") << "famQ" << QStringList{"Label59", "Label60"};
    }
    void everyControlIsNamed()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, expected);
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (screen == "famOpt")
            w.showOptionsScreen();
        else if (screen == "famQSet")
            w.showQSetScreen();
        else if (screen == "famAbout")
            w.showAboutScreen();
        else if (screen == "famQ")
            w.showQuitPanel();
        if (!screen.startsWith("fam")) {
            w.showQSetScreen();
            QAccessibleInterface *command = QAccessible::queryAccessibleInterface(w.findChild<QWidget *>(screen));
            QVERIFY(command && command->actionInterface());
            command->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            QVERIFY(!QApplication::activeModalWidget());
        } else {
            QVERIFY(w.findChild<QWidget *>(screen)->isVisible());
        }

        // The controls: what takes the focus or a click. The game screen's
        // own controls are the game's and left out here.
        QStringList currentTabs;
        for (const MenuItemInfo &info : menuItems())
            currentTabs << menuImageName(info.item, MenuLook::Current);
        QStringList seen;
        for (QWidget *c : w.findChildren<QWidget *>()) {
            if (!c->isVisible() || w.gamePanel()->isAncestorOf(c))
                continue;
            if (!(c->focusPolicy() & Qt::TabFocus) && !qobject_cast<ClickLabel *>(c))
                continue;
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(c);
            QVERIFY2(iface, qPrintable(c->objectName()));
            const QAccessible::Role role = iface->role();
            QVERIFY2(role != QAccessible::NoRole && role != QAccessible::Client,
                     qPrintable(c->objectName() + " has no role"));
            QVERIFY2(!iface->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(c->objectName() + " has no name"));
            // A label that takes clicks is a command: Tab reaches it, and its
            // press does what a click does. Only the open tab's picture is a
            // mere picture.
            if (qobject_cast<ClickLabel *>(c) && !currentTabs.contains(c->objectName())) {
                QVERIFY2(c->focusPolicy() & Qt::TabFocus, qPrintable(c->objectName() + " takes no focus"));
                QVERIFY2(iface->actionInterface()
                             && iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()),
                         qPrintable(c->objectName() + " has no press action"));
            }
            seen << c->objectName();
        }
        for (const QString &name : expected)
            QVERIFY2(seen.contains(name), qPrintable(name + " not among " + seen.join(' ')));
    }

    void theWindowIsOneNamedWindow()
    {
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&w);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Window);
        QCOMPARE(iface->text(QAccessible::Name), QString("Orvanta"));
    }

    // As the program opens it: the host's window, the one a screen reader
    // meets, is named as the game is, not by the old caption.
    void theHostIsNamed()
    {
        SettingsStore settings;
        settings.write("Screen", "Keep", "Window");
        FallbackDisplayModes modes{DisplayMode{24, 1024, 768, 60}};
        DisplayModeManager display(&modes, &settings);
        GameWindows windows;
        QVERIFY(openMainWindow(windows, m_dir.path(), &settings, &display));
        QAccessibleInterface *host = QAccessible::queryAccessibleInterface(windows.host.get());
        QVERIFY(host);
        QCOMPARE(host->text(QAccessible::Name), QString("Orvanta"));
        windows.main->close();
    }

    // A press through the accessibility interface opens the tab's screen.
    void pressActionOpensATab()
    {
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QAccessibleInterface *tab = QAccessible::queryAccessibleInterface(w.findChild<QWidget *>("topOptSel"));
        QVERIFY(tab);
        QCOMPARE(tab->role(), QAccessible::PageTab);
        QCOMPARE(tab->text(QAccessible::Name), QString("Options"));
        tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(w.findChild<QWidget *>("famOpt")->isVisible());
    }
};

QTEST_MAIN(TestAccessNames)
#include "tst_shell_accessnames.moc"
