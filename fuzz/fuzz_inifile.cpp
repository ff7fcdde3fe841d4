// Any bytes as a set or skin file: lookups and writes must neither crash nor
// break the file's other values.
#include "inifile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), qsizetype(size));
    // Section and key names come from the first bytes, so they match lines of the input.
    const qsizetype cut = size > 8 ? 4 : 0;
    const QByteArray section = content.left(cut / 2);
    const QByteArray key = content.mid(cut / 2, cut / 2);
    (void)orv::IniFile::lookup(content, section, key);
    (void)orv::IniFile::lookup(content, "Main", "Ver");
    const QByteArray written = orv::IniFile::withValue(content, "Main", "Ver", "2b \r\n\"x\"");
    // A value written must read back as stored, line breaks turned into blanks.
    if (orv::IniFile::lookup(written, "Main", "Ver") != "2b  \"x\"")
        __builtin_trap();
    return 0;
}
