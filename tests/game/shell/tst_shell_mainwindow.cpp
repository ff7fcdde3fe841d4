/*
 * Drives a whole MainWindow through its public hooks and synthetic key releases. It checks the
 * welcome screen, a full game won by keys, a lost game, the question set screen during a game, and
 * the options written back on close. Each test builds the window from a temporary folder that
 * initTestCase fills with the default skin. init clears the settings store and rewrites
 * Default.oqf, so every test starts from the same set. Modal dialogs raised during play are
 * answered through a ModalScript, queued before the action that opens them.
 */
#include "defaultskin.h"
#include "gamepanel.h"
#include "clicklabel.h"
#include "mainwindow.h"
#include "moneyladder.h"
#include "modalscript.h"
#include "qsetfile.h"
#include "qsetpanel.h"
#include "scoredialog.h"
#include "scorerecord.h"
#include "setlibrary.h"
#include "settingsstore.h"

#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace orv;

class TestMainWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The answer key of level n of the selected set.
    static Qt::Key rightKey(const MainWindow &w, int n)
    {
        const QSetFile &f = w.library()->file();
        // The set stores the text of the right answer under "correct", and the key is found by
        // matching that text against choices a to d. If choice c matches, i is 2 and the result is
        // Key_A plus 2, Qt::Key_C.
        const QString correct = f.ReadQSetKey(n, "correct");
        const char *keys = "abcd";
        for (int i = 0; i < 4; ++i)
            if (f.ReadQSetKey(n, QString(QLatin1Char(keys[i]))) == correct)
                return Qt::Key(Qt::Key_A + i);
        // Returned only when no choice text equals the stored correct text.
        return Qt::Key_unknown;
    }
    static bool shown(const QWidget &w, const char *name)
    {
        // False both when no child has that object name and when the control or any container
        // above it is hidden.
        auto *c = w.findChild<QWidget *>(name);
        return c && c->isVisible();
    }
    static QString caption(const QWidget &w, const char *name)
    {
        // Reads the money ladder caption and the other label texts the tests compare.
        return w.findChild<QLabel *>(name)->text();
    }

private slots:
    // The skin is written once for the whole run, and every test's window loads it from the same
    // folder.
    void initTestCase() { QVERIFY(writeDefaultSkin(m_dir.path())); }

    void init()
    {
        // Clears every stored setting, so a value written by one test never reaches the next.
        SettingsStore().deleteAll();
        QFile::remove(m_dir.filePath("Default.oqf"));
        // A false result from WriteDefaultQSet means the set was written, hence the negation.
        QVERIFY(!WriteDefaultQSet(m_dir.filePath("Default.oqf")));
    }

    void opensOnTheWelcomeScreen()
    {
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        QCOMPARE(w.windowTitle(), QString("Orvanta 2001"));
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(w.size(), QSize(800, 600));
        QVERIFY(shown(w, "famOrva"));
        QVERIFY(shown(w, "famMain"));
        QVERIFY(!shown(w, "famQSet"));
        QCOMPARE(w.library()->currentName(), QString("Default"));
    }

    void wholeGameByKeysToTheWinner()
    {
        SettingsStore settings;
        // Screen set to 1 turns the score record on, so the game ends in the ScoreDialog that the
        // script below answers.
        settings.write("Questions", "Screen", "1");
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.gamePanel()->StartGame();
        ModalScript script;
        QString scoreCaption;
        // Queued before play starts, because the score dialog comes up modally after the last
        // answer. Command1Click closes it so the loop can return.
        script.then([&](QWidget *dialog) {
            auto *score = qobject_cast<ScoreDialog *>(dialog);
            QVERIFY(score);
            scoreCaption = score->windowTitle();
            score->Command1Click();
        });
        // At each of the 15 levels the test presses the right key, confirms with Y at the Sure
        // panel, then dismisses the Correct panel with N. The last level has no Correct panel to
        // dismiss, because that answer ends the game.
        for (int n = 1; n <= 15; ++n) {
            QCOMPARE(caption(w, "QuestionNum"), MoneyLadder::caption(n));
            QVERIFY2(shown(w, "Question"), qPrintable(QString("level %1").arg(n)));
            // Keys reach the game however the focus lies: the window sees them first.
            QTest::keyRelease(&w, rightKey(w, n));
            QVERIFY(shown(w, "Sure"));
            QTest::keyRelease(&w, Qt::Key_Y);
            if (n < 15) {
                QVERIFY(shown(w, "Correct"));
                QTest::keyRelease(&w, Qt::Key_N);
            }
        }
        QVERIFY(script.done());
        QCOMPARE(scoreCaption, QString("Score Record"));
        QVERIFY(shown(w, "Winner"));
        QCOMPARE(caption(w, "QuestionNum"), QString("$1,000,000 Question"));
        QVERIFY(!w.gamePanel()->gameInProgress());
        // Winning all 15 levels with the score record on adds 1,000,000 to the running total kept
        // in the settings.
        QCOMPARE(RunningTotal::read(settings), std::int64_t(1000000));
    }

    void wrongAnswerThroughTheWindow()
    {
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        w.gamePanel()->StartGame();
        QCOMPARE(caption(w, "QuestionNum"), QString("$100 Question"));
        // Any key but the right one: B when the right one is A, otherwise A.
        const Qt::Key wrong = rightKey(w, 1) == Qt::Key_A ? Qt::Key_B : Qt::Key_A;
        QTest::keyRelease(&w, wrong);
        QTest::keyRelease(&w, Qt::Key_Y);
        QVERIFY(shown(w, "Wrong"));
        QCOMPARE(caption(w, "QuestionNum"), QString("Wrong"));
        // Without the score record nothing is added to the total.
        QCOMPARE(RunningTotal::read(settings), std::int64_t(0));
    }

    void questionSetScreenClosedDuringAGame()
    {
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        // Opens a screen as a user does. The pointer steps from (11,7) to (10,7) over the
        // selectable tab so that a move event really arrives, and the hover picture it brings up
        // is then clicked.
        auto tab = [&](MenuItem item) {
            QWidget *sel = w.menuImage(item, MenuLook::Selectable);
            QTest::mouseMove(sel, QPoint(11, 7));
            QTest::mouseMove(sel, QPoint(10, 7));
            QWidget *on = w.menuImage(item, MenuLook::Hover);
            QVERIFY(on->isVisible());
            QTest::mouseClick(on, Qt::LeftButton, {}, QPoint(10, 7));
        };
        QVERIFY(shown(w, "topQSetSel"));
        tab(MenuItem::QSet);
        QVERIFY(shown(w, "famQSet"));
        QVERIFY(!shown(w, "famOrva"));
        QCOMPARE(w.findChild<QComboBox *>("QSet")->currentText(), QString("Default"));
        tab(MenuItem::Game);
        QVERIFY(shown(w, "famOrva"));
        w.gamePanel()->StartGame();
        // During a game both question set tab pictures are down.
        QVERIFY(!shown(w, "topQSetSel"));
        QVERIFY(!shown(w, "topQSet"));
        // Called directly during a game, the question set screen still stays down.
        w.showQSetScreen();
        QVERIFY(!shown(w, "famQSet"));
        // Keys do nothing to the game while another screen is up.
        w.gamePanel()->StopGame();
        QVERIFY(shown(w, "topQSetSel"));
        tab(MenuItem::QSet);
        QVERIFY(shown(w, "famQSet"));
        // With the question set screen up, A is not taken as an answer and no game starts.
        QTest::keyRelease(&w, Qt::Key_A);
        QVERIFY(!w.gamePanel()->gameInProgress());
    }

    void optionsRoundTripThroughSettings()
    {
        SettingsStore settings;
        settings.write("Questions", "Random", "1");
        // A value that is not a number reads as off and is written back as 0.
        settings.write("Questions", "Sound", "not a number");
        {
            MainWindow w(m_dir.path(), &settings);
            QVERIFY(w.Load());
            QVERIFY(w.options().random);
            QVERIFY(!w.options().sounds);
            w.options().showScore = true;
            w.close();
        }
        // showScore set to true is stored under Screen as 1, although the test never wrote that
        // key.
        QCOMPARE(settings.read("Questions", "Screen"), QString("1"));
        QCOMPARE(settings.read("Questions", "Random"), QString("1"));
        QCOMPARE(settings.read("Questions", "Sound"), QString("0"));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_shell_mainwindow.moc"
