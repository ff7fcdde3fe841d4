#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace orv {

// A spreadsheet saved as CSV, read the way spreadsheet programs write it
// (RFC 4180: quoted cells may hold separators, doubled quotes and line
// breaks) in the dialects they use: comma or semicolon (the comma-decimal
// locales), UTF-8 with or without a byte-order mark, UTF-16 with a mark, or
// Windows-1252 where the bytes are no UTF-8.
class CsvTable
{
public:
    enum class Encoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Windows1252 };

    struct Row
    {
        int number = 0; // the row's place in the file, counting from 1 (blank lines not counted)
        QStringList cells;
    };

    // The largest file read: far above any question set, well below what
    // would strain memory.
    static constexpr qsizetype MaxBytes = 16 * 1024 * 1024;

    // Reads the rows with the given separator; an empty error means success.
    static CsvTable parse(const QByteArray &fileBytes, char separator);

    QList<Row> rows;
    Encoding encoding = Encoding::Utf8;
    char separator = ',';
    QString error; // why the file could not be read; rows then hold what came before

    // The bytes as a spreadsheet opens them correctly: UTF-8 with a mark,
    // cells quoted only where they must be, CRLF after every row.
    static QByteArray write(const QList<QStringList> &rows, char separator = ',');
    // One cell as write() puts it.
    static QByteArray cell(const QString &text, char separator);
};

QString encodingName(CsvTable::Encoding encoding);

} // namespace orv
