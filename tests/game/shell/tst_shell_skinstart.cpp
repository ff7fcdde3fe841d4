/*
 * Checks how MainWindow picks its skin. With an empty store the Skin box gets skin/default.osf
 * from the program folder, and a stored Skin/LastPath wins over that. A path typed into the box
 * takes effect only when the game screen is shown, and closing writes the box text back to the
 * store. initTestCase builds one program folder that every test shares, and init empties the store
 * before each test. The position of the "Sure" widget shows which skin's layout is in force.
 */
#include "defaultskin.h"
#include "gamewidgets.h"
#include "inifile.h"
#include "mainwindow.h"
#include "qsetfile.h"
#include "settingsstore.h"
#include "skinfile.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace orv;

// The main window starts in the stored skin, else in the default skin of
// the program folder, and applies the Skin box again when the game screen
// is opened.
class TestSkinStart : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_moved; // the default skin with the message panels elsewhere

private slots:
    void initTestCase()
    {
        // writeDefaultSkin returns true on success, while WriteDefaultQSet returns a value that is
        // false on success, hence the negation.
        QVERIFY(writeDefaultSkin(m_dir.path()));
        QVERIFY(!WriteDefaultQSet(m_dir.filePath("Default.oqf")));
        QDir(m_dir.path()).mkpath("mine");
        // The subfolder keeps the moved skin's path distinct from skin/default.osf, so the Skin
        // box text tells the two skins apart.
        m_moved = m_dir.filePath("mine/Moved.osf");
        // Only the Messages rectangle differs from the default layout, so a change in Sure's
        // position can come only from that rectangle.
        SkinLayout skin = defaultSkinLayout();
        skin.rect(SkinElement::Messages).top = 3000;
        skin.rect(SkinElement::Messages).left = 1500;
        QVERIFY(writeSkin(skin, m_moved));
    }
    // Without this, a LastPath stored by one test would decide the skin of the next.
    void init() { SettingsStore().deleteAll(); }

    void defaultSkinWithoutAStoredOne()
    {
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        QCOMPARE(w.findChild<QLineEdit *>("Skin")->text(), QDir(m_dir.path()).filePath("skin/default.osf"));
        // A picture on backBack shows that the skin's images were loaded, not just its path named.
        QVERIFY(!w.findChild<PictureBox *>("backBack")->picture().isNull());
        QCOMPARE(w.findChild<QWidget *>("Sure")->pos(), QPoint(80, 136));
    }

    void storedSkinFirst()
    {
        SettingsStore settings;
        // Written before the window exists, because Load reads the stored path.
        QVERIFY(settings.write("Skin", "LastPath", m_moved));
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        QCOMPARE(w.findChild<QLineEdit *>("Skin")->text(), m_moved);
        QCOMPARE(w.findChild<QWidget *>("Sure")->pos(), QPoint(100, 200));
    }

    void gameScreenAppliesTheSkinBox()
    {
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        w.findChild<QLineEdit *>("Skin")->setText(m_moved);
        QCOMPARE(w.findChild<QWidget *>("Sure")->pos(), QPoint(80, 136)); // nothing until applied
        // Passing through the QSet screen hides gradtoBack first, so seeing it again below proves
        // showGameScreen ran its own setup.
        w.showQSetScreen();
        QVERIFY(w.findChild<QWidget *>("gradtoBack")->isHidden());
        w.showGameScreen();
        QVERIFY(!w.findChild<QWidget *>("gradtoBack")->isHidden());
        QCOMPARE(w.findChild<QWidget *>("Sure")->pos(), QPoint(100, 200));
    }

    void closingStoresTheSkinBox()
    {
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        // A path that does not exist is still stored: closing saves the box text without applying
        // or checking it.
        w.findChild<QLineEdit *>("Skin")->setText("/typed/but/never/applied.osf");
        w.close();
        QCOMPARE(settings.read("Skin", "LastPath"), QString("/typed/but/never/applied.osf"));
    }
};

QTEST_MAIN(TestSkinStart)
#include "tst_shell_skinstart.moc"
