#pragma once
#include "csvset.h"
#include "sheetfile.h"

namespace orv {

// A question set from a sheet in any of its forms: CSV as importCsv reads
// it, .ods and .xlsx through SheetFile, with the same checks and the same
// set file for the same cells. A file that cannot be read is an error of
// the report. windows1252 reads a CSV that is no UTF-8 as Windows-1252.
CsvImport importSheet(const QByteArray &fileBytes, SheetFile::Format format, int bufferChars = 50000,
                      bool windows1252 = false);

// The set as exportCsv lays it out, in the given form; empty, with *error
// set, when a text cannot be kept in that form.
QByteArray exportSheet(const QuestionSet &set, SheetFile::Format format, QString *error);

} // namespace orv
