/*
 * Converts the time factor to and from its stored text, both directions using the same three
 * file-local spellings.
 */
#include "gameoptions.h"

namespace orv {

namespace {
const QString SetText = QStringLiteral("Set");
const QString DoubleText = QStringLiteral("Double");
const QString NoneText = QStringLiteral("None");
} // namespace

// Matching is exact and case-sensitive, so "double" reads as Set.
TimeFactor timeFactorFromSetting(const QString &text)
{
    if (text == DoubleText)
        return TimeFactor::Double;
    if (text == NoneText)
        return TimeFactor::None;
    return TimeFactor::Set;
}

QString settingOf(TimeFactor factor)
{
    switch (factor) {
    case TimeFactor::Double: return DoubleText;
    case TimeFactor::None: return NoneText;
    case TimeFactor::Set: break;
    }
    return SetText;
}

} // namespace orv
