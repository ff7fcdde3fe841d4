#pragma once
#include "csvtable.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

namespace orv {

// The files spreadsheet programs save in, where every cell keeps its type:
// OpenDocument (.ods) and Office Open XML (.xlsx), both zip files of XML.
// Only the first sheet counts, and only the text each cell shows.
class SheetFile
{
    Q_DECLARE_TR_FUNCTIONS(SheetFile)

public:
    enum class Format { Csv, Ods, Xlsx };

    // The largest file read, and the most that any part of it may unpack
    // to: a small zip file can unpack to gigabytes.
    static constexpr qsizetype MaxBytes = CsvTable::MaxBytes;
    // Rows with text beyond these refuse the file: a set has fifteen
    // questions, a header and ten "#" rows.
    static constexpr int MaxRows = 200;
    static constexpr int MaxColumns = 1024;
    // All the cells' texts together, in characters (a repeated cell once).
    static constexpr qsizetype MaxChars = CsvTable::MaxBytes;

    // By the file name's extension; anything else is CSV.
    static Format formatOf(const QString &fileName);
    // "csv", "ods" or "xlsx".
    static QString extension(Format format);

    struct Rows
    {
        // The rows that hold text, numbered as the spreadsheet numbers
        // them; empty cells after a row's last text are left out.
        QList<CsvTable::Row> rows;
        QString error; // why the file could not be read; empty on success
    };

    // Reads an .ods or .xlsx file, whichever the bytes are. Number, date and
    // formula cells give the text the spreadsheet shows (.ods) or the value
    // as written (.xlsx); repeated rows and cells are taken as often as they
    // hold text, never more than the limits above.
    static Rows read(const QByteArray &fileBytes);

    // The rows as an .ods or .xlsx file whose every cell is a text cell in
    // a column formatted as text, so that nothing a spreadsheet opens or a
    // teacher types there is turned into a number, a date or a formula.
    // The same rows always give the same bytes. Empty, with *error set,
    // when a cell holds a character the form cannot keep.
    static QByteArray write(const QList<QStringList> &rows, Format format, QString *error);
};

} // namespace orv
