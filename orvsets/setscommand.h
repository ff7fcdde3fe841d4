#pragma once
#include "csvset.h"
#include "sheetfile.h"

#include <QString>
#include <QStringList>
#include <functional>

class QTextStream;

namespace orv {

// What orvsets does, without the process around it: the arguments after the
// program name in, texts to out and err, the exit code back.
//   0  done, and no errors found (warnings are printed; with --strict they
//      count as errors for import and check alike)
//   1  the check found errors, or an import was refused
//   2  wrong usage, or a file that could not be read or written
class SetsCommand
{
public:
    enum Exit { Ok = 0, Problems = 1, Failure = 2 };

    // folder: the program folder, as the game finds it. readPassword asks
    // for the password of the named set (from the terminal, or a line of
    // standard input); empty when none was given.
    SetsCommand(QString folder, QTextStream &out, QTextStream &err,
                std::function<QString(const QString &setName)> readPassword);

    int run(const QStringList &arguments);

    static QString usage();

private:
    int importSheet(const QString &sheet, QString name, bool replace);
    int exportSet(const QString &name, QString sheet);
    int check(const QStringList &targets);
    // The sheet's import with the options given; what the file is not told.
    CsvImport readSheet(const QString &shown, const QByteArray &bytes, SheetFile::Format format);
    bool refused(const SetReport &report) const;
    int list();

    // The set's name as the folder spells it, or an empty text.
    QString findSet(const QString &name) const;
    QStringList setNames() const;
    int bufferChars() const;
    int fail(const QString &message);

    QString m_folder;
    QTextStream &m_out;
    QTextStream &m_err;
    std::function<QString(const QString &)> m_readPassword;
    bool m_strict = false;
    bool m_windows1252 = false;
};

} // namespace orv
