#pragma once
#include "csvtable.h"
#include "questionset.h"
#include "setcheck.h"

#include <QByteArray>
#include <QString>

namespace orv {

// A question set as a spreadsheet: one header row naming the columns
// question, a, b, c, d, correct and ll (any order, any letter case; other
// columns are ignored), then one row per question in ladder order. The
// table may start in any row and column: the header is the first row that
// names two of the columns. Rows whose first cell that is not blank is
// "#time", "#5050", "#phone", "#aud", "#title", "#author", "#email", "#url",
// "#difficulty" or "#comments", with the value in the next cell and nothing
// after it, carry the [Main] and [Info] values; they may stand anywhere.
// Rows of blanks are no rows.
struct CsvImport
{
    SetReport report;
    QByteArray setBytes; // the whole set file; empty when the report has errors
    CsvTable::Encoding encoding = CsvTable::Encoding::Utf8;
    char separator = ',';
    QList<Question> questions; // as they would be stored
    // The bytes are no UTF-8 and were not read as Windows-1252: what that
    // reading would give, for the user to decide (notUtf8.column >= 0 names
    // the first cell that is not UTF-8).
    bool offerWindows1252 = false;
    CsvTable::NotUtf8 notUtf8;

    bool ok() const { return !report.hasErrors() && !setBytes.isEmpty(); }
};

// Reads a sheet and makes the set file it stands for, after the checks of
// checkSet and those of the sheet itself. The separator (comma, semicolon
// or tab) is the one that gives a header with the named columns. Bytes
// that are no UTF-8 are read as Windows-1252 only when windows1252 is set.
// "correct" may be the right answer's text or its letter; an empty "ll"
// gets two wrong answers drawn from a generator seeded with the file's
// bytes, so the same file always gives the same set, and a note says so.
// Line breaks in cells become blanks, as a set file keeps them.
//
// The file is laid out as a new set that was then filled in: the built-in
// set's sections and keys with the sheet's values, [Main] with Time, 5050,
// Phone, Aud, an empty QNumber (no password) and Ver "2b", and [Info] when
// the sheet gives any of it. Windows-1252 when every text fits, else UTF-8
// with a mark.
CsvImport importCsv(const QByteArray &csvBytes, int bufferChars = 50000, bool windows1252 = false);

// The same from a sheet's rows, however they were read: the checks, the
// notes and warnings of the sheet and the set file. seedBytes seed the
// drawn pairs (the file's bytes).
CsvImport importRows(const QList<SheetRow> &rows, QByteArrayView seedBytes, int bufferChars = 50000);

// The set as a sheet that a spreadsheet opens correctly and importCsv turns
// back into the same file: UTF-8 with a mark, comma-separated, the fifteen
// questions after the header, then a "#" row for each [Main] and [Info]
// value that is not empty. The password and the publishing lock stay out.
QByteArray exportCsv(const QuestionSet &set);
// The rows exportCsv writes, for the other forms of sheet.
QList<QStringList> exportRows(const QuestionSet &set);

// The names of the "#" rows, with the section and key each stands for.
struct CsvValueRow
{
    const char *name; // "#time"
    const char *section;
    const char *key;
};
extern const CsvValueRow CsvValueRows[10];

} // namespace orv
