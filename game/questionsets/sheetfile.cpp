/*
 * Reads the first sheet of an .ods or .xlsx file from its bytes into numbered text rows, and
 * writes rows as .ods, .xlsx or CSV. Reading opens the zip with libzip and streams each XML part
 * through ZipEntry into QXmlStreamReader, so no part is unpacked in full. A Collector adds the
 * rows and enforces MaxBytes, MaxChars, MaxRows and MaxColumns across the whole file. Any error
 * goes into Rows::error and leaves no rows. Writing checks every cell first, then builds the XML
 * parts in memory and zips them with a fixed date so that the same rows give the same bytes.
 */
#include "sheetfile.h"

#include <QHash>
#include <QIODevice>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>

namespace orv {
namespace {

using namespace Qt::StringLiterals;

// Elements are matched by namespace URI, not prefix, so files using other prefixes read the same.
constexpr QLatin1StringView kOffice("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
constexpr QLatin1StringView kTable("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
constexpr QLatin1StringView kText("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
constexpr QLatin1StringView kStyle("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
constexpr QLatin1StringView kNumber("urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0");
constexpr QLatin1StringView kFo("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
constexpr QLatin1StringView kManifest("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
constexpr QLatin1StringView kMain("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
constexpr QLatin1StringView kRelations("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
constexpr QLatin1StringView kPackageRelations("http://schemas.openxmlformats.org/package/2006/relationships");
constexpr QLatin1StringView kContentTypes("http://schemas.openxmlformats.org/package/2006/content-types");

// Stands for a shared string until the table of them is read; XML cannot
// hold it, so no cell's own text is mistaken for it.
const QString kSharedMark(QChar(0xffff));

// Excel keeps no more in a cell.
constexpr qsizetype XlsxCellChars = 32767;

// Integer division rounds down to whole megabytes.
QString megabytes(qsizetype bytes) { return QString::number(bytes / (1024 * 1024)); }

// A count from an attribute: a missing or broken one is 1, a huge one stays
// huge without overflowing.
qint64 countOf(QStringView text)
{
    // "" gives 1, "3" gives 3, and "0", "3x" or "-2" give 1. A number too big for 64 bits, or
    // anything above 2^40, gives 2^40. That cap keeps later sums of counts far below the qint64
    // limit.
    if (text.isEmpty())
        return 1;
    const QByteArray digits = text.toLatin1();
    quint64 n = 0;
    const auto [end, ec] = std::from_chars(digits.cbegin(), digits.cend(), n);
    if (ec == std::errc::result_out_of_range)
        return qint64(1) << 40;
    if (ec != std::errc() || end != digits.cend() || n == 0)
        return 1;
    return qint64(std::min<quint64>(n, quint64(1) << 40));
}

// One entry of the zip file as a device the XML reader pulls from, so that
// no part is unpacked further than what is read, and never beyond MaxBytes.
class ZipEntry : public QIODevice
{
public:
    // Unbuffered, so each read goes straight to zip_fread. The device owns the zip_file_t and
    // closes it when destroyed.
    explicit ZipEntry(zip_file_t *file) : m_file(file) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    ~ZipEntry() override { zip_fclose(m_file); }

    bool tooBig() const { return m_tooBig; }
    const QString &failure() const { return m_failure; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_tooBig || !m_failure.isEmpty())
            return -1;
        // Reads at most one byte past MaxBytes. With m_read at MaxBytes, wanted is 1, and if that
        // byte arrives the part is too big.
        const qint64 wanted = std::min<qint64>(maxSize, SheetFile::MaxBytes + 1 - m_read);
        const zip_int64_t n = zip_fread(m_file, data, zip_uint64_t(wanted));
        // After a failure or overrun, every read returns -1, so the XML reader stops; readPart
        // checks these flags first and so reports the real cause.
        if (n < 0) {
            m_failure = QString::fromUtf8(zip_file_strerror(m_file));
            return -1;
        }
        m_read += n;
        if (m_read > SheetFile::MaxBytes) {
            m_tooBig = true;
            return -1;
        }
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    zip_file_t *m_file;
    qint64 m_read = 0;
    bool m_tooBig = false;
    QString m_failure;
};

// zip_discard frees an archive without writing it. zipped closes its archive itself and releases
// the pointer, so the archive is not freed twice.
struct ArchiveCloser
{
    void operator()(zip_t *zip) const { zip_discard(zip); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

// The rows as they are read, held to the limits.
struct Collector
{
    // The caller's result; rows and error are written straight into it.
    SheetFile::Rows &out;
    // Running total over every part of the file, not per cell.
    qint64 chars = 0;

    QString &error() { return out.error; }

    // Adds first and then checks, so the call that pushes the total past MaxChars sets the error
    // and returns false.
    bool spend(qsizetype n)
    {
        chars += n;
        if (chars <= SheetFile::MaxChars)
            return true;
        out.error = SheetFile::tr("The sheet holds more than %1 million characters of text, far more than a "
                                  "question set.")
                        .arg(SheetFile::MaxChars / 1000000);
        return false;
    }

    // A row's cells, number..number+repeat-1; rows without text count for nothing.
    bool addRow(qint64 number, QStringList cells, qint64 repeat)
    {
        // Trailing empty cells are dropped, so a row holding only empty cells adds nothing. Inner
        // empty cells stay and keep later cells in their columns.
        while (!cells.isEmpty() && cells.constLast().isEmpty())
            cells.removeLast();
        if (cells.isEmpty())
            return true;
        // Each copy of a repeated row gets the next row number, capped at the int range. A huge
        // repeat stops at MaxRows with an error instead of running on.
        for (qint64 k = 0; k < repeat; ++k) {
            if (out.rows.size() >= SheetFile::MaxRows) {
                out.error = SheetFile::tr("The sheet has more than %1 rows with text; a question set has fifteen "
                                          "questions and a few \"#\" rows.")
                                .arg(SheetFile::MaxRows);
                return false;
            }
            out.rows.append({int(std::min<qint64>(number + k, std::numeric_limits<int>::max())), cells});
        }
        return true;
    }

    // A cell at the zero-based column, repeat times across.
    bool addCell(QStringList &cells, qint64 column, const QString &text, qint64 repeat, qint64 rowNumber)
    {
        // Empty cells are ignored, so padding repeated far to the right never hits MaxColumns.
        if (text.isEmpty())
            return true;
        // A text at column 3 repeated twice fills columns 3 and 4, so it needs 5 ≤ MaxColumns.
        if (column + repeat > SheetFile::MaxColumns) {
            out.error = SheetFile::tr("Row %1 has text beyond column %2.")
                            .arg(std::min<qint64>(rowNumber, std::numeric_limits<int>::max()))
                            .arg(SheetFile::MaxColumns);
            return false;
        }
        while (cells.size() < column)
            cells.append(QString());
        for (qint64 k = 0; k < repeat; ++k)
            cells.append(text);
        return true;
    }
};

// Parses one part of the zip file; read returns false where it stopped on
// an error of its own (set in the collector).
bool readPart(zip_t *zip, const QString &name, Collector &c, const std::function<bool(QXmlStreamReader &)> &read)
{
    // Part names are matched exactly.
    const zip_int64_t index = zip_name_locate(zip, name.toUtf8().constData(), 0);
    if (index < 0) {
        c.error() = SheetFile::tr("The file has no part %1, which a spreadsheet file holds.").arg(name);
        return false;
    }
    zip_file_t *file = zip_fopen_index(zip, zip_uint64_t(index), 0);
    if (!file) {
        c.error() = SheetFile::tr("The part %1 of the file cannot be unpacked: %2.")
                        .arg(name, QString::fromUtf8(zip_strerror(zip)));
        return false;
    }
    ZipEntry entry(file);
    QXmlStreamReader xml(&entry);
    // The reader's callback runs while ZipEntry is alive; ZipEntry closes the part when the
    // function returns.
    const bool done = read(xml);
    // Overrun and unpack failure are checked before the XML error, because both also break the
    // XML.
    if (entry.tooBig()) {
        c.error() = SheetFile::tr("The part %1 of the file unpacks to more than %2 MB, far more than a question "
                                  "set needs.")
                        .arg(name, megabytes(SheetFile::MaxBytes));
        return false;
    }
    if (!entry.failure().isEmpty()) {
        c.error() = SheetFile::tr("The part %1 of the file cannot be unpacked: %2.").arg(name, entry.failure());
        return false;
    }
    // A false from the callback means it has already set its own error.
    if (!done)
        return false;
    if (xml.hasError()) {
        c.error() = SheetFile::tr("The part %1 of the file is damaged: %2 (line %3).")
                        .arg(name, xml.errorString())
                        .arg(xml.lineNumber());
        return false;
    }
    return true;
}

// ---- OpenDocument

bool isOds(QXmlStreamReader &xml, QLatin1StringView ns, QLatin1StringView name)
{
    return xml.namespaceUri() == ns && xml.name() == name;
}

// The text an .ods cell shows, its paragraphs one a line; the reader stands
// on the cell's start and is left on its end. White space stands as it is
// written, as LibreOffice shows it (ODF would run it together, but no
// spreadsheet writes runs of it, and LibreOffice reads a tab only so);
// text:s, text:tab and text:line-break are blanks, a tab and a break.
bool odsCellText(QXmlStreamReader &xml, Collector &c, QString *text)
{
    // Copied now, because the reader moves past the cell's start.
    const QXmlStreamAttributes attributes = xml.attributes();
    QStringList paragraphs;
    QString para;
    // depth counts elements open inside the cell, with 0 being the cell itself. paraDepth is the
    // depth of the paragraph being read, or -1 outside one.
    int depth = 0;
    int paraDepth = -1;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            // Comments and frames are not what the cell shows.
            if (isOds(xml, kOffice, "annotation"_L1) || isOds(xml, kText, "note"_L1)
                || xml.namespaceUri() == "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"_L1
                || isOds(xml, kTable, "table"_L1)) {
                // Skipping consumes everything up to the matching end, so depth is undone here. A
                // nested table is skipped too, which keeps readOds from seeing its end.
                xml.skipCurrentElement();
                --depth;
            } else if (paraDepth < 0) {
                if (isOds(xml, kText, "p"_L1) || isOds(xml, kText, "h"_L1)) {
                    paraDepth = depth;
                    para.clear();
                }
            } else if (xml.namespaceUri() == kText) {
                qint64 add = 0;
                QChar ch;
                if (xml.name() == "s"_L1) {
                    // text:s without c counts as one blank; <text:s text:c="3"/> adds three.
                    add = countOf(xml.attributes().value(kText, "c"_L1));
                    ch = u' ';
                } else if (xml.name() == "tab"_L1) {
                    add = 1;
                    ch = u'\t';
                } else if (xml.name() == "line-break"_L1) {
                    add = 1;
                    ch = u'\n';
                }
                if (add > 0) {
                    // The count is clamped to MaxChars + 1 and spent before the string is built,
                    // so a count of 2^40 fails without allocating.
                    if (!c.spend(qsizetype(std::min<qint64>(add, SheetFile::MaxChars + 1))))
                        return false;
                    para += QString(qsizetype(add), ch);
                }
            }
            break;
        case QXmlStreamReader::EndElement:
            // The end at depth 0 is the cell's own end. Two paragraphs "a" and "b" give "a\nb".
            if (depth == 0) {
                if (paragraphs.size() == 1) {
                    *text = paragraphs.constFirst(); // no copy of a long text
                } else if (!paragraphs.isEmpty()) {
                    *text = paragraphs.join(u'\n');
                } else {
                    // No paragraph: the value itself, as some writers leave it.
                    for (const char *value : {"string-value", "value", "date-value", "time-value", "boolean-value"})
                        if (const QStringView v = attributes.value(kOffice, QLatin1StringView(value)); !v.isEmpty()) {
                            if (!c.spend(v.size()))
                                return false;
                            *text = v.toString();
                            break;
                        }
                }
                return true;
            }
            // The finished paragraph is moved into the list, and para is reset for the next one.
            if (depth == paraDepth) {
                paragraphs.append(std::move(para));
                para = QString();
                paraDepth = -1;
            }
            --depth;
            break;
        case QXmlStreamReader::Characters:
            // Text outside a paragraph, such as white space between elements, is ignored.
            if (paraDepth >= 0) {
                const QStringView t = xml.text();
                if (!c.spend(t.size()))
                    return false;
                para += t;
            }
            break;
        default:
            break;
        }
    }
    // Reaching the end without the cell's end means the XML broke off.
    return true; // the reader's own error is told by the caller
}

bool readOds(zip_t *zip, Collector &c)
{
    // Walks content.xml, keeping the current row's cells and its row and column numbers.
    return readPart(zip, u"content.xml"_s, c, [&](QXmlStreamReader &xml) {
        bool inTable = false;
        bool inRow = false;
        qint64 rowNumber = 1;
        qint64 rowRepeat = 1;
        qint64 column = 0;
        QStringList cells;
        while (!xml.atEnd()) {
            switch (xml.readNext()) {
            case QXmlStreamReader::StartElement:
                // Elements before the first table:table are ignored by the empty branch that
                // follows.
                if (isOds(xml, kTable, "table"_L1)) {
                    inTable = true;
                } else if (!inTable) {
                } else if (isOds(xml, kTable, "table-row"_L1)) {
                    inRow = true;
                    // Each row starts again at column 0 with no cells; its repeat count applies
                    // when the row ends.
                    rowRepeat = countOf(xml.attributes().value(kTable, "number-rows-repeated"_L1));
                    column = 0;
                    cells.clear();
                } else if (inRow && (isOds(xml, kTable, "table-cell"_L1) || isOds(xml, kTable, "covered-table-cell"_L1))) {
                    const qint64 repeat = countOf(xml.attributes().value(kTable, "number-columns-repeated"_L1));
                    QString text;
                    if (!odsCellText(xml, c, &text) || !c.addCell(cells, column, text, repeat, rowNumber))
                        return false;
                    // Columns and row numbers are capped at 2^50, so repeated additions of 2^40
                    // counts cannot overflow.
                    column = std::min(column + repeat, qint64(1) << 50);
                }
                break;
            case QXmlStreamReader::EndElement:
                if (inRow && isOds(xml, kTable, "table-row"_L1)) {
                    inRow = false;
                    if (!c.addRow(rowNumber, cells, rowRepeat))
                        return false;
                    // Row 1 repeated 3 times adds rows 1, 2 and 3, and the next row is 4.
                    rowNumber = std::min(rowNumber + rowRepeat, qint64(1) << 50);
                } else if (inTable && isOds(xml, kTable, "table"_L1)) {
                    // Stops at the end of the first table, so later sheets are never read.
                    return true; // the first sheet only
                }
                break;
            default:
                break;
            }
        }
        return true;
    });
}

// ---- Office Open XML

// A cell's text as Excel escapes it: _xHHHH_ for a character, _x005F_ for
// the underscore of a text that looks like such an escape.
bool escapeAt(const QString &text, qsizetype i)
{
    // Needs seven characters: '_', 'x', four hex digits, '_'. The ASCII check comes first because
    // std::isxdigit takes only values in the unsigned char range.
    return text.at(i) == u'_' && i + 6 < text.size() && text.at(i + 1) == u'x' && text.at(i + 6) == u'_'
        && std::all_of(text.begin() + i + 2, text.begin() + i + 6,
                       [](QChar h) { return h.unicode() < 0x80 && std::isxdigit(h.unicode()); });
}

QString xlsxUnescape(const QString &text)
{
    // A text without "_x" is returned unchanged, without a copy.
    if (!text.contains(u"_x"))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (escapeAt(text, i)) {
            // The four hex digits make one UTF-16 unit. "_x005F_x0041_" becomes "_x0041_", because
            // the scan resumes after the first escape.
            out += QChar(char16_t(QStringView(text).mid(i + 2, 4).toUInt(nullptr, 16)));
            i += 6;
        } else {
            out += text.at(i);
        }
    }
    return out;
}

// Escapes control characters other than tab and newline, U+FFFE and U+FFFF, and the underscore
// that starts any escape-like run. "_x0041_" becomes "_x005F_x0041_", which xlsxUnescape turns
// back into "_x0041_".
QString xlsxEscape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        const bool control = ch.unicode() < 0x20 && ch != u'\t' && ch != u'\n';
        if (control || ch.unicode() >= 0xfffe || escapeAt(text, i))
            out += u"_x"_s + QString::number(ch.unicode(), 16).toUpper().rightJustified(4, u'0') + u'_';
        else
            out += ch;
    }
    return out;
}

// The text of a string item (<si>, <is>): its <t> and those of its runs,
// not the phonetic guides. The reader stands on its start.
bool xlsxStringItem(QXmlStreamReader &xml, Collector &c, QString *text)
{
    // depth is relative to the item, and its end at depth 0 is the item's end. A <t> directly in
    // the item and one inside a run are both read. Any end element turns inT off.
    int depth = 0;
    bool inT = false;
    QString out;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (xml.name() == "rPh"_L1 || xml.name() == "phoneticPr"_L1) {
                xml.skipCurrentElement();
                --depth;
            } else if (xml.name() == "t"_L1) {
                inT = true;
            }
            break;
        case QXmlStreamReader::EndElement:
            if (depth == 0) {
                *text = xlsxUnescape(out);
                return true;
            }
            inT = false;
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (inT) {
                if (!c.spend(xml.text().size()))
                    return false;
                out += xml.text();
            }
            break;
        default:
            break;
        }
    }
    return true;
}

// The zero-based column of a reference such as "AB12", or -1.
qint64 xlsxColumn(QStringView ref)
{
    // Letters are read as bijective base 26 and only the first four count: "AB12" gives A = 1,
    // then 1 × 26 + 2 = 28, returned as 27. "12" gives -1.
    qint64 column = 0;
    qsizetype i = 0;
    for (; i < ref.size() && i < 4; ++i) {
        const char16_t ch = QChar::toUpper(ref.at(i).unicode());
        if (ch < u'A' || ch > u'Z')
            break;
        column = column * 26 + (ch - u'A' + 1);
    }
    return i == 0 ? -1 : column - 1;
}

// A part's path inside the file from a relationship's target, relative to
// the folder of the part that names it.
QString resolved(const QString &folder, QString target)
{
    // An absolute target ignores the folder, and ".." never climbs above the root. "xl" with
    // "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml"; "/xl/styles.xml" gives
    // "xl/styles.xml".
    QStringList parts;
    if (!target.startsWith(u'/'))
        parts = folder.split(u'/', Qt::SkipEmptyParts);
    for (const QString &p : target.split(u'/', Qt::SkipEmptyParts)) {
        if (p == "."_L1)
            continue;
        if (p == ".."_L1) {
            if (!parts.isEmpty())
                parts.removeLast();
        } else {
            parts.append(p);
        }
    }
    return parts.join(u'/');
}

QString folderOf(const QString &path)
{
    // A path without a slash has no folder and gives an empty text.
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash);
}

struct Relation
{
    QString id, type, target;
};

bool readRelations(zip_t *zip, const QString &path, Collector &c, QList<Relation> *relations)
{
    // "_rels/.rels" gives "_rels" and then an empty folder, so its targets are resolved from the
    // root.
    const QString folder = folderOf(folderOf(path)); // "xl/_rels/workbook.xml.rels" speaks of "xl"
    return readPart(zip, path, c, [&](QXmlStreamReader &xml) {
        while (!xml.atEnd()) {
            // Every Relationship element is collected, with its target resolved at once.
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == "Relationship"_L1) {
                const QXmlStreamAttributes a = xml.attributes();
                relations->append({a.value("Id"_L1).toString(), a.value("Type"_L1).toString(),
                                   resolved(folder, a.value("Target"_L1).toString())});
            }
        }
        return true;
    });
}

bool readXlsx(zip_t *zip, Collector &c)
{
    // The workbook the package names, its first sheet and its shared strings.
    QString workbook = u"xl/workbook.xml"_s;
    // "_rels/.rels" is optional. The last officeDocument relationship found replaces the default
    // workbook path.
    if (zip_name_locate(zip, "_rels/.rels", 0) >= 0) {
        QList<Relation> top;
        if (!readRelations(zip, u"_rels/.rels"_s, c, &top))
            return false;
        for (const Relation &r : std::as_const(top))
            if (r.type.endsWith("/officeDocument"_L1))
                workbook = r.target;
    }
    QString sheetId;
    if (!readPart(zip, workbook, c, [&](QXmlStreamReader &xml) {
            while (!xml.atEnd()) {
                // Only the first sheet element is used, taking its namespaced id attribute rather
                // than sheetId. Returning here stops reading the rest of the workbook.
                if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == "sheet"_L1) {
                    for (const QXmlStreamAttribute &a : xml.attributes())
                        if (a.name() == "id"_L1 && !a.namespaceUri().isEmpty())
                            sheetId = a.value().toString();
                    return true;
                }
            }
            return true;
        }))
        return false;
    QString sheet = u"xl/worksheets/sheet1.xml"_s;
    QString shared;
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels".
    const QString relationsPath = folderOf(workbook) + u"/_rels/"_s + workbook.mid(workbook.lastIndexOf(u'/') + 1)
        + u".rels"_s;
    if (zip_name_locate(zip, relationsPath.toUtf8().constData(), 0) >= 0) {
        QList<Relation> relations;
        if (!readRelations(zip, relationsPath, c, &relations))
            return false;
        for (const Relation &r : std::as_const(relations)) {
            // Without a matching id, the default sheet path stands.
            if (r.id == sheetId && !sheetId.isEmpty())
                sheet = r.target;
            if (r.type.endsWith("/sharedStrings"_L1))
                shared = r.target;
        }
    } else if (zip_name_locate(zip, "xl/sharedStrings.xml", 0) >= 0) {
        shared = u"xl/sharedStrings.xml"_s;
    }

    // Shared texts are read after the sheet, so each use is noted by its index in out.rows, its
    // cell and its string index, and filled in at the end.
    struct SharedRef
    {
        qsizetype row, cell;
        qint64 index;
    };
    QList<SharedRef> refs;
    if (!readPart(zip, sheet, c, [&](QXmlStreamReader &xml) {
            // Starts at 0, so a first row without r becomes row 1.
            qint64 rowNumber = 0;
            qint64 column = -1;
            QStringList cells;
            QList<QPair<qsizetype, qint64>> rowRefs; // cell, shared string
            bool inData = false;
            while (!xml.atEnd()) {
                const auto token = xml.readNext();
                // Stops at the end of sheetData; the rest of the worksheet is not read.
                if (token == QXmlStreamReader::EndElement && xml.name() == "sheetData"_L1)
                    return true;
                // Shared references are kept only when addRow kept the row and the cell survived
                // the trimming of trailing empty cells.
                if (token == QXmlStreamReader::EndElement && inData && xml.name() == "row"_L1) {
                    inData = false;
                    const qsizetype before = c.out.rows.size();
                    if (!c.addRow(rowNumber, cells, 1))
                        return false;
                    if (c.out.rows.size() > before)
                        for (const auto &[cell, index] : std::as_const(rowRefs))
                            if (cell < c.out.rows.constLast().cells.size())
                                refs.append({before, cell, index});
                    continue;
                }
                if (token != QXmlStreamReader::StartElement)
                    continue;
                if (xml.name() == "row"_L1) {
                    const QStringView r = xml.attributes().value("r"_L1);
                    // Without r, a row follows the previous one; a broken r counts as row 1.
                    rowNumber = r.isEmpty() ? rowNumber + 1 : countOf(r);
                    column = -1;
                    cells.clear();
                    rowRefs.clear();
                    inData = true;
                } else if (inData && xml.name() == "c"_L1) {
                    const QXmlStreamAttributes a = xml.attributes();
                    const qint64 at = xlsxColumn(a.value("r"_L1));
                    // Without r, a cell takes the next column, so a first such cell is column 0.
                    column = at >= 0 ? at : column + 1;
                    const QStringView type = a.value("t"_L1);
                    QString value, inlineText;
                    bool inV = false;
                    int depth = 0;
                    // Reads the cell's contents up to </c>. Only a <v> directly in the cell
                    // collects text. <is> is read by xlsxStringItem, which leaves the reader on
                    // </is>. Anything else is skipped whole.
                    while (!xml.atEnd()) {
                        const auto t = xml.readNext();
                        if (t == QXmlStreamReader::StartElement) {
                            ++depth;
                            if (xml.name() == "v"_L1 && depth == 1) {
                                inV = true;
                            } else if (xml.name() == "is"_L1 && depth == 1) {
                                if (!xlsxStringItem(xml, c, &inlineText))
                                    return false;
                                --depth;
                            } else {
                                xml.skipCurrentElement(); // a formula, an extension
                                --depth;
                            }
                        } else if (t == QXmlStreamReader::EndElement) {
                            // An end at depth 0 is the cell's own end.
                            if (depth-- == 0)
                                break;
                            inV = false;
                        } else if (t == QXmlStreamReader::Characters && inV) {
                            if (!c.spend(xml.text().size()))
                                return false;
                            value += xml.text();
                        }
                    }
                    QString text;
                    // An empty shared index leaves the cell empty. A non-numeric or negative one
                    // is an error. A valid one stores kSharedMark, which is non-empty so the cell
                    // is kept.
                    if (type == "s"_L1) {
                        if (!value.trimmed().isEmpty()) {
                            bool ok = false;
                            const qint64 index = value.trimmed().toLongLong(&ok);
                            if (!ok || index < 0) {
                                c.error() = SheetFile::tr("The part %1 of the file is damaged: a cell names the "
                                                          "shared text \"%2\".")
                                                .arg(sheet, value.left(20));
                                return false;
                            }
                            rowRefs.append({column, index});
                            text = kSharedMark;
                        }
                    } else if (type == "inlineStr"_L1) {
                        text = inlineText;
                    } else if (type == "b"_L1) {
                        // "1" and "0" become TRUE and FALSE; any other value is kept as written.
                        text = value == "1"_L1 ? u"TRUE"_s : value == "0"_L1 ? u"FALSE"_s : value;
                    } else if (type == "str"_L1) {
                        // Text results of formulas are escaped the same way as string items.
                        text = xlsxUnescape(value);
                    } else {
                        text = value; // numbers, dates and errors as written
                    }
                    if (!c.addCell(cells, column, text, 1, rowNumber))
                        return false;
                }
            }
            return true;
        }))
        return false;
    // Without shared references the shared part is not needed, even if it is missing.
    if (refs.isEmpty())
        return true;

    // Only the shared strings the sheet uses are kept.
    QHash<qint64, QString> texts;
    for (const SharedRef &r : std::as_const(refs))
        texts.insert(r.index, QString());
    QHash<qint64, bool> found;
    if (shared.isEmpty()) {
        c.error() = SheetFile::tr("The file has no part with the shared texts its cells name.");
        return false;
    }
    if (!readPart(zip, shared, c, [&](QXmlStreamReader &xml) {
            // index counts si elements in file order. Wanted items are parsed and the others are
            // skipped whole.
            qint64 index = 0;
            while (!xml.atEnd()) {
                if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != "si"_L1)
                    continue;
                if (texts.contains(index)) {
                    if (!xlsxStringItem(xml, c, &texts[index]))
                        return false;
                    found.insert(index, true);
                } else {
                    xml.skipCurrentElement();
                }
                ++index;
            }
            return true;
        }))
        return false;
    // Any referenced index never seen is an error; otherwise the marker is replaced by the text.
    for (const SharedRef &r : std::as_const(refs)) {
        if (!found.contains(r.index)) {
            c.error() = SheetFile::tr("The part %1 of the file is damaged: the shared text %2 is missing.")
                            .arg(shared)
                            .arg(r.index);
            return false;
        }
        c.out.rows[r.row].cells[r.cell] = texts.value(r.index);
    }
    // A shared text may be empty, and so its row.
    for (CsvTable::Row &row : c.out.rows)
        while (!row.cells.isEmpty() && row.cells.constLast().isEmpty())
            row.cells.removeLast();
    // Rows keep their sheet row numbers after this removal.
    c.out.rows.removeIf([](const CsvTable::Row &row) { return row.cells.isEmpty(); });
    return true;
}

// ---- Writing

// Where a text holds a character that XML cannot carry, or -1.
qsizetype unfitForXml(const QString &text, bool controlsToo)
{
    // A high surrogate followed by a low one is a valid pair; a lone surrogate is refused in both
    // formats. Control characters and U+FFFE/U+FFFF are refused only when controlsToo is set,
    // because .xlsx escapes them.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (ch.isSurrogate())
            return i;
        if (controlsToo && ch.unicode() < 0x20 && ch != u'\t' && ch != u'\n')
            return i;
        if (controlsToo && ch.unicode() >= 0xfffe)
            return i;
    }
    return -1;
}

// A paragraph's text with its blanks as ODF keeps them: a single blank
// between other characters as it is, any other run as text:s. A tab stays
// a character: LibreOffice drops text:tab in a cell.
void writeOdsParagraph(QXmlStreamWriter &w, const QString &line)
{
    // "a b" stays plain text. "a  b" is written as "a", <text:s text:c="2"/>, "b". A single blank
    // at either end or next to a tab becomes <text:s/> without c, which the reader counts as one.
    w.writeStartElement(kText, u"p"_s);
    QString run;
    for (qsizetype i = 0; i < line.size();) {
        const QChar ch = line.at(i);
        if (ch != u' ') {
            run += ch;
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < line.size() && line.at(end) == u' ')
            ++end;
        const bool single = end - i == 1 && i > 0 && line.at(i - 1) != u'\t' && end < line.size()
            && line.at(end) != u'\t';
        if (single) {
            run += u' ';
        } else {
            w.writeCharacters(run);
            run.clear();
            // The attribute below goes onto this still-open empty element.
            w.writeEmptyElement(kText, u"s"_s);
            if (end - i > 1)
                w.writeAttribute(kText, u"c"_s, QString::number(end - i));
        }
        i = end;
    }
    w.writeCharacters(run);
    w.writeEndElement();
}

// columns is the widest row. N100 is a text number format, co1 a 4 cm column style, and ce1 a cell
// style using N100.
QByteArray odsContent(const QList<QStringList> &rows, int columns)
{
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    w.writeStartDocument();
    w.writeNamespace(kOffice, u"office"_s);
    w.writeNamespace(kStyle, u"style"_s);
    w.writeNamespace(kText, u"text"_s);
    w.writeNamespace(kTable, u"table"_s);
    w.writeNamespace(kNumber, u"number"_s);
    w.writeNamespace(kFo, u"fo"_s);
    w.writeStartElement(kOffice, u"document-content"_s);
    w.writeAttribute(kOffice, u"version"_s, u"1.2"_s);
    // Columns formatted as text, so what a teacher types there stays text too.
    w.writeStartElement(kOffice, u"automatic-styles"_s);
    w.writeStartElement(kNumber, u"text-style"_s);
    w.writeAttribute(kStyle, u"name"_s, u"N100"_s);
    w.writeEmptyElement(kNumber, u"text-content"_s);
    w.writeEndElement();
    w.writeStartElement(kStyle, u"style"_s);
    w.writeAttribute(kStyle, u"name"_s, u"co1"_s);
    w.writeAttribute(kStyle, u"family"_s, u"table-column"_s);
    w.writeEmptyElement(kStyle, u"table-column-properties"_s);
    w.writeAttribute(kStyle, u"column-width"_s, u"4cm"_s);
    w.writeEndElement();
    w.writeEmptyElement(kStyle, u"style"_s);
    w.writeAttribute(kStyle, u"name"_s, u"ce1"_s);
    w.writeAttribute(kStyle, u"family"_s, u"table-cell"_s);
    w.writeAttribute(kStyle, u"data-style-name"_s, u"N100"_s);
    // Closes automatic-styles; the cell style above was written as an empty element.
    w.writeEndElement();
    w.writeStartElement(kOffice, u"body"_s);
    w.writeStartElement(kOffice, u"spreadsheet"_s);
    w.writeStartElement(kTable, u"table"_s);
    w.writeAttribute(kTable, u"name"_s, SheetFile::tr("Questions"));
    w.writeEmptyElement(kTable, u"table-column"_s);
    w.writeAttribute(kTable, u"style-name"_s, u"co1"_s);
    // The attribute is written only for more than one column; with 0 or 1, a single column element
    // stands.
    if (columns > 1)
        w.writeAttribute(kTable, u"number-columns-repeated"_s, QString::number(columns));
    w.writeAttribute(kTable, u"default-cell-style-name"_s, u"ce1"_s);
    for (const QStringList &row : rows) {
        w.writeStartElement(kTable, u"table-row"_s);
        for (const QString &cell : row) {
            // Empty cells are still written, to keep the later cells in their columns.
            if (cell.isEmpty()) {
                w.writeEmptyElement(kTable, u"table-cell"_s);
                w.writeAttribute(kTable, u"style-name"_s, u"ce1"_s);
                continue;
            }
            w.writeStartElement(kTable, u"table-cell"_s);
            w.writeAttribute(kTable, u"style-name"_s, u"ce1"_s);
            w.writeAttribute(kOffice, u"value-type"_s, u"string"_s);
            // Each line becomes a paragraph, the inverse of the reader joining paragraphs with
            // '\n'.
            for (const QString &line : cell.split(u'\n'))
                writeOdsParagraph(w, line);
            w.writeEndElement();
        }
        // A row with no cells gets one empty cell, so the row element is not left without a cell.
        if (row.isEmpty())
            w.writeEmptyElement(kTable, u"table-cell"_s);
        w.writeEndElement();
    }
    // writeEndDocument closes the table, spreadsheet, body and document elements.
    w.writeEndDocument();
    return bytes;
}

QByteArray odsManifest()
{
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    w.writeStartDocument();
    w.writeNamespace(kManifest, u"manifest"_s);
    w.writeStartElement(kManifest, u"manifest"_s);
    w.writeAttribute(kManifest, u"version"_s, u"1.2"_s);
    for (const auto &[path, type] : {std::pair{"/", "application/vnd.oasis.opendocument.spreadsheet"},
                                     std::pair{"content.xml", "text/xml"}}) {
        w.writeEmptyElement(kManifest, u"file-entry"_s);
        w.writeAttribute(kManifest, u"full-path"_s, QLatin1StringView(path));
        // Only the root "/" entry gets a version attribute.
        if (path[0] == '/')
            w.writeAttribute(kManifest, u"version"_s, u"1.2"_s);
        w.writeAttribute(kManifest, u"media-type"_s, QLatin1StringView(type));
    }
    w.writeEndDocument();
    return bytes;
}

// The inverse of xlsxColumn. 0 gives "A" and 25 gives "Z". 26 gives n = 27: 26 % 26 gives 'A',
// then n = 1 gives 'A', so "AA".
QString xlsxColumnName(int column)
{
    QString name;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

QByteArray xlsxSheet(const QList<QStringList> &rows, int columns)
{
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    w.writeStartDocument(u"1.0"_s, true);
    w.writeDefaultNamespace(kMain);
    w.writeStartElement(kMain, u"worksheet"_s);
    // All used columns get style 1 (text); with no columns, the cols element is left out.
    if (columns > 0) {
        // Style 1 is the Text format ("@"), for the columns as a whole.
        w.writeStartElement(kMain, u"cols"_s);
        w.writeEmptyElement(kMain, u"col"_s);
        w.writeAttribute(u"min"_s, u"1"_s);
        w.writeAttribute(u"max"_s, QString::number(columns));
        w.writeAttribute(u"width"_s, u"20"_s);
        w.writeAttribute(u"style"_s, u"1"_s);
        w.writeAttribute(u"customWidth"_s, u"1"_s);
        w.writeEndElement();
    }
    w.writeStartElement(kMain, u"sheetData"_s);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        w.writeStartElement(kMain, u"row"_s);
        w.writeAttribute(u"r"_s, QString::number(r + 1));
        // Empty cells are skipped; each written cell names its place in r.
        for (qsizetype col = 0; col < rows.at(r).size(); ++col) {
            const QString &cell = rows.at(r).at(col);
            if (cell.isEmpty())
                continue;
            w.writeStartElement(kMain, u"c"_s);
            w.writeAttribute(u"r"_s, xlsxColumnName(int(col)) + QString::number(r + 1));
            w.writeAttribute(u"s"_s, u"1"_s);
            // Inline strings need no shared strings part, and the reader handles them through its
            // inlineStr branch. xml:space keeps leading and trailing blanks.
            w.writeAttribute(u"t"_s, u"inlineStr"_s);
            w.writeStartElement(kMain, u"is"_s);
            w.writeStartElement(kMain, u"t"_s);
            w.writeAttribute(u"xml:space"_s, u"preserve"_s);
            w.writeCharacters(xlsxEscape(cell));
            w.writeEndElement();
            w.writeEndElement();
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndDocument();
    return bytes;
}

// Lists exactly the parts write produces for .xlsx; there is no shared strings part.
const char kXlsxContentTypes[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
    R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
    R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
    R"(</Types>)";

const char kXlsxRootRelations[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
    R"(</Relationships>)";

// rId1 here is the r:id written by xlsxWorkbook, which the reader follows to sheet1.xml.
const char kXlsxWorkbookRelations[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(</Relationships>)";

// Style 1: the built-in number format 49, Text.
const char kXlsxStyles[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<fonts count="1"><font><sz val="11"/><name val="Calibri"/><family val="2"/></font></fonts>)"
    R"(<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>)"
    R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
    R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
    R"(<cellXfs count="2"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>)"
    R"(<xf numFmtId="49" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/></cellXfs>)"
    R"(<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>)"
    R"(</styleSheet>)";

// The single sheet's r:id points to rId1 in the workbook relationships. writeEndDocument closes
// sheets and workbook.
QByteArray xlsxWorkbook()
{
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    w.writeStartDocument(u"1.0"_s, true);
    w.writeDefaultNamespace(kMain);
    w.writeNamespace(kRelations, u"r"_s);
    w.writeStartElement(kMain, u"workbook"_s);
    w.writeStartElement(kMain, u"sheets"_s);
    w.writeEmptyElement(kMain, u"sheet"_s);
    w.writeAttribute(u"name"_s, SheetFile::tr("Questions"));
    w.writeAttribute(u"sheetId"_s, u"1"_s);
    w.writeAttribute(kRelations, u"id"_s, u"rId1"_s);
    w.writeEndDocument();
    return bytes;
}

// The parts into a zip file, in the order given, each dated the same so
// that the same rows give the same bytes.
QByteArray zipped(const QList<std::pair<const char *, QByteArray>> &parts, QString *error)
{
    zip_error_t zerror;
    zip_error_init(&zerror);
    // Sets the message, frees the error, and returns empty bytes, for every failure below.
    const auto failed = [&](const QString &why) {
        *error = SheetFile::tr("The spreadsheet file could not be made: %1.").arg(why);
        zip_error_fini(&zerror);
        return QByteArray();
    };
    // An empty in-memory buffer that the archive writes into.
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &zerror);
    if (!buffer)
        return failed(QString::fromUtf8(zip_error_strerror(&zerror)));
    Archive zip(zip_open_from_source(buffer, ZIP_TRUNCATE, &zerror));
    if (!zip) {
        // When opening fails, the source was not taken over, so it is freed here.
        zip_source_free(buffer);
        return failed(QString::fromUtf8(zip_error_strerror(&zerror)));
    }
    // The extra reference keeps the buffer alive after zip_close drops the archive's own. keep
    // frees that reference on every return.
    zip_source_keep(buffer);
    const std::unique_ptr<zip_source_t, void (*)(zip_source_t *)> keep(buffer, zip_source_free);
    for (const auto &[name, data] : parts) {
        // With freep 0 the bytes are not freed by libzip; they are read at zip_close, so parts
        // must stay alive until then.
        zip_source_t *source = zip_source_buffer(zip.get(), data.constData(), zip_uint64_t(data.size()), 0);
        const zip_int64_t index = source ? zip_file_add(zip.get(), name, source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            zip_source_free(source);
            return failed(QString::fromUtf8(zip_strerror(zip.get())));
        }
        // The OpenDocument mimetype comes first and unpacked, for the
        // programs that tell the kind of file by its first bytes.
        const bool stored = std::strcmp(name, "mimetype") == 0;
        if (zip_set_file_compression(zip.get(), zip_uint64_t(index), stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) != 0
            || zip_file_set_dostime(zip.get(), zip_uint64_t(index), 0, (46 << 9) | (1 << 5) | 1, 0) != 0)
            return failed(QString::fromUtf8(zip_strerror(zip.get())));
    }
    // If closing fails, zip is still owned and is discarded on return.
    if (zip_close(zip.get()) != 0)
        return failed(QString::fromUtf8(zip_strerror(zip.get())));
    (void)zip.release(); // closed, and so freed
    zip_stat_t stat;
    zip_stat_init(&stat);
    // Reads the finished archive back out of the buffer: its size, then all its bytes.
    if (zip_source_stat(buffer, &stat) != 0 || zip_source_open(buffer) != 0)
        return failed(QString::fromUtf8(zip_error_strerror(zip_source_error(buffer))));
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    const zip_int64_t n = zip_source_read(buffer, bytes.data(), stat.size);
    zip_source_close(buffer);
    // A short read counts as a failure.
    if (n != zip_int64_t(stat.size))
        return failed(QString::fromUtf8(zip_error_strerror(zip_source_error(buffer))));
    zip_error_fini(&zerror);
    return bytes;
}

} // namespace

// The extension is matched in any case; every other name is treated as CSV.
SheetFile::Format SheetFile::formatOf(const QString &fileName)
{
    if (fileName.endsWith(".ods"_L1, Qt::CaseInsensitive))
        return Format::Ods;
    if (fileName.endsWith(".xlsx"_L1, Qt::CaseInsensitive))
        return Format::Xlsx;
    return Format::Csv;
}

QString SheetFile::extension(Format format)
{
    switch (format) {
    case Format::Csv: return u"csv"_s;
    case Format::Ods: return u"ods"_s;
    case Format::Xlsx: return u"xlsx"_s;
    }
    return {};
}

SheetFile::Rows SheetFile::read(const QByteArray &fileBytes)
{
    Rows out;
    // Checked before libzip sees the bytes; each unpacked part is also held to MaxBytes by
    // ZipEntry.
    if (fileBytes.size() > MaxBytes) {
        out.error = tr("The file is larger than %1 MB, far more than a question set needs.").arg(megabytes(MaxBytes));
        return out;
    }
    zip_error_t zerror;
    zip_error_init(&zerror);
    // The source reads fileBytes in place, so fileBytes must outlive the archive.
    zip_source_t *source = zip_source_buffer_create(fileBytes.constData(), zip_uint64_t(fileBytes.size()), 0, &zerror);
    Archive zip(source ? zip_open_from_source(source, ZIP_RDONLY, &zerror) : nullptr);
    if (!zip) {
        // The archive did not take the source, so it is freed here; a null source is passed as
        // well.
        zip_source_free(source);
        out.error = tr("The file is no spreadsheet file (.ods or .xlsx): %1.")
                        .arg(QString::fromUtf8(zip_error_strerror(&zerror)));
        zip_error_fini(&zerror);
        return out;
    }
    zip_error_fini(&zerror);
    Collector c{out};
    if (zip_name_locate(zip.get(), "content.xml", 0) >= 0)
        readOds(zip.get(), c);
    else if (zip_name_locate(zip.get(), "[Content_Types].xml", 0) >= 0
             || zip_name_locate(zip.get(), "xl/workbook.xml", 0) >= 0)
        readXlsx(zip.get(), c);
    else
        out.error = tr("The file is a zip file, but no spreadsheet file (.ods or .xlsx).");
    // After any error, rows found before it are dropped.
    if (!out.error.isEmpty())
        out.rows.clear();
    return out;
}

QByteArray SheetFile::write(const QList<QStringList> &rows, Format format, QString *error)
{
    int columns = 0;
    // Every cell is checked before anything is built, and errors give 1-based rows and columns.
    // .ods cannot hold control characters, so controlsToo is set for it; .xlsx escapes them.
    for (qsizetype r = 0; r < rows.size(); ++r) {
        columns = std::max(columns, int(rows.at(r).size()));
        for (qsizetype col = 0; col < rows.at(r).size(); ++col) {
            const QString &cell = rows.at(r).at(col);
            const qsizetype bad = unfitForXml(cell, format == Format::Ods);
            if (bad >= 0) {
                *error = tr("Row %1, column %2 holds the character U+%3, which an .%4 file cannot keep; export as "
                            "CSV instead.")
                             .arg(r + 1)
                             .arg(col + 1)
                             .arg(QString::number(cell.at(bad).unicode(), 16).toUpper().rightJustified(4, u'0'))
                             .arg(extension(format));
                return {};
            }
            if (format == Format::Xlsx && cell.size() > XlsxCellChars) {
                *error = tr("Row %1, column %2 holds %3 characters; an .xlsx file keeps at most %4 in a cell.  "
                            "Export as .ods or CSV instead.")
                             .arg(r + 1)
                             .arg(col + 1)
                             .arg(cell.size())
                             .arg(XlsxCellChars);
                return {};
            }
        }
    }
    switch (format) {
    case Format::Ods:
        // The parts are zipped in this order, so "mimetype" comes first.
        return zipped({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                       {"content.xml", odsContent(rows, columns)},
                       {"META-INF/manifest.xml", odsManifest()}},
                      error);
    case Format::Xlsx:
        return zipped({{"[Content_Types].xml", kXlsxContentTypes},
                       {"_rels/.rels", kXlsxRootRelations},
                       {"xl/workbook.xml", xlsxWorkbook()},
                       {"xl/_rels/workbook.xml.rels", kXlsxWorkbookRelations},
                       {"xl/styles.xml", kXlsxStyles},
                       {"xl/worksheets/sheet1.xml", xlsxSheet(rows, columns)}},
                      error);
    case Format::Csv:
        // CSV goes to CsvTable::write without any zip step.
        return CsvTable::write(rows);
    }
    return {};
}

} // namespace orv
