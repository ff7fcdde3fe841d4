// The game's course without a window: a screen that records what it is
// told, sounds that record what they play, sets in a temporary folder.
#include "gamecourse.h"
#include "gameoptions.h"
#include "moneyladder.h"
#include "questionsets/qsetfixture.h"
#include "randomsource.h"
#include "setlibrary.h"
#include "soundcues.h"

#include <QtTest>

using namespace orv;
Q_DECLARE_METATYPE(orv::TimeFactor)

namespace {

const char *const partNames[GamePartCount] = {
    "Frame1",    "Question", "a",      "b",      "c",       "d",         "famMain",      "Talker",
    "GotoGame",  "GotoGameOn", "TimerFrame", "Label1", "TimeNum", "Sure",  "Correct",      "Wrong",
    "Winner",    "ErrInQSet", "llPhoneFrame", "llPplFrame", "Five", "FiveOn", "Phone",     "PhoneOn",
    "ppl",       "PplOn",    "moneyDrop"};
const char *const textNames[GameTextCount] = {"QuestionNum", "TimeNum", "TimeNum2-4", "Question", "a", "b",
                                              "c",           "d",       "RghtAns",    "Label3"};

// One log of what the screen was told and what played, in order: "show X",
// "hide X" (changes only, as the panel makes them), "cue name flags",
// "stop sounds", "events", "score", "in progress" and "over".
struct Record
{
    QStringList log;
    qsizetype at(const QString &entry) const { return log.indexOf(entry); }
    bool has(const QString &entry) const { return log.contains(entry); }
};

class FakeScreen : public GameScreen
{
public:
    explicit FakeScreen(Record &record) : m_record(record)
    {
        // As the panel starts: the welcome panel with its button, and the
        // question label greeting.
        for (GamePart p : {GamePart::Welcome, GamePart::Talker, GamePart::GotoGame, GamePart::Question,
                           GamePart::TimeCaption, GamePart::TimeNumber})
            shown[size_t(p)] = true;
        texts[size_t(GameText::Question)] = QStringLiteral("Welcome to Orvanta");
        texts[size_t(GameText::TimeNumber)] = QStringLiteral("20");
    }

    void showPart(GamePart part, bool on) override
    {
        if (shown[size_t(part)] == on)
            return;
        shown[size_t(part)] = on;
        m_record.log << QStringLiteral("%1 %2").arg(on ? "show" : "hide", partNames[size_t(part)]);
    }
    bool partShown(GamePart part) const override { return shown[size_t(part)]; }
    void setPartText(GameText text, const QString &value) override { texts[size_t(text)] = value; }
    QString partText(GameText text) const override
    {
        // The panel has one label for three small times; it reads the first.
        return texts[size_t(text)];
    }
    void showPhoneCall(const QString &sentence) override { phoneCall = sentence; }
    void showPoll(const std::array<int, 4> &shares) override { poll = shares; }
    void showScore(const ScoreResult &result) override
    {
        scores << result;
        m_record.log << QStringLiteral("score");
    }
    void refresh() override { ++refreshes; }
    void letEventsRun() override { m_record.log << QStringLiteral("events"); }
    void inProgressChanged(bool inProgress) override
    {
        m_record.log << (inProgress ? QStringLiteral("in progress") : QStringLiteral("over"));
    }

    bool on(GamePart part) const { return shown[size_t(part)]; }
    QString text(GameText t) const { return texts[size_t(t)]; }
    // The parts shown, by name.
    QStringList shownNames() const
    {
        QStringList names;
        for (int i = 0; i < GamePartCount; ++i)
            if (shown[size_t(i)])
                names << QString::fromLatin1(partNames[i]);
        return names;
    }

    std::array<bool, GamePartCount> shown{};
    std::array<QString, GameTextCount> texts{};
    QString phoneCall;
    std::array<int, 4> poll{-1, -1, -1, -1};
    QList<ScoreResult> scores;
    int refreshes = 0;

private:
    Record &m_record;
};

class RecordingCues : public SoundCues
{
public:
    explicit RecordingCues(Record &record) : m_record(record) {}
    void PlayCue(const QString &file, int flags) override
    {
        m_record.log << QStringLiteral("cue %1 %2").arg(file.mid(file.lastIndexOf('/') + 1)).arg(flags);
    }
    void StopSounds() override { m_record.log << QStringLiteral("stop sounds"); }

private:
    Record &m_record;
};

// The right answer of question n turns with the level: a, b, c, d, a ...
int rightIndex(int n) { return (n - 1) % 4; }
QString answerOf(int n, int i) { return QStringLiteral("Answer %1 of %2").arg(QChar('A' + i)).arg(n); }

// A set with questions 1 … count (a question left out where skip says);
// fifty-fifty removes the two answers after the right one.
QByteArray setText(int count, const QStringList &main = {}, int skip = 0)
{
    QByteArray t = "[Main]\r\nVer=2b\r\n";
    for (const QString &m : main)
        t += m.toLatin1() + "\r\n";
    for (int n = 1; n <= count; ++n) {
        if (n == skip)
            continue;
        t += QStringLiteral("[%1]\r\nquestion=Question %1?\r\n").arg(n).toLatin1();
        for (int i = 0; i < 4; ++i)
            t += QByteArray(1, char('a' + i)) + "=" + answerOf(n, i).toLatin1() + "\r\n";
        t += "correct=" + answerOf(n, rightIndex(n)).toLatin1() + "\r\n";
        t += QByteArray("ll=") + char('A' + (rightIndex(n) + 1) % 4) + char('A' + (rightIndex(n) + 2) % 4) + "\r\n";
    }
    return t;
}

// One course on its fake screen, over the sets written into its folder.
struct Rig
{
    explicit Rig(const QByteArray &set = setText(15), std::unique_ptr<RandomSource> rnd = nullptr)
        : random(rnd ? std::move(rnd) : std::make_unique<SeededRandomSource>(7))
    {
        folder.put(QStringLiteral("Alpha"), set);
        library.QSetDiver();
        options.sounds = true;
    }
    const QString &last() const { return record.log.constLast(); }
    // What was logged from entry from on.
    QStringList since(qsizetype from) const { return record.log.mid(from); }

    QSetFolder folder;
    SetLibrary library{&folder.file};
    Record record;
    FakeScreen screen{record};
    RecordingCues cues{record};
    std::unique_ptr<RandomSource> random;
    GameOptions options;
    GameCourse course{screen, &library, &cues, random.get(), &options};
};

QString cue(const char *name, int flags) { return QStringLiteral("cue %1 %2").arg(QLatin1String(name + 1)).arg(flags); }

} // namespace

class TestPlayCourse : public QObject
{
    Q_OBJECT

private slots:
    void init() { SettingsStore().deleteAll(); }

    // Goto Game: the welcome goes, the ladder comes, the window catches up,
    // and only then the start cue plays, before the lifelines and the
    // question show; the loop follows once the question is up.
    void startGameInItsOrder()
    {
        Rig r;
        r.course.StartGame();
        const Record &log = r.record;
        QCOMPARE(log.log.mid(0, 7), (QStringList{"hide GotoGame", "hide Talker", "hide famMain", "show moneyDrop",
                                                   "in progress", "events", "show Frame1"}));
        const qsizetype start = log.at(cue(cues::StartQuestion, cues::OnceSync));
        QVERIFY(start > log.at("events"));
        for (const char *after : {"show Five", "show Phone", "show ppl", "show TimerFrame", "show a", "show d"})
            QVERIFY2(log.at(after) > start, after);
        QCOMPARE(r.last(), cue(cues::Loop, cues::Looping));
        QCOMPARE(log.log.count("in progress"), 1);

        QCOMPARE(r.screen.shownNames(), (QStringList{"Frame1", "Question", "a", "b", "c", "d", "TimerFrame",
                                                     "Label1", "TimeNum", "Five", "Phone", "ppl", "moneyDrop"}));
        QCOMPARE(r.screen.text(GameText::QuestionNumber), MoneyLadder::caption(1));
        QCOMPARE(r.screen.text(GameText::Question), QStringLiteral("Question 1?"));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(r.screen.text(answerLabel(i)), answerOf(1, i));
        QCOMPARE(r.screen.text(GameText::TimeNumber), QStringLiteral("20"));
        QVERIFY(r.course.clock().isRunning());
        QVERIFY(r.course.inProgress());
    }

    // The final answer at a level, right or wrong, with or without the
    // score record: the panel that shows, the cue, the record, the caption.
    void finalAnswer_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("showScore");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("cueName");
        QTest::addColumn<bool>("stillPlaying");
        QTest::addColumn<QString>("money"); // recorded; "-" for no record
        QTest::addColumn<QString>("caption");
        const QString wrong = QStringLiteral("Wrong");
        QTest::newRow("right") << 1 << true << true << "Correct" << cues::Correct << true << "-"
                               << MoneyLadder::caption(1);
        QTest::newRow("right at 14") << 14 << true << true << "Correct" << cues::Correct << true << "-"
                                     << MoneyLadder::caption(14);
        QTest::newRow("winner") << 15 << true << true << "Winner" << cues::Start << false << "1000000"
                                << MoneyLadder::caption(15);
        QTest::newRow("winner, no record") << 15 << true << false << "Winner" << cues::Start << false << "-"
                                           << MoneyLadder::caption(15);
        QTest::newRow("wrong at 1") << 1 << false << true << "Wrong" << cues::Wrong << false << "0" << wrong;
        QTest::newRow("wrong at 6") << 6 << false << true << "Wrong" << cues::Wrong << false
                                    << MoneyLadder::moneyWon(6) << wrong;
        QTest::newRow("wrong, no record") << 6 << false << false << "Wrong" << cues::Wrong << false << "-" << wrong;
    }
    void finalAnswer()
    {
        QFETCH(int, level);
        QFETCH(bool, right);
        QFETCH(bool, showScore);
        QFETCH(QString, panel);
        QFETCH(QString, cueName);
        QFETCH(bool, stillPlaying);
        QFETCH(QString, money);
        QFETCH(QString, caption);
        Rig r;
        r.options.showScore = showScore;
        r.course.StartGame();
        r.course.AskQuestion(int16_t(level));
        const int chosen = right ? rightIndex(level) : (rightIndex(level) + 1) % 4;
        r.course.ChooseAnswer(chosen);
        QVERIFY(r.screen.on(GamePart::Sure));
        QVERIFY(!r.screen.on(GamePart::TimePanel));
        QCOMPARE(r.record.log.count(cue(cues::FinalAnswer, cues::OnceAsync)), 1);

        const qsizetype from = r.record.log.size();
        r.course.FinalAnswer(QStringLiteral("Yes"));
        const QStringList after = r.since(from);
        QVERIFY2(after.contains("show " + panel), qPrintable(after.join(", ")));
        QVERIFY(!r.screen.on(GamePart::Sure));
        for (GamePart p : {GamePart::Question, GamePart::AnswerA, GamePart::AnswerB, GamePart::AnswerC,
                           GamePart::AnswerD, GamePart::Five, GamePart::Phone, GamePart::Poll})
            QVERIFY(!r.screen.on(p));
        QVERIFY(!r.course.clock().isRunning());
        const QString played = QStringLiteral("cue %1 %2").arg(cueName.mid(1)).arg(cues::OnceAsync);
        QCOMPARE(after.count(played), 1);
        QCOMPARE(r.course.inProgress(), stillPlaying);
        QCOMPARE(after.contains("over"), !stillPlaying);
        QCOMPARE(r.screen.text(GameText::QuestionNumber), caption);
        if (panel == QLatin1String("Correct"))
            QCOMPARE(r.screen.text(GameText::RightAnswer), answerOf(level, rightIndex(level)));
        if (panel == QLatin1String("Wrong"))
            QCOMPARE(r.screen.text(GameText::LostCaption), QStringLiteral("Wrong Answer"));
        if (money == QLatin1String("-")) {
            QVERIFY(r.screen.scores.isEmpty());
        } else {
            QCOMPARE(r.screen.scores.size(), 1);
            QCOMPARE(r.screen.scores[0].moneyWon, money);
            // The record comes once the cue plays, and before the game is over.
            QVERIFY(after.indexOf("score") > after.indexOf(played));
            QVERIFY(after.indexOf("score") < after.indexOf("over"));
        }
    }

    // The right answer's panel leads on by its key to the next question.
    void nextQuestionByKey()
    {
        Rig r;
        r.course.StartGame();
        QVERIFY(r.course.KeyRelease(Qt::Key_A, true));
        QVERIFY(r.course.KeyRelease(Qt::Key_Y, true));
        QVERIFY(r.screen.on(GamePart::Correct));
        QVERIFY(r.course.KeyRelease(Qt::Key_N, true));
        QCOMPARE(r.course.session().level, int16_t(2));
        QVERIFY(!r.screen.on(GamePart::Correct));
        QCOMPARE(r.screen.text(GameText::Question), QStringLiteral("Question 2?"));
    }

    // Which key does something when, and nothing while another screen is up.
    void keys_data()
    {
        QTest::addColumn<QString>("keys"); // released in turn; "!" ends with the screen not up
        QTest::addColumn<QString>("done"); // per key: 1 did something, 0 not
        QTest::addColumn<QString>("up");   // the part up in the end
        QTest::newRow("answer b") << "B" << "1" << "Sure";
        QTest::newRow("y without an answer") << "Y" << "0" << "TimerFrame";
        QTest::newRow("n without an answer") << "N" << "0" << "TimerFrame";
        QTest::newRow("a then n") << "AN" << "11" << "TimerFrame";
        QTest::newRow("a then y") << "AY" << "11" << "Correct";
        QTest::newRow("another screen up") << "A!" << "0" << "TimerFrame";
        QTest::newRow("an answer fifty-fifty took") << "5B" << "0" << "TimerFrame"; // 5: fifty-fifty first
    }
    void keys()
    {
        QFETCH(QString, keys);
        QFETCH(QString, done);
        QFETCH(QString, up);
        Rig r;
        r.course.StartGame();
        const bool screenUp = !keys.endsWith('!');
        QString did;
        for (QChar k : keys) {
            if (k == '!')
                continue;
            if (k == '5') {
                r.course.FiftyFiftyChosen(); // question 1: removes b and c
                continue;
            }
            did += r.course.KeyRelease(k.unicode(), screenUp) ? '1' : '0';
        }
        QCOMPARE(did, done);
        QVERIFY2(r.screen.shownNames().contains(up), qPrintable(r.screen.shownNames().join(", ")));
    }

    // Choosing again while the final question is up changes nothing; "No"
    // brings the clock panel, the unused lifelines and the loop back, and
    // the clock runs on.
    void chooseThenNo()
    {
        Rig r;
        r.course.StartGame();
        r.course.ChooseAnswer(2);
        r.course.ChooseAnswer(0);
        QCOMPARE(r.record.log.count(cue(cues::FinalAnswer, cues::OnceAsync)), 1);
        QCOMPARE(r.course.session().chosenAnswer, answerOf(1, 2));
        QVERIFY(!r.screen.on(GamePart::Five));
        r.course.PauseQuestionTimer();
        r.course.DeclineFinalAnswer();
        QVERIFY(!r.screen.on(GamePart::Sure));
        QVERIFY(r.screen.on(GamePart::TimePanel));
        for (GamePart p : {GamePart::Five, GamePart::Phone, GamePart::Poll})
            QVERIFY(r.screen.on(p));
        QCOMPARE(r.last(), cue(cues::Loop, cues::Looping));
        QVERIFY(r.course.clock().isRunning());
        // An unknown answer text does nothing.
        const qsizetype from = r.record.log.size();
        r.course.FinalAnswer(QStringLiteral("Maybe"));
        QVERIFY(r.since(from).isEmpty());
    }

    // The clock runs out: lost, unless the set or the player's time option
    // has no limit; twice as long counts down from twice the set's seconds.
    // The score record is the level's either way.
    void clockRunsOut_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<TimeFactor>("factor");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<bool>("lost");
        QTest::newRow("three seconds") << "3" << TimeFactor::Set << 3 << true;
        QTest::newRow("three seconds, twice as long") << "3" << TimeFactor::Double << 6 << true;
        QTest::newRow("three seconds, no time limit") << "3" << TimeFactor::None << 1 << false;
        QTest::newRow("no limit") << "None" << TimeFactor::Set << 1 << false;
        QTest::newRow("no limit, twice as long") << "None" << TimeFactor::Double << 1 << false;
    }
    void clockRunsOut()
    {
        QFETCH(QString, time);
        QFETCH(TimeFactor, factor);
        QFETCH(int, ticks);
        QFETCH(bool, lost);
        Rig r(setText(15, {"Time=" + time}));
        r.options.showScore = true;
        r.options.time = factor;
        r.course.StartGame();
        r.course.AskQuestion(4);
        QCOMPARE(r.screen.on(GamePart::TimeNumber), lost);
        for (int i = 1; i < ticks; ++i) {
            r.course.TimerTick();
            QCOMPARE(r.screen.text(GameText::TimeNumber), QString::number(ticks - i));
            QCOMPARE(r.screen.text(GameText::SmallTimes), "Time: " + QString::number(ticks - i));
        }
        const qsizetype from = r.record.log.size();
        r.course.TimerTick();
        QVERIFY(!r.screen.on(GamePart::TimePanel));
        QVERIFY(r.screen.text(GameText::SmallTimes).isEmpty());
        QCOMPARE(r.screen.on(GamePart::Wrong), lost);
        QCOMPARE(r.screen.on(GamePart::AnswerA), !lost);
        QCOMPARE(r.course.inProgress(), !lost);
        QCOMPARE(r.since(from).contains(cue(cues::Wrong, cues::OnceAsync)), lost);
        QCOMPARE(r.screen.scores.size(), lost ? 1 : 0);
        if (lost) {
            QCOMPARE(r.screen.text(GameText::LostCaption), QStringLiteral("Out Of Time"));
            QCOMPARE(r.screen.text(GameText::QuestionNumber), QStringLiteral("Out Of Time"));
            QCOMPARE(r.screen.scores[0].moneyWon, MoneyLadder::moneyWon(4));
            QVERIFY(r.screen.on(GamePart::TimeCaption));
            QVERIFY(r.screen.on(GamePart::TimeNumber));
        } else {
            QVERIFY(!r.screen.on(GamePart::TimeCaption));
        }
        // Back from another screen, the clock runs again only while the
        // answers are up.
        r.course.ResumeQuestionTimer();
        QCOMPARE(r.course.clock().isRunning(), !lost);
    }

    // The time option changed during a question: the running count goes on
    // as it was, the next question takes the option.
    void timeOptionReachesTheNextQuestion_data()
    {
        QTest::addColumn<TimeFactor>("factor");
        QTest::addColumn<QString>("next");
        QTest::addColumn<bool>("shown");
        QTest::newRow("as the set says") << TimeFactor::Set << "20" << true;
        QTest::newRow("twice as long") << TimeFactor::Double << "40" << true;
        QTest::newRow("no time limit") << TimeFactor::None << "None" << false;
    }
    void timeOptionReachesTheNextQuestion()
    {
        QFETCH(TimeFactor, factor);
        QFETCH(QString, next);
        QFETCH(bool, shown);
        Rig r(setText(15, {"Time=Def"}));
        r.course.StartGame();
        r.course.TimerTick();
        r.options.time = factor;
        r.course.TimerTick();
        QCOMPARE(r.screen.text(GameText::TimeNumber), QStringLiteral("18"));
        r.course.ChooseAnswer(rightIndex(1));
        r.course.FinalAnswer(QStringLiteral("Yes"));
        r.course.NextQuestion();
        QCOMPARE(r.course.session().level, int16_t(2));
        QCOMPARE(r.screen.text(GameText::TimeNumber), next);
        QCOMPARE(r.course.clock().timeText(), next);
        QCOMPARE(r.screen.on(GamePart::TimeNumber), shown);
        QCOMPARE(r.screen.on(GamePart::TimeCaption), shown);
        QVERIFY(r.course.clock().isRunning());
    }

    // A question the set lacks: the error panel, no loop, no clock, and
    // the game still counts as going on.
    void missingQuestionShowsTheError()
    {
        Rig r(setText(15, {}, 2));
        r.course.StartGame();
        r.course.AskQuestion(2);
        QVERIFY(r.screen.on(GamePart::SetError));
        for (GamePart p : {GamePart::Question, GamePart::AnswerA, GamePart::TimePanel, GamePart::Five})
            QVERIFY(!r.screen.on(p));
        QCOMPARE(r.last(), QStringLiteral("show ErrInQSet")); // no loop after the error
        QCOMPARE(r.record.log.count(cue(cues::Loop, cues::Looping)), 1);
        QVERIFY(!r.course.clock().isRunning());
        QVERIFY(r.course.inProgress());
        // Restart clears it and asks question 1 again.
        r.course.RestartGame(true);
        QVERIFY(!r.screen.on(GamePart::SetError));
        QCOMPARE(r.course.session().level, int16_t(1));
    }

    // Stop Game: the sounds stop, the welcome comes back, the lifelines
    // are whole again for the next game.
    void stopGame_data()
    {
        QTest::addColumn<bool>("sounds");
        QTest::newRow("with sounds") << true;
        QTest::newRow("silent") << false;
    }
    void stopGame()
    {
        QFETCH(bool, sounds);
        Rig r;
        r.options.sounds = sounds;
        r.course.StartGame();
        r.course.PhoneChosen();
        r.course.StopGame();
        QCOMPARE(r.record.has("stop sounds"), sounds);
        QCOMPARE(r.record.log.filter(QStringLiteral("cue ")).isEmpty(), !sounds);
        QCOMPARE(r.screen.shownNames(), (QStringList{"Question", "famMain", "Talker", "GotoGame", "Label1",
                                                     "TimeNum"}));
        QCOMPARE(r.screen.text(GameText::Question), QStringLiteral("Welcome to Orvanta"));
        QVERIFY(!r.course.inProgress());
        QVERIFY(!r.course.clock().isRunning());
        QVERIFY(!r.course.session().lifelines.phoneOff);
        r.course.StartGame();
        QVERIFY(r.screen.on(GamePart::Phone));
    }

    // The lifelines' clicks: what each takes away and shows, and that a
    // used one stays away for the rest of the game.
    void lifelines()
    {
        Rig r;
        r.course.StartGame();
        r.course.PauseQuestionTimer();
        r.course.FiftyFiftyChosen();
        // Question 1: a is right, b and c go.
        QCOMPARE(r.screen.on(GamePart::AnswerA), true);
        QCOMPARE(r.screen.on(GamePart::AnswerB), false);
        QCOMPARE(r.screen.on(GamePart::AnswerC), false);
        QCOMPARE(r.screen.on(GamePart::AnswerD), true);
        QVERIFY(!r.screen.on(GamePart::Five));
        QVERIFY(r.screen.on(GamePart::TimePanel));
        QVERIFY(r.course.clock().isRunning());

        r.course.PhoneChosen();
        QVERIFY(r.screen.on(GamePart::PhonePanel));
        QVERIFY(!r.screen.on(GamePart::TimePanel));
        QVERIFY(!r.screen.on(GamePart::Phone));
        QVERIFY(!r.screen.phoneCall.isEmpty());
        // The friend names a visible answer or none.
        for (int i : {1, 2})
            QVERIFY2(!r.screen.phoneCall.contains(answerOf(1, i)), qPrintable(r.screen.phoneCall));

        r.course.PollChosen();
        QVERIFY(r.screen.on(GamePart::PollPanel));
        QVERIFY(!r.screen.on(GamePart::PhonePanel));
        QVERIFY(!r.screen.on(GamePart::Poll));
        // The audience heard the answers as they stand: a, the right one,
        // gets the largest share.
        QCOMPARE(*std::max_element(r.screen.poll.begin(), r.screen.poll.end()), r.screen.poll[0]);
        QVERIFY(r.screen.poll[0] > 0);

        // Answering takes the panels and the lifeline images away.
        r.course.ChooseAnswer(0);
        QVERIFY(!r.screen.on(GamePart::PollPanel));
        r.course.FinalAnswer(QStringLiteral("Yes"));
        r.course.NextQuestion();
        for (GamePart p : {GamePart::Five, GamePart::Phone, GamePart::Poll})
            QVERIFY(!r.screen.on(p));
        // An unknown kind does nothing.
        const qsizetype from = r.record.log.size();
        r.course.UseLifeline(QStringLiteral("Aud"));
        QCOMPARE(r.since(from), QStringList());
    }

    // A set may withhold a lifeline: only "0" does; it stays away even when
    // a later set offers it.
    void setWithholdsALifeline()
    {
        Rig r(setText(15, {"5050=0", "Phone=1", "Aud="}));
        r.course.StartGame();
        QVERIFY(!r.screen.on(GamePart::Five));
        QVERIFY(r.screen.on(GamePart::Phone));
        QVERIFY(r.screen.on(GamePart::Poll));
        QVERIFY(r.course.session().lifelines.fiftyFiftyOff);
    }

    // Random mode: a set drawn for each question, and no clock shown.
    void randomModeDrawsASet()
    {
        Rig r(setText(15, {"Time=5"}), std::make_unique<ScriptedRandomSource>(std::initializer_list<double>{0.9}));
        r.folder.put(QStringLiteral("Beta"), setText(15, {"Time=5"}));
        r.library.QSetDiver();
        r.options.random = true;
        r.course.StartGame();
        QCOMPARE(r.course.session().randomSetIndex, int16_t(1));
        QCOMPARE(r.library.currentName(), QStringLiteral("Beta"));
        QCOMPARE(r.screen.text(GameText::TimeNumber), QuestionClock::NoLimit);
        QVERIFY(!r.screen.on(GamePart::TimeCaption));
        QVERIFY(!r.screen.on(GamePart::TimeNumber));
    }
};

QTEST_GUILESS_MAIN(TestPlayCourse)
#include "tst_play_course.moc"
