// Any bytes as a set or skin file: lookups and writes must neither crash nor
// break the file's other values, in every encoding a file can have.
#include "inifile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

using orv::IniFile;
using orv::IniText;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), qsizetype(size));
    // Section and key names come from the first bytes, so they match lines of the input.
    const qsizetype cut = size > 8 ? 4 : 0;
    const QByteArray section = content.left(cut / 2);
    const QByteArray key = content.mid(cut / 2, cut / 2);
    (void)IniFile::lookup(content, section, key);
    (void)IniFile::lookup(content, "Main", "Ver");

    // What is kept of the file for some sections, given in pieces, reads
    // them as the whole file does.
    {
        const QStringList sections{"Main", QString::fromLatin1(section)};
        orv::IniSections kept(sections);
        const qsizetype piece = size > 0 ? 1 + data[size - 1] % 13 : 1;
        for (qsizetype at = 0; at < content.size() && kept.feed(QByteArrayView(content).sliced(at, std::min(piece, content.size() - at)));)
            at += piece;
        IniText part(kept.finish());
        part.buildIndex(sections);
        const QList<IniText::Key> keys{{"Main", "Ver"}, {"Main", QString::fromLatin1(key)},
                                       {QString::fromLatin1(section), QString::fromLatin1(key)}};
        if (part.values(keys, 1000) != IniText(content).values(keys, 1000))
            __builtin_trap();
    }

    IniText text(content);
    const QString otherSection = QString::fromLatin1(section), otherKey = QString::fromLatin1(key);
    const QStringList before = text.values({{"Main", "Ver"}, {otherSection, otherKey}}, 1000);
    const bool otherIsVer = section.trimmed().toLower() == "main" && key.trimmed().toLower() == "ver";
    if (!text.apply({{"Main", "Ver", "2b \r\n\"x\""}}))
        __builtin_trap();
    QByteArray bytes;
    if (!text.fileBytes(&bytes))
        return 0; // UTF-16 that was not valid: refused, nothing written
    const IniText again(bytes);
    if (again.encoding() != text.encoding())
        __builtin_trap();
    // A value written must read back as stored, line breaks turned into blanks,
    // and another key keeps its value.
    const QStringList after = again.values({{"Main", "Ver"}, {otherSection, otherKey}}, 1000);
    if (after[0] != QStringLiteral("2b  \"x\""))
        __builtin_trap();
    if (!otherIsVer && IniFile::nameProblem(otherSection, otherKey).isEmpty() && after[1] != before[1])
        __builtin_trap();
    return 0;
}
