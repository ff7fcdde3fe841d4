// Question sets from and to the spreadsheets' own files (.ods, .xlsx): every
// cell written as text, files as LibreOffice and Excel save them read back
// as the cells show, and the limits that keep a small file from unpacking
// into gigabytes.
#include "qsetfixture.h"
#include "setlibrary.h"
#include "sheetfiles.h"
#include "sheetset.h"
#include "zipparts.h"

#include <QtTest>

using namespace orv;

namespace {

using Rows = QList<QStringList>;
using Format = SheetFile::Format;

// Start of an .ods content.xml, declaring the namespaces the cells below use. The xlink prefix is
// not declared here; the one cell that uses it declares it itself.
const QByteArray kOdsHead =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
    R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" )"
    R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" )"
    R"(xmlns:dc="http://purl.org/dc/elements/1.1/" )"
    R"(xmlns:calcext="urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0" office:version="1.3">)"
    R"(<office:body><office:spreadsheet><table:calculation-settings table:automatic-find-labels="false"/>)";
const QByteArray kOdsTail = "</office:spreadsheet></office:body></office:document-content>";

// An .ods file whose first sheet holds the given rows (XML of table-row elements).
QByteArray ods(const QByteArray &tableRows, const QByteArray &moreSheets = {})
{
    // mimetype is the first entry, as an .ods file has it. Callers pass table rows as raw XML, and
    // moreSheets adds sheets after the first.
    return zipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                  {"content.xml", kOdsHead + R"(<table:table table:name="Sheet1" table:style-name="ta1">)"
                                      R"(<table:table-column table:style-name="co1" table:number-columns-repeated="1024" )"
                                      R"(table:default-cell-style-name="Default"/>)"
                       + tableRows + "</table:table>" + moreSheets + kOdsTail},
                  {"META-INF/manifest.xml", "<manifest/>"}});
}

// A string cell with one paragraph. The text goes in unescaped, so callers pass text that is
// already valid XML.
QByteArray odsCell(const QByteArray &text) { return R"(<table:table-cell office:value-type="string" calcext:value-type="string"><text:p>)" + text + "</text:p></table:table-cell>"; }

// An .xlsx file as Excel writes one: the first sheet in the workbook is the
// file sheet2.xml, and texts are shared strings.
QByteArray xlsx(const QByteArray &sheetData, const QByteArray &sharedStrings)
{
    // The workbook lists the sheet Quiz first, with r:id rId2. rId2 resolves through an absolute
    // target to sheet2.xml, while sheet1.xml holds a decoy. A reader that opens sheet1.xml, or
    // follows sheetId order, shows "not the first sheet". The sharedStrings count attributes are
    // fixed at 9 whatever is passed.
    return zipOf({
        {"[Content_Types].xml",
         R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
         R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"></Types>)"},
        {"_rels/.rels",
         R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" Target="docProps/core.xml"/>)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
         R"(</Relationships>)"},
        {"xl/workbook.xml",
         R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
         R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
         R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
         R"(<bookViews><workbookView xWindow="0" yWindow="0"/></bookViews>)"
         R"(<sheets><sheet name="Quiz" sheetId="2" r:id="rId2"/><sheet name="Notes" sheetId="1" r:id="rId1"/></sheets>)"
         R"(</workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
         R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet2.xml"/>)"
         R"(<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
         R"(</Relationships>)"},
        {"xl/worksheets/sheet1.xml",
         R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
         R"(<row r="1"><c r="A1" t="inlineStr"><is><t>not the first sheet</t></is></c></row></sheetData></worksheet>)"},
        {"xl/worksheets/sheet2.xml",
         R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
         R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
         R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
         R"(<dimension ref="A1:G3"/><sheetViews><sheetView workbookViewId="0"/></sheetViews>)"
         R"(<sheetFormatPr defaultRowHeight="15"/><sheetData>)"
         + sheetData + "</sheetData></worksheet>"},
        {"xl/sharedStrings.xml",
         R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
         R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="9" uniqueCount="9">)"
         + sharedStrings + "</sst>"},
    });
}

// Rows as "number:cell|cell|..." for short expectations.
QStringList shown(const QList<CsvTable::Row> &rows)
{
    // Each row becomes its number, a colon and its cells joined by '|', so an empty cell shows as
    // two bars in a row.
    QStringList out;
    for (const CsvTable::Row &r : rows)
        out << QString::number(r.number) + u':' + r.cells.join(u'|');
    return out;
}

// What reading gives back for rows written: the same cells, without the
// rows that hold nothing and the empty cells at a row's end.
QStringList expectedBack(const Rows &rows)
{
    // Row numbers are positions in the written list counted from 1, kept even when earlier rows
    // are dropped. {"", "b", "", "d"} gives "1:|b||d", an empty fourth row is dropped, and {"x"}
    // in fifth place still gives "5:x". Leading empty cells stay.
    QList<CsvTable::Row> out;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QStringList cells = rows.at(i);
        while (!cells.isEmpty() && cells.constLast().isEmpty())
            cells.removeLast();
        if (!cells.isEmpty())
            out.append({int(i + 1), cells});
    }
    return shown(out);
}

// Texts a spreadsheet would turn into something else when typed or opened
// from CSV, and texts that test the XML forms.
Rows trickyRows()
{
    // Six rows of seven cells, the 42 that everyCellText counts. The first row is the CSV header.
    return {{"question", "a", "b", "c", "d", "correct", "ll"},
            {"=1+1", "+49 30 1234", "-5", "@home", "'quoted", "007", "1/2"},
            {"50%", "$1,000", "10:30", "TRUE", "1e5", "0.10", "2026-01-02"},
            {" leading", "trailing ", "two  inner", "   ", "a\tb", "\t", "tab\t end "},
            {"_x0041_ stays", "x_y", "_x00", "<&>\"'", "]]>", "a\nb", "\nfirst empty"},
            {"Ελλάδα", "العربية", "中文", "🎲 dice", "Café", "ß", "\u00a0nbsp"}};
}

} // namespace

// QTest columns need these types registered with the meta-type system.
Q_DECLARE_METATYPE(Rows)
Q_DECLARE_METATYPE(SheetFile::Format)

class TestQSetSheetFile : public QObject
{
    Q_OBJECT
private slots:
    void init() { SettingsStore().deleteAll(); }

    // What is written reads back cell for cell, in both forms.
    void roundTrip_data()
    {
        QTest::addColumn<Format>("format");
        QTest::addColumn<Rows>("rows");
        // Each case runs once per format, and the format's extension is put in the row name.
        for (const Format f : {Format::Ods, Format::Xlsx}) {
            const QString name = SheetFile::extension(f);
            QTest::addRow("%s: texts spreadsheets convert", qPrintable(name)) << f << trickyRows();
            QTest::addRow("%s: gaps", qPrintable(name))
                << f
                << Rows{{"", "b", "", "d"}, {}, {"", "", ""}, {"x"}, {"a", "", "", "", "", "", "", "", "", "", "j", ""}};
            // No rows at all must still write a readable file and read back empty.
            QTest::addRow("%s: nothing", qPrintable(name)) << f << Rows{};
        }
    }
    void roundTrip()
    {
        QFETCH(Format, format);
        QFETCH(Rows, rows);
        QString error;
        // write returns empty bytes on failure and then fills error.
        const QByteArray file = SheetFile::write(rows, format, &error);
        QVERIFY2(!file.isEmpty(), qPrintable(error));
        // read returns both the rows and an error text, and the error is empty on success.
        const SheetFile::Rows back = SheetFile::read(file);
        QVERIFY2(back.error.isEmpty(), qPrintable(back.error));
        QCOMPARE(shown(back.rows), expectedBack(rows));
        // The same rows, the same bytes.
        QCOMPARE(SheetFile::write(rows, format, &error), file);
    }

    // Every cell is a text cell in a column formatted as text: a
    // spreadsheet that opens the file converts nothing, and keeps what a
    // teacher types there as typed.
    void everyCellText()
    {
        QString error;
        const QByteArray ods = SheetFile::write(trickyRows(), Format::Ods, &error);
        QVERIFY2(!ods.isEmpty(), qPrintable(error));
        // The kind of file in its first bytes, as OpenDocument asks.
        QCOMPARE(zipNames(ods).value(0), QString("mimetype"));
        // A zip local file header is 30 bytes, so the name starts at offset 30. The content at 38
        // means it is stored uncompressed with no extra field, and the 46 bytes are exactly the
        // media type.
        QCOMPARE(ods.mid(30, 8), QByteArray("mimetype"));
        QCOMPARE(ods.mid(38, 46), QByteArray("application/vnd.oasis.opendocument.spreadsheet"));
        const QByteArray content = zipPart(ods, "content.xml");
        // All 42 cells are present and all are string-typed, including "007", "TRUE" and "=1+1".
        QCOMPARE(content.count("<table:table-cell "), 6 * 7);
        QCOMPARE(content.count("office:value-type=\"string\""), 6 * 7);
        // No numeric value and no formula attribute appear anywhere, so a spreadsheet has nothing
        // to recalculate or convert.
        QVERIFY(!content.contains("office:value=") && !content.contains("table:formula"));
        // A number style with only text content. The seven columns below default to cell style
        // ce1.
        QVERIFY(content.contains("<number:text-style style:name=\"N100\"><number:text-content/></number:text-style>"));
        QVERIFY(content.contains("table:number-columns-repeated=\"7\" table:default-cell-style-name=\"ce1\""));
        // The formula-like text stays plain paragraph text.
        QVERIFY(content.contains("<text:p>=1+1</text:p>"));

        const QByteArray xlsx = SheetFile::write(trickyRows(), Format::Xlsx, &error);
        QVERIFY2(!xlsx.isEmpty(), qPrintable(error));
        // The written .xlsx keeps its only sheet at sheet1.xml.
        const QByteArray sheet = zipPart(xlsx, "xl/worksheets/sheet1.xml");
        // Every cell is an inline string, so the file needs no shared-string table.
        QCOMPARE(sheet.count("<c "), 6 * 7);
        QCOMPARE(sheet.count("t=\"inlineStr\""), 6 * 7);
        // No <v> values and no <f> formulas are written.
        QVERIFY(!sheet.contains("<v>") && !sheet.contains("<f>"));
        // Columns 1 to 7 get width 20 and cell style 1.
        QVERIFY(sheet.contains("<col min=\"1\" max=\"7\" width=\"20\" style=\"1\" customWidth=\"1\"/>"));
        // Number format 49 is SpreadsheetML's built-in text format.
        QVERIFY(zipPart(xlsx, "xl/styles.xml").contains("<xf numFmtId=\"49\""));
        // xml:space="preserve" keeps the blanks in texts such as " leading" and "   ".
        QVERIFY(sheet.contains("<t xml:space=\"preserve\">=1+1</t>"));
        // Excel's own escape for a text that looks like one.
        QVERIFY(sheet.contains("<t xml:space=\"preserve\">_x005F_x0041_ stays</t>"));
    }

    // Characters a form cannot keep refuse the export and say where.
    void unfitCharacters_data()
    {
        QTest::addColumn<Format>("format");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("error");
        // The cell is the third in the second written row, so the message says row 2, column 3,
        // both counted from 1. XML 1.0 cannot hold U+0007, and .ods has no escape for it.
        QTest::newRow("ods: control character") << Format::Ods << QString("bell\x07")
                                                << "Row 2, column 3 holds the character U+0007, which an .ods file "
                                                   "cannot keep; export as CSV instead.";
        // A lone high surrogate cannot be encoded in the file at all, so it is refused.
        QTest::newRow("xlsx: lone surrogate") << Format::Xlsx << QString(QChar(0xd800))
                                              << "Row 2, column 3 holds the character U+D800, which an .xlsx file "
                                                 "cannot keep; export as CSV instead.";
        // 32768 is one character over the 32767 Excel keeps per cell. .ods has no such limit, so
        // the message suggests it.
        QTest::newRow("xlsx: longer than Excel keeps")
            << Format::Xlsx << QString(32768, 'x')
            << "Row 2, column 3 holds 32768 characters; an .xlsx file keeps at most 32767 in a cell.  Export as "
               ".ods or CSV instead.";
    }
    void unfitCharacters()
    {
        QFETCH(Format, format);
        QFETCH(QString, cell);
        QFETCH(QString, error);
        QString got;
        // A refused export returns empty bytes, and error holds the whole message.
        QVERIFY(SheetFile::write({{"a"}, {"b", "c", cell}}, format, &got).isEmpty());
        QCOMPARE(got, error);
    }
    // What .xlsx can keep through its escape, it keeps.
    void xlsxControlCharacters()
    {
        // Bell, CR, LF, U+0001 and U+001F round-trip through .xlsx's _xHHHH_ escape, although .ods
        // refuses U+0007.
        const Rows rows{{"bell\x07", "cr\rlf\n", "\x01\x1f"}};
        QString error;
        const SheetFile::Rows back = SheetFile::read(SheetFile::write(rows, Format::Xlsx, &error));
        QVERIFY2(back.error.isEmpty(), qPrintable(back.error + error));
        QCOMPARE(shown(back.rows), expectedBack(rows));
    }

    // Files as LibreOffice and Excel save them: what each cell shows,
    // whatever its type, from the first sheet only.
    void read_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("rows");

        // Every cell gives the text its paragraph shows, whatever its value type. Float 7 gives
        // "007", the date gives "01/02/26", and the formula gives its result "2". The trailing
        // 1022 and 1017 repeated blank cells and the 1048574 blank rows add nothing.
        QTest::newRow("ods: typed cells show their text")
            << ods(R"(<table:table-row table:style-name="ro1">)" + odsCell("question") + odsCell("a")
                   + R"(<table:table-cell table:number-columns-repeated="1022"/></table:table-row>)"
                     R"(<table:table-row table:style-name="ro1">)"
                     R"(<table:table-cell table:style-name="ce1" office:value-type="float" office:value="7" calcext:value-type="float"><text:p>007</text:p></table:table-cell>)"
                     R"(<table:table-cell office:value-type="percentage" office:value="0.5" calcext:value-type="percentage"><text:p>50%</text:p></table:table-cell>)"
                     R"(<table:table-cell office:value-type="date" office:date-value="2026-01-02" calcext:value-type="date"><text:p>01/02/26</text:p></table:table-cell>)"
                     R"(<table:table-cell table:formula="of:=1+1" office:value-type="float" office:value="2" calcext:value-type="float"><text:p>2</text:p></table:table-cell>)"
                   + odsCell("=1+1")
                   + R"(<table:table-cell office:value-type="currency" office:currency="USD" office:value="1000"><text:p>$1,000.00</text:p></table:table-cell>)"
                     R"(<table:table-cell office:value-type="boolean" office:boolean-value="true"><text:p>TRUE</text:p></table:table-cell>)"
                     R"(<table:table-cell table:number-columns-repeated="1017"/></table:table-row>)"
                     R"(<table:table-row table:number-rows-repeated="1048574"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>)")
            << QStringList{"1:question|a", "2:007|50%|01/02/26|2|=1+1|$1,000.00|TRUE"};

        // <text:s/> is one blank and text:c="2" is two, which gives " lead  two  end ". Spans are
        // flattened, a tab becomes \t, and paragraphs and line breaks become \n. The annotation is
        // skipped, link text is kept, and raw blanks, tab and newline inside a paragraph stay as
        // written. A float cell with no paragraph gives its value, 3.
        QTest::newRow("ods: blanks, spans, lines, comments")
            << ods(R"(<table:table-row>)"
                   R"(<table:table-cell office:value-type="string"><text:p><text:s/>lead<text:s text:c="2"/>two <text:s/>end<text:s/></text:p></table:table-cell>)"
                   R"(<table:table-cell office:value-type="string"><text:p>bold <text:span text:style-name="T1">part</text:span><text:tab/>x</text:p><text:p>second line<text:line-break/>third</text:p></table:table-cell>)"
                   R"(<table:table-cell office:value-type="string"><office:annotation><dc:creator>T</dc:creator><text:p>a comment</text:p></office:annotation><text:p>shown</text:p></table:table-cell>)"
                   R"(<table:table-cell office:value-type="string"><text:p><text:a xlink:href="http://e.example" xmlns:xlink="http://www.w3.org/1999/xlink">link</text:a></text:p></table:table-cell>)"
                   R"(<table:table-cell office:value-type="string"><text:p> kept  as)" "\t" R"(LibreOffice
keeps it </text:p></table:table-cell>)"
                   R"(<table:table-cell office:value-type="float" office:value="3"/>)"
                   R"(</table:table-row>)")
            << QStringList{"1: lead  two  end |bold part\tx\nsecond line\nthird|shown|link| kept  as\tLibreOffice\nkeeps it |3"};

        // Rows 1 to 3 are blank but still counted. Rows 4 and 5 repeat two blank cells, "same"
        // three times, an empty covered cell and "end". The header-row group counts as row 6, and
        // Sheet2 is not read.
        QTest::newRow("ods: repeated rows and cells, numbered as the sheet")
            << ods(R"(<table:table-row table:number-rows-repeated="3"><table:table-cell/></table:table-row>)"
                   R"(<table:table-row table:number-rows-repeated="2"><table:table-cell table:number-columns-repeated="2"/>)"
                   + QByteArray(R"(<table:table-cell table:number-columns-repeated="3" office:value-type="string"><text:p>same</text:p></table:table-cell>)")
                   + R"(<table:covered-table-cell/>)" + odsCell("end") + "</table:table-row>"
                   + R"(<table:table-header-rows><table:table-row>)" + odsCell("in a group")
                   + "</table:table-row></table:table-header-rows>",
                   R"(<table:table table:name="Sheet2"><table:table-row>)" + odsCell("second sheet")
                       + "</table:table-row></table:table>")
            << QStringList{"4:||same|same|same||end", "5:||same|same|same||end", "6:in a group"};

        // Numbers come as stored, not as shown: 7, 0.5 and the date serial 46024. Formulas give
        // their cached value. t="b" 1 gives TRUE, and the absent G3 gives an empty cell. Row 4's
        // cell without r follows C4 as D4, its _x000D_ becomes CR, and rich runs are joined with
        // the phonetic run dropped. AB is column 28, so 27 bars come before "far right".
        QTest::newRow("xlsx: shared strings, numbers as written")
            << xlsx(R"(<row r="1" spans="1:7"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>)"
                    R"(<row r="3" spans="1:7"><c r="A3" s="2"><v>7</v></c><c r="B3" s="3"><v>0.5</v></c>)"
                    R"(<c r="C3" s="4"><v>46024</v></c><c r="D3"><f>1+1</f><v>2</v></c><c r="E3" s="5" t="s"><v>2</v></c>)"
                    R"(<c r="F3" t="b"><v>1</v></c><c r="H3" t="str"><f>"a"&amp;"b"</f><v>ab</v></c>)"
                    R"(<c r="I3" t="e"><v>#DIV/0!</v></c><c r="J3" t="inlineStr"><is><t>inline</t></is></c></row>)"
                    R"(<row r="4"><c r="B4" s="1"/><c r="C4" t="s"><v>3</v></c><c t="s"><v>4</v></c></row>)"
                    R"(<row r="5"><c r="A5" s="1"/></row>)"
                    R"(<row r="6"><c r="AB6" t="s"><v>5</v></c></row>)",
                    R"(<si><t>question</t></si><si><t>a</t></si><si><t>=1+1</t></si>)"
                    R"(<si><r><rPr><b/></rPr><t xml:space="preserve">rich </t></r><r><t>text</t></r><rPh sb="0" eb="1"><t>PHONETIC</t></rPh></si>)"
                    R"(<si><t>cr_x000D_lf</t></si><si><t>far right</t></si><si><t>unused</t></si>)")
            << QStringList{"1:question|a",
                           "3:7|0.5|46024|2|=1+1|TRUE||ab|#DIV/0!|inline",
                           "4:||rich text|cr\rlf",
                           "6:" + QString(27, '|') + "far right"};
    }
    void read()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, rows);
        QVERIFY(!file.isEmpty());
        const SheetFile::Rows back = SheetFile::read(file);
        QVERIFY2(back.error.isEmpty(), qPrintable(back.error));
        QCOMPARE(shown(back.rows), rows);
    }

    // Files that cannot be read, and files built to exhaust the reader: each
    // refused with its reason, at once and without taking what they ask.
    void refused_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("error");
        // Plain text is refused at the zip level, and the archive reader's reason is added after
        // the colon.
        QTest::newRow("a CSV file") << QByteArray("question,a,b\r\n")
                                    << "The file is no spreadsheet file (.ods or .xlsx): Not a zip archive.";
        // A valid zip with none of the parts a spreadsheet file has.
        QTest::newRow("another zip file") << zipOf({{"readme.txt", "hello"}})
                                          << "The file is a zip file, but no spreadsheet file (.ods or .xlsx).";
        // The part is cut off inside a row. The message names the part and the parser's reason
        // with its line.
        QTest::newRow("damaged XML") << zipOf({{"content.xml", kOdsHead + "<table:table><table:table-row>"}})
                                     << "The part content.xml of the file is damaged: Premature end of document. "
                                        "(line 1).";
        // The workbook lists no sheets, and the message names the sheet1.xml part.
        QTest::newRow("xlsx without its sheet")
            << zipOf({{"[Content_Types].xml", "<Types/>"}, {"xl/workbook.xml", "<workbook><sheets/></workbook>"}})
            << "The file has no part xl/worksheets/sheet1.xml, which a spreadsheet file holds.";
        // Index 9 points past the single shared string given.
        QTest::newRow("xlsx: a missing shared string")
            << xlsx(R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>9</v></c></row>)", "<si><t>q</t></si>")
            << "The part xl/sharedStrings.xml of the file is damaged: the shared text 9 is missing.";

        const QString tooManyRows = "The sheet has more than 200 rows with text; a question set has fifteen questions "
                                    "and a few \"#\" rows.";
        // One row of text repeated a billion times is refused by the 200-row limit rather than
        // expanded.
        QTest::newRow("ods: a row of text repeated a billion times")
            << ods(R"(<table:table-row table:number-rows-repeated="1000000000">)" + odsCell("x") + "</table:table-row>")
            << tooManyRows;
        // A 23-digit repeat count is beyond any 64-bit integer. It must still give the same
        // refusal and not an overflow.
        QTest::newRow("ods: a repeat too large to count")
            << ods(R"(<table:table-row table:number-rows-repeated="99999999999999999999999">)" + odsCell("x")
                   + "</table:table-row>")
            << tooManyRows;
        // 201 rows, one over the limit. They carry no r attribute, so each counts as the next row.
        QByteArray many;
        for (int i = 0; i < 201; ++i)
            many += "<row><c t=\"inlineStr\"><is><t>x</t></is></c></row>";
        QTest::newRow("xlsx: 201 rows") << xlsx(many, {}) << tooManyRows;
        // One text cell repeated across a million columns passes column 1024 and is refused.
        QTest::newRow("ods: a cell repeated across a million columns")
            << ods(R"(<table:table-row><table:table-cell table:number-columns-repeated="1000000" office:value-type="string"><text:p>x</text:p></table:table-cell></table:table-row>)")
            << "Row 1 has text beyond column 1024.";
        // XFD is the last column a sheet can have, 16384, far beyond 1024.
        QTest::newRow("xlsx: text in the last column")
            << xlsx(R"(<row r="2"><c r="XFD2" t="inlineStr"><is><t>x</t></is></c></row>)", {})
            << "Row 2 has text beyond column 1024.";
        // One space element asking for a trillion blanks hits the 16-million-character limit
        // before any blanks are made.
        QTest::newRow("ods: a trillion blanks")
            << ods(R"(<table:table-row><table:table-cell office:value-type="string"><text:p><text:s text:c="1000000000000"/></text:p></table:table-cell></table:table-row>)")
            << "The sheet holds more than 16 million characters of text, far more than a question set.";
        // 17 MB of blanks pack into a few kilobytes.
        QTest::newRow("a part that unpacks beyond the limit")
            << zipOf({{"content.xml", kOdsHead + QByteArray(17 * 1024 * 1024, ' ') + kOdsTail}})
            << "The part content.xml of the file unpacks to more than 16 MB, far more than a question set needs.";
        // One byte over MaxBytes is refused on size alone, before any unpacking.
        QTest::newRow("a file beyond the limit")
            << QByteArray(SheetFile::MaxBytes + 1, 'P')
            << "The file is larger than 16 MB, far more than a question set needs.";
    }
    void refused()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, error);
        QVERIFY(!file.isEmpty());
        // Every built file stays under 1 MB unless it is the oversize row, so each other refusal
        // must come from its content and not from the file size.
        QVERIFY(file.size() < 1024 * 1024 || file.size() > SheetFile::MaxBytes);
        const SheetFile::Rows back = SheetFile::read(file);
        QCOMPARE(back.error, error);
        QVERIFY(back.rows.isEmpty());
        // The import says the same as its one error.
        const CsvImport r = importSheet(file, Format::Ods);
        QVERIFY(!r.ok());
        QCOMPARE(r.report.problems.size(), 1);
        QCOMPARE(r.report.problems.first().text, error);
    }

    // A set exported and imported again in each form is the same set file,
    // byte for byte, as through CSV: the built-in set, a set whose texts a
    // spreadsheet would convert, and one with every [Main] and [Info] value.
    void setRoundTrip_data()
    {
        QTest::addColumn<Format>("format");
        QTest::addColumn<QByteArray>("set");
        // The set file is written once in a fixture folder, and its bytes become the rows' data.
        QSetFolder f;
        QVERIFY(!WriteDefaultQSet(f.file.pathOf("Default")));
        SetLibrary library(&f.file);
        library.QSetDiver();
        // The unchanged default set after QSetDiver, used as the first case.
        const QByteArray builtIn = f.bytes("Default");
        // All 24 values go in one write. Starting from the default set, they put formula-like,
        // number-like, date-like and percent-like texts into questions 1 and 2, and set Main and
        // Info values, some of them empty.
        QVERIFY(f.file.WriteQSetKeys({{"1", "question", "=1+1"},
                                      {"1", "a", "2"},
                                      {"1", "b", "+2"},
                                      {"1", "c", "-2"},
                                      {"1", "d", "@2"},
                                      {"1", "correct", "-2"},
                                      {"1", "ll", "AB"},
                                      {"2", "question", "'Quoted' "},
                                      {"2", "a", "007"},
                                      {"2", "b", "1/2"},
                                      {"2", "c", "50%"},
                                      {"2", "d", "10:30"},
                                      {"2", "correct", "007"},
                                      {"2", "ll", "BC"},
                                      {"3", "a", " two  blanks "},
                                      {"7", "c", "Ελλάδα 中文 🎲"},
                                      {"Main", "Time", "35"},
                                      {"Main", "Phone", "0"},
                                      {"Info", "Auth", "A, B; C"},
                                      {"Info", "EMail", ""},
                                      {"Info", "URL", ""},
                                      {"Info", "Diff", "1e5"},
                                      {"Info", "Title", "$1,000"},
                                      {"Info", "Comments", "x"}}));
        const QByteArray changed = f.bytes("Default");
        // Both sets are tried in each sheet format.
        for (const Format format : {Format::Ods, Format::Xlsx}) {
            QTest::addRow("%s: built-in set", qPrintable(SheetFile::extension(format))) << format << builtIn;
            QTest::addRow("%s: texts spreadsheets convert", qPrintable(SheetFile::extension(format)))
                << format << changed;
        }
    }
    void setRoundTrip()
    {
        QFETCH(Format, format);
        QFETCH(QByteArray, set);
        // 50000 is the buffer size passed to the parse, large enough for every value in these
        // sets.
        const QuestionSet read = readQuestionSet(set, 50000);
        QString error;
        const QByteArray sheet = exportSheet(read, format, &error);
        QVERIFY2(!sheet.isEmpty(), qPrintable(error));
        // The cells are those of the CSV export.
        const SheetFile::Rows cells = SheetFile::read(sheet);
        QVERIFY2(cells.error.isEmpty(), qPrintable(cells.error));
        // Reading the exported sheet gives the same cells as the CSV export rows, with empty rows
        // and trailing empty cells removed.
        QCOMPARE(shown(cells.rows), expectedBack(exportRows(read)));
        const CsvImport back = importSheet(sheet, format);
        QVERIFY2(back.ok(), qPrintable(back.report.text()));
        QVERIFY2(back.report.isEmpty(), qPrintable(back.report.text()));
        // The import rebuilds the set file byte for byte and adds no report lines.
        QCOMPARE(back.setBytes, set);
        // Exporting the imported set gives the same sheet bytes, so the export is deterministic.
        QCOMPARE(exportSheet(readQuestionSet(back.setBytes, 50000), format, &error), sheet);
    }

    // A sheet typed in a spreadsheet and saved as .ods: the number cells
    // count as the text they show, so a right answer typed 007 in a cell
    // formatted so still matches its answer.
    void importTypedSheet()
    {
        // The header row names the seven columns in the order the import expects.
        QByteArray rows = "<table:table-row>";
        for (const char *name : {"question", "a", "b", "c", "d", "correct", "ll"})
            rows += odsCell(name);
        rows += "</table:table-row>";
        // A float cell with value 7 that shows "007". It is used both as answer a and as the right
        // answer.
        const QByteArray number = R"(<table:table-cell office:value-type="float" office:value="7"><text:p>007</text:p></table:table-cell>)";
        // Fifteen question rows with no ll cell, so the import must draw a 50/50 pair itself.
        for (int n = 1; n <= 15; ++n)
            rows += "<table:table-row>" + odsCell("Question " + QByteArray::number(n)) + number + odsCell("B")
                + odsCell("C") + odsCell("D") + number + "</table:table-row>";
        // A "#time" row whose number cell shows 30 becomes Time=30 in [Main].
        rows += "<table:table-row>" + odsCell("#time") + R"(<table:table-cell office:value-type="float" office:value="30"><text:p>30</text:p></table:table-cell></table:table-row>)";
        const CsvImport r = importSheet(ods(rows), Format::Ods);
        QVERIFY2(r.ok(), qPrintable(r.report.text()));
        QCOMPARE(r.questions.size(), 15);
        // The number cell counts as its shown text, "007", not as 7, so correct still matches a.
        QCOMPARE(r.questions[14].a, QString("007"));
        QCOMPARE(r.questions[14].correct, QString("007"));
        QVERIFY(r.setBytes.contains("\r\nTime=30\r\n"));
        // The pair drawn is the same for the same file.
        QCOMPARE(importSheet(ods(rows), Format::Ods).setBytes, r.setBytes);
    }

    // A sheet typed in LibreOffice Calc 7.4 and saved as .ods and as .xlsx
    // (from typed.csv with its number recognition, as a teacher's typing
    // goes): numbers and percentages are number cells. The .ods gives the
    // texts they show, the .xlsx the values as stored; either way the right
    // answers still match their answers, and the import succeeds.
    void libreOfficeFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("answers2"); // question 2's a, b, c, d and right answer
        QTest::newRow("ods") << "libreoffice-typed.ods"
                             << QStringList{"25.00%", "50.00%", "75.00%", "100.00%", "50.00%"};
        QTest::newRow("xlsx") << "libreoffice-typed.xlsx" << QStringList{"0.25", "0.5", "0.75", "1", "0.5"};
    }
    void libreOfficeFiles()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, answers2);
        // Real files saved by the spreadsheet, read from the fixture folder.
        const QByteArray bytes = readFile(kFixtures + file);
        QVERIFY(!bytes.isEmpty());
        // The format comes from the file's extension.
        const CsvImport r = importSheet(bytes, SheetFile::formatOf(file));
        QVERIFY2(r.ok(), qPrintable(r.report.text()));
        // Only question 3 lacks a 50/50 pair. Its row is 4 because the header is row 1, and the
        // note names the pair actually drawn.
        QCOMPARE(r.report.text(), QString("Question 3 (row 4): Note: No 50/50 pair was given; %1 was drawn.")
                                      .arg(r.questions[2].ll));
        QCOMPARE(r.questions.size(), 15);
        QCOMPARE((QStringList{r.questions[0].a, r.questions[0].b, r.questions[0].correct}),
                 (QStringList{"6", "8", "8"}));
        const Question &q = r.questions[1];
        // Question 2's answers differ by format, as the test's comment says: shown percentages
        // from .ods, stored values from .xlsx. Either way, the right answer still equals one of
        // them.
        QCOMPARE((QStringList{q.a, q.b, q.c, q.d, q.correct}), answers2);
        QCOMPARE(r.questions[3].correct, QString("1989"));
        QCOMPARE(r.questions[14].question, QString("Question 15: which city is the capital of country 15?"));
        const QuestionSet set = readQuestionSet(r.setBytes, 50000);
        QCOMPARE(set.time, QString("30"));
        QCOMPARE(set.title, QString("Numbers and cities"));
    }

    void formatOf_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Format>("format");
        // The extension decides the format regardless of case. Any other extension, .xls included,
        // falls back to Csv.
        QTest::newRow("csv") << "quiz.csv" << Format::Csv;
        QTest::newRow("ods") << "/home/t/Club quiz.ods" << Format::Ods;
        QTest::newRow("xlsx, capitals") << "QUIZ.XLSX" << Format::Xlsx;
        QTest::newRow("other") << "quiz.txt" << Format::Csv;
        QTest::newRow("xls is no xlsx") << "quiz.xls" << Format::Csv;
    }
    void formatOf()
    {
        QFETCH(QString, name);
        QFETCH(Format, format);
        QCOMPARE(SheetFile::formatOf(name), format);
    }
};

QTEST_GUILESS_MAIN(TestQSetSheetFile)
#include "tst_qset_sheetfile.moc"
