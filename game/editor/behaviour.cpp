/*
 * Converts the [Main] time and lifeline keys to and from the behaviour panel's state.
 * readBehaviour maps Time to one of three options and each lifeline to checked, unchecked or
 * untouched. secondsAfterChange trims what is typed, timeValue decides what OK may write, and
 * writeBehaviour writes every key in one call.
 */
#include "behaviour.h"

#include "qsetfile.h"

#include <algorithm>
#include <charconv>

namespace orv {
namespace {

const QString kMain = QStringLiteral("Main");

// An empty key gives nothing. Any other text except "0" counts as on, so "yes" is checked.
std::optional<bool> checkState(const QString &stored)
{
    if (stored.isEmpty())
        return std::nullopt;
    return stored != QLatin1String("0");
}

// Only ASCII digits count here, not every character Unicode calls a digit.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

BehaviourView readBehaviour(const QSetFile &file)
{
    BehaviourView v;
    const QString time = file.ReadQSetKey(kMain, QStringLiteral("Time"));
    // Only an exact "None" means no time, and an empty key or "Def" means standard. Any other
    // text, such as "30" or "abc", becomes Specify and is shown as stored.
    if (time == QLatin1String("None")) {
        v.time = TimeOption::NoTime;
    } else if (time.isEmpty() || time == QLatin1String("Def")) {
        v.time = TimeOption::Standard;
    } else {
        v.time = TimeOption::Specify;
        v.seconds = time;
    }
    v.fiftyFifty = checkState(file.ReadQSetKey(kMain, QStringLiteral("5050")));
    v.phone = checkState(file.ReadQSetKey(kMain, QStringLiteral("Phone")));
    v.audience = checkState(file.ReadQSetKey(kMain, QStringLiteral("Aud")));
    return v;
}

QString secondsAfterChange(const QString &text)
{
    // Only the last character is looked at: "3a" becomes "3", while "a3" is kept as it is.
    if (!text.isEmpty() && !isDigit(text.back()))
        return text.chopped(1);
    return text;
}

std::optional<QString> timeValue(TimeOption option, const QString &seconds)
{
    switch (option) {
    case TimeOption::Standard:
        return QStringLiteral("Def");
    case TimeOption::NoTime:
        return QStringLiteral("None");
    case TimeOption::Specify:
        break;
    }
    // The box holds at most two characters: a number of 10 or more is two digits.
    if (seconds.isEmpty() || !std::all_of(seconds.begin(), seconds.end(), isDigit))
        return std::nullopt;
    // Every character is already an ASCII digit, so the Latin-1 conversion loses nothing.
    const QByteArray digits = seconds.toLatin1();
    int n = 0;
    // from_chars fails on a number too large for int, so that is refused too. "9" and "05" fall
    // below 10, while "10" and "010" pass.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (error != std::errc() || end != digits.data() + digits.size() || n < 10)
        return std::nullopt;
    // The text is returned as typed, so "010" is stored with its leading zero.
    return seconds;
}

EditorMessage timeRefusal()
{
    return {EditorMessage::Icon::Information, QStringLiteral("Orvanta Editor"),
            QStringLiteral("Please enter a time above 10 seconds.")};
}

SetWriter::Result writeBehaviour(SetWriter &writer, const QString &time, bool fiftyFifty, bool phone, bool audience)
{
    // Each lifeline is always written, as "1" or "0".
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    return writer.write({{kMain, QStringLiteral("Time"), time},
                         {kMain, QStringLiteral("5050"), flag(fiftyFifty)},
                         {kMain, QStringLiteral("Phone"), flag(phone)},
                         {kMain, QStringLiteral("Aud"), flag(audience)},
                         {kMain, QStringLiteral("Ver"), QStringLiteral("2b")}});
}

} // namespace orv
