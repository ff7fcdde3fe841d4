#include "numbers.h"

#include <QByteArray>
#include <charconv>
#include <cmath>

namespace orv {
namespace {

// For a number too large or too small for a double: whether its decimal
// magnitude is above 1 (overflow) rather than below (underflow).
bool overflows(const char *first, const char *last)
{
    const char *p = first;
    long long magnitude = 0;
    while (p < last && *p == '0')
        ++p;
    while (p < last && *p >= '0' && *p <= '9')
        ++p, ++magnitude;
    if (magnitude == 0 && p < last && *p == '.') {
        ++p;
        while (p < last && *p == '0')
            ++p, --magnitude;
    }
    while (p < last && *p != 'e' && *p != 'E')
        ++p;
    if (p < last) {
        long long exponent = 0;
        std::from_chars(p + 1 + (p[1] == '+'), last, exponent);
        magnitude += exponent;
    }
    return magnitude > 0;
}

} // namespace

LeadingNumber leadingNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    qsizetype digits = 0;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128)
        ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128)
            ++i, ++digits;
    }
    if (digits == 0)
        return {};
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < n && text[j].isDigit() && text[j].unicode() < 128) {
            while (j < n && text[j].isDigit() && text[j].unicode() < 128)
                ++j;
            i = j;
        }
    }
    // '.' is the decimal point in every locale: never strtod, which follows
    // the locale QApplication sets from the user's.
    const QByteArray latin = text.sliced(start, i - start).toLatin1();
    const char *first = latin.constData();
    const char *last = first + latin.size();
    const bool negative = *first == '-';
    if (*first == '+' || *first == '-')
        ++first;
    double value = 0;
    const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range)
        value = overflows(first, last) ? HUGE_VAL : 0.0;
    else if (ec != std::errc() || end != last)
        return {};
    return {true, negative ? -value : value};
}

namespace {
template <typename T>
std::optional<T> roundedTo(double v, double lo, double hi)
{
    if (!std::isfinite(v))
        return std::nullopt;
    const double r = std::nearbyint(v); // default rounding mode: half to even
    if (r < lo || r > hi)
        return std::nullopt;
    return static_cast<T>(r);
}
} // namespace

std::optional<int16_t> toInt16(double v) { return roundedTo<int16_t>(v, -32768, 32767); }
std::optional<int32_t> toInt32(double v) { return roundedTo<int32_t>(v, -2147483648.0, 2147483647.0); }

QString shortestForm(double v)
{
    if (v == 0)
        return QStringLiteral("0");
    return QString::number(v, 'g', 15);
}

QString singleToText(float v)
{
    if (v == 0)
        return QStringLiteral("0");
    // As printf's "%.7G", but with '.' whatever the locale.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, double(v), std::chars_format::general, 7);
    QString s = QString::fromLatin1(buf, r.ptr - buf).toUpper();
    const qsizetype e = s.indexOf('E');
    QString mant = e < 0 ? s : s.left(e);
    QString exp = e < 0 ? QString() : s.mid(e);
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
