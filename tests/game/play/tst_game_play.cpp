// Whole games played on the game panel: by keys to the winner, lost at
// several levels, lost by time, stopped, and a set with a missing question.
#include "gametestkit.h"

#include <QPaintEvent>
#include <QSignalSpy>
#include <QtTest>

using namespace kit;

// Qt Test runs each private slot as a test case, each with its own Rig. playRight drives the right
// answers shared by several cases.
class tst_game_play : public QObject
{
    Q_OBJECT
private slots:
    void welcome();
    void winnerByKeys();
    void winnerWithoutScoreRecord();
    void lostAtLevel_data();
    void lostAtLevel();
    void outOfTime_data();
    void outOfTime();
    void outOfTimeWhileConfirming();
    void stopRecordsNothing();
    void restartAfterWrong();
    void missingQuestion();
    void vanishedSet();
    void plainStartButton();
    void keysIgnoredWhenHidden();
    void screenPaintedBeforeScoreRecord_data();
    void screenPaintedBeforeScoreRecord();

private:
    // Plays levels 1..upto right by keys.
    void playRight(Rig &rig, int upto);
};

// Maps answer index 0 to 3 onto keys A to D.
static Qt::Key letterKey(int i) { return Qt::Key(Qt::Key_A + i); }

// Before any game the panel shows the welcome screen: title text and the start button without its
// twin. No answers, lifelines or result panels are up, and the clock is idle.
void tst_game_play::welcome()
{
    Rig rig;
    rig.writeSet("Alpha", setText("Alpha", 15));
    rig.start();
    QVERIFY(rig.shown("famMain"));
    QVERIFY(rig.shown("Talker"));
    QVERIFY(rig.shown("GotoGame"));
    QVERIFY(!rig.shown("GotoGameOn"));
    QVERIFY(!rig.shown("Frame1"));
    QVERIFY(!rig.shown("moneyDrop"));
    QCOMPARE(rig.text("Question"), QStringLiteral("Welcome to Orvanta"));
    QCOMPARE(rig.text("Talker"), QStringLiteral("Welcome to Orvanta"));
    QCOMPARE(rig.text("QuestionNum"), QStringLiteral("Welcome"));
    for (const char *n : {"a", "b", "c", "d", "TimerFrame", "Sure", "Correct", "Wrong", "Winner", "ErrInQSet", "Five",
                          "Phone", "ppl"})
        QVERIFY2(!rig.shown(n), n);
    QVERIFY(!rig.panel->gameInProgress());
    QVERIFY(!rig.panel->questionTimer()->isActive());
}

// Starts from the current level, so it works after a restart or partway through a game. When upto
// is below that level it does nothing, e.g. level 1 with upto 0. At level 15 it stops with Sure up
// and leaves the confirmation to the caller.
void tst_game_play::playRight(Rig &rig, int upto)
{
    for (int n = rig.panel->session().level; n <= upto; ++n) {
        QCOMPARE(int(rig.panel->session().level), n);
        QCOMPARE(rig.text("Question"), questionText("Alpha", n));
        const int right = correctIndex(n);
        rig.key(letterKey(right));
        QVERIFY(rig.shown("Sure"));
        QVERIFY(!rig.shown("TimerFrame"));
        if (n == 15)
            return;
        // Y confirms. The Correct panel shows the right answer with the question hidden and the
        // clock stopped, and N moves on to the next question.
        rig.key(Qt::Key_Y);
        QVERIFY(rig.shown("Correct"));
        QCOMPARE(rig.text("RghtAns"), answerText("Alpha", n, right));
        QVERIFY(!rig.shown("Question"));
        QVERIFY(!rig.panel->questionTimer()->isActive());
        rig.key(Qt::Key_N);
        QVERIFY(!rig.shown("Correct"));
    }
}

// Plays all 15 questions by keys. It checks captions, texts and the 20-second clock on each, then
// the score record, stored total, end screen, sound cues, and that a second win adds to the total.
void tst_game_play::winnerByKeys()
{
    Rig rig;
    rig.writeSet("Alpha", setText("Alpha", 15));
    rig.options.showScore = true;
    rig.options.sounds = true;
    rig.start();
    // The spy counts gameInProgressChanged: one emission with true at the start and a second one
    // when the game ends.
    QSignalSpy progress(rig.panel, &GamePanel::gameInProgressChanged);

    rig.press("GotoGame", "GotoGameOn");
    QVERIFY(!rig.shown("famMain"));
    QVERIFY(rig.shown("moneyDrop"));
    QVERIFY(rig.shown("Frame1"));
    QVERIFY(rig.panel->gameInProgress());
    QCOMPARE(progress.count(), 1);
    QCOMPARE(progress.at(0).at(0).toBool(), true);

    for (int n = 1; n <= 15; ++n) {
        QCOMPARE(rig.text("QuestionNum"), MoneyLadder::caption(n));
        QCOMPARE(rig.text("Question"), questionText("Alpha", n));
        static const char *names[4] = {"a", "b", "c", "d"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(rig.text(names[i]), answerText("Alpha", n, i));
        QVERIFY(rig.shown("TimerFrame"));
        QCOMPARE(rig.text("TimeNum"), QStringLiteral("20"));
        QVERIFY(rig.panel->questionTimer()->isActive());
        const int right = correctIndex(n);
        rig.key(letterKey(right));
        QVERIFY(rig.shown("Sure"));
        if (n < 15) {
            rig.key(Qt::Key_Y);
            QVERIFY2(rig.shown("Correct"), qPrintable(QString::number(n)));
            rig.key(Qt::Key_N);
        }
    }

    // The closing hook is armed before the Y because that key itself opens the modal score record.
    ScoreSeen seen;
    closeScoreWhenShown(&seen);
    rig.key(Qt::Key_Y);
    QVERIFY(seen.shown);
    QVERIFY(seen.modal);
    QCOMPARE(seen.title, QStringLiteral("Score Record"));
    // 15 of 15 right gives 100% and letter A, and the win and the running total are both $1000000.
    // The stored total holds plain digits.
    QCOMPARE(seen.percent, QStringLiteral("100%"));
    QCOMPARE(seen.letter, QStringLiteral("A"));
    QCOMPARE(seen.rightWrong, QStringLiteral("15/15"));
    QCOMPARE(seen.money, QStringLiteral("$1000000"));
    QCOMPARE(seen.run, QStringLiteral("$1000000"));
    QCOMPARE(rig.monTot(), QStringLiteral("1000000"));

    QVERIFY(rig.shown("Winner"));
    QVERIFY(!rig.shown("Correct"));
    QVERIFY(!rig.shown("Sure"));
    QVERIFY(!rig.shown("Question"));
    QVERIFY(rig.shown("Frame1"));
    QCOMPARE(rig.text("QuestionNum"), QStringLiteral("$1,000,000 Question"));
    QVERIFY(!rig.panel->gameInProgress());
    QCOMPARE(progress.count(), 2);
    QVERIFY(!rig.panel->questionTimer()->isActive());

    // Cues: each question starts with the blocking start cue and the loop,
    // each choice plays the final-answer cue, each right answer its cue,
    // the winner the start cue.
    QStringList expected;
    // Every question adds four cues, so the expected list holds 60 names; only the last question's
    // fourth cue differs.
    for (int n = 1; n <= 15; ++n) {
        expected << "startq.wav" << "loop.wav" << "ansq.wav";
        expected << (n < 15 ? "correct.wav" : "start.wav");
    }
    QCOMPARE(rig.sounds.names(), expected);
    // Pins the flag value passed with the first start cue, the loop, the final-answer cue, the
    // first right-answer cue and the winner's cue.
    QCOMPARE(rig.sounds.played.at(0).flags, 2);
    QCOMPARE(rig.sounds.played.at(1).flags, 11);
    QCOMPARE(rig.sounds.played.at(2).flags, 3);
    QCOMPARE(rig.sounds.played.at(3).flags, 3);
    QCOMPARE(rig.sounds.played.last().flags, 3);
    QCOMPARE(rig.sounds.fullPaths.at(0), rig.dir.path() + "/startq.wav");

    // A second win adds to the running total.
    ScoreSeen again;
    // Restart begins again at level 1. The second win adds 1000000 to the stored 1000000, giving
    // 2000000.
    rig.click(rig.w("lblRestart"));
    playRight(rig, 15);
    closeScoreWhenShown(&again);
    rig.key(Qt::Key_Y);
    QCOMPARE(again.run, QStringLiteral("$2000000"));
    QCOMPARE(rig.monTot(), QStringLiteral("2000000"));
}

// With the default options there is no score dialog, no stored total and no sound at all.
void tst_game_play::winnerWithoutScoreRecord()
{
    Rig rig;
    rig.writeSet("Alpha", setText("Alpha", 15));
    rig.start();
    rig.panel->StartGame();
    playRight(rig, 15);
    rig.key(Qt::Key_Y); // no dialog: nothing would close it
    QVERIFY(rig.shown("Winner"));
    QVERIFY(rig.monTot().isEmpty());
    QVERIFY(rig.sounds.played.isEmpty()); // sounds are off
}

// percent is right answers out of 15 with two decimals in the current locale, e.g. losing at level
// 6 means 5 right, 33.33%. money is the amount kept, and run adds it to the stored total, e.g. 500
// + 1000 = 1500.
void tst_game_play::lostAtLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("before"); // stored total before, "" for none
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("money");
    QTest::addColumn<QString>("run");
    // Formatted with the default QLocale so the decimal separator matches the panel's own text.
    const QString p0 = QLocale().toString(0.0, 'f', 2) + "%";
    const QString p5 = QLocale().toString(100.0 * 5 / 15, 'f', 2) + "%";
    const QString p14 = QLocale().toString(100.0 * 14 / 15, 'f', 2) + "%";
    QTest::newRow("level 1") << 1 << "" << p0 << "Z" << "0" << "0";
    QTest::newRow("level 6") << 6 << "" << p5 << "F" << "1000" << "1000";
    QTest::newRow("level 6 on 500") << 6 << "500" << p5 << "F" << "1000" << "1500";
    QTest::newRow("level 15") << 15 << "1000000" << p14 << "A" << "500000" << "1500000";
}

void tst_game_play::lostAtLevel()
{
    QFETCH(int, level);
    QFETCH(QString, before);
    QFETCH(QString, percent);
    QFETCH(QString, letter);
    QFETCH(QString, money);
    QFETCH(QString, run);

    Rig rig;
    rig.writeSet("Alpha", setText("Alpha", 15));
    if (!before.isEmpty())
        rig.settings.write("Questions", "MonTot", SubstCipher::SubstEncode(before));
    rig.options.showScore = true;
    rig.start();
    rig.panel->StartGame();
    playRight(rig, level - 1);
    QCOMPARE(int(rig.panel->session().level), level);

    // Picks the index after the right one, wrapping round: right 3 gives wrong 0.
    const int wrong = (correctIndex(level) + 1) % 4;
    rig.key(letterKey(wrong));
    ScoreSeen seen;
    closeScoreWhenShown(&seen);
    rig.key(Qt::Key_Y);

    QVERIFY(seen.shown);
    QCOMPARE(seen.percent, percent);
    QCOMPARE(seen.letter, letter);
    QCOMPARE(seen.rightWrong, QStringLiteral("%1/15").arg(level - 1));
    QCOMPARE(seen.money, "$" + money);
    QCOMPARE(seen.run, "$" + run);
    QCOMPARE(rig.monTot(), run);

    QVERIFY(rig.shown("Wrong"));
    QCOMPARE(rig.text("Label3"), QStringLiteral("Wrong Answer"));
    QCOMPARE(rig.text("QuestionNum"), QStringLiteral("Wrong"));
    QVERIFY(rig.shown("Frame1"));
    QVERIFY(!rig.shown("Sure"));
    for (const char *n : {"a", "b", "c", "d", "Question", "Five", "FiveOn", "Phone", "PhoneOn", "ppl", "PplOn"})
        QVERIFY2(!rig.shown(n), n);
    QVERIFY(!rig.panel->gameInProgress());
    QVERIFY(!rig.panel->questionTimer()->isActive());
    // The keys have nothing left to do.
    QVERIFY(!rig.panel->KeyRelease(Qt::Key_A));
    QVERIFY(!rig.panel->KeyRelease(Qt::Key_N));
}

// ticks is the tick that times out, and lastShown is the text just before it. "3.5" shows 3.5,
// 2.5, 1.5 and expires on the third tick. "xyz" shows as written and expires on the first tick.
void tst_game_play::outOfTime_data()
{
    QTest::addColumn<QString>("time"); // [Main] Time, "-" for none
    QTest::addColumn<int>("ticks");    // ticks until the time-out
    QTest::addColumn<QString>("lastShown");
    QTest::newRow("default") << "-" << 20 << "1";
    QTest::newRow("Def") << "Def" << 20 << "1";
    QTest::newRow("five") << "5" << 5 << "1";
    QTest::newRow("one") << "1" << 1 << "1";
    QTest::newRow("fraction") << "3.5" << 3 << "1.5";
    QTest::newRow("no number") << "xyz" << 1 << "xyz";
}

void tst_game_play::outOfTime()
{
    QFETCH(QString, time);
    QFETCH(int, ticks);
    QFETCH(QString, lastShown);

    Rig rig;
    rig.writeSet("Alpha", setText("Alpha", 15, time == "-" ? QStringList() : QStringList{"Time=" + time}));
    rig.options.showScore = true;
    rig.options.sounds = true;
    rig.start();
    rig.panel->StartGame();
    // The label starts with the Time value as written, or 20 when the key is absent or "Def".
    QCOMPARE(rig.text("TimeNum"), time == "-" || time == "Def" ? QStringLiteral("20") : time);
    QVERIFY(rig.shown("Label1"));
    QVERIFY(rig.shown("TimeNum"));

    // Runs one tick short of the time-out, so the check sees the last value still counting; the
    // next tick times out.
    for (int t = 1; t < ticks; ++t) {
        rig.panel->TimerTick();
        QVERIFY(rig.shown("TimerFrame"));
    }
    QCOMPARE(rig.text("TimeNum"), lastShown);
    ScoreSeen seen;
    closeScoreWhenShown(&seen);
    rig.panel->TimerTick();

    QVERIFY(seen.shown);
    // Time runs out at level 1, so nothing is kept and $0 is stored.
    QCOMPARE(seen.money, QStringLiteral("$0"));
    QCOMPARE(rig.monTot(), QStringLiteral("0"));
    QVERIFY(rig.shown("Wrong"));
    QVERIFY(!rig.shown("TimerFrame"));
    QCOMPARE(rig.text("Label3"), QStringLiteral("Out Of Time"));
    QCOMPARE(rig.text("QuestionNum"), QStringLiteral("Out Of Time"));
    QVERIFY(!rig.shown("Question"));
    QVERIFY(!rig.shown("a"));
    QVERIFY(!rig.panel->gameInProgress());
    QVERIFY(!rig.panel->questionTimer()->isActive());
    QCOMPARE(rig.sounds.names().last(), QStringLiteral("wrong.wav"));
    // A further tick finds the clock stopped.
    rig.panel->TimerTick();
    QCOMPARE(rig.text("Label3"), QStringLiteral("Out Of Time"));
}

// With "Time=3" the clock keeps running while Sure is up at level 15. It shows "Time: 2", then
// "Time: 1", and the third tick ends the game keeping $500000, the same as a wrong answer there.
void tst_game_play::outOfTimeWhileConfirming()
{
    Rig rig;
    rig.writeSet("Alpha", setText("Alpha", 15, {"Time=3"}));
    rig.options.showScore = true;
    rig.start();
    rig.panel->StartGame();
    playRight(rig, 14);
    QCOMPARE(int(rig.panel->session().level), 15);
    rig.key(letterKey(correctIndex(15)));
    QVERIFY(rig.shown("Sure"));
    rig.panel->TimerTick();
    QCOMPARE(rig.text("TimeNum4"), QStringLiteral("Time: 2"));
    rig.panel->TimerTick();
    QCOMPARE(rig.text("TimeNum4"), QStringLiteral("Time: 1"));
    ScoreSeen seen;
    closeScoreWhenShown(&seen);
    rig.panel->TimerTick();
    QVERIFY(seen.shown);
    QCOMPARE(seen.money, QStringLiteral("$500000"));
    QVERIFY(!rig.shown("Sure"));
    QVERIFY(rig.shown("Wrong"));
    QCOMPARE(rig.text("TimeNum4"), QString());
    QCOMPARE(rig.monTot(), QStringLiteral("500000"));
    // Y now does nothing: the final-answer panel is gone.
    QVERIFY(!rig.panel->KeyRelease(Qt::Key_Y));
}

// Stopping while Sure is up stops the sound once. It stores no total, opens no dialog and returns
// to the welcome screen, and the spy sees the start and the stop.
void tst_game_play::stopRecordsNothing()
{
    Rig rig;
    rig.writeSet("Alpha", setText("Alpha", 15));
    rig.options.showScore = true;
    rig.options.sounds = true;
    rig.start();
    QSignalSpy progress(rig.panel, &GamePanel::gameInProgressChanged);
    rig.panel->StartGame();
    playRight(rig, 2);
    rig.key(letterKey(correctIndex(3)));
    QVERIFY(rig.shown("Sure"));

    rig.click(rig.w("lblStop"));

    QCOMPARE(rig.sounds.stops, 1);
    QVERIFY(rig.monTot().isEmpty());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(rig.shown("famMain"));
    QVERIFY(rig.shown("Talker"));
    QVERIFY(rig.shown("GotoGame"));
    QVERIFY(!rig.shown("Frame1"));
    QVERIFY(!rig.shown("moneyDrop"));
    QVERIFY(!rig.shown("Sure"));
    QVERIFY(!rig.shown("TimerFrame"));
    QCOMPARE(rig.text("Question"), QStringLiteral("Welcome to Orvanta"));
    QVERIFY(rig.shown("Question"));
    for (const char *n : {"a", "b", "c", "d", "Five", "Phone", "ppl"})
        QVERIFY2(!rig.shown(n), n);
    QVERIFY(!rig.panel->gameInProgress());
    QVERIFY(!rig.panel->questionTimer()->isActive());
    QCOMPARE(progress.count(), 2);
    QVERIFY(!rig.panel->KeyRelease(Qt::Key_Y));
}

// The Restartgame button appears only after hovering moneyDrop. Pressing it starts over at level 1
// with the clock running.
void tst_game_play::restartAfterWrong()
{
    Rig rig;
    rig.writeSet("Alpha", setText("Alpha", 15));
    rig.start();
    rig.panel->StartGame();
    playRight(rig, 3);
    // Two places past the right index is never the right answer, so Y loses at level 4.
    rig.key(letterKey((correctIndex(4) + 2) % 4));
    rig.key(Qt::Key_Y);
    QVERIFY(rig.shown("Wrong"));
    rig.moveOver(rig.w("moneyDrop"));
    rig.press("Restartgame", "Restartgameon");
    QVERIFY(!rig.shown("Wrong"));
    QVERIFY(rig.shown("moneyDrop"));
    QCOMPARE(int(rig.panel->session().level), 1);
    QCOMPARE(rig.text("QuestionNum"), QStringLiteral("$100 Question"));
    QCOMPARE(rig.text("Question"), questionText("Alpha", 1));
    QVERIFY(rig.panel->gameInProgress());
    QVERIFY(rig.panel->questionTimer()->isActive());
}

// The set holds 3 questions, so level 4 shows the error panel with the $500 caption. The game
// stays in progress with the clock stopped, and only restart brings question 1 back.
void tst_game_play::missingQuestion()
{
    Rig rig;
    // The file is named Short, but its questions are generated for Alpha, so questionText("Alpha",
    // n) still matches.
    rig.writeSet("Short", setText("Alpha", 3));
    rig.options.showScore = true;
    rig.start();
    rig.panel->StartGame();
    playRight(rig, 3);
    QCOMPARE(int(rig.panel->session().level), 4);
    QVERIFY(rig.shown("ErrInQSet"));
    QVERIFY(rig.shown("Frame1"));
    QCOMPARE(rig.text("QuestionNum"), QStringLiteral("$500 Question"));
    QCOMPARE(rig.text("Label16"), QStringLiteral("An error occurred while reading the selected question set.  This "
                                                 "error most likely occurred by an invalid question or answer."));
    for (const char *n : {"Question", "a", "b", "c", "d", "TimerFrame", "Sure", "Wrong", "Correct", "Five", "Phone",
                          "ppl"})
        QVERIFY2(!rig.shown(n), n);
    QVERIFY(!rig.panel->questionTimer()->isActive());
    QVERIFY(rig.panel->gameInProgress());
    // Coming back from the menu does not start the clock: no answer is up.
    rig.panel->ResumeQuestionTimer();
    QVERIFY(!rig.panel->questionTimer()->isActive());

    rig.click(rig.w("lblRestart"));
    QVERIFY(!rig.shown("ErrInQSet"));
    QCOMPARE(rig.text("Question"), questionText("Alpha", 1));
    QVERIFY(rig.panel->questionTimer()->isActive());
}

// The file is removed after start, so the set is still listed but cannot be read when the game
// begins.
void tst_game_play::vanishedSet()
{
    Rig rig;
    rig.writeSet("Alpha", setText("Alpha", 15));
    rig.start();
    QVERIFY(QFile::remove(rig.dir.filePath("Alpha.oqf")));
    rig.options.sounds = true;
    rig.panel->StartGame();
    QVERIFY(rig.shown("ErrInQSet"));
    // No loop cue on the error panel.
    QCOMPARE(rig.sounds.names(), QStringList{"startq.wav"});
    rig.click(rig.w("lblStop"));
    QVERIFY(rig.shown("famMain"));
    QVERIFY(!rig.shown("ErrInQSet"));
    QVERIFY(!rig.panel->gameInProgress());
}

// A plain click without hovering first, so the twin never showed: the game starts, but famMain
// stays and moneyDrop does not appear, unlike the pressed twin in winnerByKeys.
void tst_game_play::plainStartButton()
{
    Rig rig;
    rig.writeSet("Alpha", setText("Alpha", 15));
    rig.start();
    // Pressed before any move showed the twin: the question alone.
    rig.click(rig.w("GotoGame"));
    QVERIFY(rig.panel->gameInProgress());
    QCOMPARE(rig.text("Question"), questionText("Alpha", 1));
    QVERIFY(rig.shown("famMain"));
    QVERIFY(!rig.shown("Talker"));
    QVERIFY(!rig.shown("GotoGame"));
    QVERIFY(!rig.shown("moneyDrop"));
}

// While the panel is hidden, every game key is refused and Sure stays hidden. Once it is shown
// again, A is handled.
void tst_game_play::keysIgnoredWhenHidden()
{
    Rig rig;
    rig.writeSet("Alpha", setText("Alpha", 15));
    rig.start();
    rig.panel->StartGame();
    rig.panel->hide(); // another screen is up
    for (Qt::Key k : {Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_D, Qt::Key_Y, Qt::Key_N})
        QVERIFY(!rig.panel->KeyRelease(k));
    QVERIFY(rig.panel->findChild<QWidget *>("Sure")->isHidden());
    rig.panel->show();
    QVERIFY(rig.panel->KeyRelease(Qt::Key_A));
    QVERIFY(rig.shown("Sure"));
}

// What the panel painted, while recording.
struct PaintRecorder : QObject
{
    // Union of all paint regions the panel received while recording was on.
    QRegion painted;
    bool recording = false;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (recording && e->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(e)->region();
        // Returning false lets each paint event reach the panel as usual.
        return false;
    }
};

void tst_game_play::screenPaintedBeforeScoreRecord_data()
{
    QTest::addColumn<bool>("win");
    QTest::newRow("wrong answer") << false;
    QTest::newRow("winner") << true;
}

// At the moment the score record opens, the strip left of answer a must already have been
// repainted. This is checked both for a wrong answer at level 2 and for the win at level 15.
void tst_game_play::screenPaintedBeforeScoreRecord()
{
    QFETCH(bool, win);
    Rig rig;
    rig.writeSet("Alpha", setText("Alpha", 15));
    rig.options.showScore = true;
    rig.start();
    rig.panel->StartGame();
    const int level = win ? 15 : 2;
    playRight(rig, level - 1);
    rig.key(letterKey(win ? correctIndex(level) : (correctIndex(level) + 1) % 4));
    QVERIFY(rig.shown("Sure"));
    // The answer pods reach left of their labels: only a full repaint of the
    // panel reaches there, hiding the labels alone does not.
    const QRect a = rig.w("a")->geometry();
    // A strip 20 pixels wide, starting 30 pixels left of label a and as tall as it.
    const QRect podEdge(a.left() - 30, a.top(), 20, a.height());
    PaintRecorder recorder;
    rig.panel->installEventFilter(&recorder);
    // Processes pending events first so paints from earlier steps are not counted.
    QTest::qWait(0);
    recorder.recording = true;
    bool paintedFirst = false;
    ScoreSeen seen;
    closeScoreWhenShown(&seen, 200, [&](ScoreDialog *) {
        // The strip minus everything painted is empty only if repaints covered the whole strip.
        paintedFirst = (QRegion(podEdge) - recorder.painted).isEmpty();
    });
    rig.key(Qt::Key_Y);
    QVERIFY(seen.shown);
    QVERIFY2(paintedFirst, "the screen behind the score record was not painted before it opened");
}

QTEST_MAIN(tst_game_play)
#include "tst_game_play.moc"
