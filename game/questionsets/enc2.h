#pragma once
#include <QString>

namespace orv {

// The numeric cipher of the later old sets: each character is stored as a
// full stop and its code shifted by a sum taken from the key.
class Enc2
{
public:
    static constexpr const char *SetKey = "8016924";

    static QString DecodeNumeric(const QString &text, const QString &key);
    // The coded form; the game only decodes, tests and tools build old sets.
    static QString EncodeNumeric(const QString &text, const QString &key);
    static int shift(const QString &key);
};

} // namespace orv
