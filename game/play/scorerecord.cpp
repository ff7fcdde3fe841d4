/*
 * Builds the score dialog's texts from a finished game and keeps the running money total across
 * games. ScoreResult turns the level a game was lost at into a letter, a percent and a right/total
 * text. ScoreRecord reads the stored total through RunningTotal when it is built, adds the money
 * won with saturation, and writes the sum back only when confirm is called. The total is stored as
 * its decimal digits passed through SubstCipher.
 */
#include "scorerecord.h"

#include "numbers.h"
#include "settingsstore.h"
#include "substcipher.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace orv {

QString LetterScore(double p)
{
    if (p > 90)
        return QStringLiteral("A");
    if (p > 80)
        return QStringLiteral("B");
    if (p > 70)
        return QStringLiteral("C");
    if (p > 60)
        return QStringLiteral("D");
    if (p > 30)
        return QStringLiteral("F");
    return QStringLiteral("Z");
}

QString percentText(double fraction, const QLocale &locale)
{
    return locale.toString(fraction * 100, 'f', 2) + QLatin1Char('%');
}

// Example: lost at level 11 gives right = 10 and fraction = 10/15 ≈ 0.6667, so letter "D" (66.67 >
// 60), "66.67%" and "10/15".
ScoreResult ScoreResult::forLoss(int level, const QString &moneyWon, const QLocale &locale)
{
    const int right = level - 1;
    const double fraction = double(right) / 15;
    ScoreResult r;
    r.letter = LetterScore(100 * fraction);
    r.percentText = orv::percentText(fraction, locale);
    r.rightTotalText = QString::number(right) + QStringLiteral("/15");
    r.moneyWon = moneyWon;
    return r;
}

ScoreResult ScoreResult::forWinner()
{
    return {QStringLiteral("A"), QStringLiteral("100%"), QStringLiteral("15/15"), QStringLiteral("1000000")};
}

std::int64_t RunningTotal::toAmount(const QString &text)
{
    // Plain digits are read exactly; only other forms go through a double.
    bool ok = false;
    // Surrounding spaces are dropped first, so " 1000 " is still read exactly.
    const qlonglong exact = text.trimmed().toLongLong(&ok);
    if (ok)
        return exact;
    const LeadingNumber n = leadingNumber(text);
    if (!n.found || std::isnan(n.value))
        return 0;
    // As a double this constant is exactly 2^63, one past the largest int64, so any value reaching
    // it would overflow the cast below.
    constexpr double top = 9223372036854775807.0; // rounds up to 2^63
    if (n.value >= top)
        return std::numeric_limits<std::int64_t>::max();
    // -2^63 is itself the int64 minimum, so this only folds values at or below it onto min.
    if (n.value <= -top)
        return std::numeric_limits<std::int64_t>::min();
    // nearbyint rounds in the current mode, by default half to even: 2.5 becomes 2.
    return static_cast<std::int64_t>(std::nearbyint(n.value));
}

std::int64_t RunningTotal::add(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    // An overflow needs a and b of the same sign, so b's sign tells the direction: max + 1 stays
    // max.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

std::int64_t RunningTotal::read(const SettingsStore &settings)
{
    const QString stored = settings.read(QString::fromLatin1(keys::Questions), QString::fromLatin1(keys::MonTot));
    // A missing value is 0 without going through the decoder.
    if (stored.isEmpty())
        return 0;
    return toAmount(SubstCipher::SubstDecode(stored));
}

void RunningTotal::write(SettingsStore &settings, std::int64_t total)
{
    settings.write(QString::fromLatin1(keys::Questions), QString::fromLatin1(keys::MonTot),
                   SubstCipher::SubstEncode(QString::number(total)));
}

ScoreRecord::ScoreRecord(const ScoreResult &result, const SettingsStore &settings)
    : m_percent(result.percentText)
    , m_letter(result.letter)
    , m_rightTotal(result.rightTotalText)
    , m_money(moneyLine(result.moneyWon))
{
    // The new total is the money won plus the stored total; nothing is written until confirm.
    m_total = RunningTotal::add(RunningTotal::toAmount(result.moneyWon), RunningTotal::read(settings));
    m_run = moneyLine(QString::number(m_total));
}

QString ScoreRecord::moneyLine(const QString &digits)
{
    return QCoreApplication::translate("ScoreRecord", "$%1", "an amount of money; %1 is its digits").arg(digits);
}

void ScoreRecord::confirm(SettingsStore &settings) const
{
    RunningTotal::write(settings, m_total);
}

} // namespace orv
