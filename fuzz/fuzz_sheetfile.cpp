// Any bytes as an .ods or .xlsx sheet: reading must neither crash nor break
// its limits, what it reads must survive writing and reading in both forms
// cell for cell, and the import must make a set as from a CSV sheet. Since a
// zip file's checksums turn nearly every change into "damaged", the first
// byte may also ask for the rest to be zipped here as the XML of an .ods
// (1) or of an .xlsx sheet and its shared strings, split at the first 0x01 (2).
#include "qsetfile.h"
#include "sheetset.h"
#include "zipparts.h"

#include <cstddef>
#include <cstdint>

using namespace orv;

namespace {

QList<QStringList> cellsOf(const SheetFile::Rows &rows)
{
    QList<QStringList> out;
    for (const CsvTable::Row &r : rows.rows)
        out << r.cells;
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    QByteArray file;
    switch (data[0]) {
    case 1:
        file = zipOf({{"content.xml", rest}});
        break;
    case 2: {
        const qsizetype split = rest.indexOf('\x01');
        file = zipOf({{"xl/workbook.xml", "<workbook/>"},
                      {"xl/worksheets/sheet1.xml", split < 0 ? rest : rest.left(split)},
                      {"xl/sharedStrings.xml", split < 0 ? QByteArray() : rest.mid(split + 1)}});
        break;
    }
    default:
        file = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
    }

    const SheetFile::Rows read = SheetFile::read(file);
    if (!read.error.isEmpty()) {
        if (!read.rows.isEmpty())
            __builtin_trap();
    } else {
        if (read.rows.size() > SheetFile::MaxRows)
            __builtin_trap();
        for (const CsvTable::Row &r : read.rows)
            if (r.cells.isEmpty() || r.cells.constLast().isEmpty() || r.cells.size() > SheetFile::MaxColumns
                || r.number < 1)
                __builtin_trap();
        const QList<QStringList> cells = cellsOf(read);
        for (const SheetFile::Format format : {SheetFile::Format::Ods, SheetFile::Format::Xlsx}) {
            QString error;
            const QByteArray written = SheetFile::write(cells, format, &error);
            if (written.isEmpty()) {
                if (error.isEmpty())
                    __builtin_trap();
                continue;
            }
            const SheetFile::Rows back = SheetFile::read(written);
            if (!back.error.isEmpty() || cellsOf(back) != cells)
                __builtin_trap();
        }
    }

    // The import as fuzz_csvimport holds it to.
    const int bufferChars = size % 2 ? 50000 : 64;
    const CsvImport first = importSheet(file, SheetFile::Format::Ods, bufferChars);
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
    for (const SheetFile::Format format : {SheetFile::Format::Ods, SheetFile::Format::Xlsx}) {
        QString error;
        const QByteArray sheet = exportSheet(set, format, &error);
        if (sheet.isEmpty())
            continue;
        const CsvImport second = importSheet(sheet, format, bufferChars);
        if (!second.ok() || second.setBytes != first.setBytes)
            __builtin_trap();
    }
    return 0;
}
