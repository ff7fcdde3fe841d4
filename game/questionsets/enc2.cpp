/*
 * Turns text into a numeric form and back. Each character, taken as a Windows-1252 byte, becomes a
 * full stop and its code plus a shift summed from the key, and ".#" with the total of those
 * numbers ends the text. With key "A" the shift is 69, so "B" (66) encodes as ".135.#135".
 */
#include "enc2.h"

#include "cp1252.h"

namespace orv {

// Each key byte counts its value plus 4, so the key "A" (65) gives 69.
int Enc2::shift(const QString &key)
{
    int s = 0;
    for (char c : toCp1252(key))
        s += static_cast<unsigned char>(c) + 4;
    return s;
}

QString Enc2::EncodeNumeric(const QString &text, const QString &key)
{
    const int s = shift(key);
    QString out;
    qint64 total = 0;
    for (char ch : toCp1252(text)) {
        const int c = static_cast<unsigned char>(ch) + s;
        total += c;
        out += QLatin1Char('.') + QString::number(c);
    }
    // DecodeNumeric never checks this total: it only marks the end.
    return out + QStringLiteral(".#") + QString::number(total);
}

QString Enc2::DecodeNumeric(const QString &text, const QString &key)
{
    const int s = shift(key);
    QByteArray plain;
    qsizetype dot = text.indexOf(QLatin1Char('.'));
    while (dot >= 0) {
        const qsizetype next = text.indexOf(QLatin1Char('.'), dot + 1);
        // The group after the last full stop is never taken as a character, which is how ".#135"
        // ends ".135.#135" after one "B".
        if (next < 0)
            break; // the trailing ".#" and total
        // Two full stops in a row are skipped as an empty group.
        if (next == dot + 1) {
            dot = next;
            continue;
        }
        bool ok = false;
        const QStringView digits = QStringView(text).sliced(dot + 1, next - dot - 1);
        // Only plain decimal digits make a group; anything else ends the value.
        for (QChar d : digits)
            if (d < QLatin1Char('0') || d > QLatin1Char('9'))
                return fromCp1252(plain);
        const qlonglong v = digits.toLongLong(&ok);
        // A code that falls outside 1 to 255 once shifted back ends the text there.
        if (!ok || v - s > 255 || v - s <= 0)
            break;
        plain += char(v - s);
        dot = next;
    }
    return fromCp1252(plain);
}

} // namespace orv
