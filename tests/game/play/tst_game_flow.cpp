// The game's decisions that need no window.
#include "gameflow.h"
#include "moneyladder.h"

#include <QtTest>

using namespace orv;

// Registering the enums lets QTest data columns hold them through addColumn and QFETCH.
Q_DECLARE_METATYPE(orv::KeyAction)
Q_DECLARE_METATYPE(orv::Verdict)
Q_DECLARE_METATYPE(orv::GameEnd)

class tst_game_flow : public QObject
{
    Q_OBJECT
private slots:
    void ladder_data();
    void ladder();
    void ladderOutside();
    void keys_data();
    void keys();
    void judge_data();
    void judge();
    void recorded_data();
    void recorded();
    void scoreForEnding();
    void longQuestionThreshold_data();
    void longQuestionThreshold();
    void longQuestionBox_data();
    void longQuestionBox();
    void longAnswer();
};

void tst_game_flow::ladder_data()
{
    // Each level's caption names the amount played for, while money is what the level below
    // already won: level 1 plays for $100 with "0", and level 15 plays for $1,000,000 with
    // "500000".
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("money");
    const char *rows[15][2] = {{"$100 Question", "0"},          {"$200 Question", "100"},
                               {"$300 Question", "200"},        {"$500 Question", "300"},
                               {"$1,000 Question", "500"},      {"$2,000 Question", "1000"},
                               {"$4,000 Question", "2000"},     {"$8,000 Question", "4000"},
                               {"$16,000 Question", "8000"},    {"$32,000 Question", "16000"},
                               {"$64,000 Question", "32000"},   {"$125,000 Question", "64000"},
                               {"$250,000 Question", "125000"}, {"$500,000 Question", "250000"},
                               {"$1,000,000 Question", "500000"}};
    for (int i = 0; i < 15; ++i)
        QTest::addRow("level %d", i + 1) << i + 1 << QString::fromLatin1(rows[i][0]) << QString::fromLatin1(rows[i][1]);
}

void tst_game_flow::ladder()
{
    QFETCH(int, level);
    QFETCH(QString, caption);
    QFETCH(QString, money);
    QCOMPARE(MoneyLadder::caption(level), caption);
    QCOMPARE(MoneyLadder::moneyWon(level), money);
}

void tst_game_flow::ladderOutside()
{
    // Levels outside 1..15 give empty strings rather than failing; only winnerMoney stands for the
    // top prize as a plain figure.
    QCOMPARE(MoneyLadder::winnerMoney(), QStringLiteral("1000000"));
    QVERIFY(MoneyLadder::caption(0).isEmpty());
    QVERIFY(MoneyLadder::caption(16).isEmpty());
    QVERIFY(MoneyLadder::moneyWon(16).isEmpty());
    QCOMPARE(MoneyLadder::amount(1), QStringLiteral("$100"));
    QCOMPARE(MoneyLadder::amount(15), QStringLiteral("$1,000,000"));
    QVERIFY(MoneyLadder::amount(0).isEmpty());
    QVERIFY(MoneyLadder::amount(16).isEmpty());
}

void tst_game_flow::keys_data()
{
    QTest::addColumn<int>("key");
    // letters: g panel, abcd answers, s Sure, k Correct, o Goto Game, 5 p l
    // the lifelines, t top bar, w Wrong
    QTest::addColumn<QString>("visible");
    // Key codes are character values as given: 65 is A, 13 is Enter and 49 to 51 are the digits 1
    // to 3.
    QTest::addColumn<KeyAction>("action");
    QTest::newRow("A on a") << 65 << "gabcd" << KeyAction::ChooseA;
    QTest::newRow("B on b") << 66 << "gabcd" << KeyAction::ChooseB;
    QTest::newRow("C on c") << 67 << "gabcd" << KeyAction::ChooseC;
    QTest::newRow("D on d") << 68 << "gabcd" << KeyAction::ChooseD;
    QTest::newRow("A with a hidden") << 65 << "gbcd" << KeyAction::None;
    QTest::newRow("C with c hidden") << 67 << "gabd" << KeyAction::None;
    QTest::newRow("A while Sure") << 65 << "gabcds" << KeyAction::ChooseA;
    QTest::newRow("Y on Sure") << 89 << "gabcds" << KeyAction::FinalYes;
    QTest::newRow("Y without Sure") << 89 << "gabcd" << KeyAction::None;
    QTest::newRow("N on Sure") << 78 << "gabcds" << KeyAction::FinalNo;
    // With both Sure and Correct up, N answers No to the final-answer question rather than moving
    // on.
    QTest::newRow("N on Sure and Correct") << 78 << "gsk" << KeyAction::FinalNo;
    QTest::newRow("N on Correct") << 78 << "gk" << KeyAction::NextQuestion;
    QTest::newRow("N on nothing") << 78 << "gabcd" << KeyAction::None;
    // Without the game panel ('g') no key acts, whatever else is shown.
    QTest::newRow("other panel up") << 65 << "abcdsk" << KeyAction::None;
    QTest::newRow("other panel, Y") << 89 << "s" << KeyAction::None;
    QTest::newRow("other panel, N") << 78 << "k" << KeyAction::None;
    // 97, a lower-case a, is not folded to A and chooses nothing.
    QTest::newRow("lower-case a code") << 97 << "gabcd" << KeyAction::None;
    QTest::newRow("E") << 69 << "gabcdsk" << KeyAction::None;
    QTest::newRow("Enter on Correct") << 13 << "gkt" << KeyAction::NextQuestion;
    // Enter moves on only while Correct is shown; on the final-answer question keyReleaseAction
    // gives it nothing.
    QTest::newRow("Enter on Sure") << 13 << "gabcdst" << KeyAction::None;
    QTest::newRow("G on welcome") << 71 << "go" << KeyAction::GotoGame;
    QTest::newRow("G in a game") << 71 << "gabcdt" << KeyAction::None;
    QTest::newRow("1 on 50:50") << 49 << "gabcd5plt" << KeyAction::FiftyFifty;
    QTest::newRow("2 on phone") << 50 << "gabcd5plt" << KeyAction::Phone;
    QTest::newRow("3 on poll") << 51 << "gabcd5plt" << KeyAction::Poll;
    // A lifeline key does nothing once its image is hidden.
    QTest::newRow("1 used") << 49 << "gabcdplt" << KeyAction::None;
    QTest::newRow("2 used") << 50 << "gabcd5lt" << KeyAction::None;
    QTest::newRow("3 used") << 51 << "gabcd5pt" << KeyAction::None;
    QTest::newRow("1, other panel") << 49 << "abcd5pl" << KeyAction::None;
    QTest::newRow("S in a game") << 83 << "gabcdt" << KeyAction::StopGame;
    QTest::newRow("S on welcome") << 83 << "go" << KeyAction::None;
    QTest::newRow("R in a game") << 82 << "gabcdt" << KeyAction::RestartGame;
    // R in a running game and R after the end, with Wrong up, are separate actions.
    QTest::newRow("R after the end") << 82 << "gtw" << KeyAction::RestartAfterEnd;
    QTest::newRow("R on welcome") << 82 << "go" << KeyAction::None;
    QTest::newRow("R, other panel") << 82 << "tw" << KeyAction::None;
}

void tst_game_flow::keys()
{
    QFETCH(int, key);
    QFETCH(QString, visible);
    QFETCH(KeyAction, action);
    // One letter per flag, as keyed in keys_data, so each row states only the panels that are up.
    VisiblePanels v;
    v.gamePanel = visible.contains('g');
    v.a = visible.contains('a');
    v.b = visible.contains('b');
    v.c = visible.contains('c');
    v.d = visible.contains('d');
    v.sure = visible.contains('s');
    v.correct = visible.contains('k');
    v.gotoGame = visible.contains('o');
    v.five = visible.contains('5');
    v.phone = visible.contains('p');
    v.poll = visible.contains('l');
    v.topBar = visible.contains('t');
    v.wrong = visible.contains('w');
    QCOMPARE(keyReleaseAction(key, v), action);
}

void tst_game_flow::judge_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("correct");
    QTest::addColumn<int>("level");
    QTest::addColumn<Verdict>("verdict");
    // Matching is exact: a change of case or a trailing blank is wrong, two empty strings are
    // right, and only a right answer at level 15 is the win.
    QTest::newRow("right") << "Dallas" << "Dallas" << 1 << Verdict::Right;
    QTest::newRow("right at 14") << "Dallas" << "Dallas" << 14 << Verdict::Right;
    QTest::newRow("winner") << "Dallas" << "Dallas" << 15 << Verdict::Winner;
    QTest::newRow("case") << "Dallas" << "dallas" << 3 << Verdict::Wrong;
    QTest::newRow("trailing blank") << "Dallas " << "Dallas" << 3 << Verdict::Wrong;
    QTest::newRow("wrong at 15") << "Austin" << "Dallas" << 15 << Verdict::Wrong;
    QTest::newRow("both empty") << "" << "" << 2 << Verdict::Right;
    QTest::newRow("empty correct") << "Dallas" << "" << 2 << Verdict::Wrong;
}

void tst_game_flow::judge()
{
    QFETCH(QString, chosen);
    QFETCH(QString, correct);
    QFETCH(int, level);
    QFETCH(Verdict, verdict);
    QCOMPARE(judgeFinalAnswer(chosen, correct, level), verdict);
}

void tst_game_flow::recorded_data()
{
    QTest::addColumn<GameEnd>("end");
    QTest::addColumn<int>("level");
    // A wrong answer or a time-out keeps the money of the level below, a win records the top
    // prize, and stopping records nothing, an empty optional written here as "-".
    QTest::addColumn<QString>("money"); // "-" for nothing
    QTest::newRow("wrong at 1") << GameEnd::WrongAnswer << 1 << "0";
    QTest::newRow("wrong at 6") << GameEnd::WrongAnswer << 6 << "1000";
    QTest::newRow("wrong at 15") << GameEnd::WrongAnswer << 15 << "500000";
    QTest::newRow("time-out at 15") << GameEnd::OutOfTime << 15 << "500000";
    QTest::newRow("time-out at 2") << GameEnd::OutOfTime << 2 << "100";
    QTest::newRow("winner") << GameEnd::Winner << 15 << "1000000";
    QTest::newRow("stopped") << GameEnd::Stopped << 9 << "-";
}

void tst_game_flow::recorded()
{
    QFETCH(GameEnd, end);
    QFETCH(int, level);
    QFETCH(QString, money);
    const auto got = recordedMoney(end, level);
    // value_or gives "none" so a missing value fails the comparison with readable text.
    if (money == QLatin1String("-"))
        QVERIFY(!got.has_value());
    else
        QCOMPARE(got.value_or(QStringLiteral("none")), money);
}

void tst_game_flow::scoreForEnding()
{
    // Losing at level 6 counts 5 of 15 right, grade F, keeping 1000; a win at 15 is 100%, and a
    // stopped game has no score at all.
    const auto lost = scoreFor(GameEnd::WrongAnswer, 6);
    QVERIFY(lost.has_value());
    QCOMPARE(lost->letter, QStringLiteral("F"));
    QCOMPARE(lost->rightTotalText, QStringLiteral("5/15"));
    QCOMPARE(lost->moneyWon, QStringLiteral("1000"));
    const auto won = scoreFor(GameEnd::Winner, 15);
    QVERIFY(won.has_value());
    QCOMPARE(won->percentText, QStringLiteral("100%"));
    QCOMPARE(won->moneyWon, QStringLiteral("1000000"));
    QVERIFY(!scoreFor(GameEnd::Stopped, 15).has_value());
}

void tst_game_flow::longQuestionThreshold_data()
{
    QTest::addColumn<int>("chars");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<bool>("box");
    // 6615 x 615 / 58117.5 is exactly 70, so 70 characters still fit and 71 need the box: the
    // limit is a strict greater-than.
    QTest::newRow("70 at design size") << 70 << 6615 << 615 << false;
    QTest::newRow("71 at design size") << 71 << 6615 << 615 << true;
    QTest::newRow("empty") << 0 << 6615 << 615 << false;
    // 10800 x 990 / 58117.5 = 183.97...
    QTest::newRow("183 wide") << 183 << 10800 << 990 << false;
    QTest::newRow("184 wide") << 184 << 10800 << 990 << true;
    // With zero width the limit is zero, so even one character needs the box.
    QTest::newRow("zero-size label") << 1 << 0 << 615 << true;
}

void tst_game_flow::longQuestionThreshold()
{
    QFETCH(int, chars);
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(bool, box);
    QCOMPARE(questionNeedsBox(chars, w, h), box);
}

void tst_game_flow::longQuestionBox_data()
{
    QTest::addColumn<QRect>("question");
    QTest::addColumn<int>("textBoxWidth");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QSize>("textBox");
    // The box keeps the question's rectangle unless textBoxWidth + 40 is wider; the text box is
    // the box less 30 each way, 10800 x 990 giving 10770 x 960.
    QTest::newRow("question wider") << QRect(600, 4770, 10800, 990) << 6000 << QRect(600, 4770, 10800, 990)
                                    << QSize(10770, 960);
    // 6000 + 40 = 6040 is wider than 3000, so the box widens to 6040 from the same left and top.
    QTest::newRow("text box wider") << QRect(600, 4770, 3000, 600) << 6000 << QRect(600, 4770, 6040, 600)
                                    << QSize(6010, 570);
    // A question exactly 6040 wide is not narrower than the text box plus 40, so it is kept as it
    // is.
    QTest::newRow("just not wider") << QRect(0, 0, 6040, 600) << 6000 << QRect(0, 0, 6040, 600)
                                    << QSize(6010, 570);
}

void tst_game_flow::longQuestionBox()
{
    QFETCH(QRect, question);
    QFETCH(int, textBoxWidth);
    QFETCH(QRect, box);
    QFETCH(QSize, textBox);
    const LongQuestionGeometry g = longQuestionGeometry(question, textBoxWidth);
    QCOMPARE(g.box, box);
    QCOMPARE(g.textBox, textBox);
}

void tst_game_flow::longAnswer()
{
    // An answer needs the box only when its first value is strictly greater than the second; equal
    // values still fit.
    QVERIFY(!answerNeedsBox(300, 300));
    QVERIFY(answerNeedsBox(301, 300));
    const LongAnswerGeometry g = longAnswerGeometry(QRect(960, 6060, 4590, 660), 6000, 240);
    // The box widens to 6000 + 40 = 6040 from the same left; the text top is a quarter of the box
    // height less a quarter of the text height, 165 - 60 = 105.
    QCOMPARE(g.box, QRect(960, 6060, 6040, 660));
    QCOMPARE(g.textTop, 660 / 4 - 240 / 4);
    // A right-column box moves left just enough to end at the window's edge.
    QCOMPARE(longAnswerGeometry(QRect(6300, 6060, 4590, 660), 5660, 240).box, QRect(6300, 6060, 5700, 660));
    // The 6040-wide box from 6300 would end at 12340, so it moves left by 340 to 5960 and ends at
    // 12000, where the 5700-wide box above also ends.
    QCOMPARE(longAnswerGeometry(QRect(6300, 6060, 4590, 660), 6000, 240).box, QRect(5960, 6060, 6040, 660));
    // A box wider than that edge is pinned at left 0 rather than going negative.
    QCOMPARE(longAnswerGeometry(QRect(6300, 6060, 4590, 660), 13000, 240).box.left(), 0);
    QCOMPARE(answerLetter(0), QStringLiteral("A"));
    QCOMPARE(answerLetter(3), QStringLiteral("D"));
    // Only indexes 0 to 3 have letters; 4 gives an empty string.
    QVERIFY(answerLetter(4).isEmpty());
}

// These functions need no window, so the test runs with a core application and no GUI.
QTEST_GUILESS_MAIN(tst_game_flow)
#include "tst_game_flow.moc"
