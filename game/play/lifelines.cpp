/*
 * Keeps the per-game lifeline state and decides which lifelines each question offers.
 * OfferLifelines and OfferLifelinesAgain share offer, which reads the set's [Main] keys through
 * the caller's reader and writes any withholding into LifelineFlags, so the flags carry the state
 * from question to question. The text helpers map each lifeline to its UseLifeline kind and to its
 * [Main] key, which differ only for the audience.
 */
#include "lifelines.h"

namespace orv {

QString lifelineKind(Lifeline lifeline)
{
    switch (lifeline) {
    case Lifeline::FiftyFifty: return QStringLiteral("5050");
    case Lifeline::Phone: return QStringLiteral("Phone");
    case Lifeline::Audience: return QStringLiteral("Ppl");
    }
    return {};
}

// Linear, exact, case-sensitive match against lifelineKind, so "phone" names nothing.
std::optional<Lifeline> lifelineFromKind(const QString &kind)
{
    for (Lifeline l : allLifelines) {
        if (kind == lifelineKind(l))
            return l;
    }
    return std::nullopt;
}

QString lifelineMainKey(Lifeline lifeline)
{
    switch (lifeline) {
    case Lifeline::FiftyFifty: return QStringLiteral("5050");
    case Lifeline::Phone: return QStringLiteral("Phone");
    case Lifeline::Audience: return QStringLiteral("Aud");
    }
    return {};
}

bool LifelineFlags::isOff(Lifeline lifeline) const
{
    switch (lifeline) {
    case Lifeline::FiftyFifty: return fiftyFiftyOff;
    case Lifeline::Phone: return phoneOff;
    case Lifeline::Audience: return audienceOff;
    }
    // A value outside the enum counts as off.
    return true;
}

void LifelineFlags::setOff(Lifeline lifeline, bool off)
{
    switch (lifeline) {
    case Lifeline::FiftyFifty: fiftyFiftyOff = off; break;
    case Lifeline::Phone: phoneOff = off; break;
    case Lifeline::Audience: audienceOff = off; break;
    }
}

bool LifelineButtons::shown(Lifeline lifeline) const
{
    switch (lifeline) {
    case Lifeline::FiftyFifty: return fiftyFifty;
    case Lifeline::Phone: return phone;
    case Lifeline::Audience: return audience;
    }
    return false;
}

namespace {

void setShown(LifelineButtons &buttons, Lifeline lifeline, bool shown)
{
    switch (lifeline) {
    case Lifeline::FiftyFifty: buttons.fiftyFifty = shown; break;
    case Lifeline::Phone: buttons.phone = shown; break;
    case Lifeline::Audience: buttons.audience = shown; break;
    }
}

LifelineButtons offer(LifelineFlags &flags, bool offerAll, const MainKeyReader &readMainKey)
{
    LifelineButtons buttons;
    for (Lifeline l : allLifelines) {
        if (flags.isOff(l))
            continue;
        // No reader offers everything. Example: Phone=0 in the set sets phoneOff here, and later
        // questions skip it at the isOff test even if their set says 1.
        if (offerAll || !readMainKey || readMainKey(lifelineMainKey(l)) != QLatin1String("0"))
            setShown(buttons, l, true);
        else
            flags.setOff(l);
    }
    return buttons;
}

} // namespace

LifelineButtons OfferLifelines(LifelineFlags &flags, bool randomMode, const MainKeyReader &readMainKey)
{
    // Random mode passes as offerAll, so the keys are not read at all.
    return offer(flags, randomMode, readMainKey);
}

LifelineButtons OfferLifelinesAgain(LifelineFlags &flags, const MainKeyReader &readMainKey)
{
    return offer(flags, false, readMainKey);
}

std::optional<int> answerIndexOfLetter(QChar letter)
{
    switch (letter.unicode()) {
    case 'A': case 'a': return 0;
    case 'B': case 'b': return 1;
    case 'C': case 'c': return 2;
    case 'D': case 'd': return 3;
    default: return std::nullopt;
    }
}

AnswerMask fiftyFiftyRemoval(const QString &removalPair)
{
    AnswerMask removed{};
    // An empty pair hides nothing; a one-letter pair is both front and back, so it hides one
    // answer.
    if (removalPair.isEmpty())
        return removed;
    for (QChar ch : {removalPair.front(), removalPair.back()}) {
        // Characters other than A to D are skipped: "BD" hides b and d, "B?" hides only b.
        if (const auto i = answerIndexOfLetter(ch))
            removed[*i] = true;
    }
    return removed;
}

void UseFiftyFifty(LifelineFlags &flags, const QString &removalPair, AnswerMask &hidden)
{
    const AnswerMask removed = fiftyFiftyRemoval(removalPair);
    for (int i = 0; i < 4; ++i)
        hidden[i] = hidden[i] || removed[i];
    flags.fiftyFiftyOff = true;
}

} // namespace orv
