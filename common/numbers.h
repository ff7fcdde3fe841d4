#pragma once
#include <QString>
#include <cstdint>
#include <optional>

namespace orv {

// The leading numeric part of a text, as the old programs read numbers out
// of texts: "7x" is 7, " 12.5s" is 12.5, "xyz" has none.
struct LeadingNumber
{
    bool found = false;
    double value = 0;
};
LeadingNumber leadingNumber(QStringView text);

// Conversions that round half to even and fail outside the range.
std::optional<int16_t> toInt16(double v);
std::optional<int32_t> toInt32(double v);

// 19, 13.5, 0.25: no trailing zeros, '.' as decimal point.
QString shortestForm(double v);

// A single-precision number as text: at most seven significant digits,
// large and small values in exponent form (1.677722E+07).
QString singleToText(float v);

} // namespace orv
