// The editor in the game's window: hover, HideAll and kiosk mode.
#include "clicklabel.h"
#include "defaultskin.h"
#include "mainwindow.h"
#include "menutabs.h"
#include "modalscript.h"
#include "qsetfile.h"
#include "settingsstore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace orv;

// Each test builds a MainWindow on a skin and a default question set written into one temporary
// directory, so all tests read the same files but never share widgets or settings.
class TestEditorMainWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Looks a descendant up by object name and returns null when no child has that name, which
    // shown() relies on.
    static QWidget *c(const QWidget &w, const char *name) { return w.findChild<QWidget *>(QLatin1String(name)); }
    // A missing child reads as not shown instead of being dereferenced.
    static bool shown(const QWidget &w, const char *name)
    {
        QWidget *x = c(w, name);
        return x && x->isVisible();
    }
    // Moving one pixel aside first gives the widget a real move even when the cursor already sits
    // on its centre; processEvents lets the hover handlers run before the caller checks colours.
    static void moveOver(QWidget *x)
    {
        QVERIFY(x);
        const QPoint at = x->rect().center();
        QTest::mouseMove(x, at + QPoint(1, 0));
        QTest::mouseMove(x, at);
        QCoreApplication::processEvents();
    }
    static void click(QWidget *x) { QTest::mouseClick(x, Qt::LeftButton, {}, x->rect().center()); }
    // Hovering the selectable tab image is what brings up the hover image, so the click must go to
    // the hover image and only after the move.
    static void openQSetScreen(MainWindow &w)
    {
        moveOver(w.menuImage(MenuItem::QSet, MenuLook::Selectable));
        click(w.menuImage(MenuItem::QSet, MenuLook::Hover));
    }
    // The hover highlight is read from the palette's Window role: orange while hovered, black once
    // the pointer has left.
    static QColor back(QWidget *x) { return x->palette().color(QPalette::Window); }

private slots:
    // The skin is written once for the whole run, while init rewrites the question set before each
    // test.
    void initTestCase() { QVERIFY(writeDefaultSkin(m_dir.path())); }
    void init()
    {
        SettingsStore().deleteAll();
        QVERIFY(!WriteDefaultQSet(m_dir.filePath("Default.oqf")));
    }
    // A test that leaves a modal dialog open fails here instead of blocking the tests after it.
    void cleanup() { QVERIFY(!QApplication::activeModalWidget()); }

    void editorPanelsFollowTheWindowsHover()
    {
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        openQSetScreen(w);
        QVERIFY(shown(w, "famQSet"));
        moveOver(c(w, "questarray(3)"));
        QCOMPARE(back(c(w, "questarray(3)")), QColor(255, 128, 0));
        moveOver(c(w, "cmdBehave"));
        QCOMPARE(back(c(w, "cmdBehave")), QColor(255, 128, 0));
        QCOMPARE(back(c(w, "questarray(3)")), QColor(Qt::black));
        // A control of an editor panel turns the highlight off.
        click(c(w, "questarray(1)"));
        QVERIFY(shown(w, "NormQuest"));
        moveOver(c(w, "Label20"));
        QCOMPARE(back(c(w, "cmdBehave")), QColor(Qt::black));
        // Append clears the editor through the window's HideAll.
        click(c(w, "Label20"));
        QVERIFY(!shown(w, "NormQuest"));
        QVERIFY(shown(w, "famQSet"));
    }

    void kioskModeInTheWindow()
    {
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *start = w.findChild<QPushButton *>("startKiosk");
        QVERIFY(start);
        QVERIFY(!shown(w, "topQsetBlot"));
        QVERIFY(!shown(w, "topQuitBlot"));

        ModalScript script;
        script.then([](QWidget *d) {
            d->findChild<QLineEdit *>("txtPassword")->setText("k");
            d->findChild<QLineEdit *>("txtConfirm")->setText("k");
            d->findChild<QCheckBox *>("chkAllowEditing")->setChecked(true);
            d->findChild<QPushButton *>("cmdOK")->click();
        });
        start->click();
        QVERIFY(script.done());
        // With only editing allowed, kiosk mode covers the Quit tab but not the question set tab,
        // and it hides qsetalt and Label44.
        QCOMPARE(start->text(), QString("&End Kiosk Mode"));
        QVERIFY(shown(w, "topQuitBlot"));
        QVERIFY(!shown(w, "topQsetBlot"));
        QVERIFY(c(w, "qsetalt")->isHidden());
        QVERIFY(c(w, "Label44")->isHidden());
        // The cover lies over the Quit tab: the mouse finds the cover there.
        QWidget *quitTab = w.menuImage(MenuItem::Quit, MenuLook::Selectable);
        const QPoint middle = quitTab->mapTo(&w, quitTab->rect().center());
        // childAt proves that the cover is on top in stacking order, not merely visible.
        QCOMPARE(w.childAt(middle), c(w, "topQuitBlot"));

        ModalScript end;
        end.then([](QWidget *d) {
            d->findChild<QLineEdit *>("txtPassword")->setText("k");
            d->findChild<QPushButton *>("cmdOK")->click();
        });
        start->click();
        QVERIFY(end.done());
        // Ending kiosk mode with the same password removes the cover and shows the hidden widgets
        // again.
        QCOMPARE(start->text(), QString("&Start Kiosk Mode"));
        QVERIFY(c(w, "topQuitBlot")->isHidden());
        QVERIFY(!c(w, "qsetalt")->isHidden());
        QVERIFY(!c(w, "Label44")->isHidden());
    }
};

QTEST_MAIN(TestEditorMainWindow)
#include "tst_editor_mainwindow.moc"
