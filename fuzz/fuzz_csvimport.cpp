// Any bytes as a spreadsheet to import: the import must neither crash nor
// make a set that is broken, and what it makes must survive export and a
// second import byte for byte.
#include "csvset.h"
#include "qsetfile.h"

#include <cstddef>
#include <cstdint>

using namespace orv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // A small read buffer as well, so the "too long" rule is met.
    const int bufferChars = size % 2 ? 50000 : 64;
    // Bytes that are no UTF-8 read as Windows-1252 when asked, else refused.
    const bool windows1252 = size % 3 == 0;
    const CsvImport first = importCsv(bytes, bufferChars, windows1252);
    if (first.offerWindows1252 && (windows1252 || first.ok() || first.notUtf8.column < 0))
        __builtin_trap();
    if (!first.ok()) {
        if (!first.setBytes.isEmpty() || !first.report.hasErrors())
            __builtin_trap();
        return 0;
    }
    const QuestionSet set = readQuestionSet(first.setBytes, bufferChars);
    if (set.ver != QLatin1String("2b") || set.hasPassword() || set.published())
        __builtin_trap();
    if (checkSet(SetContent::of(set), bufferChars).hasErrors())
        __builtin_trap();
    const CsvImport second = importCsv(exportCsv(set), bufferChars);
    if (!second.ok() || second.setBytes != first.setBytes)
        __builtin_trap();
    return 0;
}
