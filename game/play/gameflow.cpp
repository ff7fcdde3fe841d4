/*
 * Makes the game's window-free decisions from plain values. keyReleaseAction filters a released
 * key through the visible panels. scoreFor builds on recordedMoney, which takes its amounts from
 * MoneyLadder. Each box layout follows its needsBox test and is computed in twips.
 */
#include "gameflow.h"

#include "geometry.h"
#include "moneyladder.h"

#include <algorithm>

namespace orv {

// Every case returns None unless the panel or control its action belongs to is visible, so a key
// for a hidden control does nothing.
KeyAction keyReleaseAction(int key, const VisiblePanels &v)
{
    if (!v.gamePanel)
        return KeyAction::None;
    switch (key) {
    case 65:
        return v.a ? KeyAction::ChooseA : KeyAction::None;
    case 66:
        return v.b ? KeyAction::ChooseB : KeyAction::None;
    case 67:
        return v.c ? KeyAction::ChooseC : KeyAction::None;
    case 68:
        return v.d ? KeyAction::ChooseD : KeyAction::None;
    case 89:
        return v.sure ? KeyAction::FinalYes : KeyAction::None;
    case 78:
        // The final-answer question takes N before the next-question panel.
        if (v.sure)
            return KeyAction::FinalNo;
        return v.correct ? KeyAction::NextQuestion : KeyAction::None;
    // Enter only moves on; unlike N it never answers the final-answer question.
    case 13:
        return v.correct ? KeyAction::NextQuestion : KeyAction::None;
    case 71:
        return v.gotoGame ? KeyAction::GotoGame : KeyAction::None;
    case 49:
        return v.five ? KeyAction::FiftyFifty : KeyAction::None;
    case 50:
        return v.phone ? KeyAction::Phone : KeyAction::None;
    case 51:
        return v.poll ? KeyAction::Poll : KeyAction::None;
    case 83:
        return v.topBar ? KeyAction::StopGame : KeyAction::None;
    case 82:
        // The ended game's own button first: it shows the ladder again.
        if (v.wrong)
            return KeyAction::RestartAfterEnd;
        return v.topBar ? KeyAction::RestartGame : KeyAction::None;
    default:
        return KeyAction::None;
    }
}

Verdict judgeFinalAnswer(const QString &chosen, const QString &correct, int level)
{
    if (chosen.compare(correct, Qt::CaseSensitive) != 0)
        return Verdict::Wrong;
    // A right answer below level 15 goes on; at 15, or any higher level, it wins.
    return level < MoneyLadder::Levels ? Verdict::Right : Verdict::Winner;
}

std::optional<QString> recordedMoney(GameEnd end, int level)
{
    switch (end) {
    case GameEnd::Winner:
        return MoneyLadder::winnerMoney();
    case GameEnd::WrongAnswer:
    case GameEnd::OutOfTime:
        // A level outside 1 to 15 yields an empty string rather than nothing, so only Stopped
        // gives nullopt.
        return MoneyLadder::moneyWon(level);
    case GameEnd::Stopped:
        break;
    }
    return std::nullopt;
}

std::optional<ScoreResult> scoreFor(GameEnd end, int level)
{
    // Winners skip recordedMoney; every other ending needs a recorded amount, and Stopped has
    // none.
    if (end == GameEnd::Winner)
        return ScoreResult::forWinner();
    const std::optional<QString> money = recordedMoney(end, level);
    if (!money)
        return std::nullopt;
    return ScoreResult::forLoss(level, *money);
}

bool questionNeedsBox(qsizetype characters, int widthTwips, int heightTwips)
{
    // 6615 × 615 / 58117.5 is exactly 70, so 70 characters stay in that label and 71 get the box.
    return double(characters) > double(widthTwips) * double(heightTwips) / 58117.5;
}

LongQuestionGeometry longQuestionGeometry(const QRect &q, int textBoxWidthTwips)
{
    LongQuestionGeometry g;
    // Never narrower than the text box plus 40: a 6615-wide label with a 7000-wide text box gives
    // 7040.
    const int boxWidth = q.width() > textBoxWidthTwips + 40 ? q.width() : textBoxWidthTwips + 40;
    g.box = QRect(q.left(), q.top(), boxWidth, q.height());
    g.textBox = QSize(boxWidth - 30, q.height() - 30);
    return g;
}

bool answerNeedsBox(int textWidth, int labelWidth) { return textWidth > labelWidth; }

LongAnswerGeometry longAnswerGeometry(const QRect &x, int textWidthTwips, int textHeightTwips)
{
    LongAnswerGeometry g;
    g.box = QRect(x.left(), x.top(), textWidthTwips + 40, x.height());
    // A right-column answer's box would run past the window's edge and cut
    // its text: moved left just enough to end inside the design area.
    if (g.box.left() + g.box.width() > DesignWidthTwips)
        g.box.moveLeft(std::max(0, DesignWidthTwips - g.box.width()));
    // Integer division: a 400-high label and 200-high text give 100 - 50 = 50.
    g.textTop = x.height() / 4 - textHeightTwips / 4;
    return g;
}

QString answerLetter(int index)
{
    return index >= 0 && index < 4 ? QString(QChar('A' + index)) : QString();
}

} // namespace orv
