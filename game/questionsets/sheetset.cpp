/*
 * Routes a sheet by its format: CSV goes straight to the CSV importer and exporter, while .ods and
 * .xlsx pass through SheetFile and then the same row importer and exporter. A SheetFile read error
 * becomes one Error entry at row 0 of the report, and no rows are imported.
 */
#include "sheetset.h"

namespace orv {

CsvImport importSheet(const QByteArray &fileBytes, SheetFile::Format format, int bufferChars, bool windows1252)
{
    if (format == SheetFile::Format::Csv)
        return importCsv(fileBytes, bufferChars, windows1252);
    const SheetFile::Rows sheet = SheetFile::read(fileBytes);
    if (!sheet.error.isEmpty()) {
        CsvImport failed;
        failed.report.add(SetProblem::Severity::Error, 0, sheet.error);
        return failed;
    }
    return importRows(sheet.rows, fileBytes, bufferChars);
}

QByteArray exportSheet(const QuestionSet &set, SheetFile::Format format, QString *error)
{
    if (format == SheetFile::Format::Csv)
        return exportCsv(set);
    return SheetFile::write(exportRows(set), format, error);
}

} // namespace orv
