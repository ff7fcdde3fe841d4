/*
 * Tests QuestionClock without a window. timeTextFor turns a set's time value, random mode and the
 * player's TimeFactor into the text a question starts from, and startQuestion loads it. Each
 * TimerTick then reports one Tick: CountedDown, OutOfTime, Silenced, or Idle once stopped. stop
 * and enable pause and resume the count, runningChanged follows every start and stop, and the
 * small "Time: N" text lags behind a new question.
 */
#include "questionclock.h"

#include <QSignalSpy>
#include <QTest>

using namespace orv;
using Tick = QuestionClock::Tick;
// Lets TimeFactor be a QTest column and be read with QFETCH.
Q_DECLARE_METATYPE(orv::TimeFactor)

class TestPlayClock : public QObject
{
    Q_OBJECT
private slots:
    void timeTextFromSet_data();
    void timeTextFromSet();
    void storedTimeFactor_data();
    void storedTimeFactor();
    void countsDownToTimeOut_data();
    void countsDownToTimeOut();
    void smallLabelsFollowEachTick();
    void noLimitStopsSilently();
    void noLimitGivesOneSilentTickPerEnable();
    void stoppedClockIgnoresTicks();
    void enableResumesWhereCountStood();
    void runningChangedFollowsTheClock();
    void newQuestionKeepsLastSmallText();
    void newQuestionShowsTimeAgainAfterNoLimit();
};

// Each table case makes three rows. Set keeps asSet, Double gives doubled, and None always gives
// hidden "None". Also: "Def" and an empty value both mean 20 (doubled 40); "3s" doubles its
// leading 3 to 6; 7.25 doubles to 14.5; "1e308" stays because doubling would overflow; lower-case
// "def" is plain text; random mode is always "None".
void TestPlayClock::timeTextFromSet_data()
{
    QTest::addColumn<QString>("mainTime");
    QTest::addColumn<bool>("random");
    QTest::addColumn<TimeFactor>("factor");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("shown");
    // The set's time with each of the player's choices.
    struct Case
    {
        const char *name;
        QString mainTime;
        QString asSet, doubled;
    };
    const Case cases[] = {{"Def", "Def", "20", "40"},   {"missing", "", "20", "40"},
                          {"None", "None", "None", "None"}, {"15", "15", "15", "30"},
                          {"120", "120", "120", "240"}, {"malformed", "xyz", "xyz", "xyz"}};
    for (const Case &c : cases) {
        QTest::addRow("%s, as the set says", c.name)
            << c.mainTime << false << TimeFactor::Set << c.asSet << (c.asSet != "None");
        QTest::addRow("%s, twice as long", c.name)
            << c.mainTime << false << TimeFactor::Double << c.doubled << (c.doubled != "None");
        QTest::addRow("%s, no time limit", c.name) << c.mainTime << false << TimeFactor::None << "None" << false;
    }
    QTest::newRow("fraction") << "15.5" << false << TimeFactor::Set << "15.5" << true;
    QTest::newRow("fraction doubled") << "7.25" << false << TimeFactor::Double << "14.5" << true;
    QTest::newRow("leading number doubled") << "3s" << false << TimeFactor::Double << "6" << true;
    QTest::newRow("zero stays zero") << "0" << false << TimeFactor::Double << "0" << true;
    QTest::newRow("too large to double") << "1e308" << false << TimeFactor::Double << "1e308" << true;
    QTest::newRow("def in lower case is just text") << "def" << false << TimeFactor::Set << "def" << true;
    QTest::newRow("random mode ignores a limit") << "30" << true << TimeFactor::Set << "None" << false;
    QTest::newRow("random mode ignores the default") << "" << true << TimeFactor::Set << "None" << false;
    QTest::newRow("random mode is not doubled") << "30" << true << TimeFactor::Double << "None" << false;
}

// The chosen text is fed back into startQuestion. The clock echoes it, hides only "None", and runs
// even for "None" or letters.
void TestPlayClock::timeTextFromSet()
{
    QFETCH(QString, mainTime);
    QFETCH(bool, random);
    QFETCH(TimeFactor, factor);
    QFETCH(QString, expected);
    QFETCH(bool, shown);
    const QString text = QuestionClock::timeTextFor(mainTime, random, factor);
    QCOMPARE(text, expected);
    QuestionClock clock;
    clock.startQuestion(text);
    QCOMPARE(clock.timeText(), expected);
    QCOMPARE(clock.timeShown(), shown);
    QVERIFY(clock.isRunning());
}

// Only the exact names Set, Double and None are read. Empty, unknown or differently cased text
// falls back to Set, which is then written back as Set.
void TestPlayClock::storedTimeFactor_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<TimeFactor>("factor");
    QTest::addColumn<QString>("written");
    QTest::newRow("Set") << "Set" << TimeFactor::Set << "Set";
    QTest::newRow("Double") << "Double" << TimeFactor::Double << "Double";
    QTest::newRow("None") << "None" << TimeFactor::None << "None";
    QTest::newRow("missing") << "" << TimeFactor::Set << "Set";
    QTest::newRow("unknown") << "Triple" << TimeFactor::Set << "Set";
    QTest::newRow("other letter case") << "double" << TimeFactor::Set << "Set";
}

void TestPlayClock::storedTimeFactor()
{
    QFETCH(QString, stored);
    QFETCH(TimeFactor, factor);
    QFETCH(QString, written);
    QCOMPARE(timeFactorFromSetting(stored), factor);
    QCOMPARE(settingOf(factor), written);
}

// Each list ends at the last value not below 1. "20" shows 19 down to 1; "4.5" shows 3.5, 2.5,
// 1.5, and the next tick times out instead of showing 0.5. Values of 1.9 or less, letters, empty
// text and an overflowing number time out on the first tick. "3.3" must show 2.3 and 1.3 exactly.
void TestPlayClock::countsDownToTimeOut_data()
{
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QStringList>("shown"); // TimeNum after each counting tick

    QStringList twenty;
    for (int i = 19; i >= 1; --i)
        twenty << QString::number(i);
    QTest::newRow("default 20") << "20" << twenty;
    QTest::newRow("3") << "3" << QStringList{"2", "1"};
    QTest::newRow("2") << "2" << QStringList{"1"};
    QTest::newRow("1 ends at once") << "1" << QStringList{};
    QTest::newRow("0 ends at once") << "0" << QStringList{};
    QTest::newRow("negative ends at once") << "-4" << QStringList{};
    QTest::newRow("1.9 ends at once") << "1.9" << QStringList{};
    QTest::newRow("letters end at once") << "xyz" << QStringList{};
    QTest::newRow("empty text ends at once") << "" << QStringList{};
    QTest::newRow("fraction") << "4.5" << QStringList{"3.5", "2.5", "1.5"};
    QTest::newRow("fraction stays exact") << "3.3" << QStringList{"2.3", "1.3"};
    QTest::newRow("leading number") << "3s" << QStringList{"2", "1"};
    QTest::newRow("overflowing number") << "1e999" << QStringList{};
}

// After the listed ticks the next one times out. The clock stops and keeps showing the last value,
// the small text is cleared, and later ticks are Idle.
void TestPlayClock::countsDownToTimeOut()
{
    QFETCH(QString, limit);
    QFETCH(QStringList, shown);
    QuestionClock clock;
    clock.startQuestion(limit);
    QStringList seen;
    for (int i = 0; i < shown.size(); ++i) {
        QCOMPARE(clock.TimerTick(), Tick::CountedDown);
        QVERIFY(clock.isRunning());
        seen << clock.timeText();
    }
    QCOMPARE(seen, shown);
    const QString last = clock.timeText();
    QCOMPARE(clock.TimerTick(), Tick::OutOfTime);
    QVERIFY(!clock.isRunning());
    QVERIFY(clock.timeShown());
    QCOMPARE(clock.timeText(), last); // never counts to 0
    QCOMPARE(clock.smallTimeText(), QString());
    QCOMPARE(clock.TimerTick(), Tick::Idle);
}

// The small text stays empty until the first tick, then reads "Time: N". A fractional start of
// 12.5 gives 11.5.
void TestPlayClock::smallLabelsFollowEachTick()
{
    QuestionClock clock;
    clock.startQuestion("20");
    QCOMPARE(clock.smallTimeText(), QString());
    clock.TimerTick();
    QCOMPARE(clock.smallTimeText(), QStringLiteral("Time: 19"));
    clock.TimerTick();
    QCOMPARE(clock.smallTimeText(), QStringLiteral("Time: 18"));
    clock.startQuestion("12.5");
    clock.TimerTick();
    QCOMPARE(clock.smallTimeText(), QStringLiteral("Time: 11.5"));
}

// For "None" the first tick is Silenced and stops the clock, with the text kept as "None" and
// hidden. After that, ticks are Idle.
void TestPlayClock::noLimitStopsSilently()
{
    QuestionClock clock;
    clock.startQuestion("None");
    QVERIFY(!clock.timeShown());
    QCOMPARE(clock.TimerTick(), Tick::Silenced);
    QVERIFY(!clock.isRunning());
    QVERIFY(!clock.timeShown());
    QCOMPARE(clock.timeText(), QStringLiteral("None"));
    QCOMPARE(clock.smallTimeText(), QString());
    QCOMPARE(clock.TimerTick(), Tick::Idle);
}

// Each enable allows exactly one more Silenced tick before the clock is idle again, on every
// round.
void TestPlayClock::noLimitGivesOneSilentTickPerEnable()
{
    QuestionClock clock;
    clock.startQuestion("None");
    QCOMPARE(clock.TimerTick(), Tick::Silenced);
    for (int i = 0; i < 3; ++i) {
        clock.enable(); // fifty-fifty, "No", back from the menu
        QCOMPARE(clock.TimerTick(), Tick::Silenced);
        QCOMPARE(clock.TimerTick(), Tick::Idle);
    }
}

// Ticks before any question, or after stop, are Idle and leave the count unchanged at 5.
void TestPlayClock::stoppedClockIgnoresTicks()
{
    QuestionClock clock;
    QCOMPARE(clock.TimerTick(), Tick::Idle); // before any question
    clock.startQuestion("5");
    clock.stop();
    QCOMPARE(clock.TimerTick(), Tick::Idle);
    QCOMPARE(clock.timeText(), QStringLiteral("5"));
}

// Two ticks take 20 to 18. After stop and enable, the count resumes at 18, so the next tick shows
// 17 rather than restarting.
void TestPlayClock::enableResumesWhereCountStood()
{
    QuestionClock clock;
    clock.startQuestion("20");
    clock.TimerTick();
    clock.TimerTick();
    clock.stop(); // final answer panel "No" path, or the menu
    clock.enable();
    QCOMPARE(clock.TimerTick(), Tick::CountedDown);
    QCOMPARE(clock.timeText(), QStringLiteral("17"));
}

// Only real changes signal: startQuestion emits true, and enable on a running clock emits nothing.
// The first tick counts 2 to 1, the second times out and emits false, giving two signals in all.
void TestPlayClock::runningChangedFollowsTheClock()
{
    QuestionClock clock;
    QSignalSpy spy(&clock, &QuestionClock::runningChanged);
    clock.startQuestion("2");
    clock.enable(); // already running: no second signal
    clock.TimerTick();
    clock.TimerTick(); // time out
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QCOMPARE(spy.at(1).at(0).toBool(), false);
}

// A new question resets the main number to 20, but the small text still shows "Time: 18" from the
// last tick of the previous question.
void TestPlayClock::newQuestionKeepsLastSmallText()
{
    QuestionClock clock;
    clock.startQuestion("20");
    clock.TimerTick();
    clock.TimerTick();
    clock.stop(); // right answer
    clock.startQuestion("20");
    QCOMPARE(clock.timeText(), QStringLiteral("20"));
    QCOMPARE(clock.smallTimeText(), QStringLiteral("Time: 18"));
}

// Once a "None" question has been silenced, a numbered question shows the time again and counts
// down.
void TestPlayClock::newQuestionShowsTimeAgainAfterNoLimit()
{
    QuestionClock clock;
    clock.startQuestion("None");
    clock.TimerTick();
    clock.startQuestion("20");
    QVERIFY(clock.timeShown());
    QCOMPARE(clock.TimerTick(), Tick::CountedDown);
}

// GUILESS because the clock needs no widgets, only a core application for its signals.
QTEST_GUILESS_MAIN(TestPlayClock)
#include "tst_play_clock.moc"
