// "Time for each question:" on the options screen: chosen by keys, kept in
// the settings, and given to the clock of the next question.
#include "clicklabel.h"
#include "defaultskin.h"
#include "gameoptions.h"
#include "gamepanel.h"
#include "mainwindow.h"
#include "menutabs.h"
#include "qsetfile.h"
#include "settingsstore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

using namespace orv;
Q_DECLARE_METATYPE(orv::TimeFactor)

class TestTimeOption : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    static bool shown(const QWidget &w, const char *name)
    {
        auto *x = w.findChild<QWidget *>(QLatin1String(name));
        return x && x->isVisible();
    }
    // As a user opens a screen: over the selectable tab, then a click on
    // the hover picture that appears.
    static void openTab(MainWindow &w, MenuItem item)
    {
        QWidget *selectable = w.menuImage(item, MenuLook::Selectable);
        QTest::mouseMove(selectable, selectable->rect().center() + QPoint(1, 0));
        QTest::mouseMove(selectable, selectable->rect().center());
        QWidget *hover = w.menuImage(item, MenuLook::Hover);
        QVERIFY(hover->isVisible());
        QTest::mouseClick(hover, Qt::LeftButton, {}, hover->rect().center());
    }
    // A loaded window, active, on its options screen.
    static void openOptions(MainWindow &w)
    {
        QVERIFY(w.Load());
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        openTab(w, MenuItem::Options);
        QVERIFY(shown(w, "famOpt"));
    }
    // From "Randomize Questions", Tab reaches the box, and each Down arrow
    // moves the choice one line on.
    static void chooseByKeys(MainWindow &w, int downs)
    {
        auto *random = w.findChild<QCheckBox *>("chkRandom");
        random->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(random, Qt::Key_Tab);
        auto *box = w.findChild<QComboBox *>("cboTime");
        QCOMPARE(QApplication::focusWidget(), box);
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(box, Qt::Key_Down);
    }

private slots:
    void initTestCase() { QVERIFY(writeDefaultSkin(m_dir.path())); }

    void init()
    {
        SettingsStore().deleteAll();
        QFile::remove(m_dir.filePath("Default.oqf"));
        QVERIFY(!WriteDefaultQSet(m_dir.filePath("Default.oqf"))); // no Time of its own: 20 seconds
    }

    // The box stands beside the question options, overlapping nothing, and
    // says what it is to a screen reader.
    void boxStandsFreeAndNamed()
    {
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        openOptions(w);
        auto *box = w.findChild<QComboBox *>("cboTime");
        auto *caption = w.findChild<QLabel *>("lblTime");
        QVERIFY(box && caption);
        QVERIFY(box->isVisible() && caption->isVisible());
        QCOMPARE(caption->text(), QString("Time for each question:"));
        QCOMPARE(box->accessibleName(), caption->text());
        QCOMPARE(box->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->itemText(0), QString("As the question set says"));
        QCOMPARE(box->itemText(1), QString("Twice as long"));
        QCOMPARE(box->itemText(2), QString("No time limit"));
        QCOMPARE(box->currentIndex(), 0);
        QWidget *options = box->parentWidget();
        QCOMPARE(caption->parentWidget(), options);
        for (QWidget *mine : {static_cast<QWidget *>(box), static_cast<QWidget *>(caption)}) {
            QVERIFY(options->rect().contains(mine->geometry()));
            for (QWidget *other : options->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (other != mine && other->isVisible())
                    QVERIFY2(!other->geometry().intersects(mine->geometry()),
                             qPrintable(mine->objectName() + " overlaps " + other->objectName()));
        }
        // The whole caption is drawn.
        QVERIFY(caption->fontMetrics().horizontalAdvance(caption->text()) <= caption->width());
    }

    // Chosen by keys: the next game's first question shows the time as
    // chosen, and the choice is stored at the close and read at the next start.
    void choiceReachesTheClockAndIsKept_data()
    {
        QTest::addColumn<int>("downs");
        QTest::addColumn<TimeFactor>("factor");
        QTest::addColumn<QString>("time");
        QTest::addColumn<bool>("timeShown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("as the question set says") << 0 << TimeFactor::Set << "20" << true << "Set";
        QTest::newRow("twice as long") << 1 << TimeFactor::Double << "40" << true << "Double";
        QTest::newRow("no time limit") << 2 << TimeFactor::None << "None" << false << "None";
    }
    void choiceReachesTheClockAndIsKept()
    {
        QFETCH(int, downs);
        QFETCH(TimeFactor, factor);
        QFETCH(QString, time);
        QFETCH(bool, timeShown);
        QFETCH(QString, stored);
        SettingsStore settings;
        {
            MainWindow w(m_dir.path(), &settings);
            openOptions(w);
            chooseByKeys(w, downs);
            QCOMPARE(w.options().time, factor);
            openTab(w, MenuItem::Game);
            w.gamePanel()->StartGame();
            QCOMPARE(w.findChild<QLabel *>("TimeNum")->text(), time);
            QCOMPARE(shown(w, "TimeNum"), timeShown);
            QCOMPARE(shown(w, "Label1"), timeShown);
            QCOMPARE(settings.read("Questions", "TimeFactor"), QString());
            QVERIFY(w.close());
        }
        QCOMPARE(settings.read("Questions", "TimeFactor"), stored);

        MainWindow again(m_dir.path(), &settings);
        QVERIFY(again.Load());
        QCOMPARE(again.options().time, factor);
        QCOMPARE(again.findChild<QComboBox *>("cboTime")->currentIndex(), downs);
    }

    // What a start makes of a stored value; one it does not know is "Set".
    void storedValueRead_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("index");
        QTest::newRow("Double") << "Double" << 1;
        QTest::newRow("None") << "None" << 2;
        QTest::newRow("missing") << "" << 0;
        QTest::newRow("unknown") << "Thrice" << 0;
    }
    void storedValueRead()
    {
        QFETCH(QString, stored);
        QFETCH(int, index);
        SettingsStore settings;
        settings.write("Questions", "TimeFactor", stored);
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        QCOMPARE(w.findChild<QComboBox *>("cboTime")->currentIndex(), index);
        QCOMPARE(int(w.options().time), index);
    }
};

QTEST_MAIN(TestTimeOption)
#include "tst_shell_timeoption.moc"
