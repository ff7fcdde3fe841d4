// orvsets as a user runs it: through its arguments, standard input, output
// and exit codes, on a program folder of its own (ORVANTA_HOME).
#include "cp1252.h"
#include "csvset.h"
#include "linkchains.h"
#include "qsetfile.h"
#include "sheetfiles.h"
#include "sheetset.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

using namespace orv;

namespace {

// exit stays -1 for a timeout, a kill or a crash; out and err are decoded from UTF-8 separately.
struct Run
{
    int exit = -1;
    QString out, err;
};

} // namespace

// Registering the enum lets sheetForms_data store it in a QTest data column.
Q_DECLARE_METATYPE(orv::SheetFile::Format)

class TestOrvsetsCli : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_home; // the program folder
    // Relative arguments such as "sheet.csv" resolve in this folder. Both folders are replaced in
    // init before every test function and every data row.
    std::unique_ptr<QTemporaryDir> m_work; // the current folder

    // A set named name is the file name.oqf in the program folder.
    QString set(const QString &name) const { return m_home->filePath(name + ".oqf"); }

    // ORVANTA_HOME is m_home unless home is given. A timeout gives a Run with exit -1 and no
    // output, which fails every exit check.
    Run orvsets(const QStringList &arguments, const QByteArray &input = {}, const QString &home = {})
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ORVANTA_HOME", home.isEmpty() ? m_home->path() : home);
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(m_work->path());
        p.start(ORV_ORVSETS, arguments);
        // Closing the input after writing gives the program end-of-input, so a password prompt
        // with no input given fails instead of waiting.
        p.write(input);
        p.closeWriteChannel();
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return {};
        }
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

private slots:
    // Fresh folders for each row keep files written by one case out of the next.
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        m_work = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid() && m_work->isValid());
    }

    void usage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exit");
        // Misuse of the command line exits 2, and asking for help exits 0.
        QTest::newRow("nothing") << QStringList{} << 2;
        QTest::newRow("--help") << QStringList{"--help"} << 0;
        QTest::newRow("-h after a command") << QStringList{"import", "-h"} << 0;
        QTest::newRow("unknown command") << QStringList{"remove", "Default"} << 2;
        QTest::newRow("list with an argument") << QStringList{"list", "x"} << 2;
        QTest::newRow("import without a file") << QStringList{"import"} << 2;
        QTest::newRow("export with three") << QStringList{"export", "a", "b.csv", "c"} << 2;
        QTest::newRow("unknown option") << QStringList{"check", "--all"} << 2;
        QTest::newRow("--replace on export") << QStringList{"export", "--replace", "Default"} << 2;
        QTest::newRow("--strict on list") << QStringList{"list", "--strict"} << 2;
        QTest::newRow("--windows-1252 on export") << QStringList{"export", "--windows-1252", "Default"} << 2;
    }
    void usage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exit);
        const Run r = orvsets(arguments);
        QCOMPARE(r.exit, exit);
        // The usage goes where it is asked for: to the output, or with the error.
        QVERIFY((exit == 0 ? r.out : r.err).contains("Usage: orvsets import [--replace] [--strict] [--windows-1252] FILE.csv|FILE.ods|FILE.xlsx [NAME]"));
        QCOMPARE((exit == 0 ? r.err : r.out), QString());
    }

    void list()
    {
        // Written out of order and in mixed case, the sets must be listed as alpha, Beta, gamma:
        // sorted without regard to case, without .oqf, and leaving out notes.txt.
        for (const char *name : {"gamma", "Beta", "alpha"})
            QVERIFY(writeFile(set(name), goodSet()));
        QVERIFY(writeFile(m_home->filePath("notes.txt"), "x"));
        const Run r = orvsets({"list"});
        QCOMPARE(r.exit, 0);
        QCOMPARE(r.out, QString("alpha\nBeta\ngamma\n"));
        // A program folder that is a file, not a folder, gives exit 2.
        QCOMPARE(orvsets({"list"}, {}, m_home->filePath("notes.txt")).exit, 2);
    }

    // A listed set whose file cannot be read (a read error, not a missing
    // permission: the process's own memory at address 0 reads as EIO, for
    // root too) is named with the system's reason by list and by check, and
    // is not checked as an empty set.
    void unreadableSet_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("out");
        // list still prints the unreadable set's name on standard output, while check reports only
        // the readable one there.
        QTest::newRow("list") << "list" << "Good\nStuck\n";
        QTest::newRow("check") << "check" << "Good: no problems\n";
    }
    void unreadableSet()
    {
        QFETCH(QString, command);
        QFETCH(QString, out);
        QVERIFY(writeFile(set("Good"), goodSet()));
        // The link lives in the program folder as Stuck.oqf, so the set is listed while its
        // contents cannot be read.
        QVERIFY(QFile::link("/proc/self/mem", set("Stuck")));
        const Run r = orvsets({command});
        QCOMPARE(r.out, out);
        // The expected reason is the system's own text for EIO, in the local encoding.
        const QString reason = QString::fromLocal8Bit(std::strerror(EIO));
        // list names the set, and check names the file path.
        QCOMPARE(r.err, command == "list"
                            ? QString("orvsets: the question set \"Stuck\" cannot be read: %1\n").arg(reason)
                            : QString("orvsets: %1 cannot be read: %2\n").arg(set("Stuck"), reason));
        QCOMPARE(r.exit, 2);
    }

    // The sheets LibreOffice writes import as the game's panel imports them.
    void import_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("name");
        // Without a name, the set takes the file's base name; the second row gives both the flag
        // and a name.
        QTest::newRow("English, named by the file") << "libreoffice-en.csv" << QStringList{} << "libreoffice-en";
        QTest::newRow("German (Windows-1252), named")
            << "libreoffice-de.csv" << QStringList{"--windows-1252", "Vereinsquiz"} << "Vereinsquiz";
    }
    void import()
    {
        QFETCH(QString, sheet);
        QFETCH(QStringList, arguments);
        QFETCH(QString, name);
        const Run r = orvsets(QStringList{"import", kFixtures + sheet} + arguments);
        QCOMPARE(r.exit, 0);
        QCOMPARE(r.err, QString());
        // The command's file and output must match what importCsv produces from the same bytes
        // with the same flag.
        const CsvImport expected = importCsv(readFile(kFixtures + sheet), 50000, arguments.contains("--windows-1252"));
        QCOMPARE(readFile(set(name)), expected.setBytes);
        QStringList lines;
        for (const SetProblem &p : expected.report.problems)
            lines << kFixtures + sheet + ": " + p.line();
        lines << QString("Imported %1 as the question set \"%2\".").arg(kFixtures + sheet, name);
        QCOMPARE(r.out, lines.join('\n') + '\n');
        // The same name again: refused unless asked to replace.
        const Run again = orvsets(QStringList{"import", kFixtures + sheet} + arguments);
        QCOMPARE(again.exit, 2);
        QVERIFY2(again.err.contains("exists; add --replace to replace it"), qPrintable(again.err));
        // The set file is first replaced with other bytes, so the later comparison shows --replace
        // really writes over an existing set.
        QVERIFY(writeFile(set(name), "old"));
        QCOMPARE(orvsets(QStringList{"import", "--replace", kFixtures + sheet} + arguments).exit, 0);
        QCOMPARE(readFile(set(name)), expected.setBytes);
    }

    void importRefused_data()
    {
        // An empty sheet value means no sheet.csv is written, which gives the missing-file row.
        QTest::addColumn<QByteArray>("sheet"); // empty: no such file
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("exit");
        QTest::addColumn<QString>("message");
        QByteArray wrong = readFile(kFixtures + "libreoffice-en.csv");
        // Only the right-answer cell changes case, so it matches none of the four answers, which
        // is an error with exit 1.
        wrong.replace("Mars,AC", "mars,AC");
        QTest::newRow("errors") << wrong << "Club" << 1
                                << "sheet.csv: Question 1 (row 2): The right answer \"mars\" is none of the four answers "
                                   "(letter case counts).";
        // The message stops after the colon because the system's reason may vary.
        QTest::newRow("no such file") << QByteArray() << "Club" << 2 << "orvsets: sheet.csv cannot be read: ";
        QTest::newRow("a name with /") << readFile(kFixtures + "libreoffice-en.csv") << "a/b" << 2
                                       << "orvsets: A question set name cannot contain \"/\"";
        // Bytes that are no UTF-8: the cell, what Windows-1252 makes of it
        // and of the cells that are UTF-8, and the flag that reads it so.
        QTest::newRow("one stray byte")
            << readFile(kFixtures + "stray-byte.csv") << "Club" << 1
            << "sheet.csv: Row 8, column A is not UTF-8 text.  Save the sheet as \"CSV UTF-8\" or \"Unicode\", or read "
               "the file as Windows-1252.\n"
               "sheet.csv: As Windows-1252, row 8, column A reads \""
                + fromCp1252(QString("Ερώτηση 7: Shakespeare").toUtf8() + "\x92" + QString("s πόλη;").toUtf8())
                + "\".\nsheet.csv: 90 other cells are UTF-8, which Windows-1252 garbles: \"Ερώτηση 1: ποια πόλη είναι η "
                  "\"σωστή\";\" would read \""
                + fromCp1252(QString("Ερώτηση 1: ποια πόλη είναι η \"σωστή\";").toUtf8())
                + "\".\nsheet.csv: Add --windows-1252 to read the file as Windows-1252.\n";
        // A Windows-1252 file read without the flag is refused with exit 1 and a hint to add the
        // flag.
        QTest::newRow("Windows-1252 without the flag")
            << readFile(kFixtures + "libreoffice-de.csv") << "Club" << 1
            << "sheet.csv: Add --windows-1252 to read the file as Windows-1252.";
    }
    void importRefused()
    {
        QFETCH(QByteArray, sheet);
        QFETCH(QString, name);
        QFETCH(int, exit);
        QFETCH(QString, message);
        if (!sheet.isEmpty())
            QVERIFY(writeFile(m_work->filePath("sheet.csv"), sheet));
        // "sheet.csv" resolves in m_work, the working folder.
        const Run r = orvsets({"import", "sheet.csv", name});
        QCOMPARE(r.exit, exit);
        QVERIFY2((r.out + r.err).contains(message), qPrintable(r.out + r.err));
        // After any refusal the program folder holds no files at all, hidden ones included.
        QCOMPARE(QDir(m_home->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // One rule for import and check: warnings are printed and exit 0;
    // --strict makes them refuse the import with 1, nothing written.
    void importWarnings()
    {
        // Exporting a good set and setting answer A of question 2 to "Ten", the same as C, gives a
        // sheet with exactly one warning.
        QByteArray warned = exportCsv(readQuestionSet(goodSet(), 50000));
        warned.replace(",Six,Eight,Ten,Twelve,Eight,CD\r\n", ",Ten,Eight,Ten,Twelve,Eight,CD\r\n");
        QVERIFY(writeFile(m_work->filePath("warned.csv"), warned));
        const QString line = "warned.csv: Question 2 (row 3): Warning: Answers A and C are the same (\"Ten\").\n";
        // With --strict the warning is still printed on standard output, the refusal with its
        // count goes to standard error, and the exit is 1.
        const Run strict = orvsets({"import", "--strict", "warned.csv"});
        QCOMPARE(strict.exit, 1);
        QCOMPARE(strict.out, line);
        QCOMPARE(strict.err, QString("orvsets: warned.csv was not imported: 1 warning\n"));
        QCOMPARE(QDir(m_home->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        const Run r = orvsets({"import", "warned.csv"});
        QCOMPARE(r.exit, 0);
        QCOMPARE(r.out, line + "Imported warned.csv as the question set \"warned\".\n");
        // Without --strict, the written set is what importCsv makes of the same bytes.
        QCOMPARE(readFile(set("warned")), importCsv(warned).setBytes);
    }

    // A folder that cannot take the set: told, status 2.
    void importWriteFails()
    {
        // ORVANTA_HOME names a regular file, so writing blocked/Club.oqf must fail with exit 2 and
        // name that path.
        const QString blocked = m_home->filePath("file");
        QVERIFY(writeFile(blocked, "x"));
        const Run r = orvsets({"import", kFixtures + "libreoffice-en.csv", "Club"}, {}, blocked);
        QCOMPARE(r.exit, 2);
        QVERIFY2(r.err.contains("orvsets: " + blocked + "/Club.oqf cannot be written: "), qPrintable(r.err));
    }

    // A set that is a link is replaced through it only when it leads to a
    // file inside the program folder; else it is named and nothing written.
    void importReplacesThroughLinks_data() { linkchains::addRows(); }
    // Each linkchains row gives a chain of links from Evil.oqf and whether the import may write
    // through it.
    void importReplacesThroughLinks()
    {
        QFETCH(QStringList, chain);
        QFETCH(bool, followed);
        const QString link = set("Evil");
        const QString last = linkchains::make(link, m_home->path(), m_work->filePath("outside"), chain);
        QVERIFY(!last.isEmpty());
        // The outside folder is listed before the import, so any entry created there would show up
        // in the later comparison.
        const QStringList outsideBefore =
            QDir(m_work->filePath("outside")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        const QString sheet = kFixtures + "libreoffice-en.csv";
        const Run r = orvsets({"import", "--replace", sheet, "Evil"});
        // In both cases Evil.oqf is still a link afterwards: it is written through or left alone,
        // never swapped for a plain file.
        QVERIFY(QFileInfo(link).isSymLink());
        if (followed) {
            QCOMPARE(r.exit, 0);
            QCOMPARE(readFile(last), importCsv(readFile(sheet)).setBytes);
            return;
        }
        QCOMPARE(r.exit, 2);
        // The message quotes the link path with typographic quotes, after the path itself.
        QVERIFY2(r.err.startsWith(QString("orvsets: %1 cannot be written: \u201c%1\u201d is a link ").arg(link)),
                 qPrintable(r.err));
        QVERIFY2(r.err.endsWith(", so nothing was written.\n"), qPrintable(r.err));
        QCOMPARE(QDir(m_work->filePath("outside")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System),
                 outsideBefore);
        // When the chain ends at a file that exists and is not repeated earlier in the chain, that
        // file must still hold linkchains::Precious.
        if (!chain.constLast().endsWith("missing") && chain.indexOf(chain.constLast()) == chain.size() - 1)
            QCOMPARE(readFile(last), QByteArray(linkchains::Precious));
    }

    // Export writes a sheet that imports back to the same set; a set with a
    // password or a published one takes the password from standard input.
    void exportSet_data()
    {
        // main is appended to a good set to give it a password or mark it published; password is
        // sent on standard input.
        QTest::addColumn<QByteArray>("main");
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<int>("exit");
        QTest::newRow("open") << QByteArray() << QByteArray() << 0;
        QTest::newRow("password") << QByteArray("QNumber=secret\r\n") << QByteArray("secret\n") << 0;
        QTest::newRow("master password") << QByteArray("QNumber=secret\r\n") << QByteArray("QORTEXBLAN\n") << 0;
        // A password that differs only in letter case is refused.
        QTest::newRow("wrong password") << QByteArray("QNumber=secret\r\n") << QByteArray("Secret\n") << 2;
        // No input at all counts as a wrong password, with exit 2.
        QTest::newRow("no password given") << QByteArray("QNumber=secret\r\n") << QByteArray() << 2;
        QTest::newRow("published") << QByteArray("UseMoney=1\r\n") << QByteArray("QORTEXBLAN\n") << 0;
        // A published set refuses an empty line as its password.
        QTest::newRow("published, empty password") << QByteArray("UseMoney=1\r\n") << QByteArray("\n") << 2;
    }
    void exportSet()
    {
        QFETCH(QByteArray, main);
        QFETCH(QByteArray, password);
        QFETCH(int, exit);
        const QByteArray bytes = goodSet() + main;
        QVERIFY(writeFile(set("My set"), bytes));
        // "my SET" finds the file "My set", so lookup ignores case, while messages and the default
        // file name use the stored name.
        const Run r = orvsets({"export", "my SET"}, password);
        QCOMPARE(r.exit, exit);
        const QByteArray sheet = readFile(m_work->filePath("My set.csv"));
        if (exit != 0) {
            QCOMPARE(r.err, QString("orvsets: wrong password for the question set \"My set\"\n"));
            // After a refused password, no sheet file is created.
            QVERIFY(sheet.isEmpty());
            return;
        }
        QCOMPARE(r.out, QString("Exported the question set \"My set\" to My set.csv.\n"));
        QCOMPARE(sheet, exportCsv(readQuestionSet(bytes, 50000)));
        // The exported sheet must not contain the set's password.
        QVERIFY(!sheet.contains("secret"));
        // Given a file, it goes there.
        QCOMPARE(orvsets({"export", "My set", "out.csv"}, password).exit, 0);
        QCOMPARE(readFile(m_work->filePath("out.csv")), sheet);
    }

    void exportFails_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message");
        QTest::newRow("no such set") << "Nothing" << "" << "orvsets: there is no question set named \"Nothing\" in ";
        QTest::newRow("path through a file") << "Default" << "file.txt/out.csv"
                                             << "orvsets: file.txt/out.csv cannot be written: ";
    }
    void exportFails()
    {
        QFETCH(QString, name);
        QFETCH(QString, target);
        QFETCH(QString, message);
        QVERIFY(writeFile(set("Default"), goodSet()));
        QVERIFY(writeFile(m_work->filePath("file.txt"), "x"));
        // The target argument is passed only when the row gives one.
        const Run r = orvsets(target.isEmpty() ? QStringList{"export", name} : QStringList{"export", name, target});
        QCOMPARE(r.exit, 2);
        QVERIFY2(r.err.startsWith(message), qPrintable(r.err));
    }

    // The round trip through the command line, on the built-in set as the
    // game keeps it once selected.
    void roundTrip()
    {
        // The built-in set with a [Main] section added, as the game stores it. Exporting and
        // importing it again must give back exactly the same bytes.
        const QByteArray upgraded =
            QByteArray(DefaultQSetText) + "\r\n[Main]\r\nTime=\r\n5050=\r\nPhone=\r\nAud=\r\nQNumber=\r\nVer=2b\r\n";
        QVERIFY(writeFile(set("Default"), upgraded));
        QCOMPARE(orvsets({"export", "Default", "d.csv"}).exit, 0);
        QCOMPARE(orvsets({"import", "d.csv", "Copy"}).exit, 0);
        // Byte equality covers the [Main] keys, their order and the CRLF line ends.
        QCOMPARE(readFile(set("Copy")), upgraded);
    }

    // .ods and .xlsx files, told by their extension in any case: export,
    // import and check as with CSV, the same cells and the same set.
    void sheetForms_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<SheetFile::Format>("format");
        QTest::newRow("ods") << "club.ods" << SheetFile::Format::Ods;
        QTest::newRow("xlsx") << "club.xlsx" << SheetFile::Format::Xlsx;
        // The extension picks the format regardless of case, so CLUB.XLSX is written as .xlsx.
        QTest::newRow("XLSX") << "CLUB.XLSX" << SheetFile::Format::Xlsx;
    }
    void sheetForms()
    {
        QFETCH(QString, file);
        QFETCH(SheetFile::Format, format);
        const QByteArray upgraded = QByteArray(DefaultQSetText)
            + "\r\n[Main]\r\nTime=\r\n5050=\r\nPhone=\r\nAud=\r\nQNumber=\r\nVer=2b\r\n";
        // Answers "=1+1" and "007" look like a formula and a number, and must come back from the
        // sheet as the same text.
        const QByteArray edited = QByteArray(upgraded).replace("a=Rome", "a==1+1").replace("b=Venice", "b=007");
        QVERIFY(writeFile(set("Default"), edited));
        const Run out = orvsets({"export", "Default", file});
        QCOMPARE(out.exit, 0);
        QCOMPARE(out.out, QString("Exported the question set \"Default\" to %1.\n").arg(file));
        const QByteArray sheet = readFile(m_work->filePath(file));
        QString error;
        // The file must equal what exportSheet makes of the same set in the same format; error is
        // not checked.
        QCOMPARE(sheet, exportSheet(readQuestionSet(edited, 50000), format, &error));
        // EF BB BF is the UTF-8 byte order mark, so this check shows the file is not CSV text
        // saved under a spreadsheet name.
        QVERIFY(!sheet.startsWith("\xef\xbb\xbf")); // no CSV under another name
        const Run checked = orvsets({"check", file});
        QCOMPARE(checked.out, file + ": no problems\n");
        QCOMPARE(checked.exit, 0);
        const Run in = orvsets({"import", file});
        QCOMPARE(in.exit, 0);
        // completeBaseName drops only the last extension, so "CLUB.XLSX" becomes the set "CLUB".
        const QString name = QFileInfo(file).completeBaseName();
        QCOMPARE(in.out, QString("Imported %1 as the question set \"%2\".\n").arg(file, name));
        QCOMPARE(readFile(set(name)), edited);
    }

    // A file that is no such sheet, or a set a form cannot hold: told, and
    // nothing written.
    void sheetFormsRefused()
    {
        // CSV bytes under an .ods name are read as .ods because of the extension, and fail as an
        // error with exit 1, not as a system error.
        QVERIFY(writeFile(m_work->filePath("sheet.ods"), readFile(kFixtures + "libreoffice-en.csv")));
        const Run in = orvsets({"import", "sheet.ods", "Club"});
        QCOMPARE(in.exit, 1);
        QCOMPARE(in.out, QString("sheet.ods: The file is no spreadsheet file (.ods or .xlsx): Not a zip archive.\n"));
        QCOMPARE(in.err, QString("orvsets: sheet.ods was not imported: 1 error\n"));
        QCOMPARE(orvsets({"check", "sheet.ods"}).exit, 1);
        QVERIFY(!QFileInfo::exists(set("Club")));

        // A U+0007 character in an answer makes .ods export fail with exit 2 and no file written,
        // while .xlsx takes the same set.
        QVERIFY(writeFile(set("Bell"), QByteArray(goodSet()).replace("a=Rome", "a=Ro\x07me")));
        const Run out = orvsets({"export", "Bell", "bell.ods"});
        QCOMPARE(out.exit, 2);
        QCOMPARE(out.err, QString("orvsets: bell.ods cannot be written: Row 4, column 2 holds the character U+0007, "
                                  "which an .ods file cannot keep; export as CSV instead.\n"));
        QVERIFY(!QFileInfo::exists(m_work->filePath("bell.ods")));
        QCOMPARE(orvsets({"export", "Bell", "bell.xlsx"}).exit, 0);
    }

    void check_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exit");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        const QString en = kFixtures + "libreoffice-en.csv";
        QStringList enLines;
        // The expected notes come from importCsv on the same file, each prefixed with the path.
        for (const SetProblem &p : importCsv(readFile(en)).report.problems)
            enLines << en + ": " + p.line();
        const QString warnedLines = "sheets/warned.csv: Question 2 (row 3): Warning: Answers A and C are the same (\"Ten\").\n";
        const QString de = kFixtures + "libreoffice-de.csv";
        // Reading the German file as UTF-8 gives these three lines and exit 1.
        const QString deLines = de + ": Row 2, column A is not UTF-8 text.  Save the sheet as \"CSV UTF-8\" or "
                                     "\"Unicode\", or read the file as Windows-1252.\n"
                              + de + ": As Windows-1252, row 2, column A reads \"Welcher Planet heißt auch der Rote "
                                     "Planet?\".\n"
                              + de + ": Add --windows-1252 to read the file as Windows-1252.\n";
        QString deNotes;
        for (const SetProblem &p : importCsv(readFile(de), 50000, true).report.problems)
            deNotes += de + ": " + p.line() + "\n";
        deNotes += de + ": no problems\n";
        // Every set in the program folder is checked in name order. Broken's errors make the exit
        // 1; Warned's warning alone would not.
        QTest::newRow("every set") << QStringList{} << 1
                                   << "Broken: Question 3: Answer A is empty.\n"
                                      "Broken: Question 3: The 50/50 pair \"AD\" removes the right answer (D).\n"
                                      "Good: no problems\n"
                                      "Warned: Warning: The time of 5 seconds is below the 10 the editor allows.\n"
                                   << "";
        // "GOOD" finds the set Good, because lookup ignores case.
        QTest::newRow("a good set by name, any case") << QStringList{"GOOD"} << 0 << "Good: no problems\n" << "";
        QTest::newRow("warnings alone") << QStringList{"Warned"} << 0
                                        << "Warned: Warning: The time of 5 seconds is below the 10 the editor allows.\n"
                                        << "";
        QTest::newRow("warnings, strict") << QStringList{"--strict", "Warned"} << 1
                                          << "Warned: Warning: The time of 5 seconds is below the 10 the editor "
                                             "allows.\n"
                                          << "";
        QTest::newRow("a sheet with warnings") << QStringList{"sheets/warned.csv"} << 0 << warnedLines << "";
        QTest::newRow("a sheet with warnings, strict") << QStringList{"sheets/warned.csv", "--strict"} << 1
                                                       << warnedLines << "";
        QTest::newRow("a sheet that is no UTF-8") << QStringList{kFixtures + "libreoffice-de.csv"} << 1
                                                  << deLines << "";
        QTest::newRow("a sheet that is no UTF-8, read as Windows-1252")
            << QStringList{"--windows-1252", kFixtures + "libreoffice-de.csv"} << 0 << deNotes << "";
        QTest::newRow("a set file") << QStringList{"sheets/x.oqf"} << 0 << "sheets/x.oqf: no problems\n" << "";
        QTest::newRow("a sheet with notes only") << QStringList{en} << 0 << enLines.join('\n') + "\n" + en
                + ": no problems\n" << "";
        QTest::newRow("a sheet with errors") << QStringList{"sheets/short.csv"} << 1
                                             << "sheets/short.csv: There is 1 question; a set has exactly fifteen.\n"
                                             << "";
        // Good is still checked and printed, but an unknown name raises the exit to 2, above any
        // problem with a set. %1 is filled with the program folder in check().
        QTest::newRow("an unknown set") << QStringList{"Good", "Nothing"} << 2 << "Good: no problems\n"
                                        << "orvsets: there is no question set named \"Nothing\" in %1\n";
        // The link points to itself, so reading it fails with the system's ELOOP text.
        QTest::newRow("a link loop") << QStringList{"sheets/loop.oqf"} << 2 << ""
                                     << "orvsets: sheets/loop.oqf cannot be read: " + QString::fromLocal8Bit(std::strerror(ELOOP)) + "\n";
        // A folder with an .oqf name cannot be read, and exit 2 wins over Broken's errors, which
        // are still printed.
        QTest::newRow("an unreadable file") << QStringList{"sheets/folder.oqf", "Broken"} << 2
                                            << "Broken: Question 3: Answer A is empty.\n"
                                               "Broken: Question 3: The 50/50 pair \"AD\" removes the right answer (D).\n"
                                            << "orvsets: sheets/folder.oqf cannot be read: it is a folder\n";
    }
    void check()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exit);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QVERIFY(writeFile(set("Good"), goodSet()));
        // Answer A is emptied and the 50/50 pair is changed to AD, which removes the right answer,
        // D; this gives the two errors expected for Broken.
        QVERIFY(writeFile(set("Broken"), QByteArray(goodSet()).replace("ll=AC", "ll=AD").replace("a=Rome", "a=")));
        // A time of 5 seconds is only a warning, below the 10 the editor allows.
        QVERIFY(writeFile(set("Warned"), goodSet() + "Time=5\r\n"));
        QVERIFY(QDir(m_work->path()).mkpath("sheets/folder.oqf"));
        QVERIFY(writeFile(m_work->filePath("sheets/x.oqf"), goodSet()));
        // The relative target "loop.oqf" resolves inside sheets, so the link points to itself.
        QVERIFY(QFile::link("loop.oqf", m_work->filePath("sheets/loop.oqf")));
        // A header and a single question, which is refused because a set has exactly fifteen.
        QVERIFY(writeFile(m_work->filePath("sheets/short.csv"), "question,a,b,c,d,correct,ll\nQ,a,b,c,d,a,BC\n"));
        QByteArray warned = exportCsv(readQuestionSet(goodSet(), 50000));
        warned.replace(",Six,Eight,Ten,Twelve,Eight,CD\r\n", ",Ten,Eight,Ten,Twelve,Eight,CD\r\n");
        QVERIFY(writeFile(m_work->filePath("sheets/warned.csv"), warned));
        const Run r = orvsets(QStringList{"check"} + arguments);
        QCOMPARE(r.out, out);
        // Only the unknown-set message contains %1, which is filled with the program folder's
        // path.
        QCOMPARE(r.err, err.contains("%1") ? err.arg(m_home->path()) : err);
        QCOMPARE(r.exit, exit);
    }
};

QTEST_GUILESS_MAIN(TestOrvsetsCli)
#include "tst_orvsets_cli.moc"
