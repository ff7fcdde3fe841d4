#include "csvtable.h"

#include "cp1252.h"

#include <QStringDecoder>

#include <csv.h>

namespace orv {
namespace {

const char kUtf8Mark[] = "\xef\xbb\xbf";

// Blanks at either end of a cell are part of its text.
int noSpace(unsigned char) { return 0; }

struct Collector
{
    CsvTable *table;
    CsvTable::Encoding encoding;
    QStringList cells;
    int rowNumber = 0;

    QString decode(const char *data, size_t size) const
    {
        const QByteArrayView bytes(data, qsizetype(size));
        return encoding == CsvTable::Encoding::Windows1252 ? fromCp1252(bytes) : QString::fromUtf8(bytes);
    }
};

void endOfCell(void *data, size_t size, void *context)
{
    auto *c = static_cast<Collector *>(context);
    c->cells.append(data ? c->decode(static_cast<const char *>(data), size) : QString());
}

void endOfRow(int, void *context)
{
    auto *c = static_cast<Collector *>(context);
    c->table->rows.append({++c->rowNumber, std::move(c->cells)});
    c->cells = {};
}

// Valid UTF-8 comes back the same through a QString; anything else does not.
bool validUtf8(const QByteArray &bytes) { return QString::fromUtf8(bytes).toUtf8() == bytes; }

} // namespace

QString encodingName(CsvTable::Encoding encoding)
{
    switch (encoding) {
    case CsvTable::Encoding::Utf8: return QStringLiteral("UTF-8");
    case CsvTable::Encoding::Utf8Bom: return QStringLiteral("UTF-8 with a byte-order mark");
    case CsvTable::Encoding::Utf16LE: return QStringLiteral("UTF-16 (little-endian)");
    case CsvTable::Encoding::Utf16BE: return QStringLiteral("UTF-16 (big-endian)");
    case CsvTable::Encoding::Windows1252: return QStringLiteral("Windows-1252");
    }
    return {};
}

CsvTable CsvTable::parse(const QByteArray &fileBytes, char separator)
{
    CsvTable table;
    table.separator = separator;
    if (fileBytes.size() > MaxBytes) {
        table.error = QStringLiteral("The file is larger than %1 MB, far larger than any question set.")
                          .arg(MaxBytes / (1024 * 1024));
        return table;
    }
    // The parser reads bytes in which the separator, the quote and the line
    // ends are single ASCII bytes: UTF-8 and Windows-1252 as they are,
    // UTF-16 turned into UTF-8 first.
    QByteArray text;
    if (fileBytes.startsWith(kUtf8Mark)) {
        table.encoding = Encoding::Utf8Bom;
        text = fileBytes.sliced(3);
    } else if (fileBytes.startsWith("\xff\xfe") || fileBytes.startsWith("\xfe\xff")) {
        const bool be = fileBytes[0] == '\xfe';
        table.encoding = be ? Encoding::Utf16BE : Encoding::Utf16LE;
        QStringDecoder decoder(be ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE);
        text = QString(decoder.decode(QByteArrayView(fileBytes).sliced(2))).toUtf8();
    } else {
        text = fileBytes;
        table.encoding = validUtf8(text) ? Encoding::Utf8 : Encoding::Windows1252;
    }
    if (text.contains('\0')) {
        table.error = QStringLiteral("The file is not text: it holds NUL bytes.  Save the sheet as CSV "
                                     "(text, UTF-8) and try again.");
        return table;
    }

    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        table.error = QStringLiteral("Out of memory.");
        return table;
    }
    csv_set_delim(&parser, static_cast<unsigned char>(separator));
    csv_set_space_func(&parser, noSpace);
    Collector collector{&table, table.encoding, {}, 0};
    const size_t done = csv_parse(&parser, text.constData(), size_t(text.size()), endOfCell, endOfRow, &collector);
    int status = done == size_t(text.size()) ? CSV_SUCCESS : csv_error(&parser);
    if (status == CSV_SUCCESS && csv_fini(&parser, endOfCell, endOfRow, &collector) != 0)
        status = csv_error(&parser);
    csv_free(&parser);
    if (status == CSV_EPARSE)
        table.error = QStringLiteral("Row %1 cannot be read: a quotation mark must open and close a cell, and a "
                                     "quotation mark inside a quoted cell is written twice.")
                          .arg(collector.rowNumber + 1);
    else if (status != CSV_SUCCESS)
        table.error = QString::fromUtf8(csv_strerror(status));
    return table;
}

QByteArray CsvTable::cell(const QString &text, char separator)
{
    const QByteArray utf8 = text.toUtf8();
    // Blanks at either end are quoted too: some spreadsheets drop them otherwise.
    const bool quote = utf8.contains(separator) || utf8.contains('"') || utf8.contains('\n') || utf8.contains('\r')
        || (!utf8.isEmpty() && (utf8.front() == ' ' || utf8.back() == ' '));
    if (!quote)
        return utf8;
    QByteArray out;
    out.reserve(utf8.size() + 2);
    out += '"';
    for (char c : utf8) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

QByteArray CsvTable::write(const QList<QStringList> &rows, char separator)
{
    QByteArray out(kUtf8Mark);
    for (const QStringList &row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0)
                out += separator;
            out += cell(row.at(i), separator);
        }
        out += "\r\n";
    }
    return out;
}

} // namespace orv
