#include "csvtable.h"

#include "cp1252.h"

#include <QStringDecoder>

#include <csv.h>

#include <cstring>
#include <optional>

namespace orv {
namespace {

const char kUtf8Mark[] = "\xef\xbb\xbf";
constexpr QChar kMark(0xfeff);
// The parser gets the file in pieces of this size, so that reading stops
// soon after the rows run over.
constexpr qsizetype kChunk = 64 * 1024;

// Blanks at either end of a cell are part of its text.
int noSpace(unsigned char) { return 0; }

bool isUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    for (qsizetype at = 0; at < bytes.size() && !decoder.hasError(); at += kChunk)
        (void)QString(decoder.decode(bytes.sliced(at, std::min(kChunk, bytes.size() - at))));
    // A sequence cut off by the end of the file shows once something follows it.
    (void)QString(decoder.decode(QByteArrayView("\n")));
    return !decoder.hasError();
}

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return quint8(c) < 0x80; });
}

struct Collector
{
    CsvTable *table;
    bool windows1252 = false;
    bool checkUtf8 = false; // the file is no UTF-8: find the cells that are not
    QStringList cells;
    int rowNumber = 0;
    int lastEnd = 0; // the character that ended the last row
    bool stop = false;

    QString decode(QByteArrayView bytes)
    {
        if (bytes.isEmpty()) // most cells of a padded sheet
            return {};
        QString text;
        if (isAscii(bytes)) {
            text = QString::fromLatin1(bytes);
        } else if (windows1252) {
            text = fromCp1252(bytes);
        } else {
            // Stateless: a sequence cut off by the cell's end is an error too.
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            text = decoder.decode(bytes);
            if (checkUtf8) {
                CsvTable::NotUtf8 &n = table->notUtf8;
                if (decoder.hasError()) {
                    if (n.column < 0) {
                        n.row = rowNumber + 1;
                        n.column = int(cells.size());
                        n.as1252 = fromCp1252(bytes);
                    }
                } else if (n.utf8Cells++ == 0) {
                    n.utf8Example = text;
                    n.utf8ExampleAs1252 = fromCp1252(bytes);
                }
            }
        }
        // A byte-order mark inside the text is a writer's seam (Gnumeric
        // writes one with every buffer of UTF-16), never the sheet's.
        text.remove(kMark);
        // The apostrophe that keeps a spreadsheet from taking a text for a
        // formula is the export's, not the text's.
        if (text.size() >= 2 && text.front() == u'\'' && QStringView(u"=+-@'").contains(text.at(1)))
            text.remove(0, 1);
        return text;
    }
};

void endOfCell(void *data, size_t size, void *context)
{
    auto *c = static_cast<Collector *>(context);
    c->cells.append(data ? c->decode(QByteArrayView(static_cast<const char *>(data), qsizetype(size))) : QString());
}

void endOfRow(int end, void *context)
{
    auto *c = static_cast<Collector *>(context);
    // Empty lines are reported too, so that row numbers are the
    // spreadsheet's; the LF of a CRLF is no line of its own.
    const bool lineFeedOfCrLf = c->cells.isEmpty() && end == '\n' && c->lastEnd == '\r';
    c->lastEnd = end;
    if (lineFeedOfCrLf)
        return;
    ++c->rowNumber;
    if (c->stop) { // the rest of the piece is read but not kept
        c->cells = {};
        return;
    }
    if (!std::all_of(c->cells.cbegin(), c->cells.cend(), blankCell)) {
        c->table->rows.append({c->rowNumber, std::move(c->cells)});
        c->stop = c->table->rows.size() > CsvTable::MaxRows;
    }
    c->cells = {};
}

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

QString columnName(int column)
{
    QString name;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

bool blankCell(const QString &cell)
{
    return std::all_of(cell.cbegin(), cell.cend(), [](QChar c) { return c.isSpace(); });
}

CsvTable CsvTable::parse(const QByteArray &fileBytes, char separator, bool windows1252)
{
    CsvTable table;
    table.separator = separator;
    if (fileBytes.size() > MaxBytes) {
        table.error = QStringLiteral("The file is larger than %1 MB, far larger than any question set.")
                          .arg(MaxBytes / (1024 * 1024));
        return table;
    }
    Collector collector{&table};
    // The parser reads bytes in which the separator, the quote and the line
    // ends are single ASCII bytes: UTF-8 and Windows-1252 as they are,
    // UTF-16 turned into UTF-8 a piece at a time.
    QByteArrayView text(fileBytes);
    std::optional<QStringDecoder> utf16;
    if (fileBytes.startsWith(kUtf8Mark)) {
        table.encoding = Encoding::Utf8Bom;
        text = text.sliced(3);
    } else if (fileBytes.startsWith("\xff\xfe") || fileBytes.startsWith("\xfe\xff")) {
        const bool be = fileBytes[0] == '\xfe';
        table.encoding = be ? Encoding::Utf16BE : Encoding::Utf16LE;
        utf16.emplace(be ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE);
        text = text.sliced(2);
    } else if (!isUtf8(text)) {
        table.encoding = windows1252 ? Encoding::Windows1252 : Encoding::Utf8;
        collector.windows1252 = windows1252;
        collector.checkUtf8 = !windows1252;
    }
    const QString notText = QStringLiteral(
        "The file is not text: it holds NUL bytes.  Save the sheet as CSV (text, UTF-8) and try again.");
    if (!utf16 && !text.isEmpty() && std::memchr(text.data(), 0, size_t(text.size()))) {
        table.error = notText;
        return table;
    }

    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0) {
        table.error = QStringLiteral("Out of memory.");
        return table;
    }
    csv_set_delim(&parser, static_cast<unsigned char>(separator));
    csv_set_space_func(&parser, noSpace);
    int status = CSV_SUCCESS;
    for (qsizetype at = 0; at < text.size() && status == CSV_SUCCESS && !collector.stop; at += kChunk) {
        QByteArrayView piece = text.sliced(at, std::min(kChunk, text.size() - at));
        QByteArray decoded;
        if (utf16) {
            QString s = utf16->decode(piece);
            s.remove(kMark);
            if (s.contains(QChar(0))) {
                table.error = notText;
                break;
            }
            decoded = s.toUtf8();
            piece = decoded;
        }
        if (csv_parse(&parser, piece.data(), size_t(piece.size()), endOfCell, endOfRow, &collector)
            != size_t(piece.size()))
            status = csv_error(&parser);
    }
    if (status == CSV_SUCCESS && table.error.isEmpty() && !collector.stop
        && csv_fini(&parser, endOfCell, endOfRow, &collector) != 0)
        status = csv_error(&parser);
    csv_free(&parser);
    if (!table.error.isEmpty())
        return table;
    if (collector.stop)
        table.error = QStringLiteral("The sheet has more than %1 rows that are not empty, far more than any question "
                                     "set.")
                          .arg(MaxRows);
    else if (status == CSV_EPARSE)
        table.error = QStringLiteral("Row %1 cannot be read: a quotation mark must open and close a cell, and a "
                                     "quotation mark inside a quoted cell is written twice.")
                          .arg(collector.rowNumber + 1);
    else if (status != CSV_SUCCESS)
        table.error = QString::fromUtf8(csv_strerror(status));
    else if ((table.refusedNotUtf8 = collector.checkUtf8))
        table.error = table.notUtf8.column < 0
            ? QStringLiteral("The file is not UTF-8 text.  Save the sheet as \"CSV UTF-8\" or \"Unicode\", or read "
                             "the file as Windows-1252.")
            : QStringLiteral("Row %1, column %2 is not UTF-8 text.  Save the sheet as \"CSV UTF-8\" or \"Unicode\", "
                             "or read the file as Windows-1252.")
                  .arg(table.notUtf8.row)
                  .arg(columnName(table.notUtf8.column));
    return table;
}

QByteArray CsvTable::cell(const QString &text, char separator)
{
    QByteArray utf8 = text.toUtf8();
    if (!utf8.isEmpty() && std::strchr("=+-@'", utf8.front()))
        utf8.prepend('\'');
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
