/*
 * Checks the phone-a-friend lifeline: the fixed list of friend names, how a confidence maps to a
 * band, the sentence for each band and wording, and the full call for a question level. Most tests
 * load a ScriptedRandomSource through pushDraw(value, range) so every expected result can be
 * traced by hand. Afterwards, remaining() and overdraws() of zero show the code took exactly those
 * draws and no more, and reseedCount() shows how often it reseeded. The last test switches to a
 * seeded source and checks the confidence ranges and guess rates over many calls.
 */
#include "phonefriend.h"
#include "randomsource.h"

#include <QTest>

using namespace orv;

namespace {
// Expected names in the order the sentence draw indexes them: a name draw of n over 20 picks entry
// n-1.
const QStringList expectedNames{"Matt", "David",   "Tim",     "Tom",    "Bob",    "Elaine", "Betty",
                                "Erin", "Bill",    "Ceal",    "Riki",   "John",   "Joe",    "Renaldo",
                                "Jerry", "Caroline", "Marvin", "Howard", "Floyd", "Jackie"};

// Builds a four-answer question whose right answer is the third label, so a wrong guess and the
// right answer differ by text; the default mask hides nothing.
PhoneQuestion sampleQuestion(int level, AnswerMask hidden = {})
{
    PhoneQuestion q;
    q.level = level;
    q.answers = {"Paris", "Rome", "Madrid", "Oslo"};
    q.correctAnswer = "Madrid";
    q.hidden = hidden;
    return q;
}
} // namespace

class TestPlayPhone : public QObject
{
    Q_OBJECT
private slots:
    void friendNamesInOrder();
    void bands_data();
    void bands();
    void sentences_data();
    void sentences();
    void sentenceDrawsNameThenWording_data();
    void sentenceDrawsNameThenWording();
    void callByLevel_data();
    void callByLevel();
    void guessOrderAfterFiftyFifty_data();
    void guessOrderAfterFiftyFifty();
    void guessWithEverythingHiddenNamesRightAnswer();
    void rightAnswerTextNeedNotMatchALabel();
    void rangesHoldOverManyCalls();
};

void TestPlayPhone::friendNamesInOrder()
{
    QStringList names;
    // Each entry is converted as Latin-1, and the list comparison also pins the count at twenty
    // and the order.
    for (const char *n : FriendNames)
        names << QString::fromLatin1(n);
    QCOMPARE(names, expectedNames);
}

void TestPlayPhone::bands_data()
{
    QTest::addColumn<int>("confidence");
    QTest::addColumn<int>("band");
    // The rows sit on both sides of each edge: below 50 is Unsure, 50 to 84 is Middle, 85 and up
    // is Sure.
    QTest::newRow("11") << 11 << int(FriendBand::Unsure);
    QTest::newRow("49") << 49 << int(FriendBand::Unsure);
    QTest::newRow("50") << 50 << int(FriendBand::Middle);
    QTest::newRow("84") << 84 << int(FriendBand::Middle);
    QTest::newRow("85") << 85 << int(FriendBand::Sure);
    QTest::newRow("99") << 99 << int(FriendBand::Sure);
}

void TestPlayPhone::bands()
{
    QFETCH(int, confidence);
    QFETCH(int, band);
    QCOMPARE(int(friendBand(confidence)), band);
}

void TestPlayPhone::sentences_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("wording");
    QTest::addColumn<QString>("expected");
    const int sure = int(FriendBand::Sure), unsure = int(FriendBand::Unsure), middle = int(FriendBand::Middle);
    // The answer keeps its blanks and case.
    QTest::newRow("sure 1") << sure << 1 << "Your friend Bob is positive it is  the Moon .";
    QTest::newRow("sure 2") << sure << 2 << "Bob knows it is  the Moon .";
    QTest::newRow("sure 3") << sure << 3 << "Bob claims the answer is  the Moon  without hesitation.";
    QTest::newRow("sure 4") << sure << 4 << "Bob is sure it is  the Moon .";
    QTest::newRow("unsure 1") << unsure << 1 << "Your friend Bob has no idea, but  the Moon  sounds good.";
    // This is the only wording that leaves the answer out of the sentence.
    QTest::newRow("unsure 2") << unsure << 2 << "Your friend Bob leaves no response.";
    QTest::newRow("unsure 3") << unsure << 3 << "Bob would guess the answer is  the Moon , but really has no idea.";
    QTest::newRow("unsure 4") << unsure << 4 << "Bob has a good feeling about  the Moon .";
    QTest::newRow("middle 1") << middle << 1
                              << "Your friend Bob does not know the answer, but a guess is  the Moon .";
    QTest::newRow("middle 2") << middle << 2 << "Bob thinks the answer is  the Moon .";
    QTest::newRow("middle 3") << middle << 3 << "Bob claims the answer is  the Moon  with long hesitation.";
    QTest::newRow("middle 4") << middle << 4 << "Bob arbitrarily guesses  the Moon .";
}

void TestPlayPhone::sentences()
{
    QFETCH(int, band);
    QFETCH(int, wording);
    QFETCH(QString, expected);
    // Name and answer are passed in directly, so this checks the text alone with no random draw.
    QCOMPARE(FriendSentence(FriendBand(band), wording, "Bob", " the Moon "), expected);
}

void TestPlayPhone::sentenceDrawsNameThenWording_data()
{
    QTest::addColumn<int>("confidence");
    QTest::addColumn<int>("name"); // 1 to 20
    QTest::addColumn<int>("wording");
    QTest::addColumn<QString>("expected");
    // Confidence 99 is Sure, so a wording draw of 2 picks the second sure wording with the first
    // name.
    QTest::newRow("first friend, sure") << 99 << 1 << 2 << "Matt knows it is Oslo.";
    QTest::newRow("fifth friend, middle") << 84 << 5 << 4 << "Bob arbitrarily guesses Oslo.";
    QTest::newRow("last friend, unsure") << 49 << 20 << 4 << "Jackie has a good feeling about Oslo.";
    // Confidence 11 is Unsure and wording 2 is the no-response text, so the answer never appears.
    QTest::newRow("no response names no answer") << 11 << 14 << 2 << "Your friend Renaldo leaves no response.";
}

void TestPlayPhone::sentenceDrawsNameThenWording()
{
    QFETCH(int, confidence);
    QFETCH(int, name);
    QFETCH(int, wording);
    QFETCH(QString, expected);
    ScriptedRandomSource rnd;
    // The name is drawn first over 20 and then the wording over 4; in the other order the scripted
    // values would land on the wrong draws and the text would differ.
    rnd.pushDraw(name, 20);
    rnd.pushDraw(wording, 4);
    QCOMPARE(FriendSentence(confidence, "Oslo", rnd), expected);
    // One reseed before the two draws, with no unused and no extra draws.
    QCOMPARE(rnd.reseedCount(), 1);
    QCOMPARE(rnd.remaining(), 0);
    QCOMPARE(rnd.overdraws(), 0);
}

void TestPlayPhone::callByLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QList<int>>("draws"); // value, range pairs before the sentence
    QTest::addColumn<int>("confidence");
    QTest::addColumn<QString>("named");
    QTest::addColumn<bool>("guessed");

    using L = QList<int>;
    // Levels 1 to 7 never guess: one draw over 19 is added to 80, so 1 gives 81 and 19 gives 99.
    QTest::newRow("level 1 lowest") << 1 << L{1, 19} << 81 << "Madrid" << false;
    QTest::newRow("level 7 highest") << 7 << L{19, 19} << 99 << "Madrid" << false;
    // Levels 8 to 14 first draw t over 4. A t of 1 or 2 guesses, with confidence 40 plus a draw
    // over 39 (1 gives 41), then a guess draw over 4 picks the label.
    QTest::newRow("level 8 t=1 guess a") << 8 << L{1, 4, 1, 39, 1, 4} << 41 << "Paris" << true;
    QTest::newRow("level 14 t=2 guess d") << 14 << L{2, 4, 39, 39, 4, 4} << 79 << "Oslo" << true;
    // A t of 3 or 4 names the right answer, with confidence 70 plus a draw over 29, so 1 gives 71
    // and 29 gives 99.
    QTest::newRow("level 8 t=3 right") << 8 << L{3, 4, 1, 29} << 71 << "Madrid" << false;
    QTest::newRow("level 14 t=4 right") << 14 << L{4, 4, 29, 29} << 99 << "Madrid" << false;
    // At level 15 only a t of 1 names the right answer, at 20 plus a draw over 79 (1 gives 21).
    QTest::newRow("level 15 t=1 right, unsure") << 15 << L{1, 4, 1, 79} << 21 << "Madrid" << false;
    QTest::newRow("level 15 t=1 right, sure") << 15 << L{1, 4, 79, 79} << 99 << "Madrid" << false;
    // Any other t at level 15 guesses, at 10 plus a draw over 49: 49 gives 59, 1 gives 11 and 20
    // gives 30.
    QTest::newRow("level 15 t=2 guess b") << 15 << L{2, 4, 49, 49, 2, 4} << 59 << "Rome" << true;
    // A guess that lands on the right label still counts as guessed.
    QTest::newRow("level 15 t=4 guess c") << 15 << L{4, 4, 1, 49, 3, 4} << 11 << "Madrid" << true;
    QTest::newRow("level 15 t=3 guess a") << 15 << L{3, 4, 20, 49, 1, 4} << 30 << "Paris" << true;
}

void TestPlayPhone::callByLevel()
{
    QFETCH(int, level);
    QFETCH(QList<int>, draws);
    QFETCH(int, confidence);
    QFETCH(QString, named);
    QFETCH(bool, guessed);

    ScriptedRandomSource rnd;
    // Pairs are value then range; the name and wording draws pushed after them are the same for
    // every row.
    for (int i = 0; i + 1 < draws.size(); i += 2)
        rnd.pushDraw(draws[i], draws[i + 1]);
    rnd.pushDraw(3, 20); // Tim
    rnd.pushDraw(2, 4);  // wording 2

    const PhoneCall call = PhoneAFriend(sampleQuestion(level), rnd);
    QCOMPARE(call.confidence, confidence);
    QCOMPARE(call.answerText, named);
    QCOMPARE(call.guessed, guessed);
    // guessAt holds a value exactly when the friend guessed.
    QCOMPARE(call.guessAt.has_value(), guessed);
    // The sentence must use the band of the drawn confidence and whatever text was named, guessed
    // or right.
    QCOMPARE(call.sentence, FriendSentence(friendBand(confidence), 2, "Tim", named));
    QCOMPARE(rnd.reseedCount(), 2); // the call and the sentence
    QCOMPARE(rnd.remaining(), 0);
    QCOMPARE(rnd.overdraws(), 0);
}

void TestPlayPhone::guessOrderAfterFiftyFifty_data()
{
    QTest::addColumn<QString>("hidden");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("named"); // 0..3
    // With nothing hidden, guess g names label g-1.
    QTest::newRow("none hidden g1") << "" << 1 << 0;
    QTest::newRow("none hidden g2") << "" << 2 << 1;
    QTest::newRow("none hidden g3") << "" << 3 << 2;
    QTest::newRow("none hidden g4") << "" << 4 << 3;
    // A hidden guess moves to a shown label: with a hidden, g of 1 names b, and with d hidden, g
    // of 4 wraps round to a.
    QTest::newRow("a hidden g1") << "a" << 1 << 1;
    QTest::newRow("b hidden g2") << "b" << 2 << 2;
    QTest::newRow("c hidden g3") << "c" << 3 << 3;
    QTest::newRow("d hidden g4") << "d" << 4 << 0;
    QTest::newRow("ab hidden g1") << "ab" << 1 << 2;
    QTest::newRow("ab hidden g2") << "ab" << 2 << 2;
    QTest::newRow("ab hidden g3") << "ab" << 3 << 2;
    QTest::newRow("ab hidden g4") << "ab" << 4 << 3;
    // With two hidden, each case is pinned by hand; for example, with b and c hidden, g of 2 names
    // a.
    QTest::newRow("cd hidden g3") << "cd" << 3 << 1;
    QTest::newRow("cd hidden g4") << "cd" << 4 << 0;
    QTest::newRow("bc hidden g2") << "bc" << 2 << 0;
    QTest::newRow("ad hidden g4") << "ad" << 4 << 2;
}

void TestPlayPhone::guessOrderAfterFiftyFifty()
{
    QFETCH(QString, hidden);
    QFETCH(int, g);
    QFETCH(int, named);
    // The mask is built from the letters in the row: 'a' hides index 0, and so on up to 'd'.
    AnswerMask mask{};
    for (int i = 0; i < 4; ++i)
        mask[i] = hidden.contains(QChar('a' + i));
    QCOMPARE(friendGuess(g, mask), std::optional<int>(named));

    // The same through a whole call at a guessing level.
    ScriptedRandomSource rnd;
    rnd.pushDraw(2, 4);  // t: guess
    // 10 over 39 gives confidence 50, then g is the guess draw, and the last two draws are name
    // and wording.
    rnd.pushDraw(10, 39);
    rnd.pushDraw(g, 4);
    rnd.pushDraw(1, 20);
    rnd.pushDraw(1, 4);
    const PhoneQuestion q = sampleQuestion(10, mask);
    const PhoneCall call = PhoneAFriend(q, rnd);
    // The whole call must name the same label that friendGuess chose.
    QCOMPARE(call.answerText, q.answers[named]);
}

void TestPlayPhone::guessWithEverythingHiddenNamesRightAnswer()
{
    const AnswerMask all{true, true, true, true};
    // With all four hidden there is nothing to guess at, so no index comes back.
    QVERIFY(!friendGuess(1, all).has_value());
    ScriptedRandomSource rnd;
    rnd.pushDraw(2, 4);
    rnd.pushDraw(10, 39);
    rnd.pushDraw(1, 4);
    rnd.pushDraw(1, 20);
    rnd.pushDraw(2, 4);
    // Draws: t of 2 guesses, 10 over 39 gives 50 (Middle), a guess of 1, the first name and
    // wording 2; with no label to guess, the call names the right answer in the Middle wording.
    const PhoneCall call = PhoneAFriend(sampleQuestion(9, all), rnd);
    QCOMPARE(call.answerText, QStringLiteral("Madrid"));
    QCOMPARE(call.sentence, QStringLiteral("Matt thinks the answer is Madrid."));
}

void TestPlayPhone::rightAnswerTextNeedNotMatchALabel()
{
    PhoneQuestion q = sampleQuestion(3);
    q.correctAnswer = "madrid "; // as stored in the set, matching no label
    ScriptedRandomSource rnd;
    rnd.pushDraw(10, 19); // 90: sure
    rnd.pushDraw(4, 20);  // Tom
    rnd.pushDraw(4, 4);
    // The sentence repeats correctAnswer exactly as stored, lower case and trailing blank
    // included, not a matching label.
    QCOMPARE(PhoneAFriend(q, rnd).sentence, QStringLiteral("Tom is sure it is madrid ."));
}

void TestPlayPhone::rangesHoldOverManyCalls()
{
    // A fixed seed makes the run repeatable, so the counts below come out the same on every run.
    SeededRandomSource rnd(20240601);
    for (int level = 1; level <= 15; ++level) {
        int guesses = 0;
        for (int i = 0; i < 2000; ++i) {
            const PhoneCall c = PhoneAFriend(sampleQuestion(level), rnd);
            if (level <= 7) {
                QVERIFY(!c.guessed);
                // The ranges follow the per-level rules traced in callByLevel_data.
                QVERIFY(c.confidence >= 81 && c.confidence <= 99);
            } else if (level <= 14) {
                if (c.guessed)
                    QVERIFY(c.confidence >= 41 && c.confidence <= 79);
                else
                    QVERIFY(c.confidence >= 71 && c.confidence <= 99);
            } else {
                if (c.guessed)
                    QVERIFY(c.confidence >= 11 && c.confidence <= 59);
                else
                    QVERIFY(c.confidence >= 21 && c.confidence <= 99);
            }
            // Any call that did not guess must name the right answer.
            if (!c.guessed)
                QCOMPARE(c.answerText, QStringLiteral("Madrid"));
            guesses += c.guessed;
        }
        if (level >= 8 && level <= 14)
            QVERIFY2(guesses > 850 && guesses < 1150, qPrintable(QString::number(guesses)));
        if (level == 15)
            QVERIFY2(guesses > 1350 && guesses < 1650, qPrintable(QString::number(guesses)));
    }
}

QTEST_GUILESS_MAIN(TestPlayPhone)
#include "tst_play_phone.moc"
