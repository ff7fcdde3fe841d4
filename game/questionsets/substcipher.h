#pragma once
#include <QString>

namespace orv {

// The three-character substitution cipher of old sets and of the running
// money total: 93 plain characters, each with a three-character code.
class SubstCipher
{
public:
    static QString SubstEncode(const QString &text);
    static QString SubstDecode(const QString &text);
};

} // namespace orv
