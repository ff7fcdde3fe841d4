#pragma once
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace orv {

enum class Lifeline { FiftyFifty, Phone, Audience };

// In the order the game offers them.
inline constexpr std::array<Lifeline, 3> allLifelines{Lifeline::FiftyFifty, Lifeline::Phone,
                                                      Lifeline::Audience};

// The kind text UseLifeline takes: "5050", "Phone", "Ppl".
QString lifelineKind(Lifeline lifeline);
// Any other text names no lifeline (and UseLifeline then does nothing).
std::optional<Lifeline> lifelineFromKind(const QString &kind);
// The set's [Main] key that can withhold it: "5050", "Phone", "Aud".
QString lifelineMainKey(Lifeline lifeline);

// A set flag means the lifeline is gone for the rest of the game: used, or
// withheld by a set. Cleared when a game is restarted or stopped.
struct LifelineFlags
{
    bool fiftyFiftyOff = false;
    bool phoneOff = false;
    bool audienceOff = false;

    bool isOff(Lifeline lifeline) const;
    void setOff(Lifeline lifeline, bool off = true);
    void clear() { *this = {}; }
};

// Which plain lifeline images to show.
struct LifelineButtons
{
    bool fiftyFifty = false;
    bool phone = false;
    bool audience = false;

    bool shown(Lifeline lifeline) const;
};

// Reads one key of the selected set's [Main] section.
using MainKeyReader = std::function<QString(const QString &key)>;

// For every question asked. Only the text "0" withholds a lifeline (a missing
// key offers it); random mode offers whatever the set says. Withholding sets
// the flag, so the lifeline stays gone even when later sets offer it.
LifelineButtons OfferLifelines(LifelineFlags &flags, bool randomMode, const MainKeyReader &readMainKey);

// After "No" to the final answer: the same rule, but the keys of the set now
// selected are read even in random mode.
LifelineButtons OfferLifelinesAgain(LifelineFlags &flags, const MainKeyReader &readMainKey);

// Answers a to d, true where the answer is hidden.
using AnswerMask = std::array<bool, 4>;

// The answer a letter of ll names: 0 to 3 for A to D in either case.
std::optional<int> answerIndexOfLetter(QChar letter);

// The answers fifty-fifty removes: those named by the first and by the last
// character of removalPair. Nothing checks that they differ or spare the
// right answer; that is the set author's business.
AnswerMask fiftyFiftyRemoval(const QString &removalPair);

// UseLifeline("5050"): hides the removed answers in hidden and uses the
// lifeline up, even when removalPair names nothing.
void UseFiftyFifty(LifelineFlags &flags, const QString &removalPair, AnswerMask &hidden);

} // namespace orv
