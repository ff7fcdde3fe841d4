#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace orv {

// One row of a sheet as a spreadsheet holds it: the cells' texts, whatever
// file format they came from.
struct SheetRow
{
    int number = 0; // the row's place in the sheet, counting from 1 (empty lines too)
    QStringList cells;
};

// A spreadsheet saved as CSV, read the way spreadsheet programs write it
// (RFC 4180: quoted cells may hold separators, doubled quotes and line
// breaks) in the dialects they use: comma, semicolon (the comma-decimal
// locales) or tab (a sheet copied as text), UTF-8 with or without a
// byte-order mark, UTF-16 with a mark, or Windows-1252 when asked for.
//
// Memory stays bounded whatever the file: rows whose cells are all blank
// are skipped as they are read, and reading stops once there are more rows
// than any question set needs.
class CsvTable
{
public:
    enum class Encoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Windows1252 };
    using Row = SheetRow;

    // The largest file read: far above any question set, well below what
    // would strain memory.
    static constexpr qsizetype MaxBytes = 16 * 1024 * 1024;
    // The most rows with something in them: fifteen questions, the header
    // and the "#" rows with room for notes and comments many times over.
    static constexpr int MaxRows = 200;

    // Reads the rows with the given separator; an empty error means success.
    // Bytes without a mark that are not UTF-8 are read as Windows-1252 only
    // when windows1252 is set; else the error names the first cell that is
    // not UTF-8 and notUtf8 says what Windows-1252 would make of the file.
    static CsvTable parse(const QByteArray &fileBytes, char separator, bool windows1252 = false);

    // Evidence for the choice of Windows-1252: the first cell that is not
    // UTF-8 as Windows-1252 reads it, and how many cells do hold UTF-8
    // letters (which Windows-1252 would garble), with the first of them.
    struct NotUtf8
    {
        int row = 0;
        int column = -1; // counting from 0; -1 when all is UTF-8
        QString as1252;
        int utf8Cells = 0;
        QString utf8Example;
        QString utf8ExampleAs1252;
    };

    QList<Row> rows; // only rows with something other than blanks in them
    Encoding encoding = Encoding::Utf8;
    char separator = ',';
    QString error; // why the file could not be read; rows then hold what came before
    NotUtf8 notUtf8;
    bool refusedNotUtf8 = false; // the error is that the bytes are no UTF-8

    // The bytes as a spreadsheet opens them correctly: UTF-8 with a mark,
    // cells quoted only where they must be, CRLF after every row.
    static QByteArray write(const QList<QStringList> &rows, char separator = ',');
    // One cell as write() puts it; a text a spreadsheet would take for a
    // formula (=, +, -, @) gets an apostrophe before it, and so does one
    // that starts with an apostrophe, which parse() removes again.
    static QByteArray cell(const QString &text, char separator);
};

QString encodingName(CsvTable::Encoding encoding);

// "A", "B", ... "Z", "AA": a column as spreadsheets name it.
QString columnName(int column);

// Whether a cell holds nothing but blanks.
bool blankCell(const QString &cell);

} // namespace orv
