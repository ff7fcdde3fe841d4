/*
 * Runs a game on the screen behind GameScreen. StartGame and RestartGame clear panels and call
 * AskQuestion(1), which reads the level's question, answers, correct answer and removal pair from
 * the selected set into the session, shows them and starts the clock. ChooseAnswer brings up the
 * Sure panel, and FinalAnswer judges the choice and shows the Correct, Winner or Wrong panel;
 * NextQuestion moves up one level. Much of the state lives in the screen itself: KeyRelease,
 * hiddenAnswers and ResumeQuestionTimer decide what to do from which parts are shown, not from the
 * session.
 */
#include "gamecourse.h"

#include "audiencepoll.h"
#include "gameoptions.h"
#include "moneyladder.h"
#include "phonefriend.h"
#include "randomsource.h"
#include "setlibrary.h"
#include "soundcues.h"

namespace orv {

// This relies on AnswerA to AnswerD being consecutive in both enums, so index 2 gives AnswerC;
// only indexes 0 to 3 name an answer.
GamePart answerPart(int index) { return GamePart(int(GamePart::AnswerA) + index); }
GameText answerLabel(int index) { return GameText(int(GameText::AnswerA) + index); }

GameCourse::GameCourse(GameScreen &screen, SetLibrary *library, SoundCues *sounds, RandomSource *random,
                       GameOptions *options)
    : m_screen(screen), m_library(library), m_sounds(sounds), m_random(random), m_options(options)
{
}

// ---------------------------------------------------------------- helpers

void GameCourse::setInProgress(bool inProgress)
{
    // The screen is told only on a real change, so StartGame followed by AskQuestion notifies it
    // once.
    if (m_session.inProgress == inProgress)
        return;
    m_session.inProgress = inProgress;
    m_screen.inProgressChanged(inProgress);
}

void GameCourse::playCue(const char *cue, int flags)
{
    // The option is read at every call, so with sounds off no cue plays, and the synchronous start
    // cue then holds nothing up.
    if (!m_options->sounds)
        return;
    // The path is the cue name appended to the program folder as it stands; no separator is added
    // here.
    m_sounds->PlayCue(m_library->file().programFolder() + QLatin1String(cue), flags);
}

QString GameCourse::readMain(const QString &key) const
{
    // This reads the Main section of whichever set is selected at the moment of the call.
    return m_library->file().ReadQSetKey(QStringLiteral("Main"), key);
}

void GameCourse::showLifelineButtons(const LifelineButtons &buttons)
{
    m_screen.showPart(GamePart::Five, buttons.fiftyFifty);
    m_screen.showPart(GamePart::Phone, buttons.phone);
    m_screen.showPart(GamePart::Poll, buttons.audience);
}

void GameCourse::hideLifelineImages()
{
    for (GamePart p : {GamePart::Five, GamePart::FiveOn, GamePart::Phone, GamePart::PhoneOn, GamePart::Poll,
                       GamePart::PollOn})
        m_screen.showPart(p, false);
}

void GameCourse::hideAnswers()
{
    for (int i = 0; i < 4; ++i)
        m_screen.showPart(answerPart(i), false);
}

void GameCourse::showTimeLabels(bool shown)
{
    m_screen.showPart(GamePart::TimeCaption, shown);
    m_screen.showPart(GamePart::TimeNumber, shown);
}

// Hidden here means not shown on screen, so answers removed by fifty-fifty count as hidden, and so
// do all four after the set error panel.
AnswerMask GameCourse::hiddenAnswers() const
{
    AnswerMask hidden{};
    for (int i = 0; i < 4; ++i)
        hidden[i] = !m_screen.partShown(answerPart(i));
    return hidden;
}

std::array<QString, 4> GameCourse::answerTexts() const
{
    return {m_screen.partText(GameText::AnswerA), m_screen.partText(GameText::AnswerB), m_screen.partText(GameText::AnswerC),
            m_screen.partText(GameText::AnswerD)};
}

// This needs both the option and a result from scoreFor for this end and level. showScore is
// modal, so the caller goes on only after the player closes it.
void GameCourse::showScoreRecord(GameEnd end)
{
    if (!m_options->showScore)
        return;
    const std::optional<ScoreResult> result = scoreFor(end, m_session.level);
    if (!result)
        return;
    m_screen.showScore(*result);
}

// ---------------------------------------------------------------- game flow

void GameCourse::StartGame()
{
    m_screen.showPart(GamePart::GotoGameOn, false);
    m_screen.showPart(GamePart::GotoGame, false);
    m_screen.showPart(GamePart::Talker, false);
    m_screen.showPart(GamePart::Welcome, false);
    m_screen.showPart(GamePart::Ladder, true);
    setInProgress(true);
    // Lets the hidden welcome controls and the ladder paint before AskQuestion blocks on the
    // synchronous start cue.
    m_screen.letEventsRun();
    AskQuestion(1);
}

void GameCourse::AskQuestion(int16_t n)
{
    m_screen.showPart(GamePart::TopBar, true);
    // The default limit shows while the start cue holds. It is then replaced by the set's own
    // time.
    m_screen.setPartText(GameText::TimeNumber, QuestionClock::DefaultLimit);

    // The start cue holds everything until it has played.
    playCue(cues::StartQuestion, cues::OnceSync);

    OfferLifelines();

    // The time comes from the set's Main section and the options; when the result is NoLimit the
    // time labels stay hidden.
    QString timeText = QuestionClock::timeTextFor(readMain(QStringLiteral("Time")), false, m_options->time);
    m_screen.setPartText(GameText::TimeNumber, timeText);
    showTimeLabels(timeText != QuestionClock::NoLimit);

    setInProgress(true);

    // In random mode the set is picked after the time was read above, so that time text is thrown
    // away and worked out again with no set value.
    if (m_options->random) {
        // A fresh set for every question; it stays selected afterwards.
        m_random->reseed();
        const int index = m_random->index(m_library->count());
        m_session.randomSetIndex = int16_t(index);
        m_library->select(index);
        timeText = QuestionClock::timeTextFor(QString(), true, m_options->time);
        m_screen.setPartText(GameText::TimeNumber, timeText);
        showTimeLabels(false);
    }

    // The level is stored before the set keys are read. showScoreRecord later uses it as the level
    // the player reached.
    m_session.level = n;
    m_screen.setPartText(GameText::QuestionNumber, MoneyLadder::caption(n));

    for (GamePart p : {GamePart::Correct, GamePart::Wrong, GamePart::GotoGame, GamePart::GotoGameOn, GamePart::Talker})
        m_screen.showPart(p, false);
    // The clock starts with the final time text, which may be NoLimit.
    m_clock.startQuestion(timeText);
    m_screen.showPart(GamePart::TimePanel, true);

    const QSetFile &file = m_library->file();
    m_session.question = file.ReadQSetKey(n, QStringLiteral("question"));
    m_session.correctAnswer = file.ReadQSetKey(n, QStringLiteral("correct"));
    static const char *keys[4] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i) {
        m_session.answers[i] = file.ReadQSetKey(n, QString::fromLatin1(keys[i]));
        m_screen.setPartText(answerLabel(i), m_session.answers[i]);
    }
    // The ll key is kept for fifty-fifty, which uses it to choose the two answers to remove.
    m_session.removalPair = file.ReadQSetKey(n, QStringLiteral("ll"));
    m_screen.setPartText(GameText::Question, m_session.question);
    m_screen.showPart(GamePart::Question, true);
    // The answers are shown before the empty-question check, so showSetError must hide them again.
    for (int i = 0; i < 4; ++i)
        m_screen.showPart(answerPart(i), true);

    // An empty question text stops the question here: the set error panel takes its place and the
    // loop cue never starts.
    if (m_session.question.isEmpty()) {
        showSetError();
        return;
    }
    // The loop cue keeps playing until another cue replaces it, such as the final-answer cue in
    // ChooseAnswer.
    playCue(cues::Loop, cues::Looping);
    m_screen.refresh();
}

void GameCourse::showSetError()
{
    for (GamePart p : {GamePart::Correct, GamePart::Talker, GamePart::Question})
        m_screen.showPart(p, false);
    hideAnswers();
    hideLifelineImages();
    m_clock.stop();
    m_screen.showPart(GamePart::Sure, false);
    m_screen.showPart(GamePart::Wrong, false);
    m_screen.showPart(GamePart::TimePanel, false);
    m_screen.showPart(GamePart::SetError, true);
    m_screen.refresh(); // the pods behind the hidden question and answers
}

void GameCourse::RestartGame(bool showLadder)
{
    for (GamePart p : {GamePart::Welcome, GamePart::SetError, GamePart::Wrong, GamePart::PhonePanel,
                       GamePart::PollPanel, GamePart::Correct, GamePart::Winner, GamePart::Sure, GamePart::TimePanel})
        m_screen.showPart(p, false);
    // Only the restart after an end passes true. The plain restart key leaves the ladder as it is.
    if (showLadder)
        m_screen.showPart(GamePart::Ladder, true);
    m_screen.letEventsRun();
    // Clearing the lifelines makes all of them available again before AskQuestion offers them.
    m_session.lifelines.clear();
    AskQuestion(1);
}

void GameCourse::StopGame()
{
    // Sounds are stopped only while the sounds option is on.
    if (m_options->sounds)
        m_sounds->StopSounds();
    m_screen.showPart(GamePart::GotoGameOn, false);
    m_screen.showPart(GamePart::GotoGame, true);
    m_screen.showPart(GamePart::Talker, true);
    m_screen.showPart(GamePart::Wrong, false);
    m_clock.stop();
    for (GamePart p : {GamePart::TimePanel, GamePart::SetError, GamePart::Sure, GamePart::Winner,
                       GamePart::PollPanel, GamePart::PhonePanel, GamePart::Correct})
        m_screen.showPart(p, false);
    m_session.lifelines.clear();
    hideLifelineImages();
    hideAnswers();
    m_screen.showPart(GamePart::Question, false);
    m_screen.showPart(GamePart::Ladder, false);
    m_screen.showPart(GamePart::TopBar, false);
    m_screen.showPart(GamePart::Welcome, true);
    setInProgress(false);
    // The welcome text is written into the question part, which is shown again below.
    m_screen.setPartText(GameText::Question, QStringLiteral("Welcome to Orvanta"));
    m_screen.showPart(GamePart::Question, true);
    m_screen.letEventsRun();
    m_screen.refresh();
}

// ---------------------------------------------------------------- answering

void GameCourse::ChooseAnswer(int index)
{
    // Indexes other than 0 to 3 are ignored outright, with no repaint.
    if (index < 0 || index > 3)
        return;
    // Only the first choice records an answer, and it takes the text from the screen's label. If
    // Sure is already up, another choice leaves the recorded answer unchanged and only hides the
    // panels.
    if (!m_screen.partShown(GamePart::Sure)) {
        m_session.chosenAnswer = m_screen.partText(answerLabel(index));
        m_screen.showPart(GamePart::TimePanel, false);
        m_screen.showPart(GamePart::Sure, true);
        playCue(cues::FinalAnswer, cues::OnceAsync);
    }
    m_screen.showPart(GamePart::PhonePanel, false);
    m_screen.showPart(GamePart::PollPanel, false);
    hideLifelineImages();
    m_screen.refresh();
}

void GameCourse::FinalAnswer(const QString &answer)
{
    // "No" brings the clock panel back, offers again the lifelines still unused and restarts the
    // loop cue. Any text other than "Yes" or "No" does nothing.
    if (answer == QLatin1String("No")) {
        m_screen.showPart(GamePart::Sure, false);
        m_screen.showPart(GamePart::TimePanel, true);
        showLifelineButtons(OfferLifelinesAgain(m_session.lifelines, [this](const QString &k) { return readMain(k); }));
        playCue(cues::Loop, cues::Looping);
        m_screen.refresh();
        return;
    }
    if (answer != QLatin1String("Yes"))
        return;

    hideAnswers();
    m_screen.showPart(GamePart::Question, false);
    hideLifelineImages();
    m_clock.stop();

    // The verdict from judgeFinalAnswer picks the panel. Right leaves the game in progress so
    // NextQuestion can follow, while Winner and Wrong show the score record before the game is
    // marked as over.
    switch (judgeFinalAnswer(m_session.chosenAnswer, m_session.correctAnswer, m_session.level)) {
    case Verdict::Right:
        m_screen.showPart(GamePart::Sure, false);
        m_screen.showPart(GamePart::Correct, true);
        m_screen.setPartText(GameText::RightAnswer, m_session.correctAnswer);
        playCue(cues::Correct, cues::OnceAsync);
        break;
    case Verdict::Winner:
        m_screen.showPart(GamePart::Sure, false);
        m_screen.showPart(GamePart::Winner, true);
        playCue(cues::Start, cues::OnceAsync);
        showScoreRecord(GameEnd::Winner);
        setInProgress(false);
        break;
    case Verdict::Wrong:
        m_screen.showPart(GamePart::Sure, false);
        m_screen.showPart(GamePart::Wrong, true);
        m_screen.setPartText(GameText::LostCaption, QStringLiteral("Wrong Answer"));
        m_screen.setPartText(GameText::QuestionNumber, QStringLiteral("Wrong"));
        playCue(cues::Wrong, cues::OnceAsync);
        showScoreRecord(GameEnd::WrongAnswer);
        setInProgress(false);
        break;
    }
    m_screen.refresh();
}

void GameCourse::DeclineFinalAnswer()
{
    FinalAnswer(QStringLiteral("No"));
    // FinalAnswer("No") on its own does not restart the clock; this method does it afterwards.
    m_clock.enable();
}

bool GameCourse::KeyRelease(int key, bool screenUp)
{
    // keyReleaseAction chooses the action from this snapshot of visible parts. The welcome "go"
    // key counts only when both Welcome and GotoGame are shown.
    VisiblePanels v;
    v.gamePanel = screenUp;
    v.a = m_screen.partShown(GamePart::AnswerA);
    v.b = m_screen.partShown(GamePart::AnswerB);
    v.c = m_screen.partShown(GamePart::AnswerC);
    v.d = m_screen.partShown(GamePart::AnswerD);
    v.sure = m_screen.partShown(GamePart::Sure);
    v.correct = m_screen.partShown(GamePart::Correct);
    v.gotoGame = m_screen.partShown(GamePart::Welcome) && m_screen.partShown(GamePart::GotoGame);
    v.five = m_screen.partShown(GamePart::Five);
    v.phone = m_screen.partShown(GamePart::Phone);
    v.poll = m_screen.partShown(GamePart::Poll);
    v.topBar = m_screen.partShown(GamePart::TopBar);
    v.wrong = m_screen.partShown(GamePart::Wrong);
    switch (keyReleaseAction(key, v)) {
    case KeyAction::None:
        // Returning false lets the caller treat the key some other way; every other action reports
        // true.
        return false;
    case KeyAction::ChooseA:
        ChooseAnswer(0);
        break;
    case KeyAction::ChooseB:
        ChooseAnswer(1);
        break;
    case KeyAction::ChooseC:
        ChooseAnswer(2);
        break;
    case KeyAction::ChooseD:
        ChooseAnswer(3);
        break;
    case KeyAction::FinalYes:
        FinalAnswer(QStringLiteral("Yes"));
        break;
    case KeyAction::FinalNo:
        DeclineFinalAnswer();
        break;
    case KeyAction::NextQuestion:
        NextQuestion();
        break;
    case KeyAction::GotoGame:
        StartGame();
        break;
    case KeyAction::FiftyFifty:
        FiftyFiftyChosen();
        break;
    case KeyAction::Phone:
        PhoneChosen();
        break;
    case KeyAction::Poll:
        PollChosen();
        break;
    case KeyAction::StopGame:
        StopGame();
        break;
    case KeyAction::RestartGame:
        RestartGame(false);
        break;
    case KeyAction::RestartAfterEnd:
        RestartGame(true);
        break;
    }
    return true;
}

// ---------------------------------------------------------------- clock

void GameCourse::TimerTick()
{
    switch (m_clock.TimerTick()) {
    case QuestionClock::Tick::Idle:
        return;
    case QuestionClock::Tick::CountedDown:
        m_screen.setPartText(GameText::TimeNumber, m_clock.timeText());
        m_screen.setPartText(GameText::SmallTimes, m_clock.smallTimeText());
        return;
    // Both of these end the same way, and OutOfTime itself checks whether a limit was set at all.
    case QuestionClock::Tick::OutOfTime:
    case QuestionClock::Tick::Silenced:
        m_screen.showPart(GamePart::TimePanel, false);
        m_screen.setPartText(GameText::SmallTimes, QString());
        OutOfTime();
        return;
    }
}

void GameCourse::OutOfTime()
{
    // A question with no limit never runs out; the clock labels simply go away.
    if (m_screen.partText(GameText::TimeNumber) == QuestionClock::NoLimit) {
        // No limit: the question goes on without a clock.
        showTimeLabels(false);
        return;
    }
    m_screen.showPart(GamePart::TimeCaption, true);
    m_screen.setPartText(GameText::LostCaption, QStringLiteral("Out Of Time"));
    m_screen.setPartText(GameText::QuestionNumber, QStringLiteral("Out Of Time"));
    m_screen.showPart(GamePart::TimeNumber, true);
    hideAnswers();
    m_screen.showPart(GamePart::Question, false);
    hideLifelineImages();
    m_clock.stop();
    m_screen.showPart(GamePart::Sure, false);
    m_screen.showPart(GamePart::Wrong, true);
    setInProgress(false);
    playCue(cues::Wrong, cues::OnceAsync);
    m_screen.refresh();
    // The score record comes last, after the refresh, so the out-of-time panel is already painted
    // behind the modal record.
    showScoreRecord(GameEnd::OutOfTime);
}

void GameCourse::PauseQuestionTimer() { m_clock.stop(); }

void GameCourse::ResumeQuestionTimer()
{
    // The clock restarts if any answer is shown. After fifty-fifty two answers remain, so it
    // restarts; after an end all four are hidden, so it stays stopped.
    for (int i = 0; i < 4; ++i)
        if (m_screen.partShown(answerPart(i))) {
            m_clock.enable();
            return;
        }
}

// ---------------------------------------------------------------- lifelines

void GameCourse::OfferLifelines()
{
    // The qualification calls the free function of the same name, not this member.
    showLifelineButtons(orv::OfferLifelines(m_session.lifelines, m_options->random,
                                            [this](const QString &k) { return readMain(k); }));
}

void GameCourse::UseLifeline(const QString &kind)
{
    const std::optional<Lifeline> lifeline = lifelineFromKind(kind);
    // An unknown kind returns before the refresh, so nothing changes on screen.
    if (!lifeline)
        return;
    switch (*lifeline) {
    case Lifeline::FiftyFifty: {
        // The mask starts from what the screen shows, and UseFiftyFifty adds the answers it
        // removes using the set's removal pair. Answers that were already hidden stay hidden.
        AnswerMask hidden = hiddenAnswers();
        UseFiftyFifty(m_session.lifelines, m_session.removalPair, hidden);
        for (int i = 0; i < 4; ++i)
            if (hidden[i])
                m_screen.showPart(answerPart(i), false);
        m_screen.showPart(GamePart::Five, false);
        m_screen.showPart(GamePart::FiveOn, false);
        break;
    }
    case Lifeline::Phone: {
        m_screen.showPart(GamePart::PhonePanel, true);
        PhoneQuestion q;
        q.level = m_session.level;
        q.correctAnswer = m_session.correctAnswer;
        // The friend gets all four answer texts and the hidden mask, so the answer can leave out
        // the removed ones.
        q.answers = answerTexts();
        q.hidden = hiddenAnswers();
        m_screen.showPhoneCall(PhoneAFriend(q, *m_random).sentence);
        m_screen.showPart(GamePart::TimePanel, false);
        m_screen.showPart(GamePart::Phone, false);
        m_session.lifelines.setOff(Lifeline::Phone);
        break;
    }
    case Lifeline::Audience:
        m_session.lifelines.setOff(Lifeline::Audience);
        m_screen.showPart(GamePart::Poll, false);
        m_screen.showPart(GamePart::PollOn, false);
        m_screen.showPart(GamePart::TimePanel, false);
        m_screen.showPart(GamePart::PollPanel, true);
        // answerTexts reads all four labels whatever their visibility, so the poll gives shares to
        // hidden answers as well.
        m_screen.showPoll(PollTheAudience(m_session.correctAnswer, answerTexts(), *m_random));
        break;
    }
    m_screen.refresh();
}

void GameCourse::FiftyFiftyChosen()
{
    m_screen.showPart(GamePart::TimePanel, true);
    m_screen.showPart(GamePart::PhonePanel, false);
    m_screen.showPart(GamePart::PollPanel, false);
    UseLifeline(QStringLiteral("5050"));
    m_screen.showPart(GamePart::Five, false);
    m_screen.showPart(GamePart::FiveOn, false);
    // Fifty-fifty brings the clock back at once, while phone and poll leave the clock panel
    // hidden.
    m_clock.enable();
}

void GameCourse::PhoneChosen()
{
    // The phone panel opens inside UseLifeline; the poll panel is closed first so that only one of
    // the two shows.
    m_screen.showPart(GamePart::PollPanel, false);
    UseLifeline(QStringLiteral("Phone"));
    m_screen.showPart(GamePart::Phone, false);
    m_screen.showPart(GamePart::PhoneOn, false);
}

void GameCourse::PollChosen()
{
    // The poll panel opens inside UseLifeline, so only the phone panel needs closing here.
    m_screen.showPart(GamePart::PhonePanel, false);
    UseLifeline(QStringLiteral("Ppl"));
}

} // namespace orv
