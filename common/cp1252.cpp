/*
 * Converts between 8-bit Windows-1252 bytes and UTF-16 text, one byte per code unit, so input and
 * output lengths always match. Bytes below 0x80 and from 0xA0 keep their value; bytes 0x80–0x9F go
 * through the 32-entry table, which encoding searches in reverse.
 */
#include "cp1252.h"

#include <array>

namespace orv {
namespace {

constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The byte for c, or -1 when 1252 has none.
int byteOf(char16_t c)
{
    // These ranges map to the same value, e.g. 0xE9 returns 233.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    // A match at index i is byte 0x80 + i, so index 3 gives 0x83.
    for (size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == c)
            return int(0x80 + i);
    return -1;
}

char encodeOne(char16_t c)
{
    const int b = byteOf(c);
    return b < 0 ? '?' : char(b);
}

} // namespace

QString fromCp1252(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        *dst++ = (b >= 0x80 && b < 0xA0) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return out;
}

bool fitsCp1252(QStringView text)
{
    for (QChar c : text)
        if (byteOf(c.unicode()) < 0)
            return false;
    return true;
}

QByteArray toCp1252(QStringView text)
{
    // Each UTF-16 unit gives one byte, so a surrogate pair becomes two '?'.
    QByteArray out(text.size(), Qt::Uninitialized);
    char *dst = out.data();
    for (QChar c : text)
        *dst++ = encodeOne(c.unicode());
    return out;
}

} // namespace orv
