#pragma once
#include "scorerecord.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

namespace orv {

// The decisions of a game that need no window: which key does what, how a
// confirmed answer is judged, when a long text gets its box, what an ending
// records. The game panel asks; it turns the answers into panels.

enum class KeyAction {
    None,
    ChooseA,
    ChooseB,
    ChooseC,
    ChooseD,
    FinalYes,
    FinalNo,      // as the No button: the clock runs on afterwards
    NextQuestion, // AskQuestion(level + 1)
    // The keys shown in the controls' tooltips: what a click on the control does.
    GotoGame,       // the welcome panel's Goto Game
    FiftyFifty,     // the lifelines' lit images
    Phone,
    Poll,
    StopGame,       // the top bar's Stop Game
    RestartGame,    // the top bar's Restart Game (no ladder shown)
    RestartAfterEnd // the Restart Game button after a wrong answer or a time-out
};

// What the keyboard table looks at.
struct VisiblePanels
{
    bool gamePanel = false; // famOrva: nothing happens while another screen is up
    bool a = false, b = false, c = false, d = false;
    bool sure = false;
    bool correct = false;
    bool gotoGame = false;                             // GotoGame
    bool five = false, phone = false, poll = false;    // Five, Phone, ppl
    bool topBar = false;                               // Frame1: Stop and Restart
    bool wrong = false;                                // Wrong: its Restart Game
};

// The action for a released key (a virtual key code; Shift plays no part):
// A-D, Y, N as ever; G, 1, 2, 3, S, R and Enter for the commands.
KeyAction keyReleaseAction(int key, const VisiblePanels &visible);

enum class Verdict { Right, Winner, Wrong };

// Exact, case-sensitive comparison; blanks count. Right at level 15 wins.
Verdict judgeFinalAnswer(const QString &chosen, const QString &correct, int level);

enum class GameEnd { Winner, WrongAnswer, OutOfTime, Stopped };

// The money a game's ending records for the score record; nothing for a
// stopped game.
std::optional<QString> recordedMoney(GameEnd end, int level);
// The whole result the score record is given; nothing for a stopped game.
std::optional<ScoreResult> scoreFor(GameEnd end, int level);

// A question longer than W × H / 58117.5 characters (W, H: the question
// label in twips) gets the long-question box: 70 characters at 6615 × 615.
bool questionNeedsBox(qsizetype characters, int widthTwips, int heightTwips);

// The long-question box laid over the question label, in twips.
struct LongQuestionGeometry
{
    QRect box;         // extendBig, relative to the game panel
    QSize textBox;     // extendBigText
};
LongQuestionGeometry longQuestionGeometry(const QRect &questionTwips, int textBoxWidthTwips);

// The long-answer box laid over answer label X, in twips.
struct LongAnswerGeometry
{
    QRect box;     // extend, relative to the game panel
    int textTop;   // extendText's top inside the box
};
// An answer whose one-line text is no wider than its label gets no box.
bool answerNeedsBox(int textWidth, int labelWidth);
LongAnswerGeometry longAnswerGeometry(const QRect &answerTwips, int textWidthTwips, int textHeightTwips);

// "A" … "D" for answer 0 … 3, as the long-answer box remembers it.
QString answerLetter(int index);

} // namespace orv
