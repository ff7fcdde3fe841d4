/*
 * Builds one shared table that pairs each of 93 plain characters with a three-character code, and
 * uses it both ways. SubstEncode swaps each character that has a code and copies the rest.
 * SubstDecode reads three-character groups and turns each known code back into its character. The
 * table is built once, on the first call to either method.
 */
#include "substcipher.h"

#include <QHash>
#include <array>

namespace orv {
namespace {

// Plain characters in table order.
constexpr char kPlain[] =
    "abcdefghijklmnopqrstuvwxyz"
    "0123456789"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    " \"'\\@!#$%^&*()_-=+[]{}:;,.<>/?|";
static_assert(sizeof kPlain - 1 == 93);

// Every code opens with a grave accent, which ordinary question text does
// not hold: plain sets that pass through the decoder once stay unchanged.
struct Table
{
    std::array<QString, 93> codes;
    QHash<QString, QChar> plainOf;
    QHash<QChar, QString> codeOf;

    Table()
    {
        constexpr char second[] = "~|}{^_][@\"";
        for (int i = 0; i < 93; ++i) {
            QString code;
            code += QLatin1Char('`');
            code += QLatin1Char(second[i / 10]);
            // Code i is a grave accent, then second[i / 10], then the digit i % 10. So 'a' at
            // index 0 gives "`~0", and index 92 uses second[9] and the digit 2.
            code += QLatin1Char(char('0' + i % 10));
            codes[i] = code;
            plainOf.insert(code, QLatin1Char(kPlain[i]));
            codeOf.insert(QLatin1Char(kPlain[i]), code);
        }
    }
};

const Table &table()
{
    static const Table t;
    return t;
}

} // namespace

QString SubstCipher::SubstEncode(const QString &text)
{
    const Table &t = table();
    QString out;
    out.reserve(text.size() * 3);
    for (QChar c : text) {
        const auto it = t.codeOf.constFind(c);
        if (it != t.codeOf.cend())
            out += *it;
        else
            out += c;
    }
    return out;
}

QString SubstCipher::SubstDecode(const QString &text)
{
    const Table &t = table();
    QString out;
    out.reserve(text.size() / 3 + 1);
    // Groups start at every third position from the start of the text. A group that is no code,
    // including a shorter last group, is copied whole.
    for (qsizetype i = 0; i < text.size(); i += 3) {
        const QString group = text.mid(i, 3);
        const auto it = t.plainOf.constFind(group);
        if (it != t.plainOf.cend())
            out += *it;
        else
            out += group;
    }
    return out;
}

} // namespace orv
