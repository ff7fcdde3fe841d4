/*
 * Reads and writes numbers as text: leadingNumber scans the numeric prefix of a text, toInt16 and
 * toInt32 round a double and check its range, and shortestForm and singleToText print doubles and
 * floats without trailing zeros.
 */
#include "numbers.h"

#include <QByteArray>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace orv {

LeadingNumber leadingNumber(QStringView text)
{
    // Blanks and tabs are skipped; the sign must directly precede the digits.
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    qsizetype digits = 0;
    // isDigit also accepts digits of other scripts, which the ASCII check shuts out.
    while (i < n && text[i].isDigit() && text[i].unicode() < 128)
        ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128)
            ++i, ++digits;
    }
    // A lone sign or "." has no digits, so nothing is found.
    if (digits == 0)
        return {};
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-'))
            ++j;
        // An exponent counts only with a digit after it: "3e" reads 3, "2e5x" reads 200000.
        if (j < n && text[j].isDigit() && text[j].unicode() < 128) {
            while (j < n && text[j].isDigit() && text[j].unicode() < 128)
                ++j;
            i = j;
        }
    }
    // from_chars reads '.' in every locale (strtod follows the one Qt sets).
    QByteArray latin = text.sliced(start, i - start).toLatin1();
    // from_chars does not accept a leading '+', so it is dropped.
    if (latin.startsWith('+'))
        latin.remove(0, 1);
    double value = 0;
    std::from_chars(latin.constData(), latin.constData() + latin.size(), value);
    return {true, value};
}

namespace {
template <typename T>
std::optional<T> roundedTo(double v, double lo, double hi)
{
    if (!std::isfinite(v))
        return std::nullopt;
    // 2.5 becomes 2 and 3.5 becomes 4.
    const double r = std::nearbyint(v); // default rounding mode: half to even
    // The range is checked after rounding: 32767.4 fits an int16, 32767.5 rounds to 32768 and
    // fails.
    if (r < lo || r > hi)
        return std::nullopt;
    return static_cast<T>(r);
}
} // namespace

std::optional<int16_t> toInt16(double v) { return roundedTo<int16_t>(v, -32768, 32767); }
std::optional<int32_t> toInt32(double v) { return roundedTo<int32_t>(v, -2147483648.0, 2147483647.0); }

QString shortestForm(double v)
{
    // Also catches -0, which would otherwise print as "-0".
    if (v == 0)
        return QStringLiteral("0");
    // 'g' with 15 digits drops trailing zeros, so 13.50 gives "13.5".
    return QString::number(v, 'g', 15);
}

QString singleToText(float v)
{
    if (v == 0)
        return QStringLiteral("0");
    char buf[64];
    // %.7G switches to exponent form from seven integer digits up: 16777216 gives "1.677722E+07".
    std::snprintf(buf, sizeof buf, "%.7G", double(v));
    QString s = QString::fromLatin1(buf);
    const qsizetype e = s.indexOf('E');
    QString mant = e < 0 ? s : s.left(e);
    QString exp = e < 0 ? QString() : s.mid(e);
    // Zeros are trimmed only after a decimal point, so "1.500000" becomes "1.5" and "2.000000E+10"
    // becomes "2E+10".
    if (mant.contains('.')) {
        while (mant.endsWith('0'))
            mant.chop(1);
        if (mant.endsWith('.'))
            mant.chop(1);
    }
    if (!exp.isEmpty()) {
        // E+007 style padding differs by C library; keep two digits at least.
        const QChar sign = exp.at(1);
        QString digits = exp.mid(2);
        while (digits.size() > 2 && digits.startsWith('0'))
            digits.remove(0, 1);
        exp = QStringLiteral("E") + sign + digits;
    }
    return mant + exp;
}

} // namespace orv
