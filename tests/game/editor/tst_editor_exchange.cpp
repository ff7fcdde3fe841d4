// Import and Export of the File Options panel and the problems line,
// driven through the real question set screen.
#include "cp1252.h"
#include "csvset.h"
#include "editorscreen.h"
#include "filesizelimit.h"
#include "modalscript.h"
#include "passworddialogs.h"
#include "setexchange.h"
#include "setnamedialog.h"
#include "sheetfiles.h"
#include "sheetset.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <cerrno>
#include <cstring>

using namespace orv;

namespace {

// Chooses path in the import or export dialog; an empty path cancels.
ModalScript::Step inFileDialog(const QString &path, const QString &title, QString *offered = nullptr)
{
    return [=](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), title);
        // Opening, any of the three forms at once; saving, one form a filter.
        QStringList filters{"Spreadsheet saved as CSV (*.csv)", "OpenDocument spreadsheet (*.ods)",
                            "Excel workbook (*.xlsx)", "All files (*)"};
        if (title.startsWith("Import"))
            filters.prepend("Spreadsheets (*.ods *.xlsx *.csv)");
        QCOMPARE(dialog->nameFilters(), filters);
        if (offered)
            *offered = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        static_cast<QDialog *>(dialog)->accept();
    };
}

// Types a name into the import's name dialog and presses OK.
ModalScript::Step inNameDialog(const QString &name, QString *offered = nullptr)
{
    return [=](QWidget *w) {
        auto *dialog = qobject_cast<SetNameDialog *>(w);
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), QStringLiteral("frmImport"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Import Question Set"));
        if (offered)
            *offered = dialog->edit()->text();
        dialog->edit()->setText(name);
        dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    };
}

ModalScript::Step typePassword(const QString &password, bool ok = true)
{
    return [=](QWidget *w) {
        auto *dialog = qobject_cast<PasswordDialog *>(w);
        QVERIFY(dialog);
        dialog->box()->setText(password);
        dialog->findChild<QPushButton *>(ok ? QStringLiteral("cmdOK") : QStringLiteral("cmdCancel"))->click();
    };
}

// The report of a sheet or a set: its head and its whole list, then a button.
struct SeenReport
{
    QString head, list;
};
ModalScript::Step inReport(SeenReport *seen, const QString &button = "cmdOK")
{
    return [=](QWidget *w) {
        QCOMPARE(w->objectName(), QStringLiteral("frmSetReport"));
        seen->head = w->findChild<QLabel *>(QStringLiteral("lblReportHead"))->text();
        seen->list = w->findChild<QPlainTextEdit *>(QStringLiteral("txtReport"))->toPlainText();
        w->findChild<QPushButton *>(button)->click();
    };
}

} // namespace

Q_DECLARE_METATYPE(orv::SheetFile::Format)

class TestEditorExchange : public QObject
{
    Q_OBJECT

    QTemporaryDir m_sheets;

private slots:
    void init() { QVERIFY(m_sheets.isValid()); }
    void cleanup() { QVERIFY(!QApplication::activeModalWidget()); }

    // The two commands stand under New in the look of the others.
    void commandsInThePanel()
    {
        EditorScreen s({{"Set", goodSet()}});
        s.click("cmdNewQSet");
        QVERIFY(s.shown("famNewQSet"));
        auto *panel = s.w("famNewQSet");
        auto *create = s.w<QLabel>("cmdNew");
        auto *remove = s.w<QLabel>("cmdRmove");
        const int step = create->y() - remove->y();
        int below = create->y();
        for (const char *name : {"cmdImport", "cmdExport"}) {
            auto *c = s.w<QLabel>(name);
            QVERIFY2(c && c->isVisible() && c->parentWidget() == panel, name);
            QCOMPARE(c->y(), below + step);
            QCOMPARE(c->x(), create->x());
            QCOMPARE(c->size(), create->size());
            QCOMPARE(c->font(), create->font());
            QCOMPARE(c->palette().color(QPalette::Window), create->palette().color(QPalette::Window));
            QCOMPARE(c->palette().color(QPalette::WindowText), create->palette().color(QPalette::WindowText));
            QVERIFY(panel->rect().contains(c->geometry()));
            below = c->y();
        }
        // " &Import..." and " &Export...": the letter after "&" underlined.
        QCOMPARE(s.w<QLabel>("cmdImport")->text(), QString("&nbsp;<u>I</u>mport..."));
        QCOMPARE(s.w<QLabel>("cmdExport")->text(), QString("&nbsp;<u>E</u>xport..."));
    }

    // A sheet LibreOffice wrote in a German locale, through the panel: it is
    // Windows-1252, which is asked about with what that reading gives; then
    // checked, its notes shown, written under the typed name and selected.
    void importThroughThePanel()
    {
        EditorScreen s({{"Alpha", goodSet()}, {"Zulu", goodSet()}});
        const QString sheet = kFixtures + "libreoffice-de.csv";
        ModalScript script;
        QString offered;
        SeenReport notes;
        script.then(inFileDialog(sheet, "Import Question Set"));
        script.then(script.press(QMessageBox::Yes)); // read as Windows-1252
        script.then(inReport(&notes)); // the notes: drawn pairs
        script.then(inNameDialog("Verein", &offered));
        s.click("cmdNewQSet");
        s.click("cmdImport");
        QVERIFY(script.done());
        QCOMPARE(offered, QString("libreoffice-de"));
        QCOMPARE(script.seenTexts,
                 QStringList{"\"libreoffice-de.csv\" is not UTF-8 text: row 2, column A is not.  Read as "
                             "Windows-1252, that cell is \"Welcher Planet heißt auch der Rote Planet?\".\n\n"
                             "Read the file as Windows-1252?  Saving the sheet as \"CSV UTF-8\" or \"Unicode\" keeps "
                             "every character."});
        const CsvImport expected = importCsv(readFile(sheet), 50000, true);
        QCOMPARE(notes.head, QString("\"libreoffice-de.csv\" can be imported (3 notes).  Please note:"));
        QCOMPARE(notes.list, expected.report.text());
        QVERIFY(notes.list.startsWith("Question 3 (row 4): Note: No 50/50 pair was given; "));
        QCOMPARE(s.folder.bytes("Verein"), expected.setBytes);
        QCOMPARE(s.library->currentName(), QString("Verein"));
        QCOMPARE(s.w<QComboBox>("QSet")->currentText(), QString("Verein"));
        QCOMPARE(s.folder.file.ReadQSetKey(4, "question"), QString("Wer schrieb „Romeo und Julia“?"));
        QVERIFY(!s.shown("lblSetProblems"));
    }

    // One stray byte in a UTF-8 sheet: the question shows what Windows-1252
    // would do to the cells that are UTF-8, and No leaves everything as it was.
    void importDeclinesWindows1252()
    {
        EditorScreen s({{"Set", goodSet()}});
        const QStringList before = QDir(s.folder.dir.path()).entryList(QDir::Files | QDir::Hidden);
        ModalScript script;
        script.then(inFileDialog(kFixtures + "stray-byte.csv", "Import Question Set"));
        script.then(script.press(QMessageBox::No));
        s.click("cmdImport");
        QVERIFY(script.done());
        QCOMPARE(script.seenTexts.size(), 1);
        const QString greek = "Ερώτηση 1: ποια πόλη είναι η \"σωστή\";";
        QVERIFY2(script.seenTexts[0].startsWith("\"stray-byte.csv\" is not UTF-8 text: row 8, column A is not."),
                 qPrintable(script.seenTexts[0]));
        QVERIFY2(script.seenTexts[0].contains(QString("\n\n90 other cells are UTF-8, which Windows-1252 garbles: \"%1\" "
                                                      "would read \"%2\".")
                                                  .arg(greek, fromCp1252(greek.toUtf8()))),
                 qPrintable(script.seenTexts[0]));
        QCOMPARE(QDir(s.folder.dir.path()).entryList(QDir::Files | QDir::Hidden), before);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // A sheet with errors is reported and nothing is asked or written: the
    // counts at the top, the errors first, the whole list (it scrolls) and
    // a copy of it all on request.
    void importRefusedSheet_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("counts");
        QTest::addColumn<QString>("firstLine");
        QByteArray broken = readFile(kFixtures + "libreoffice-en.csv");
        broken.replace("Mars,AC", "Mars,AB");
        QTest::newRow("one error") << broken << "1 error, 5 notes"
                                   << "Question 1 (row 2): The 50/50 pair \"AB\" removes the right answer (B).";
        // Thirty notes before the one error, in question order.
        QByteArray many = "question,a,b,c,d,correct,ll\r\n";
        for (int n = 1; n <= 15; ++n)
            many += "\"Question " + QByteArray::number(n) + "\non two lines\",W,X,Y,Z," + (n == 15 ? "V" : "X")
                    + ",\r\n";
        QTest::newRow("many notes, one error")
            << many << "2 errors, 29 notes"
            << "Question 15 (row 16): The right answer \"V\" is none of the four answers (letter case counts).";
    }
    void importRefusedSheet()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, counts);
        QFETCH(QString, firstLine);
        EditorScreen s({{"Set", goodSet()}});
        const QString sheet = m_sheets.filePath("broken.csv");
        QVERIFY(writeFile(sheet, bytes));
        const QStringList before = QDir(s.folder.dir.path()).entryList(QDir::Files | QDir::Hidden);
        ModalScript script;
        SeenReport report;
        script.then(inFileDialog(sheet, "Import Question Set"));
        script.then([&](QWidget *w) {
            QApplication::clipboard()->clear();
            w->findChild<QPushButton *>("cmdCopy")->click();
            QVERIFY(w->isVisible());
            inReport(&report)(w);
        });
        s.click("cmdImport");
        QVERIFY(script.done());
        const CsvImport expected = importCsv(bytes);
        QCOMPARE(report.head, QString("\"broken.csv\" cannot be imported, so nothing was written (%1):").arg(counts));
        QCOMPARE(report.list, expected.report.text());
        QCOMPARE(report.list.split('\n').first(), firstLine);
        QCOMPARE(report.list.split('\n').size(), expected.report.problems.size());
        QCOMPARE(QApplication::clipboard()->text(), report.head + "\n\n" + report.list);
        QCOMPARE(QDir(s.folder.dir.path()).entryList(QDir::Files | QDir::Hidden), before);
    }

    // The name follows the rules of New: no "/", and an existing set (in
    // any letter case) is replaced only after Yes; a failed write keeps the
    // dialog open with the name typed.
    void importNameRules()
    {
        EditorScreen s({{"Club", goodSet()}});
        const QString sheet = m_sheets.filePath("club.csv");
        QVERIFY(writeFile(sheet, exportCsv(readQuestionSet(goodSet(), 50000))));
        QVERIFY(QDir().mkdir(s.folder.dir.filePath("Blocked.oqf"))); // a folder where the set would go
        ModalScript script;
        SetNameDialog *dialog = nullptr;
        script.then(inFileDialog(sheet, "Import Question Set"));
        script.then(inNameDialog("a/b"));
        script.then(script.press(QMessageBox::Ok));
        script.then([&](QWidget *w) {
            dialog = qobject_cast<SetNameDialog *>(w);
            QVERIFY(dialog);
            dialog->edit()->setText("CLUB");
            dialog->findChild<QPushButton *>("cmdOK")->click();
        });
        script.then(script.press(QMessageBox::No));
        script.then([&](QWidget *w) {
            QCOMPARE(w, dialog); // No keeps the dialog open
            dialog->edit()->setText("Blocked");
            dialog->findChild<QPushButton *>("cmdOK")->click();
        });
        script.then(script.press(QMessageBox::Ok));
        script.then([&](QWidget *w) {
            QCOMPARE(w, dialog);
            QCOMPARE(dialog->edit()->text(), QString("Blocked"));
            dialog->edit()->setText("club");
            dialog->findChild<QPushButton *>("cmdOK")->click();
        });
        script.then(script.press(QMessageBox::Yes));
        const QByteArray old = goodSet() + "[Info]\r\nTitle=old\r\n";
        s.folder.put("Club", old);
        s.click("cmdImport");
        QTRY_VERIFY(script.done());
        QCOMPARE(script.seenTexts.size(), 4);
        QVERIFY(script.seenTexts[0].startsWith("A question set name cannot contain \"/\""));
        QCOMPARE(script.seenTexts[1], QString("Do you wish to overwrite the existing question set?"));
        QVERIFY2(script.seenTexts[2].startsWith("The question set \"Blocked\" could not be written: "),
                 qPrintable(script.seenTexts[2]));
        QCOMPARE(script.seenTexts[3], QString("Do you wish to overwrite the existing question set?"));
        // The file that was there keeps its name; its content is the sheet's.
        QCOMPARE(QDir(s.folder.dir.path()).entryList({"*.oqf"}, QDir::Files), QStringList{"Club.oqf"});
        QCOMPARE(s.folder.bytes("Club"), importCsv(readFile(sheet)).setBytes);
        QVERIFY(s.folder.bytes("Club") != old);
        QCOMPARE(s.library->currentName(), QString("Club"));
    }

    // Export writes the selected set as a sheet that imports back to it; the
    // dialog offers the set's name.
    void exportThroughThePanel()
    {
        const QByteArray set = importCsv(readFile(kFixtures + "libreoffice-en.csv")).setBytes;
        EditorScreen s({{"Alpha", goodSet()}, {"Club quiz", set}});
        s.library->select(1);
        const QString sheet = m_sheets.filePath("out.csv");
        ModalScript script;
        QString offered;
        script.then(inFileDialog(sheet, "Export Question Set", &offered));
        s.click("cmdNewQSet");
        s.click("cmdExport");
        QVERIFY(script.done());
        QCOMPARE(offered, QString("Club quiz.csv"));
        const QByteArray written = readFile(sheet);
        QVERIFY(written.startsWith("\xef\xbb\xbfquestion,a,b,c,d,correct,ll\r\n"));
        QCOMPARE(importCsv(written).setBytes, set);
    }

    // The spreadsheets' own files through the panel: the filter chosen gives
    // a name typed without an extension its form, the file is what orvsets
    // writes, and it imports back to the same set.
    void sheetFormsThroughThePanel_data()
    {
        QTest::addColumn<int>("filter"); // steps down the filter list from CSV
        QTest::addColumn<SheetFile::Format>("format");
        QTest::newRow("ods") << 1 << SheetFile::Format::Ods;
        QTest::newRow("xlsx") << 2 << SheetFile::Format::Xlsx;
    }
    void sheetFormsThroughThePanel()
    {
        QFETCH(int, filter);
        QFETCH(SheetFile::Format, format);
        const QByteArray set = QByteArray(goodSet()).replace("a=Rome", "a==1+1").replace("b=Venice", "b=007");
        EditorScreen s({{"Club quiz", set}});
        const QString extension = SheetFile::extension(format);
        ModalScript script;
        QString offered;
        script.then([&](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            QVERIFY(dialog);
            auto *types = dialog->findChild<QComboBox *>("fileTypeCombo");
            QVERIFY(types);
            types->setFocus();
            for (int i = 0; i < filter; ++i)
                QTest::keyClick(types, Qt::Key_Down);
            auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
            offered = name->text();
            name->setText(m_sheets.filePath("out"));
            static_cast<QDialog *>(dialog)->accept();
        });
        s.click("cmdExport");
        QVERIFY(script.done());
        QCOMPARE(offered, "Club quiz." + extension);
        QString error;
        const QByteArray written = readFile(m_sheets.filePath("out." + extension));
        QCOMPARE(written, exportSheet(readQuestionSet(set, 50000), format, &error));
        QVERIFY(!written.isEmpty());

        ModalScript back;
        back.then(inFileDialog(m_sheets.filePath("out." + extension), "Import Question Set"));
        back.then(inNameDialog("Copy"));
        s.click("cmdImport");
        QVERIFY(back.done());
        QCOMPARE(back.seenTexts, QStringList());
        QCOMPARE(s.folder.bytes("Copy"), importSheet(written, format).setBytes);
        QCOMPARE(s.folder.file.ReadQSetKey(3, "a"), QString("=1+1"));
        QCOMPARE(s.folder.file.ReadQSetKey(3, "b"), QString("007"));
    }

    // A file that is no such sheet is refused with its reason; a set the
    // form cannot hold is not exported and says why.
    void sheetFormsRefused()
    {
        EditorScreen s({{"Bell", QByteArray(goodSet()).replace("a=Rome", "a=Ro\x07me")}});
        const QString broken = m_sheets.filePath("broken.xlsx");
        QVERIFY(writeFile(broken, readFile(kFixtures + "libreoffice-en.csv")));
        const QStringList before = QDir(s.folder.dir.path()).entryList(QDir::Files | QDir::Hidden);
        ModalScript script;
        SeenReport report;
        script.then(inFileDialog(broken, "Import Question Set"));
        script.then(inReport(&report));
        s.click("cmdImport");
        QVERIFY(script.done());
        QCOMPARE(report.head, QString("\"broken.xlsx\" cannot be imported, so nothing was written (1 error):"));
        QCOMPARE(report.list, QString("The file is no spreadsheet file (.ods or .xlsx): Not a zip archive."));
        QCOMPARE(QDir(s.folder.dir.path()).entryList(QDir::Files | QDir::Hidden), before);

        const QString sheet = m_sheets.filePath("bell.ods");
        ModalScript out;
        out.then(inFileDialog(sheet, "Export Question Set"));
        out.then(out.press(QMessageBox::Ok));
        s.click("cmdExport");
        QVERIFY(out.done());
        QCOMPARE(out.seenTexts, QStringList{"The question set could not be exported to \"bell.ods\": Row 4, column 2 "
                                            "holds the character U+0007, which an .ods file cannot keep; export as "
                                            "CSV instead."});
        QVERIFY(!QFileInfo::exists(sheet));
    }

    // A set with a password, or a published one, asks first: its own
    // password or the master password; a published set without one takes
    // only the master password. A cancel writes nothing.
    void exportAsksForThePassword_data()
    {
        QTest::addColumn<QByteArray>("main");
        QTest::addColumn<QString>("wrong");
        QTest::addColumn<QString>("right");
        QTest::newRow("password") << QByteArray("QNumber=secret\r\n") << "Secret" << "secret";
        QTest::newRow("password, master") << QByteArray("QNumber=secret\r\n") << "" << "QORTEXBLAN";
        QTest::newRow("published") << QByteArray("UseMoney=1\r\n") << "" << "QORTEXBLAN";
        QTest::newRow("published with a password") << QByteArray("UseMoney=1\r\nQNumber=pw\r\n") << "QORTEX" << "pw";
    }
    void exportAsksForThePassword()
    {
        QFETCH(QByteArray, main);
        QFETCH(QString, wrong);
        QFETCH(QString, right);
        EditorScreen s({{"Locked", goodSet() + main}});
        QCOMPARE(s.library->currentName(), QString("Locked"));
        const QString sheet = m_sheets.filePath("locked.csv");
        QFile::remove(sheet);
        {
            ModalScript script;
            PasswordDialog *dialog = nullptr;
            script.then([&](QWidget *w) {
                dialog = qobject_cast<PasswordDialog *>(w);
                QVERIFY(dialog);
                typePassword(wrong)(w);
                QVERIFY(dialog->isVisible()); // a wrong one asks again
                typePassword(QString(), false)(w);
            });
            s.click("cmdExport");
            QVERIFY(script.done());
            QVERIFY(!QFileInfo::exists(sheet));
        }
        ModalScript script;
        script.then(typePassword(right));
        script.then(inFileDialog(sheet, "Export Question Set"));
        s.click("cmdExport");
        QVERIFY(script.done());
        QVERIFY(readFile(sheet).startsWith("\xef\xbb\xbfquestion,"));
        QVERIFY(!readFile(sheet).contains("secret"));
    }

    // A failed write of the sheet is told.
    void exportFailureIsTold()
    {
        EditorScreen s({{"Set", goodSet()}});
        const QString sheet = m_sheets.filePath("full.csv");
        ModalScript script;
        script.then(inFileDialog(sheet, "Export Question Set"));
        script.then(script.press(QMessageBox::Ok));
        FileSizeLimit limit(100);
        QVERIFY(limit.active());
        s.click("cmdExport");
        QVERIFY(script.done());
        QCOMPARE(script.seenTexts.size(), 1);
        QVERIFY2(script.seenTexts[0].startsWith("The question set could not be exported to \"full.csv\": "),
                 qPrintable(script.seenTexts[0]));
        QVERIFY(!QFileInfo::exists(sheet));
    }

    // The game's use of the check: a set edited by hand shows a line under
    // the set size that opens the report; a good set shows none.
    void problemsLine()
    {
        QByteArray broken = goodSet();
        broken.replace("ll=AC", "ll=AD").replace("a=Rome", "a=");
        EditorScreen s({{"Broken", broken}, {"Good", goodSet()}});
        auto *line = s.w<QLabel>("lblSetProblems");
        QVERIFY(line);
        QVERIFY(line->isVisible());
        QCOMPARE(line->text(), QString("This question set has problems (2 errors).  Click here to see them."));
        ModalScript script;
        SeenReport report;
        script.then(inReport(&report));
        s.click("lblSetProblems");
        QVERIFY(script.done());
        QCOMPARE(report.head, QString("The question set \"Broken\" has these problems (2 errors):"));
        QCOMPARE(report.list, QString("Question 3: Answer A is empty.\n"
                                      "Question 3: The 50/50 pair \"AD\" removes the right answer (D)."));
        s.library->select(1);
        QVERIFY(!line->isVisible());
        QCOMPARE(s.panel->exchange()->problemsText(), QString());
        // A hand edit seen when the screen opens again.
        s.folder.put("Good", QByteArray(goodSet()).replace("correct=Milan", "correct=milan"));
        s.panel->openFresh();
        QVERIFY(line->isVisible());
        QCOMPARE(line->text(), QString("This question set has problems (1 error).  Click here to see them."));
    }

    // A set whose file cannot be read says so, with the system's reason,
    // instead of counting the problems of an empty set.
    void unreadableSetIsTold_data()
    {
        QTest::addColumn<bool>("loop"); // else a folder in the file's place
        QTest::addColumn<QString>("reason");
        QTest::newRow("a folder") << false << QString::fromLocal8Bit(std::strerror(EISDIR));
        QTest::newRow("a link loop") << true << QString::fromLocal8Bit(std::strerror(ELOOP));
    }
    void unreadableSetIsTold()
    {
        QFETCH(bool, loop);
        QFETCH(QString, reason);
        EditorScreen s({{"Good", goodSet()}, {"Lost", goodSet()}});
        // Listed as a set, then replaced by what no one can read.
        const QString path = s.folder.file.pathOf("Lost");
        QVERIFY(QFile::remove(path));
        if (loop)
            QVERIFY(QFile::link(path, path));
        else
            QVERIFY(QDir().mkdir(path));
        s.library->select(1);
        auto *line = s.w<QLabel>("lblSetProblems");
        QVERIFY(line->isVisible());
        QCOMPARE(line->text(), QString("This question set cannot be read: %1.  Click here to see more.").arg(reason));
        ModalScript script;
        script.then(script.press(QMessageBox::Ok));
        s.click("lblSetProblems");
        QVERIFY(script.done());
        QCOMPARE(script.seenTexts, QStringList{QString("The question set \"Lost\" has these problems:\n\n"
                                                       "The file %1 cannot be read: %2.").arg(path, reason)});
        s.library->select(0);
        QVERIFY(!line->isVisible());
    }
};

QTEST_MAIN(TestEditorExchange)
#include "tst_editor_exchange.moc"
