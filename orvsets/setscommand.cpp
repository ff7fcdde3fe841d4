/*
 * Carries out orvsets' commands on the question sets (.oqf files) of one program folder. run
 * strips and checks the options and dispatches to import, export, check or list. Each command
 * writes results to the out stream and messages to the err stream, and returns Ok, Problems or
 * Failure. readSheet is the shared sheet path for import and check: it prints every problem and
 * the Windows-1252 hint. refused turns a report into a verdict using errors, and also warnings
 * under --strict. run sets m_strict and m_windows1252, which the later steps read, so run must
 * come before them.
 */
#include "setscommand.h"

#include "csvset.h"
#include "fileread.h"
#include "filereplace.h"
#include "qsetfile.h"
#include "setname.h"
#include "setpassword.h"
#include "settingsstore.h"
#include "sheetset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <limits>

namespace orv {
namespace {

bool readAll(const QString &path, qsizetype limit, QByteArray *bytes, QString *error)
{
    // A folder is refused with its own message before readWholeFile is tried. Otherwise the file
    // is read up to the given byte limit.
    if (QFileInfo(path).isDir()) {
        *error = QStringLiteral("it is a folder");
        return false;
    }
    return readWholeFile(path, bytes, error, limit);
}

bool endsWith(const QString &path, const char *extension)
{
    return path.endsWith(QLatin1String(extension), Qt::CaseInsensitive);
}

bool isSheet(const QString &path)
{
    // A path counts as a sheet when it ends in .csv or when formatOf gives it a form other than
    // Csv. Anything else is taken as a set name or an .oqf file.
    return endsWith(path, ".csv") || SheetFile::formatOf(path) != SheetFile::Format::Csv;
}

} // namespace

SetsCommand::SetsCommand(QString folder, QTextStream &out, QTextStream &err,
                         std::function<QString(const QString &)> readPassword)
    : m_folder(std::move(folder)), m_out(out), m_err(err), m_readPassword(std::move(readPassword))
{
}

QString SetsCommand::usage()
{
    return QStringLiteral(
        "Usage: orvsets import [--replace] [--strict] [--windows-1252] FILE.csv|FILE.ods|FILE.xlsx [NAME]\n"
        "       orvsets export NAME [FILE.csv|FILE.ods|FILE.xlsx]\n"
        "       orvsets check [--strict] [--windows-1252] [NAME|FILE.oqf|FILE.csv|FILE.ods|FILE.xlsx]...\n"
        "       orvsets list\n"
        "\n"
        "Question sets of Orvanta from and to spreadsheets saved as CSV, OpenDocument (.ods) or Excel (.xlsx),\n"
        "in the program folder the game uses (ORVANTA_HOME when set). The file's extension names its form.\n"
        "\n"
        "  import   check FILE and write it as the set NAME (the file's name without its extension when\n"
        "           NAME is left out); an existing set is replaced only with --replace\n"
        "  export   write the set NAME as a sheet (NAME.csv when FILE is left out), every cell as text; a\n"
        "           set with a password, or a published one, asks for the password first\n"
        "  check    report the problems of sets and sheets; every set of the program folder when\n"
        "           none is named\n"
        "  list     the names of the sets, one a line\n"
        "\n"
        "  --strict        warnings count as errors: the import is refused, the check exits 1\n"
        "  --windows-1252  read a sheet that is not UTF-8 as Windows-1252 (an old \"CSV\" export);\n"
        "                  without it such a sheet is refused with the cell that is not UTF-8\n"
        "\n"
        "Exit status: 0 done and no errors (warnings are printed), 1 errors found or an import\n"
        "refused, 2 wrong usage or a file that could not be read or written.\n");
}

int SetsCommand::fail(const QString &message)
{
    m_err << "orvsets: " << message << Qt::endl;
    return Failure;
}

int SetsCommand::run(const QStringList &arguments)
{
    // Without arguments, the usage goes to err as a failure. With --help, it goes to out as
    // success.
    if (arguments.isEmpty()) {
        m_err << usage();
        return Failure;
    }
    // --help or -h anywhere in the arguments, even after the command, wins over everything else.
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        m_out << usage();
        return Ok;
    }
    const QString command = arguments.first();
    QStringList rest = arguments.mid(1);
    // Each option is removed from every position, so options may come in any order. For example,
    // "import a.csv --strict" leaves rest as ["a.csv"].
    const bool replace = rest.removeAll(QStringLiteral("--replace")) > 0;
    m_strict = rest.removeAll(QStringLiteral("--strict")) > 0;
    m_windows1252 = rest.removeAll(QStringLiteral("--windows-1252")) > 0;
    // "--" ends the options; what follows may start with "-".
    const qsizetype dashes = rest.indexOf(QStringLiteral("--"));
    // Only the arguments before "--" are scanned for unknown options, and a lone "-" is allowed.
    // ["--", "-x.csv"] passes, and then only "--" is removed.
    for (qsizetype i = 0; i < (dashes < 0 ? rest.size() : dashes); ++i)
        if (rest.at(i).startsWith(u'-') && rest.at(i) != QLatin1String("-"))
            return fail(QStringLiteral("unknown option %1\n\n%2").arg(rest.at(i), usage()));
    if (dashes >= 0)
        rest.removeAt(dashes);
    if (replace && command != QLatin1String("import"))
        return fail(QStringLiteral("--replace belongs to import\n\n%1").arg(usage()));
    if ((m_strict || m_windows1252) && command != QLatin1String("import") && command != QLatin1String("check"))
        return fail(QStringLiteral("--strict and --windows-1252 belong to import and check\n\n%1").arg(usage()));

    // import and export take one or two arguments. rest.value(1) is empty when the second is
    // absent, which selects the default name or sheet.
    if (command == QLatin1String("import") && (rest.size() == 1 || rest.size() == 2))
        return importSheet(rest.at(0), rest.value(1), replace);
    if (command == QLatin1String("export") && (rest.size() == 1 || rest.size() == 2))
        return exportSet(rest.at(0), rest.value(1));
    // check takes any number of targets, none included. list takes none.
    if (command == QLatin1String("check"))
        return check(rest);
    if (command == QLatin1String("list") && rest.isEmpty())
        return list();
    return fail(QStringLiteral("wrong command or arguments\n\n%1").arg(usage()));
}

QStringList SetsCommand::setNames() const
{
    // The game's list: the *.oqf files, names compared without regard to case.
    QStringList names;
    // Hidden files are listed too. chopped(4) drops the ".oqf", and the list comes sorted without
    // regard to case.
    for (const QString &f : QDir(m_folder).entryList({QStringLiteral("*.oqf")}, QDir::Files | QDir::Hidden,
                                                     QDir::Name | QDir::IgnoreCase))
        names << f.chopped(4);
    return names;
}

QString SetsCommand::findSet(const QString &name) const
{
    const QStringList names = setNames();
    // findSetName gives an index or a negative number. The name returned is spelled as it is on
    // disk, whatever case was typed.
    const qsizetype found = findSetName(names, name);
    return found < 0 ? QString() : names.at(found);
}

int SetsCommand::bufferChars() const
{
    // The buffer size comes from the game's settings, read through QSetFile.
    const SettingsStore settings;
    return QSetFile(m_folder, &settings).bufferChars();
}

int SetsCommand::importSheet(const QString &sheet, QString name, bool replace)
{
    // The default set name is the sheet's name up to its last extension ("quiz.v2.csv" gives
    // "quiz.v2"). A path that is not a sheet keeps its whole file name.
    if (name.isEmpty())
        name = isSheet(sheet) ? QFileInfo(sheet).completeBaseName() : QFileInfo(sheet).fileName();
    if (const QString problem = setNameProblem(name); !problem.isEmpty())
        return fail(problem);
    QByteArray bytes;
    QString error;
    if (!readAll(sheet, CsvTable::MaxBytes + 1, &bytes, &error))
        return fail(QStringLiteral("%1 cannot be read: %2").arg(sheet, error));
    const CsvImport result = readSheet(sheet, bytes, SheetFile::formatOf(sheet));
    // A result that reads but only has warnings still passes ok(), so refused is checked as well.
    // readSheet has already printed the problems on out, so err gets only the counts.
    if (!result.ok() || refused(result.report)) {
        m_err << "orvsets: " << sheet << " was not imported: " << result.report.counts() << Qt::endl;
        return Problems;
    }
    // Whether the name is taken is checked only after the sheet has passed, so a bad sheet is
    // reported even when the name is in use.
    const QString existing = findSet(name);
    if (!existing.isEmpty()) {
        if (!replace)
            return fail(QStringLiteral("a question set named \"%1\" exists; add --replace to replace it").arg(existing));
        // Replacing reuses the existing file's spelling, so no second file differing only in case
        // is created.
        name = existing; // the file that is there, whatever the case typed
    }
    const QString path = QSetFile(m_folder, nullptr).pathOf(name);
    if (!replaceFile(path, result.setBytes, &error, m_folder))
        return fail(QStringLiteral("%1 cannot be written: %2").arg(path, error));
    m_out << "Imported " << sheet << " as the question set \"" << name << "\"." << Qt::endl;
    return Ok;
}

CsvImport SetsCommand::readSheet(const QString &shown, const QByteArray &bytes, SheetFile::Format format)
{
    // The buffer size is read from the settings on each call. The Windows-1252 choice comes from
    // run.
    const CsvImport result = orv::importSheet(bytes, format, bufferChars(), m_windows1252);
    for (const SetProblem &p : result.report.problems)
        m_out << shown << ": " << p.line() << Qt::endl;
    // The hint is printed when the importer offers it, after any problems.
    if (result.offerWindows1252) {
        // The evidence for the choice: the cell that is not UTF-8, and what
        // Windows-1252 would make of the cells that are.
        const CsvTable::NotUtf8 &n = result.notUtf8;
        // A negative column means no cell was located, so that line is skipped.
        if (n.column >= 0)
            m_out << shown << ": "
                  << QStringLiteral("As Windows-1252, row %1, column %2 reads \"%3\".")
                         .arg(n.row)
                         .arg(columnName(n.column))
                         .arg(n.as1252)
                  << Qt::endl;
        // Singular and plural wordings, e.g. "3 other cells are UTF-8…" for three cells.
        if (n.utf8Cells > 0)
            m_out << shown << ": "
                  << (n.utf8Cells == 1
                          ? QStringLiteral("One other cell is UTF-8, which Windows-1252 garbles: \"%1\" would read "
                                           "\"%2\".")
                                .arg(n.utf8Example, n.utf8ExampleAs1252)
                          : QStringLiteral("%1 other cells are UTF-8, which Windows-1252 garbles: \"%2\" would read "
                                           "\"%3\".")
                                .arg(n.utf8Cells)
                                .arg(n.utf8Example, n.utf8ExampleAs1252))
                  << Qt::endl;
        m_out << shown << ": "
              << QStringLiteral("Add --windows-1252 to read the file as Windows-1252.") << Qt::endl;
    }
    return result;
}

bool SetsCommand::refused(const SetReport &report) const
{
    // Errors always refuse. Under --strict, a single warning refuses too.
    return report.hasErrors() || (m_strict && report.warningCount() > 0);
}

int SetsCommand::exportSet(const QString &wanted, QString sheet)
{
    const QString name = findSet(wanted);
    if (name.isEmpty())
        return fail(QStringLiteral("there is no question set named \"%1\" in %2").arg(wanted, m_folder));
    QByteArray bytes;
    QString error;
    const QString path = QSetFile(m_folder, nullptr).pathOf(name);
    // Set files are read with no practical size limit, unlike sheets.
    if (!readAll(path, std::numeric_limits<int>::max(), &bytes, &error))
        return fail(QStringLiteral("%1 cannot be read: %2").arg(path, error));
    const QuestionSet set = readQuestionSet(bytes, bufferChars());
    if (exportNeedsPassword(set.qNumber, set.useMoney)) {
        // Without a password reader, an empty password is tried.
        const QString typed = m_readPassword ? m_readPassword(name) : QString();
        if (!exportPasswordOpens(typed, set.qNumber, masterPassword(SettingsStore())))
            return fail(QStringLiteral("wrong password for the question set \"%1\"").arg(name));
    }
    // The default sheet name is relative, so it lands in the current directory, not in the program
    // folder.
    if (sheet.isEmpty())
        sheet = name + QStringLiteral(".csv");
    const QByteArray written = exportSheet(set, SheetFile::formatOf(sheet), &error);
    // Empty export bytes count as a failure, with the reason left in error by exportSheet.
    if (written.isEmpty() || !replaceFile(sheet, written, &error))
        return fail(QStringLiteral("%1 cannot be written: %2").arg(sheet, error));
    m_out << "Exported the question set \"" << name << "\" to " << sheet << "." << Qt::endl;
    return Ok;
}

int SetsCommand::check(const QStringList &targets)
{
    struct Target
    {
        QString shown, path;
        bool sheet;
    };
    QList<Target> all;
    int exit = Ok;
    const QSetFile file(m_folder, nullptr);
    // Without targets, every set of the folder is checked by its listed name.
    if (targets.isEmpty()) {
        for (const QString &name : setNames())
            all.append({name, file.pathOf(name), false});
    }
    for (const QString &t : targets) {
        // A target with a sheet or .oqf extension is taken as a path and not looked up. An unknown
        // name is reported, but the other targets are still checked.
        if (isSheet(t) || endsWith(t, ".oqf")) {
            all.append({t, t, isSheet(t)});
        } else if (const QString name = findSet(t); !name.isEmpty()) {
            all.append({name, file.pathOf(name), false});
        } else {
            fail(QStringLiteral("there is no question set named \"%1\" in %2").arg(t, m_folder));
            exit = Failure;
        }
    }
    // The buffer size is read once and used for every set.
    const int buffer = bufferChars();
    for (const Target &t : std::as_const(all)) {
        QByteArray bytes;
        QString error;
        // Sheets get the same byte limit as an import, and set files none.
        if (!readAll(t.path, t.sheet ? CsvTable::MaxBytes + 1 : std::numeric_limits<int>::max(), &bytes, &error)) {
            fail(QStringLiteral("%1 cannot be read: %2").arg(t.path, error));
            exit = Failure;
            continue;
        }
        SetReport report;
        if (t.sheet) {
            report = readSheet(t.shown, bytes, SheetFile::formatOf(t.path)).report;
        } else {
            // Set problems are sorted by severity and printed here. Sheet problems were printed
            // inside readSheet.
            report = checkSet(SetContent::of(readQuestionSet(bytes, buffer)), buffer);
            report.sortBySeverity();
            for (const SetProblem &p : report.problems)
                m_out << t.shown << ": " << p.line() << Qt::endl;
        }
        // std::max raises the status to Problems unless a higher one was already recorded.
        if (refused(report))
            exit = std::max(exit, int(Problems));
        if (!report.hasProblems())
            m_out << t.shown << ": no problems" << Qt::endl;
    }
    return exit;
}

int SetsCommand::list()
{
    // A missing folder is an error for list, where check would just find no sets.
    if (!QFileInfo(m_folder).isDir())
        return fail(QStringLiteral("the program folder %1 does not exist").arg(m_folder));
    // Every name, as the game lists them; a set that cannot be read is told
    // as a file that cannot be read is.
    int exit = Ok;
    const QSetFile file(m_folder, nullptr);
    for (const QString &name : setNames()) {
        // Each name is printed before its file is tried, so an unreadable set still shows in the
        // list, followed by its error on err and a Failure status.
        m_out << name << Qt::endl;
        QByteArray bytes;
        QString error;
        if (!readAll(file.pathOf(name), 1, &bytes, &error)) {
            fail(QStringLiteral("the question set \"%1\" cannot be read: %2").arg(name, error));
            exit = Failure;
        }
    }
    return exit;
}

} // namespace orv
