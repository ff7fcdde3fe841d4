// Lifelines on the game panel: offering, fifty-fifty, phone, poll, and the
// random mode that draws a set for every question.
#include "gametestkit.h"
#include "gamewidgets.h"

#include <QtTest>

using namespace kit;

// Qt Test runs each private slot as a test case, and each test slot builds its own Rig, so no
// panel, set file or session carries over from one case to the next.
class tst_game_lifelines : public QObject
{
    Q_OBJECT
private slots:
    void fiftyFifty_data();
    void fiftyFifty();
    void fiftyFiftyClosesPanels();
    void withheldStaysGone();
    void usedStaysGoneAfterNo();
    void chooseHidesLifelines();
    void phoneNamesRightAnswerLow();
    void pollBars();
    void pollThenPhone();
    void randomMode();
    void randomNoLimit();
};

// Each row gives the raw ll text for question 1 and the answer labels that stay visible after the
// fifty-fifty. "AXD" removes a and d and leaves bc, because the X matches no answer. "AA" removes
// a only once, and "cD" shows that case does not matter. The empty and "xy" rows remove nothing.
void tst_game_lifelines::fiftyFifty_data()
{
    QTest::addColumn<QString>("ll");
    QTest::addColumn<QString>("left"); // answers still shown
    QTest::newRow("AB") << "AB" << "cd";
    QTest::newRow("ba") << "ba" << "cd";
    QTest::newRow("single A") << "A" << "bcd";
    QTest::newRow("AXD") << "AXD" << "bc";
    QTest::newRow("empty") << "" << "abcd";
    QTest::newRow("AA") << "AA" << "bcd";
    QTest::newRow("cD") << "cD" << "ab";
    QTest::newRow("no letters") << "xy" << "abcd";
}

// Pressing Five must hide exactly the answers named in ll, leave the clock running and mark the
// lifeline used for the whole game.
void tst_game_lifelines::fiftyFifty()
{
    QFETCH(QString, ll);
    QFETCH(QString, left);
    Rig rig;
    QByteArray set = setText("Alpha", 15);
    // If setText stops writing "ll=BC\r\n" for question 1, replace changes nothing and every row
    // silently runs with BC.
    set.replace("ll=BC\r\n", "ll=" + ll.toLatin1() + "\r\n"); // question 1 (right answer a)
    rig.writeSet("Alpha", set);
    rig.start();
    rig.panel->StartGame();
    // The session keeps the ll text as written, so a row such as "AXD" is stored unchanged here.
    QCOMPARE(rig.panel->session().removalPair, ll);
    QVERIFY(rig.shown("Five"));
    // One tick takes the clock from 20 to 19, so the later "19" shows that using the lifeline
    // neither resets nor stops the count.
    rig.panel->TimerTick(); // 19
    rig.press("Five", "FiveOn");
    const QString names = "abcd";
    for (int i = 0; i < 4; ++i) {
        // The answer widgets are named by lower-case letter, so the name is built as a two-byte C
        // string for shown().
        const char n[2] = {char(names[i].toLatin1()), 0};
        QCOMPARE(rig.shown(n), left.contains(names[i]));
        // A removed answer's key does nothing.
        if (!left.contains(names[i]))
            QVERIFY(!rig.panel->KeyRelease(Qt::Key_A + i));
    }
    QVERIFY(!rig.shown("Five"));
    QVERIFY(!rig.shown("FiveOn"));
    QVERIFY(rig.panel->session().lifelines.fiftyFiftyOff);
    QVERIFY(rig.panel->questionTimer()->isActive());
    QCOMPARE(rig.text("TimeNum"), QStringLiteral("19"));
    // Gone for the rest of the game, also after "No".
    rig.key(Qt::Key(Qt::Key_A + names.indexOf(left[0])));
    QVERIFY(rig.shown("Sure"));
    rig.key(Qt::Key_N);
    QVERIFY(!rig.shown("Sure"));
    QVERIFY(!rig.shown("Five"));
    // Phone coming back after "No" shows the lifeline row returns, while Five stays hidden.
    QVERIFY(rig.shown("Phone"));
}

// Opening the phone panel hides the timer frame, and using the fifty-fifty closes that panel again
// and brings the timer back.
void tst_game_lifelines::fiftyFiftyClosesPanels()
{
    Rig rig;
    rig.writeSet("Alpha", setText("Alpha", 15));
    rig.start();
    rig.panel->StartGame();
    rig.press("Phone", "PhoneOn");
    QVERIFY(rig.shown("llPhoneFrame"));
    QVERIFY(!rig.shown("TimerFrame"));
    rig.press("Five", "FiveOn");
    QVERIFY(!rig.shown("llPhoneFrame"));
    QVERIFY(rig.shown("TimerFrame"));
}

// With "5050=0" the set withholds the fifty-fifty: it is hidden from the start and flagged off as
// if used, while "Aud=1" keeps the poll.
void tst_game_lifelines::withheldStaysGone()
{
    Rig rig;
    rig.writeSet("Alpha", setText("Alpha", 15, {"5050=0", "Aud=1"}));
    rig.start();
    rig.panel->StartGame();
    QVERIFY(!rig.shown("Five"));
    QVERIFY(rig.shown("Phone"));
    QVERIFY(rig.shown("ppl"));
    QVERIFY(rig.panel->session().lifelines.fiftyFiftyOff);
    // A later "No" and a later question do not bring it back, even when the
    // set starts offering it.
    rig.key(Qt::Key_A);
    rig.key(Qt::Key_N);
    QVERIFY(!rig.shown("Sure"));
    QVERIFY(!rig.shown("Five"));
    QVERIFY(rig.shown("Phone"));
    // Turns the set's [Main] 5050 key back on mid-game, so question 2 tests that the flag, not the
    // file, decides.
    rig.file->WriteQSetKey(QStringLiteral("Main"), QStringLiteral("5050"), QStringLiteral("1"));
    rig.key(Qt::Key_A);
    rig.key(Qt::Key_Y);
    rig.key(Qt::Key_N);
    // A is right at level 1, so A, Y and then N on the Correct panel move the game to level 2.
    QCOMPARE(int(rig.panel->session().level), 2);
    QVERIFY(!rig.shown("Five"));
}

// Uses the poll, picks B, then declines with N. The used poll stays hidden while the others
// return, and the clock keeps its count.
void tst_game_lifelines::usedStaysGoneAfterNo()
{
    Rig rig;
    rig.writeSet("Alpha", setText("Alpha", 15));
    rig.start();
    rig.panel->StartGame();
    rig.panel->TimerTick();
    rig.press("ppl", "PplOn");
    QVERIFY(rig.panel->session().lifelines.audienceOff);
    rig.key(Qt::Key_B);
    QVERIFY(rig.shown("Sure"));
    QVERIFY(!rig.shown("llPplFrame"));
    // This tick falls while Sure is up and still counts: 19 becomes 18, which the "18" after "No"
    // proves.
    rig.panel->TimerTick();
    rig.key(Qt::Key_N);
    QVERIFY(!rig.shown("Sure"));
    QVERIFY(rig.shown("TimerFrame"));
    QVERIFY(rig.shown("Five"));
    QVERIFY(rig.shown("Phone"));
    QVERIFY(!rig.shown("ppl"));
    // The count goes on from where it stood.
    QVERIFY(rig.panel->questionTimer()->isActive());
    QCOMPARE(rig.text("TimeNum"), QStringLiteral("18"));
    rig.panel->TimerTick();
    QCOMPARE(rig.text("TimeNum"), QStringLiteral("17"));
}

// Hovering Phone shows its PhoneOn twin. Choosing c hides every lifeline button, twin and the
// timer, and records answer index 2 of question 1.
void tst_game_lifelines::chooseHidesLifelines()
{
    Rig rig;
    rig.writeSet("Alpha", setText("Alpha", 15));
    rig.start();
    rig.panel->StartGame();
    rig.moveOver(rig.w("Phone"));
    QVERIFY(rig.shown("PhoneOn"));
    rig.click(rig.w("c"));
    for (const char *n : {"Five", "FiveOn", "Phone", "PhoneOn", "ppl", "PplOn", "TimerFrame"})
        QVERIFY2(!rig.shown(n), n);
    QVERIFY(rig.shown("Sure"));
    QCOMPARE(rig.panel->session().chosenAnswer, answerText("Alpha", 1, 2));
    // A second answer keeps the first choice.
    rig.click(rig.w("a"));
    QCOMPARE(rig.panel->session().chosenAnswer, answerText("Alpha", 1, 2));
    rig.press("Yes", "YesOn");
    QVERIFY(rig.shown("Wrong"));
}

// The phone lifeline opens its panel in place of the timer frame, marks itself used and names the
// right answer at level 1.
void tst_game_lifelines::phoneNamesRightAnswerLow()
{
    Rig rig;
    rig.writeSet("Alpha", setText("Alpha", 15));
    rig.start();
    rig.panel->StartGame();
    rig.panel->TimerTick();
    rig.press("Phone", "PhoneOn");
    QVERIFY(rig.shown("llPhoneFrame"));
    QVERIFY(!rig.shown("TimerFrame"));
    QVERIFY(!rig.shown("Phone"));
    QVERIFY(!rig.shown("PhoneOn"));
    QVERIFY(rig.panel->session().lifelines.phoneOff);
    // Level 1: the friend always names the right answer.
    const QString sentence = rig.text("llPhoneText");
    QVERIFY2(sentence.contains(answerText("Alpha", 1, 0)), qPrintable(sentence));
    // The clock runs on and shows in the panel.
    QVERIFY(rig.panel->questionTimer()->isActive());
    // The count goes 20 to 19 before the call and 19 to 18 after it; the panel shows it as "Time:
    // 18".
    rig.panel->TimerTick();
    QCOMPARE(rig.text("TimeNum2"), QStringLiteral("Time: 18"));
}

// Bars One to Four stand for answers a to d. Each bar gets at least 1 percent, the bars total 100,
// and b, the right answer at level 2, gets the highest share.
void tst_game_lifelines::pollBars()
{
    Rig rig;
    QByteArray set = setText("Alpha", 15);
    rig.writeSet("Alpha", set);
    rig.start();
    rig.panel->StartGame();
    rig.key(Qt::Key_A);
    rig.key(Qt::Key_Y);
    rig.key(Qt::Key_N); // level 2: the right answer is b
    rig.press("Five", "FiveOn"); // removes c and d; they still get shares
    rig.press("ppl", "PplOn");
    QVERIFY(rig.shown("llPplFrame"));
    QVERIFY(!rig.shown("TimerFrame"));
    QVERIFY(!rig.shown("ppl"));
    int sum = 0;
    int best = -1, bestAt = -1;
    for (int i = 0; i < 4; ++i) {
        static const char *bars[4] = {"One", "Two", "Three", "Four"};
        auto *bar = rig.w<PollBarBox>(bars[i]);
        QVERIFY(bar);
        QVERIFY(bar->percent() >= 1);
        QVERIFY(!bar->image().isNull());
        sum += bar->percent();
        // The strict comparison keeps the first maximum, so a tie between a and b leaves bestAt at
        // 0; the next check allows that.
        if (bar->percent() > best)
            best = bar->percent(), bestAt = i;
    }
    QCOMPARE(sum, 100);
    QCOMPARE(rig.w<PollBarBox>("Two")->percent(), best);
    QVERIFY(bestAt == 1 || rig.w<PollBarBox>("One")->percent() == best);
    // A's box alone has an outline and a fill of lines: row 3 of its bar is
    // the background inside the outline, while the other bars are solid.
    auto *one = rig.w<PollBarBox>("One");
    // Redraws at 50 percent. The top-right pixel serves as the background colour, and the inverse
    // is that RGB XOR 0xffffff with alpha forced opaque.
    one->drawBar(50);
    const QColor back = one->image().pixelColor(one->width() - 1, 0);
    const QRgb inverted = (back.rgb() ^ 0xffffffu) | 0xff000000u;
    // For bar A, column 0 of row 3 is the outline in the inverse colour and column 1 is
    // background. The other bars are inverse already at column 1.
    QCOMPARE(one->image().pixelColor(0, 3).rgb(), inverted);
    QCOMPARE(one->image().pixelColor(1, 3), back);
    for (const char *name : {"Two", "Three", "Four"}) {
        auto *bar = rig.w<PollBarBox>(name);
        bar->drawBar(50);
        QCOMPARE(bar->image().pixelColor(1, 3).rgb(), inverted);
    }
}

// Opening the phone closes an open poll panel. Twenty ticks time out the default 20-second clock
// while the phone panel stays up until restart.
void tst_game_lifelines::pollThenPhone()
{
    Rig rig;
    rig.writeSet("Alpha", setText("Alpha", 15));
    rig.start();
    rig.panel->StartGame();
    rig.press("ppl", "PplOn");
    QVERIFY(rig.shown("llPplFrame"));
    rig.press("Phone", "PhoneOn");
    QVERIFY(rig.shown("llPhoneFrame"));
    QVERIFY(!rig.shown("llPplFrame"));
    // Time-out leaves the open panel up beside the wrong-answer panel.
    for (int t = 0; t < 20; ++t)
        rig.panel->TimerTick();
    QVERIFY(rig.shown("Wrong"));
    QVERIFY(rig.shown("llPhoneFrame"));
    rig.click(rig.w("lblRestart"));
    QVERIFY(!rig.shown("llPhoneFrame"));
    QVERIFY(rig.shown("Phone"));
}

// The scripted source returns the pushed values in order. (d + 0.5) / 3 lands in the middle of the
// d-th third, e.g. d = 2 gives 0.8333, and the test expects set index d for it.
void tst_game_lifelines::randomMode()
{
    auto scripted = std::make_unique<ScriptedRandomSource>();
    ScriptedRandomSource *rnd = scripted.get();
    Rig rig(std::move(scripted));
    // Sets that withhold every lifeline: random mode offers them all the same.
    for (const char *n : {"Alpha", "Bravo", "Charlie"})
        rig.writeSet(n, setText(n, 15, {"5050=0", "Phone=0", "Aud=0", "Time=5"}));
    rig.options.random = true;
    rig.start();
    // Before the first draw the library selection is still the first set.
    QCOMPARE(rig.library->currentIndex(), 0);

    const int draws[4] = {2, 0, 2, 1};
    for (int d : draws)
        rnd->push((d + 0.5) / 3.0);
    rig.panel->StartGame();
    for (int q = 0; q < 4; ++q) {
        const int n = q + 1;
        const QString set = rig.library->names().at(draws[q]);
        QCOMPARE(rig.library->currentIndex(), draws[q]);
        QCOMPARE(int(rig.panel->session().randomSetIndex), draws[q]);
        QCOMPARE(rig.text("Question"), questionText(set, n));
        QCOMPARE(rig.panel->session().correctAnswer, answerText(set, n, correctIndex(n)));
        QVERIFY(rig.shown("Five"));
        QVERIFY(rig.shown("Phone"));
        QVERIFY(rig.shown("ppl"));
        // The sets say "Time=5", but random mode shows no limit: both labels are hidden and
        // TimeNum reads "None".
        QVERIFY(!rig.shown("Label1"));
        QVERIFY(!rig.shown("TimeNum"));
        QCOMPARE(rig.text("TimeNum"), QStringLiteral("None"));
        // Each question reseeds the source once, so after question n the count is n.
        QCOMPARE(rnd->reseedCount(), n);
        rig.key(Qt::Key(Qt::Key_A + correctIndex(n)));
        // On question 4, "No" on Sure rereads [Main] from the set drawn for it. Those keys
        // withhold all three lifelines, so none is shown.
        if (q == 3) {
            // "No" reads the [Main] keys of the set selected now: all withheld.
            rig.key(Qt::Key_N);
            QVERIFY(!rig.shown("Five"));
            QVERIFY(!rig.shown("Phone"));
            QVERIFY(!rig.shown("ppl"));
            break;
        }
        rig.key(Qt::Key_Y);
        rig.key(Qt::Key_N);
    }
    // Zero overdraws means the four questions read exactly the four pushed values.
    QCOMPARE(rnd->overdraws(), 0);
    // The last drawn set stays selected after the game.
    rig.click(rig.w("lblStop"));
    // Stopping keeps the last drawn set, index 1, selected.
    QCOMPARE(rig.library->currentIndex(), 1);
}

// Even with "Time=2", random mode hides the timer frame and stops the clock on the first tick.
// Later ticks neither time out nor move past the $100 question.
void tst_game_lifelines::randomNoLimit()
{
    Rig rig(std::make_unique<SeededRandomSource>(3));
    rig.writeSet("Alpha", setText("Alpha", 15, {"Time=2"}));
    rig.writeSet("Bravo", setText("Bravo", 15, {"Time=2"}));
    rig.options.random = true;
    rig.start();
    rig.panel->StartGame();
    QVERIFY(rig.shown("TimerFrame"));
    rig.panel->TimerTick();
    QVERIFY(!rig.shown("TimerFrame"));
    QVERIFY(!rig.panel->questionTimer()->isActive());
    QVERIFY(!rig.shown("Wrong"));
    QVERIFY(rig.shown("a"));
    QVERIFY(rig.panel->gameInProgress());
    for (int t = 0; t < 5; ++t)
        rig.panel->TimerTick();
    QVERIFY(!rig.shown("Wrong"));
    QCOMPARE(rig.text("QuestionNum"), QStringLiteral("$100 Question"));
}

QTEST_MAIN(tst_game_lifelines)
#include "tst_game_lifelines.moc"
