#pragma once
#include "gameflow.h"
#include "gamesession.h"
#include "questionclock.h"

#include <QString>
#include <array>
#include <cstdint>

namespace orv {

class RandomSource;
class SetLibrary;
class SoundCues;
struct GameOptions;

// The parts of the game screen the course shows and hides (the controls'
// objectNames in the comments).
enum class GamePart {
    TopBar,                             // Frame1
    Question,                           // Question
    AnswerA, AnswerB, AnswerC, AnswerD, // a, b, c, d
    Welcome,                            // famMain
    Talker,                             // Talker
    GotoGame, GotoGameOn,               // GotoGame, GotoGameOn
    TimePanel,                          // TimerFrame
    TimeCaption,                        // Label1
    TimeNumber,                         // TimeNum
    Sure, Correct, Wrong, Winner,       // Sure, Correct, Wrong, Winner
    SetError,                           // ErrInQSet
    PhonePanel,                         // llPhoneFrame
    PollPanel,                          // llPplFrame
    Five, FiveOn, Phone, PhoneOn,       // Five, FiveOn, Phone, PhoneOn
    Poll, PollOn,                       // ppl, PplOn
    Ladder,                             // moneyDrop
};
inline constexpr int GamePartCount = int(GamePart::Ladder) + 1;

// The texts the course writes.
enum class GameText {
    QuestionNumber,                     // QuestionNum
    TimeNumber,                         // TimeNum
    SmallTimes,                         // TimeNum2, TimeNum3, TimeNum4
    Question,                           // Question
    AnswerA, AnswerB, AnswerC, AnswerD, // a, b, c, d
    RightAnswer,                        // RghtAns
    LostCaption,                        // Label3
};
inline constexpr int GameTextCount = int(GameText::LostCaption) + 1;

// The part and the text of answer 0 to 3 (a to d).
GamePart answerPart(int index);
GameText answerLabel(int index);

// What the course needs of the screen that shows it.
class GameScreen
{
public:
    virtual ~GameScreen() = default;
    // Changes a part only when it differs, so that nothing repaints for nothing.
    virtual void showPart(GamePart part, bool shown) = 0;
    virtual bool partShown(GamePart part) const = 0;
    virtual void setPartText(GameText text, const QString &value) = 0;
    virtual QString partText(GameText text) const = 0;
    // The friend's sentence in the phone panel; the audience's shares as bars.
    virtual void showPhoneCall(const QString &sentence) = 0;
    virtual void showPoll(const std::array<int, 4> &shares) = 0;
    // The score record, modal: returns once the player closed it.
    virtual void showScore(const ScoreResult &result) = 0;
    // Repaints soon: what hidden controls uncovered.
    virtual void refresh() = 0;
    // Lets the pending window events run, so what changed so far shows.
    virtual void letEventsRun() = 0;
    virtual void inProgressChanged(bool inProgress) = 0;
};

// The course of a game on the game screen, from the welcome panel through
// fifteen questions to the winner, wrong-answer or time-out panel: on each
// event, which part shows or hides, which text it gets, which cue plays,
// and in which order. It owns the session and the clock; the screen's
// one-second timer follows the clock's runningChanged and calls TimerTick.
class GameCourse
{
public:
    // None of the pointers may be null; all must outlive the course. options
    // is read at each use, so the options panel may change it at any time.
    GameCourse(GameScreen &screen, SetLibrary *library, SoundCues *sounds, RandomSource *random,
               GameOptions *options);

    // Game flow.
    void StartGame();
    void AskQuestion(int16_t level);
    void NextQuestion() { AskQuestion(int16_t(m_session.level + 1)); }
    void RestartGame(bool showLadder);
    void StopGame();

    // Answering: index 0 to 3 for a to d; answer "Yes" or "No".
    void ChooseAnswer(int index);
    void FinalAnswer(const QString &answer);
    // "No" from the button or the key: the clock runs on afterwards.
    void DeclineFinalAnswer();

    // The clock.
    void TimerTick();
    void OutOfTime();
    void PauseQuestionTimer();
    // Runs the clock again only while an answer is on screen.
    void ResumeQuestionTimer();

    // Lifelines: kind "5050", "Phone" or "Ppl"; any other text does nothing.
    void OfferLifelines();
    void UseLifeline(const QString &kind);
    // A click on a lifeline's lit image.
    void FiftyFiftyChosen();
    void PhoneChosen();
    void PollChosen();

    // A released key (virtual key code); screenUp: the game screen is the
    // one shown. Returns whether the key did something.
    bool KeyRelease(int key, bool screenUp);

    bool inProgress() const { return m_session.inProgress; }
    const GameSession &session() const { return m_session; }
    const QuestionClock &clock() const { return m_clock; }
    QuestionClock &clock() { return m_clock; }

private:
    void setInProgress(bool inProgress);
    void playCue(const char *cue, int flags);
    QString readMain(const QString &key) const;
    void showLifelineButtons(const LifelineButtons &buttons);
    void hideLifelineImages();
    void hideAnswers();
    void showScoreRecord(GameEnd end);
    void showTimeLabels(bool shown);
    void showSetError();
    AnswerMask hiddenAnswers() const;
    std::array<QString, 4> answerTexts() const;

    GameScreen &m_screen;
    SetLibrary *m_library;
    SoundCues *m_sounds;
    RandomSource *m_random;
    GameOptions *m_options;

    GameSession m_session;
    QuestionClock m_clock;
};

} // namespace orv
