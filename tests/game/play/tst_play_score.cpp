/*
 * Checks the end-of-game score. ScoreResult turns the level where the game ended into a
 * percentage, a letter and a right-answer count. RunningTotal parses, adds and stores the
 * cumulative money, and ScoreRecord joins one result with the stored total. The total lives in the
 * settings under Questions/MonTot, enciphered with SubstCipher, and init empties the store before
 * every test so no test sees another's total. A ScoreRecord reads the total when it is built and
 * writes the new sum only when confirm is called.
 */
#include "scorerecord.h"
#include "settingsstore.h"
#include "substcipher.h"

#include <QTest>
#include <limits>

using namespace orv;

class TestPlayScore : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void lostAtLevel_data();
    void lostAtLevel();
    void letterThresholdsAreStrict_data();
    void letterThresholdsAreStrict();
    void percentUsesUsersDecimalSeparator();
    void winner();
    void amounts_data();
    void amounts();
    void addHoldsToRange();
    void missingTotalIsZero();
    void totalIsStoredEnciphered();
    void lostThenWonAddsUp();
    void missingFirstQuestion();
    void undecodableTotalCountsAsZeroAndIsOverwritten();
    void nothingStoredUntilConfirmed();

private:
    // Shared by every test; init clears it before each one.
    SettingsStore settings;
    // The raw stored text, still enciphered; empty when nothing has been written.
    QString storedMonTot() const { return settings.read("Questions", "MonTot"); }
};

void TestPlayScore::init()
{
    // Qt runs init before each test function, so each one starts with no stored total.
    settings.deleteAll();
}

void TestPlayScore::lostAtLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("letter");
    const char *rows[][2] = {{"0.00%", "Z"},  {"6.67%", "Z"},  {"13.33%", "Z"}, {"20.00%", "Z"},
                             {"26.67%", "Z"}, {"33.33%", "F"}, {"40.00%", "F"}, {"46.67%", "F"},
                             {"53.33%", "F"}, {"60.00%", "F"}, {"66.67%", "D"}, {"73.33%", "C"},
                             {"80.00%", "C"}, {"86.67%", "B"}, {"93.33%", "A"}};
    // Losing at level L means L-1 right out of 15, so row i is level i+1: 5 right is 33.33% and F.
    for (int right = 0; right < 15; ++right)
        QTest::addRow("%d right", right) << right + 1 << QString(rows[right][0]) << QString(rows[right][1]);
}

void TestPlayScore::lostAtLevel()
{
    QFETCH(int, level);
    QFETCH(QString, percent);
    QFETCH(QString, letter);
    // The C locale fixes the decimal point, so the texts compare the same on any machine.
    const ScoreResult r = ScoreResult::forLoss(level, "123", QLocale::c());
    QCOMPARE(r.percentText, percent);
    QCOMPARE(r.letter, letter);
    QCOMPARE(r.rightTotalText, QString::number(level - 1) + "/15");
    QCOMPARE(r.moneyWon, QStringLiteral("123"));
}

void TestPlayScore::letterThresholdsAreStrict_data()
{
    QTest::addColumn<double>("p");
    QTest::addColumn<QString>("letter");
    // Each cut is strict: A above 90, B above 80, C above 70, D above 60, F above 30, otherwise Z;
    // a value exactly on a cut takes the lower letter.
    QTest::newRow("100") << 100.0 << "A";
    QTest::newRow("just above 90") << std::nextafter(90.0, 100.0) << "A";
    QTest::newRow("90") << 90.0 << "B";
    QTest::newRow("80") << 80.0 << "C";
    QTest::newRow("just above 80") << std::nextafter(80.0, 100.0) << "B";
    QTest::newRow("70") << 70.0 << "D";
    QTest::newRow("60") << 60.0 << "F";
    QTest::newRow("just above 60") << std::nextafter(60.0, 100.0) << "D";
    QTest::newRow("30") << 30.0 << "Z";
    QTest::newRow("just above 30") << std::nextafter(30.0, 100.0) << "F";
    QTest::newRow("0") << 0.0 << "Z";
}

void TestPlayScore::letterThresholdsAreStrict()
{
    QFETCH(double, p);
    QFETCH(QString, letter);
    QCOMPARE(LetterScore(p), letter);
}

void TestPlayScore::percentUsesUsersDecimalSeparator()
{
    const QLocale german(QLocale::German, QLocale::Germany);
    QCOMPARE(ScoreResult::forLoss(6, "1000", german).percentText, QStringLiteral("33,33%"));
    QCOMPARE(percentText(2.0 / 3, QLocale::c()), QStringLiteral("66.67%"));
    // The default locale is saved and restored so later tests keep the machine's setting.
    const QLocale saved;
    QLocale::setDefault(german);
    // Without a locale argument, forLoss uses the default locale: level 2 is 1 of 15, which German
    // prints as 6,67%.
    QCOMPARE(ScoreResult::forLoss(2, "100").percentText, QStringLiteral("6,67%"));
    QLocale::setDefault(saved);
}

void TestPlayScore::winner()
{
    const ScoreResult r = ScoreResult::forWinner();
    QCOMPARE(r.letter, QStringLiteral("A"));
    // The winner's percent is printed without decimals.
    QCOMPARE(r.percentText, QStringLiteral("100%"));
    QCOMPARE(r.rightTotalText, QStringLiteral("15/15"));
    QCOMPARE(r.moneyWon, QStringLiteral("1000000"));
}

void TestPlayScore::amounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("amount");
    QTest::newRow("digits") << "1500" << qint64(1500);
    QTest::newRow("beyond 32 bits") << "98765432109" << qint64(98765432109);
    // This value cannot be held exactly in a double, so parsing must stay in integers.
    QTest::newRow("beyond double precision") << "9007199254740993" << qint64(9007199254740993);
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("letters") << "abc" << qint64(0);
    // Parsing takes a leading number and ignores trailing text and surrounding blanks; text with
    // no number gives 0.
    QTest::newRow("leading number") << "12abc" << qint64(12);
    QTest::newRow("blanks") << " 7 " << qint64(7);
    // A fraction is rounded half to even, so 2.5 gives 2.
    QTest::newRow("fraction rounds half to even") << "2.5" << qint64(2);
    // Values beyond the 64-bit range are held at the maximum.
    QTest::newRow("too large") << "99999999999999999999" << std::numeric_limits<qint64>::max();
    QTest::newRow("negative") << "-40" << qint64(-40);
}

void TestPlayScore::amounts()
{
    QFETCH(QString, text);
    QFETCH(qint64, amount);
    QCOMPARE(qint64(RunningTotal::toAmount(text)), amount);
}

void TestPlayScore::addHoldsToRange()
{
    const qint64 max = std::numeric_limits<qint64>::max();
    // Addition saturates at the maximum instead of wrapping.
    QCOMPARE(qint64(RunningTotal::add(max - 5, 1000000)), max);
    QCOMPARE(qint64(RunningTotal::add(1000, 500)), qint64(1500));
}

void TestPlayScore::missingTotalIsZero()
{
    QCOMPARE(qint64(RunningTotal::read(settings)), qint64(0));
}

void TestPlayScore::totalIsStoredEnciphered()
{
    RunningTotal::write(settings, 1234567);
    const QString stored = storedMonTot();
    // What is stored is the enciphered decimal text, not the plain number.
    QCOMPARE(stored, SubstCipher::SubstEncode("1234567"));
    QVERIFY(stored != QStringLiteral("1234567"));
    QCOMPARE(qint64(RunningTotal::read(settings)), qint64(1234567));
}

void TestPlayScore::lostThenWonAddsUp()
{
    const ScoreRecord lost(ScoreResult::forLoss(6, "1000", QLocale::c()), settings);
    QCOMPARE(lost.percentText(), QStringLiteral("33.33%"));
    QCOMPARE(lost.letter(), QStringLiteral("F"));
    QCOMPARE(lost.rightTotalText(), QStringLiteral("5/15"));
    // Money and running total both carry a dollar sign; with nothing stored, the running total
    // equals the money won.
    QCOMPARE(lost.moneyText(), QStringLiteral("$1000"));
    QCOMPARE(lost.runText(), QStringLiteral("$1000"));
    // confirm writes the running total, which is 1000 here.
    lost.confirm(settings);
    QCOMPARE(SubstCipher::SubstDecode(storedMonTot()), QStringLiteral("1000"));

    const ScoreRecord won(ScoreResult::forWinner(), settings);
    QCOMPARE(won.moneyText(), QStringLiteral("$1000000"));
    // The second record reads the confirmed 1000 and adds 1000000.
    QCOMPARE(won.runText(), QStringLiteral("$1001000"));
    won.confirm(settings);
    QCOMPARE(qint64(RunningTotal::read(settings)), qint64(1001000));
}

void TestPlayScore::missingFirstQuestion()
{
    RunningTotal::write(settings, 500);
    const ScoreRecord r(ScoreResult::forLoss(1, "0", QLocale::c()), settings);
    QCOMPARE(r.percentText(), QStringLiteral("0.00%"));
    QCOMPARE(r.letter(), QStringLiteral("Z"));
    QCOMPARE(r.rightTotalText(), QStringLiteral("0/15"));
    QCOMPARE(r.moneyText(), QStringLiteral("$0"));
    // Losing at the first question adds 0, so the running total is the stored 500.
    QCOMPARE(r.runText(), QStringLiteral("$500"));
}

void TestPlayScore::undecodableTotalCountsAsZeroAndIsOverwritten()
{
    settings.write("Questions", "MonTot", SubstCipher::SubstEncode("lots"));
    // Stored text that does not decode to a number reads as 0.
    QCOMPARE(qint64(RunningTotal::read(settings)), qint64(0));
    const ScoreRecord r(ScoreResult::forLoss(3, "200", QLocale::c()), settings);
    QCOMPARE(r.runText(), QStringLiteral("$200"));
    r.confirm(settings);
    // confirm replaces the bad value with 0 plus 200.
    QCOMPARE(SubstCipher::SubstDecode(storedMonTot()), QStringLiteral("200"));
}

void TestPlayScore::nothingStoredUntilConfirmed()
{
    const ScoreRecord r(ScoreResult::forWinner(), settings);
    QCOMPARE(r.runText(), QStringLiteral("$1000000"));
    // Building a record computes the running total but writes nothing.
    QVERIFY(storedMonTot().isEmpty());
}

QTEST_GUILESS_MAIN(TestPlayScore)
#include "tst_play_score.moc"
