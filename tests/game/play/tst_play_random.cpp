/*
 * Checks the random sources. The tests cover how a unit value becomes a 1-to-m draw or a 0-based
 * index, and how ScriptedRandomSource plays back a fixed list while counting reseeds and reads
 * past its end. They also check that ClockRandomSource stays in [0,1), starts a new sequence on
 * each reseed and spreads its draws evenly.
 */
#include "randomsource.h"

#include <QTest>
#include <set>

using namespace orv;

class TestPlayRandom : public QObject
{
    Q_OBJECT
private slots:
    void drawCoversOneToM_data();
    void drawCoversOneToM();
    void scriptedForDrawHitsEveryValue();
    void scriptedCountsReseedsAndOverdraws();
    void indexIsZeroBased();
    void clockSourceStaysInUnitInterval();
    void clockSourceReseedsToNewSequences();
    void clockSourceDrawsAreSpread();
};

void TestPlayRandom::drawCoversOneToM_data()
{
    QTest::addColumn<double>("r");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("expected");
    QTest::newRow("r=0 gives 1") << 0.0 << 40 << 1;
    QTest::newRow("just below a slot edge") << 0.2499999 << 4 << 1;
    // A draw is 1 plus the whole part of r times m, so 0.25 × 4 is exactly 1 and gives 2.
    QTest::newRow("on a slot edge") << 0.25 << 4 << 2;
    QTest::newRow("largest r below 1") << std::nextafter(1.0, 0.0) << 19 << 19;
    QTest::newRow("m=1 always 1") << 0.9 << 1 << 1;
    // Out-of-range values are clamped into 1..m: 1.0 × 4 would otherwise give 5.
    QTest::newRow("r=1 out of range held to m") << 1.0 << 4 << 4;
    QTest::newRow("negative r held to 1") << -0.5 << 4 << 1;
}

void TestPlayRandom::drawCoversOneToM()
{
    QFETCH(double, r);
    QFETCH(int, m);
    QFETCH(int, expected);
    ScriptedRandomSource rnd{r};
    QCOMPARE(rnd.draw(m), expected);
}

void TestPlayRandom::scriptedForDrawHitsEveryValue()
{
    for (int m : {1, 4, 5, 19, 20, 29, 39, 40, 49, 79}) {
        for (int v = 1; v <= m; ++v) {
            ScriptedRandomSource rnd;
            // pushDraw must store a value that draw over the same range maps back to v, for every
            // v.
            rnd.pushDraw(v, m);
            QCOMPARE(rnd.draw(m), v);
        }
    }
}

void TestPlayRandom::scriptedCountsReseedsAndOverdraws()
{
    ScriptedRandomSource rnd{0.5};
    rnd.reseed();
    rnd.reseed();
    QCOMPARE(rnd.reseedCount(), 2);
    // Reseeding consumes nothing: the one scripted value is still there.
    QCOMPARE(rnd.remaining(), 1);
    QCOMPARE(rnd.next(), 0.5);
    QCOMPARE(rnd.overdraws(), 0);
    // Past the end, the source returns 0.0 and counts an overdraw; drawsTaken counts both reads.
    QCOMPARE(rnd.next(), 0.0);
    QCOMPARE(rnd.overdraws(), 1);
    QCOMPARE(rnd.drawsTaken(), 2);
}

void TestPlayRandom::indexIsZeroBased()
{
    ScriptedRandomSource rnd{0.0, std::nextafter(1.0, 0.0), 0.5};
    // index(m) is the whole part of r times m: 0 gives 0, the largest value below 1 gives 6, and
    // 0.5 × 2 gives 1.
    QCOMPARE(rnd.index(7), 0);
    QCOMPARE(rnd.index(7), 6);
    QCOMPARE(rnd.index(2), 1);
}

void TestPlayRandom::clockSourceStaysInUnitInterval()
{
    ClockRandomSource rnd;
    for (int i = 0; i < 100000; ++i) {
        const double r = rnd.next();
        QVERIFY2(r >= 0.0 && r < 1.0, qPrintable(QString::number(r, 'g', 17)));
    }
}

void TestPlayRandom::clockSourceReseedsToNewSequences()
{
    // Reseeds in quick succession must not replay the same numbers.
    ClockRandomSource rnd;
    std::set<double> firsts;
    for (int i = 0; i < 50; ++i) {
        rnd.reseed();
        firsts.insert(rnd.next());
    }
    // Fifty distinct first values show that no two reseeds restarted the same sequence.
    QCOMPARE(int(firsts.size()), 50);
}

void TestPlayRandom::clockSourceDrawsAreSpread()
{
    ClockRandomSource rnd;
    int counts[4] = {};
    const int n = 40000;
    for (int i = 0; i < n; ++i) {
        rnd.reseed();
        ++counts[rnd.draw(4) - 1];
    }
    for (int c : counts)
        QVERIFY2(c > n / 4 * 0.9 && c < n / 4 * 1.1, qPrintable(QString::number(c)));
}

QTEST_GUILESS_MAIN(TestPlayRandom)
#include "tst_play_random.moc"
