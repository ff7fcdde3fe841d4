// Any bytes as an .ods or .xlsx sheet: reading must neither crash nor break
// its limits, what it reads must survive writing and reading in both forms
// cell for cell, and the import must make a set as from a CSV sheet. Since a
// zip file's checksums turn nearly every change into "damaged", the first
// byte may also ask for the rest to be zipped here as the XML of an .ods
// (1) or of an .xlsx sheet and its shared strings, split at the first 0x01 (2).
#include "qsetfile.h"
#include "sheetset.h"

#include <zip.h>

#include <cstddef>
#include <cstdint>

using namespace orv;

namespace {

QByteArray zipOf(const QList<std::pair<const char *, QByteArray>> &parts)
{
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    zip_t *zip = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr) : nullptr;
    if (!zip) {
        zip_source_free(buffer);
        return {};
    }
    zip_source_keep(buffer);
    for (const auto &[name, data] : parts) {
        zip_source_t *source = zip_source_buffer(zip, data.constData(), zip_uint64_t(data.size()), 0);
        const zip_int64_t index = source ? zip_file_add(zip, name, source, 0) : -1;
        if (index < 0)
            zip_source_free(source);
        else
            zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    QByteArray bytes;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_close(zip) == 0 && zip_source_stat(buffer, &stat) == 0 && zip_source_open(buffer) == 0) {
        bytes.resize(qsizetype(stat.size));
        if (zip_source_read(buffer, bytes.data(), stat.size) != zip_int64_t(stat.size))
            bytes.clear();
        zip_source_close(buffer);
    } else {
        zip_discard(zip);
    }
    zip_source_free(buffer);
    return bytes;
}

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
