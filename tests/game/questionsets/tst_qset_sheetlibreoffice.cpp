// The .ods and .xlsx exports as LibreOffice opens them: every cell a text
// cell holding the set's value, in columns formatted as text. Runs
// LibreOffice headless where it is installed, and is skipped elsewhere.
#include "qsetfixture.h"
#include "sheetfiles.h"
#include "sheetset.h"
#include "zipparts.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using namespace orv;
using namespace Qt::StringLiterals;

namespace {

constexpr QLatin1StringView kOffice("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
constexpr QLatin1StringView kTable("urn:oasis:names:tc:opendocument:xmlns:table:1.0");

// The value types of the first sheet's cells that hold anything, and
// whether any cell is a formula.
struct Types
{
    QStringList types;
    bool formula = false;
};

Types typesOf(const QByteArray &flatOds)
{
    Types t;
    QXmlStreamReader xml(flatOds);
    int tables = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement && xml.namespaceUri() == kTable && xml.name() == "table"_L1)
            ++tables;
        if (token != QXmlStreamReader::StartElement || tables != 1 || xml.namespaceUri() != kTable
            || xml.name() != "table-cell"_L1)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (a.hasAttribute(kTable, "formula"_L1))
            t.formula = true;
        if (const QStringView type = a.value(kOffice, "value-type"_L1); !type.isEmpty()) {
            const qsizetype repeat = qMax(1, a.value(kTable, "number-columns-repeated"_L1).toInt());
            for (qsizetype i = 0; i < repeat; ++i)
                t.types << type.toString();
        }
    }
    return t;
}

} // namespace

class TestQSetSheetLibreOffice : public QObject
{
    Q_OBJECT
private slots:
    void exportsOpenAsText()
    {
        const QString soffice = QStandardPaths::findExecutable("soffice");
        if (soffice.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed.");
        QuestionSet set = readQuestionSet(goodSet(), 50000);
        Question &q = set.questions[0];
        q = {"=1+1", "+49 30 1234", "-5", "@home", "007", "007", "AB"};
        set.questions[1].a = "1/2";
        set.questions[1].b = "50%";
        set.questions[2].c = "10:30";
        set.questions[3].d = "$1,000";
        set.questions[4].question = "TRUE";
        set.questions[5].question = " two  blanks\tand a tab ";
        set.questions[6].a = "'quoted";
        set.questions[7].b = "Ελλάδα 中文 🎲";
        set.time = "30";
        set.title = "2026-01-02";
        const QList<QStringList> rows = exportRows(set);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QStringList inputs;
        for (const SheetFile::Format format : {SheetFile::Format::Ods, SheetFile::Format::Xlsx}) {
            QString error;
            const QByteArray sheet = exportSheet(set, format, &error);
            QVERIFY2(!sheet.isEmpty(), qPrintable(error));
            inputs << dir.filePath("export-" + SheetFile::extension(format) + "." + SheetFile::extension(format));
            QVERIFY(writeFile(inputs.constLast(), sheet));
        }
        // A profile of its own, as on a machine where it never ran.
        QProcess lo;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", dir.filePath("home"));
        lo.setProcessEnvironment(env);
        lo.start(soffice, QStringList{"-env:UserInstallation=" + QUrl::fromLocalFile(dir.filePath("profile")).toString(),
                                      "--headless", "--convert-to", "fods", "--outdir", dir.filePath("out")}
                              + inputs);
        QVERIFY(lo.waitForFinished(240000));
        QCOMPARE(lo.exitCode(), 0);

        int cells = 0;
        for (const QStringList &row : rows)
            for (const QString &cell : row)
                cells += cell.isEmpty() ? 0 : 1;
        for (const QString &input : std::as_const(inputs)) {
            const QByteArray flat = readFile(dir.filePath("out/" + QFileInfo(input).completeBaseName() + ".fods"));
            QVERIFY2(!flat.isEmpty(), qPrintable(input + ": " + lo.readAllStandardError()));
            const Types types = typesOf(flat);
            QCOMPARE(types.types, QStringList(cells, "string"));
            QVERIFY(!types.formula);
            // The columns keep the text format, for what is typed there later.
            QVERIFY(flat.contains("<number:text-content/>"));
            // The texts are the set's, read as the import reads a sheet.
            const SheetFile::Rows back = SheetFile::read(zipOf({{"content.xml", flat}}));
            QVERIFY2(back.error.isEmpty(), qPrintable(back.error));
            QList<QStringList> texts;
            for (const CsvTable::Row &r : back.rows)
                texts << r.cells;
            QCOMPARE(texts, rows);
        }
    }
};

QTEST_GUILESS_MAIN(TestQSetSheetLibreOffice)
#include "tst_qset_sheetlibreoffice.moc"
