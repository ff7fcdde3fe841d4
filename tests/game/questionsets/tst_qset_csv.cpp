// Question sets from spreadsheets: the dialects sheets come in, the checks of
// a set, the sheet's own errors, and the round trip of export and import.
#include "cp1252.h"
#include "csvset.h"
#include "qsetfixture.h"
#include "setlibrary.h"
#include "sheetfiles.h"
#include "substcipher.h"

#include <QtTest>

using namespace orv;

namespace {

using Rows = QList<QStringList>;

// Fifteen good questions, with texts that need quoting and one non-ASCII
// letter that Windows-1252 holds.
Rows goodRows()
{
    // The header names the seven columns in the order questionsOf reads them; in every question
    // row answer A's text is repeated as the right answer and the pair BD never removes it, so
    // each check test below starts from a sheet with no problems.
    Rows rows{{"question", "a", "b", "c", "d", "correct", "ll"}};
    for (int n = 1; n <= 15; ++n)
        rows << QStringList{QString("Question %1: which, of \"these\"; is right?").arg(n), QString("Café %1").arg(n),
                            QString("B%1").arg(n), QString("C%1").arg(n), QString("D%1").arg(n),
                            QString("Café %1").arg(n), "BD"};
    return rows;
}

// Quotes a cell only when it holds the separator, a quotation mark, CR or LF, and doubles each
// inner mark; for example `say "hi"` becomes `"say ""hi"""`, while `Café 3` stays bare.
QByteArray quoted(const QString &cell, QChar sep)
{
    if (!cell.contains(sep) && !cell.contains('"') && !cell.contains('\n') && !cell.contains('\r'))
        return cell.toUtf8();
    QString q = cell;
    q.replace("\"", "\"\"");
    return ("\"" + q + "\"").toUtf8();
}

// A sheet as UTF-8 text, cells quoted only where needed.
QString sheetText(const Rows &rows, QChar sep = ',', const QString &eol = "\r\n")
{
    // Every row, the last included, ends with eol, so a test that wants a sheet with no final line
    // end must chop it off itself.
    QString out;
    for (const QStringList &row : rows) {
        QStringList cells;
        for (const QString &c : row)
            cells << QString::fromUtf8(quoted(c, sep));
        out += cells.join(sep) + eol;
    }
    return out;
}

// Writes the byte-order mark for the chosen order, then each UTF-16 code unit as two bytes; 'A'
// (0x0041) becomes 41 00 little-endian or 00 41 big-endian, and a character outside the BMP is
// already two units in the QString.
QByteArray utf16(const QString &text, bool bigEndian)
{
    QByteArray out = bigEndian ? QByteArray("\xfe\xff") : QByteArray("\xff\xfe");
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const char hi = char(u >> 8), lo = char(u & 0xff);
        out += bigEndian ? QByteArray{&hi, 1} + QByteArray{&lo, 1} : QByteArray{&lo, 1} + QByteArray{&hi, 1};
    }
    return out;
}

// Skips row 0, the header, and assumes every row has at least seven cells in the column order of
// goodRows.
QList<Question> questionsOf(const Rows &rows)
{
    QList<Question> out;
    for (qsizetype i = 1; i < rows.size(); ++i)
        out << Question{rows[i][0], rows[i][1], rows[i][2], rows[i][3], rows[i][4], rows[i][5], rows[i][6]};
    return out;
}

} // namespace

// QTest::addColumn needs these types known to the meta-type system; without the declarations the
// data columns of Rows and Encoding would not compile.
Q_DECLARE_METATYPE(Rows)
Q_DECLARE_METATYPE(CsvTable::Encoding)

class TestQSetCsv : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() before each test function, so settings stored by one test cannot change
    // how the next one reads or writes a set.
    void init() { SettingsStore().deleteAll(); }

    // Every dialect a spreadsheet writes gives the same fifteen questions.
    void dialects_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<char>("separator");
        QTest::addColumn<CsvTable::Encoding>("encoding");
        // Each row feeds the same fifteen questions through another separator, line end or
        // encoding, and dialects() expects an identical result for all of them.
        const Rows rows = goodRows();
        using E = CsvTable::Encoding;
        QTest::newRow("comma, UTF-8, CRLF") << sheetText(rows).toUtf8() << ',' << E::Utf8;
        QTest::newRow("comma, UTF-8, LF") << sheetText(rows, ',', "\n").toUtf8() << ',' << E::Utf8;
        // chopped(2) drops the final CRLF, so the last question row ends at the end of the file.
        QTest::newRow("comma, no line end at the end") << sheetText(rows).chopped(2).toUtf8() << ',' << E::Utf8;
        QTest::newRow("semicolon") << sheetText(rows, ';').toUtf8() << ';' << E::Utf8;
        // A UTF-8 byte-order mark in front is expected to be reported as Utf8Bom rather than Utf8.
        QTest::newRow("UTF-8 with a mark") << "\xef\xbb\xbf" + sheetText(rows).toUtf8() << ',' << E::Utf8Bom;
        QTest::newRow("UTF-16 LE with a mark") << utf16(sheetText(rows, ';'), false) << ';' << E::Utf16LE;
        QTest::newRow("UTF-16 BE with a mark") << utf16(sheetText(rows), true) << ',' << E::Utf16BE;
        QTest::newRow("Windows-1252") << toCp1252(sheetText(rows, ';')) << ';' << E::Windows1252;
        // Puts a byte-order mark inside the cell "Café 7" and another at the start of the line of
        // question 3; since dialects() compares against the plain texts, the importer has to drop
        // marks found anywhere, not only at the start.
        QTest::newRow("byte-order marks inside UTF-8")
            << "\xef\xbb\xbf" + sheetText(rows).toUtf8().replace("Café 7", "Caf\xef\xbb\xbf\xc3\xa9 7").replace("\nQuestion 3", "\n\xef\xbb\xbfQuestion 3")
            << ',' << E::Utf8Bom;
        QTest::newRow("tab") << sheetText(rows, '\t').toUtf8() << '\t' << E::Utf8;
        QTest::newRow("tab, UTF-16") << utf16(sheetText(rows, '\t'), false) << '\t' << E::Utf16LE;

        // Moves the columns to the order ll, correct, d, question, c, b, a, then gives the header
        // names in mixed case with blanks around two of them; the import must match header names
        // ignoring case and surrounding blanks.
        Rows shuffled;
        for (const QStringList &r : rows)
            shuffled << QStringList{r[6], r[5], r[4], r[0], r[3], r[2], r[1]};
        shuffled[0] = QStringList{" LL", "Correct", "D", "QUESTION", "c", "B", "A "};
        QTest::newRow("columns in another order, any case") << sheetText(shuffled).toUtf8() << ',' << E::Utf8;

        Rows spaced = rows;
        // Adds an all-empty row before question 5, then a blank first line and two more blank
        // lines before question 9; none of them may become a question.
        spaced.insert(5, QStringList(7, QString()));
        QTest::newRow("blank lines and empty rows")
            << ("\r\n" + sheetText(spaced).replace("\r\nQuestion 9", "\r\n\r\n\r\nQuestion 9")).toUtf8() << ','
            << E::Utf8;
    }
    void dialects()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(char, separator);
        QFETCH(CsvTable::Encoding, encoding);
        // The second argument is the read buffer in characters and the third asks for
        // Windows-1252; only the Windows-1252 row sets it, so every other dialect must be
        // recognised unasked.
        const CsvImport r = importCsv(bytes, 50000, encoding == CsvTable::Encoding::Windows1252);
        QVERIFY2(r.ok(), qPrintable(r.report.text()));
        // An empty report means not even a note: every row supplies a 50/50 pair, so none has to
        // be drawn.
        QVERIFY2(r.report.isEmpty(), qPrintable(r.report.text()));
        QCOMPARE(r.separator, separator);
        QCOMPARE(r.encoding, encoding);
        const QList<Question> expected = questionsOf(goodRows());
        QCOMPARE(r.questions.size(), 15);
        for (int i = 0; i < 15; ++i) {
            const Question &q = r.questions[i], &e = expected[i];
            QCOMPARE(q.question, e.question);
            QCOMPARE((QStringList{q.a, q.b, q.c, q.d, q.correct, q.ll}),
                     (QStringList{e.a, e.b, e.c, e.d, e.correct, e.ll}));
        }
        // Reads the produced set file back as the game does, to check it beyond the CsvImport
        // fields.
        const QuestionSet set = readQuestionSet(r.setBytes, 50000);
        QCOMPARE(set.questions[11].question, expected[11].question);
        // A set made from a sheet is expected to carry the version 2b, with no password and not
        // published.
        QCOMPARE(set.ver, QString("2b"));
        QVERIFY(!set.hasPassword());
        QVERIFY(!set.published());
        // Every text fits Windows-1252: so does the set file.
        QVERIFY(!r.setBytes.startsWith("\xef\xbb\xbf"));
        // The Windows-1252 bytes of "Café 12" appear in the file, so the set was written in that
        // encoding and not in UTF-8.
        QVERIFY(r.setBytes.contains(toCp1252(u"Café 12")));
    }

    // The two sheets LibreOffice writes from the same kind of table, in an
    // English locale (comma, UTF-8, LF, quotes only where needed, rows as
    // wide as the sheet) and a German one (semicolon, Windows-1252, CRLF),
    // made by hand as it writes them; and the sample of the README.
    void libreOfficeSheets_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<char>("separator");
        QTest::addColumn<QStringList>("expected"); // question 4, 5, 9; right answer 2, 7; title, author, time, phone
        QTest::addColumn<QStringList>("notes"); // "Question n (row %n)": the row the question stands in
        QTest::addColumn<int>("rowOfFirst");
        // ORV_SOURCE_DIR is joined with the literal at compile time, so the fixtures are read from
        // the source tree, not the build tree.
        const QString fixtures = ORV_SOURCE_DIR "/tests/game/questionsets/fixtures/";
        // In order: questions 4, 5 and 9, the right answers of questions 2 and 7, then title,
        // author, time and phone; the English sheet has time 30 and no phone value.
        const QStringList en{"Who wrote \"Romeo and Juliet\"?", "What is 7 × 8?",
                             "Complete the saying: An apple a day keeps the …", "366", "Istanbul",
                             "Our club quiz, spring", "Sam O'Neill", "30", ""};
        const QStringList enNotes{"Note: The column \"notes\" is ignored.", "Question 3: Note: No 50/50 pair was given; ",
                                  "Question 7: Note: No 50/50 pair was given; ", "Question 9: Note: Line breaks became blanks.",
                                  "Question 13: Note: No 50/50 pair was given; "};
        // rowOfFirst is the sheet row of question 1: 2 below a one-row header, 3 in the README
        // sample with its extra first row.
        QTest::newRow("English") << fixtures + "libreoffice-en.csv" << ',' << en << enNotes << 2;
        // Its first row tells how to keep the spreadsheet from changing what is typed.
        QTest::newRow("README sample") << ORV_SOURCE_DIR "/docs/sample-questions.csv" << ',' << en << enNotes << 3;
        // The German sheet keeps a semicolon inside the title and a comma inside a question; its
        // time is None and its phone value 0.
        QTest::newRow("German") << fixtures + "libreoffice-de.csv" << ';'
                                << QStringList{"Wer schrieb „Romeo und Julia“?", "Wie viel ist 2,5 × 4?",
                                               "Ergänzen Sie: \"Morgenstund hat …\"", "366", "Istanbul",
                                               "Vereinsquiz; Frühling", "Jörg Weiß", "None", "0"}
                                << QStringList{"Question 3: Note: No 50/50 pair was given; ",
                                               "Question 7: Note: No 50/50 pair was given; ",
                                               "Question 13: Note: No 50/50 pair was given; "}
                                << 2;
    }
    void libreOfficeSheets()
    {
        QFETCH(QString, path);
        QFETCH(char, separator);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, notes);
        QFETCH(int, rowOfFirst);
        // Turns each "Question n: " prefix into "Question n (row r): " with r = n + rowOfFirst -
        // 1; for question 3 with rowOfFirst 2 that is row 4, in the README sample row 5.
        static const QRegularExpression question("^Question (\\d+): ");
        for (QString &note : notes)
            if (const QRegularExpressionMatch m = question.match(note); m.hasMatch())
                note.replace(0, m.capturedLength(), QString("Question %1 (row %2): ")
                                                        .arg(m.captured(1))
                                                        .arg(m.captured(1).toInt() + rowOfFirst - 1));
        const QByteArray bytes = readFile(path);
        QVERIFY2(!bytes.isEmpty(), qPrintable(path));
        const CsvImport r = importCsv(bytes, 50000, separator == ';'); // the German one is Windows-1252
        QVERIFY2(r.ok(), qPrintable(r.report.text()));
        QCOMPARE(r.separator, separator);
        // hasProblems() has to be false although problems holds the notes, so notes do not count
        // as problems there.
        QVERIFY2(!r.report.hasProblems(), qPrintable(r.report.text()));
        QCOMPARE(r.report.problems.size(), notes.size());
        for (qsizetype i = 0; i < notes.size(); ++i)
            QVERIFY2(r.report.problems[i].line().startsWith(notes[i]), qPrintable(r.report.problems[i].line()));

        // The file as the game reads it.
        const QuestionSet set = readQuestionSet(r.setBytes, 50000);
        // Zero-based indexes: 3, 4 and 8 are questions 4, 5 and 9, and 1 and 6 are questions 2 and
        // 7, matching the order of expected.
        QCOMPARE((QStringList{set.questions[3].question, set.questions[4].question, set.questions[8].question,
                              set.questions[1].correct, set.questions[6].correct, set.title, set.auth, set.time,
                              set.phone}),
                 expected);
        // The set built from a real sheet must also pass the check run on set files.
        QVERIFY(checkSet(SetContent::of(set)).isEmpty());
    }

    // Each rule of the check, from a sheet with one fault.
    void checkRules_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<int>("bufferChars");
        QTest::addColumn<QStringList>("report");
        QTest::addColumn<bool>("imports");
        // Copies the fifteen good rows and applies one change; r[n] is question n, which stands in
        // sheet row n + 1, and cell 0 is the question, 1 to 4 answers A to D, 5 the right answer,
        // 6 the pair.
        const auto with = [](std::function<void(Rows &)> change) {
            Rows r = goodRows();
            change(r);
            return r;
        };
        QTest::newRow("empty question") << with([](Rows &r) { r[3][0] = ""; }) << 50000
                                        << QStringList{"Question 3 (row 4): The question is empty."} << false;
        QTest::newRow("empty answer") << with([](Rows &r) { r[3][2] = ""; }) << 50000
                                      << QStringList{"Question 3 (row 4): Answer B is empty."} << false;
        // r[15] is the last question, so the message names question 15 in row 16.
        QTest::newRow("no right answer") << with([](Rows &r) { r[15][5] = ""; }) << 50000
                                         << QStringList{"Question 15 (row 16): The right answer is missing."} << false;
        // "café 2" differs from answer A "Café 2" only in case and is not a single letter, so it
        // matches no answer.
        QTest::newRow("right answer in another case")
            << with([](Rows &r) { r[2][5] = "café 2"; }) << 50000
            << QStringList{"Question 2 (row 3): The right answer \"café 2\" is none of the four answers (letter case counts)."}
            << false;
        // Makes answer C of question 4 equal to its answer D; a duplicate answer is only a
        // warning, so the set is still made.
        QTest::newRow("two equal answers") << with([](Rows &r) { r[4][3] = "D4"; }) << 50000
                                           << QStringList{"Question 4 (row 5): Warning: Answers C and D are the same (\"D4\")."}
                                           << true;
        // The pair is given in lower case and includes A, the right answer of every good row.
        QTest::newRow("pair names the right answer")
            << with([](Rows &r) { r[5][6] = "ac"; }) << 50000
            << QStringList{"Question 5 (row 6): The 50/50 pair \"ac\" removes the right answer (A)."} << false;
        // A letter past D, one letter, the same letter twice, the same letter in two cases, three
        // letters, and a blank between letters all get the same format error instead of a check on
        // the right answer.
        for (const char *pair : {"AE", "A", "AA", "Aa", "ABC", "B D"})
            QTest::addRow("pair %s", pair)
                << with([&](Rows &r) { r[6][6] = pair; }) << 50000
                << QStringList{QString("Question 6 (row 7): The 50/50 pair \"%1\" is not two different letters from A to D.")
                                   .arg(pair)}
                << false;
        // Lower-case letters are accepted without any report.
        QTest::newRow("pair in lower case") << with([](Rows &r) { r[6][6] = "cd"; }) << 50000 << QStringList{} << true;
        // A value row appended after the questions; errors on set-wide values carry no question or
        // row prefix.
        QTest::newRow("time not a number")
            << with([](Rows &r) { r << QStringList{"#time", "20s"}; }) << 50000
            << QStringList{"The time \"20s\" is neither Def, None nor a number of seconds."} << false;
        // 5 seconds is accepted with a warning, since the limit of 10 is the editor's, not the
        // reader's.
        QTest::newRow("time too short") << with([](Rows &r) { r << QStringList{"#time", "5"}; }) << 50000
                                        << QStringList{"Warning: The time of 5 seconds is below the 10 the editor allows."}
                                        << true;
        // Inserted before the header with the name in upper case; Def, None, plain seconds and an
        // empty value all pass silently.
        for (const char *time : {"Def", "None", "10", "45", "120", ""})
            QTest::addRow("time %s", time) << with([&](Rows &r) { r.insert(0, {"#TIME", time}); }) << 50000
                                           << QStringList{} << true;
        QTest::newRow("fourteen questions") << with([](Rows &r) { r.removeLast(); }) << 50000
                                            << QStringList{"There are 14 questions; a set has exactly fifteen."} << false;
        // Appends a copy of question 1, making sixteen.
        QTest::newRow("sixteen questions") << with([](Rows &r) { r << r[1]; }) << 50000
                                           << QStringList{"There are 16 questions; a set has exactly fifteen."} << false;
        // With a buffer of 1000 characters a cell may hold at most 999, so a 1000-character answer
        // D of question 7 is refused.
        QTest::newRow("text longer than the read buffer")
            << with([](Rows &r) { r[7][4] = QString(1000, 'x'); }) << 1000
            << QStringList{"Question 7 (row 8): Answer D has 1000 characters; a question set keeps at most 999 of it."} << false;
        // The row after fifteen questions and the header is row 17; any value other than 0 offers
        // the lifeline, so "no" only warns.
        QTest::newRow("lifeline flag that is no 0 or 1")
            << with([](Rows &r) { r << QStringList{"#phone", "no"}; }) << 50000
            << QStringList{"Row 17: Warning: #phone is \"no\": only 0 withholds the lifeline, anything else offers it."} << true;
        QTest::newRow("several faults, in question order")
            << with([](Rows &r) {
                   // Emptying answer A of question 9 also leaves its right answer "Café 9"
                   // matching none of the answers, hence two errors for one change.
                   r[9][1] = "";
                   r[2][6] = "AB";
                   // The expected order puts the set-wide time error first, then problems by
                   // question number, whatever order the rows came in.
                   r << QStringList{"#time", "x"};
               })
            << 50000
            << QStringList{"The time \"x\" is neither Def, None nor a number of seconds.",
                           "Question 2 (row 3): The 50/50 pair \"AB\" removes the right answer (A).",
                           "Question 9 (row 10): Answer A is empty.",
                           "Question 9 (row 10): The right answer \"Café 9\" is none of the four answers (letter case counts)."}
            << false;
    }
    void checkRules()
    {
        QFETCH(Rows, rows);
        QFETCH(int, bufferChars);
        QFETCH(QStringList, report);
        QFETCH(bool, imports);
        const CsvImport r = importCsv(sheetText(rows).toUtf8(), bufferChars);
        // Splitting with SkipEmptyParts makes an empty report an empty list, so rows expecting no
        // report compare against QStringList{}.
        QCOMPARE(r.report.text().split('\n', Qt::SkipEmptyParts), report);
        QCOMPARE(r.ok(), imports);
        // Set bytes are produced exactly when the import succeeds.
        QCOMPARE(r.setBytes.isEmpty(), !imports);
    }

    // The same check on a set file, as the game and orvsets read it.
    void checkSetFile()
    {
        // The built-in set text alone must check clean before faults are added to it.
        QByteArray bytes = QByteArray(DefaultQSetText) + "\r\n";
        QVERIFY(checkSet(SetContent::of(readQuestionSet(bytes, 50000))).isEmpty());
        bytes.replace("ll=AC", "ll=AD"); // [3]: D is Milan, the right answer
        // An appended [Main] section gives the set a time that is not a number.
        bytes += "[Main]\r\nTime=soon\r\n";
        const SetReport report = checkSet(SetContent::of(readQuestionSet(bytes, 50000)));
        // Problems found in a set file name only the question, never a row.
        QCOMPARE(report.text(), QString("The time \"soon\" is neither Def, None nor a number of seconds.\n"
                                        "Question 3: The 50/50 pair \"AD\" removes the right answer (D)."));
        // A set without section [15] has an empty question there.
        bytes.truncate(bytes.indexOf("[15]"));
        // Cutting at "[15]" drops section 15 and, with it, the [Main] section appended after it,
        // so the time error disappears and question 15 is empty.
        QVERIFY(checkSet(SetContent::of(readQuestionSet(bytes, 50000))).text().contains("Question 15: The question is empty."));
        // text(2) shows at most two problems, then one line counting the rest; six more means
        // eight problems in all.
        QCOMPARE(checkSet(SetContent::of(readQuestionSet(bytes, 50000))).text(2).split('\n').last(), QString("... and 6 more."));
    }

    // Sheets that cannot be read: nothing is made of them.
    void sheetErrors_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        const QByteArray good = sheetText(goodRows()).toUtf8();
        QByteArray noCorrect = good;
        // Only the header holds the word correct, so the data rows stay as they were.
        noCorrect.replace("correct", "right");
        QTest::newRow("no column correct") << noCorrect
                                           << "The header row (row 1) has no column correct.  The first row names the "
                                              "columns: question, a, b, c, d, correct, ll.";
        // Removing everything through the first line feed drops the header, so question 1 becomes
        // row 1 and names none of the required columns; ll is not among them, so it is optional.
        QTest::newRow("no header") << QByteArray(good).remove(0, good.indexOf('\n') + 1)
                                   << "The header row (row 1) has no column question, a, b, c, d, correct.  The first "
                                      "row names the columns: question, a, b, c, d, correct, ll.";
        // Only the header ends in ",ll", since every question row ends in ",BD", so the
        // replacement touches the header alone.
        QTest::newRow("column named twice") << QByteArray(good).replace(",ll\r\n", ",a\r\n")
                                            << "The column a is named twice in the header row.";
        // The appended row opens a quote it never closes; after the header and fifteen questions
        // it is row 17.
        QTest::newRow("quoted cell not closed") << good + "\"Unclosed,a,b,c,d,a,BC\r\n"
                                                << "Row 17 cannot be read: a quotation mark must open and close a cell, "
                                                   "and a quotation mark inside a quoted cell is written twice.";
        // Before question 2 go an empty line, a line of two commas and another empty line, so the
        // unclosed row moves from 17 to 20 for each of the three line ends.
        for (const char *eol : {"\r\n", "\n", "\r"})
            QTest::addRow("row numbers count empty lines (%s)", eol == QByteArray("\n") ? "LF" : eol == QByteArray("\r") ? "CR" : "CRLF")
                << QByteArray(good).replace("\r\n", eol).replace(QByteArray(eol) + "\"Question 2:", QByteArray(eol) + eol + ",," + eol + eol + "\"Question 2:")
                       + "\"Unclosed,a,b,c,d,a,BC" + eol
                << "Row 20 cannot be read: a quotation mark must open and close a cell, and a quotation mark inside a "
                   "quoted cell is written twice.";
        // "Café 3" is written unquoted, so the mark put into it stands inside an unquoted cell of
        // question 3, row 4.
        QTest::newRow("quote inside an unquoted cell")
            << QByteArray(good).replace("Café 3,B3", "Caf\"e 3,B3")
            << "Row 4 cannot be read: a quotation mark must open and close a cell, and a quotation mark inside a "
               "quoted cell is written twice.";
        // The explicit length of 14 keeps the NUL byte and what follows it in the array.
        QTest::newRow("not text") << QByteArray("question,a\0b,c", 14)
                                  << "The file is not text: it holds NUL bytes.  Save the sheet as CSV (text, UTF-8) "
                                     "and try again.";
        QTest::newRow("empty file") << QByteArray()
                                    << "The file holds no rows.  The first row names the columns: question, a, b, c, "
                                       "d, correct, ll.";
        // A file of "#" rows alone still lacks a header and questions and gets the same message as
        // an empty file.
        QTest::newRow("only values") << QByteArray("#title,T\r\n#time,30\r\n")
                                     << "The file holds no rows.  The first row names the columns: question, a, b, c, "
                                        "d, correct, ll.";
        // Appending MaxBytes bytes to a good sheet is enough to pass the limit the message calls
        // 16 MB.
        QTest::newRow("too large") << good + QByteArray(CsvTable::MaxBytes, 'x')
                                   << "The file is larger than 16 MB, far larger than any question set.";
    }
    void sheetErrors()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        const CsvImport r = importCsv(bytes);
        QVERIFY(!r.ok());
        QVERIFY(r.setBytes.isEmpty());
        // Each of these sheets yields exactly one message and no set bytes.
        QCOMPARE(r.report.text(), error);
    }

    // The right answer by letter; an answer spelled as a letter stays text.
    void rightAnswerByLetter_data()
    {
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QString>("correct");
        // Question 8 with answers w, x, y, z: the letter C picks the third answer, "y".
        QTest::newRow("letter") << QStringList{"Q", "w", "x", "y", "z", "C", "AB"} << "y";
        QTest::newRow("lower-case letter") << QStringList{"Q", "w", "x", "y", "z", "d", "AB"} << "z";
        QTest::newRow("text") << QStringList{"Q", "w", "x", "y", "z", "x", "AC"} << "x";
        // Answers A to D read "D", "C", "B", "A": the right answer "B" matches answer C's text and
        // stays "B"; as the letter B it would be "C", which the pair AB would remove.
        QTest::newRow("answers that are letters") << QStringList{"Q", "D", "C", "B", "A", "B", "AB"} << "B";
        // "b" equals answer C exactly, so it stays text; read as a letter it would mean answer B,
        // "C".
        QTest::newRow("letter of an answer that differs") << QStringList{"Q", "a", "C", "b", "A", "b", "AB"} << "b";
    }
    void rightAnswerByLetter()
    {
        QFETCH(QStringList, row);
        QFETCH(QString, correct);
        Rows rows = goodRows();
        // rows[8] is question 8, found at questions[7].
        rows[8] = row;
        const CsvImport r = importCsv(sheetText(rows).toUtf8());
        QCOMPARE(r.questions[7].correct, correct);
        QVERIFY2(r.ok(), qPrintable(r.report.text()));
    }

    // Empty pairs are drawn from the wrong answers, the same for the same file.
    void drawnPairs()
    {
        Rows rows = goodRows();
        for (int n = 1; n <= 15; ++n)
            rows[n][6] = "";
        // Question 4's answer C now equals its answer A, the right one.
        rows[4][3] = rows[4][1]; // two right answers: only B and D are wrong
        const QByteArray bytes = sheetText(rows).toUtf8();
        const CsvImport first = importCsv(bytes);
        QVERIFY2(first.ok(), qPrintable(first.report.text()));
        // The duplicate answer of question 4 is the only warning; the drawn pairs are notes.
        QCOMPARE(first.report.warningCount(), 1); // the two equal answers
        QStringList pairs;
        for (int n = 1; n <= 15; ++n) {
            const QString ll = first.questions[n - 1].ll;
            pairs << ll;
            QCOMPARE(ll.size(), 2);
            // A drawn pair holds two different letters in alphabetical order.
            QVERIFY(ll[0] < ll[1]);
            QVERIFY2(!ll.contains('A'), qPrintable(ll)); // A is always the right answer here
            QVERIFY(first.report.text().contains(QString("Question %1 (row %2): Note: No 50/50 pair was given; %3 was drawn.")
                                                     .arg(n)
                                                     .arg(n + 1)
                                                     .arg(ll)));
        }
        // Question 4 keeps only B and D as wrong answers, so its pair can only be BD.
        QCOMPARE(pairs[3], QString("BD"));
        // The draw depends only on the file's bytes: importing the same bytes gives the same set
        // byte for byte.
        QCOMPARE(importCsv(bytes).setBytes, first.setBytes);
        // Another file draws anew: not every pair the same.
        QStringList other;
        // Appending a title row changes the bytes and so the draw.
        for (const Question &q : importCsv(bytes + "#title,Another\r\n").questions)
            other << q.ll;
        QVERIFY(other != pairs);
        // Across fifteen draws all three pairs of wrong answers turn up.
        QVERIFY(pairs.contains("BC") && pairs.contains("BD") && pairs.contains("CD"));
    }

    // "#" rows: anywhere, any case; a question whose text is such a name but
    // has answers beside it stays a question.
    void valueRows()
    {
        Rows rows = goodRows();
        // A value row before the header is still read, and its name matches in any case.
        rows.insert(0, {"#Title", "Before the header"});
        // After the insert, rows[5] is question 4; its text is a value name but it has answers
        // beside it, so it stays a question.
        rows[5][0] = "#time";
        // Inserted between questions 7 and 8, with blank cells after its value that must not make
        // it a question.
        rows.insert(9, {"#author", "Ann, \"the\" host", "", ""});
        rows << QStringList{"#comments", "Line one\nline two"};
        rows << QStringList{"#url", "https://x.example/q?a=1;b=2"};
        const CsvImport r = importCsv(sheetText(rows).toUtf8());
        QVERIFY2(r.ok(), qPrintable(r.report.text()));
        // The set's time stays empty because the "#time" row was taken as a question.
        QCOMPARE(r.questions[3].question, QString("#time"));
        const QuestionSet set = readQuestionSet(r.setBytes, 50000);
        QCOMPARE((QStringList{set.title, set.auth, set.comments, set.url, set.time}),
                 (QStringList{"Before the header", "Ann, \"the\" host", "Line one line two",
                              "https://x.example/q?a=1;b=2", ""}));
        // The title row, header, fifteen questions and the author row come first, which makes
        // #comments row 19; the line break in its value is the only thing reported.
        QCOMPARE(r.report.text(), QString("Row 19: Note: Line breaks in the value of #comments became blanks."));
    }

    // Export then import gives the set file byte for byte: the built-in set as
    // the game keeps it, sets changed by the editor, and sets made from sheets
    // with quotes, separators, line breaks and letters 1252 does not hold.
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("set");
        // The fixture gives a temporary program folder with its own settings, where the built-in
        // set can be written and changed as the game would.
        QSetFolder f;
        // The result must be false for the test to go on.
        QVERIFY(!WriteDefaultQSet(f.file.pathOf("Default")));
        SetLibrary library(&f.file);
        library.QSetDiver(); // selecting it marks it plain, as the game does
        const QByteArray upgraded = f.bytes("Default");
        // Selecting the set appends empty [Main] keys and version 2b, and that upgraded file is
        // the first case.
        QVERIFY(upgraded.endsWith("[Main]\r\nTime=\r\n5050=\r\nPhone=\r\nAud=\r\nQNumber=\r\nVer=2b\r\n"));
        QTest::newRow("built-in set") << upgraded;

        // Values with quotes, separators, a CRLF inside, surrounding blanks and empty keys, all
        // still within Windows-1252.
        QVERIFY(f.file.WriteQSetKeys({{"3", "question", "He said \"hi\", then; left\r\nfor \"good\""},
                                      {"3", "a", " Rome "},
                                      {"3", "b", "\"Venice\""},
                                      {"Main", "Time", "35"},
                                      {"Main", "Phone", "0"},
                                      {"Info", "Auth", "A, B; C"},
                                      {"Info", "EMail", ""},
                                      {"Info", "URL", ""},
                                      {"Info", "Diff", "hard"},
                                      {"Info", "Title", "Quotes \"and\" more"},
                                      {"Info", "Comments", "x"}}));
        QTest::newRow("changed by the editor (Windows-1252)") << f.bytes("Default");
        QVERIFY(f.file.WriteQSetKeys({{"7", "c", "Ελλάδα 中文 🎲"}}));
        // Greek, Chinese and an emoji do not fit Windows-1252, so the file is rewritten as UTF-8
        // with a mark.
        QVERIFY(f.bytes("Default").startsWith("\xef\xbb\xbf"));
        QTest::newRow("changed by the editor (UTF-8)") << f.bytes("Default");

        Rows rows = goodRows();
        // The line breaks in this question are expected to become blanks in the set, so the round
        // trip starts from the set as made.
        rows[1][0] = "Line one\r\nline two,\n\"three\"";
        rows[2][2] = "Ωμέγα";
        rows[3][0] = "\"Quoted\"";
        rows << QStringList{"#title", "Τίτλος; with, separators"} << QStringList{"#time", "None"};
        const CsvImport made = importCsv(sheetText(rows, ';').toUtf8());
        QVERIFY2(made.ok(), qPrintable(made.report.text()));
        QVERIFY(made.setBytes.startsWith("\xef\xbb\xbf"));
        QTest::newRow("made from a sheet") << made.setBytes;
    }
    void roundTrip()
    {
        QFETCH(QByteArray, set);
        // Export, import, and export again: both the set file and the sheet must come back byte
        // for byte, which pins down every quoting and encoding choice on both sides.
        const QByteArray sheet = exportCsv(readQuestionSet(set, 50000));
        const CsvImport back = importCsv(sheet);
        QVERIFY2(back.ok(), qPrintable(back.report.text()));
        QVERIFY2(back.report.isEmpty(), qPrintable(back.report.text()));
        QCOMPARE(back.setBytes, set);
        QCOMPARE(exportCsv(readQuestionSet(back.setBytes, 50000)), sheet);
    }

    // What a spreadsheet gets: UTF-8 with a mark, commas, quotes only where
    // needed, CRLF; the password and the lock stay out.
    void exportForm()
    {
        // Besides the built-in questions, a password value in QNumber, a money flag, the audience
        // flag and a title holding a comma.
        QByteArray bytes = QByteArray(DefaultQSetText) + "\r\n[Main]\r\nVer=2b\r\nQNumber=secret\r\nUseMoney=1\r\nAud=0\r\n"
                                                         "[Info]\r\nTitle=General, knowledge\r\n";
        const QByteArray sheet = exportCsv(readQuestionSet(bytes, 50000));
        QVERIFY(sheet.startsWith("\xef\xbb\xbfquestion,a,b,c,d,correct,ll\r\n"));
        // The question holds quotation marks, so the cell is quoted with each inner mark doubled.
        QVERIFY(sheet.contains("\r\n\"What Italian city is known as the \"\"fashion capitol of the world?\"\"\","
                               "Rome,Venice,Florence,Milan,Milan,AC\r\n"));
        QVERIFY(sheet.endsWith("\r\n#aud,0\r\n#title,\"General, knowledge\"\r\n"));
        QVERIFY(!sheet.contains("secret"));
        // One header row, fifteen questions and only two value rows, #aud and #title: Ver, QNumber
        // and UseMoney do not appear.
        QCOMPARE(sheet.count("\r\n"), 1 + 15 + 2);
        // An old coded set is exported decoded.
        const QByteArray coded = "[1]\r\nquestion=" + SubstCipher::SubstEncode("Plain text?").toLatin1() + "\r\n";
        QVERIFY(!coded.contains("Plain"));
        QVERIFY(exportCsv(readQuestionSet(coded, 50000)).contains("\r\nPlain text?,"));
    }

    // Sheets as spreadsheets really write them, made small: Gnumeric's
    // UTF-16 with a byte-order mark every ~1,024 characters (one right
    // before a quoted cell), a table made by hand at B2 with a title above,
    // its "#" rows in column B and a row holding only a blank, and what
    // "copy all" gives: tabs.
    void realExports_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<char>("separator");
        // question is one-based, the number the text in the next column belongs to.
        QTest::addColumn<int>("question"); // its text, and the title, as expected below
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("time");
        QTest::newRow("Gnumeric UTF-16") << "gnumeric-utf16.csv" << '\t' << 12
                                         << "Ερώτηση 12: ποια πόλη είναι η \"σωστή\";" << "Κουίζ της τάξης" << "";
        QTest::newRow("table at B2") << "table-at-b2.csv" << ',' << 15 << "Question 15: which is right?"
                                     << "Club quiz" << "30";
        QTest::newRow("tab-separated") << "tab-separated.csv" << '\t' << 4 << "Who wrote \"Romeo and Juliet\"?"
                                       << "Copied, not saved" << "";
    }
    void realExports()
    {
        QFETCH(QString, file);
        QFETCH(char, separator);
        QFETCH(int, question);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(QString, time);
        const CsvImport r = importCsv(readFile(kFixtures + file));
        QVERIFY2(r.ok(), qPrintable(r.report.text()));
        QVERIFY2(r.report.isEmpty(), qPrintable(r.report.text()));
        QCOMPARE(r.separator, separator);
        QCOMPARE(r.questions.size(), 15);
        const QuestionSet set = readQuestionSet(r.setBytes, 50000);
        QCOMPARE(set.questions[question - 1].question, text);
        QCOMPARE(set.title, title);
        QCOMPARE(set.time, time);
        // No cell may keep a byte-order mark or be blank after trimming, which rules out marks
        // lost into cells and a blank row taken as a question.
        for (const Question &q : set.questions)
            for (const QString &cell : {q.question, q.a, q.b, q.c, q.d, q.correct, q.ll})
                QVERIFY2(!cell.contains(QChar(0xfeff)) && !cell.trimmed().isEmpty(), qPrintable(q.question));
    }

    // Bytes that are no UTF-8 are read as Windows-1252 only when asked; the
    // refusal names the first such cell and gives the evidence: what that
    // cell is as Windows-1252, and what the reading would do to the cells
    // that are UTF-8.
    void notUtf8_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("error");
        // The raw bytes of that cell; the test compares them as Windows-1252 would read them.
        QTest::addColumn<QByteArray>("cell"); // the first cell that is not UTF-8
        QTest::addColumn<int>("utf8Cells");
        QTest::addColumn<QString>("utf8Example");
        const QString advice = "is not UTF-8 text.  Save the sheet as \"CSV UTF-8\" or \"Unicode\", or read the file "
                               "as Windows-1252.";
        // A single byte among otherwise UTF-8 cells; 90 other cells are valid UTF-8, and the first
        // of them serves as the example of what reading as Windows-1252 would do to them.
        QTest::newRow("one stray byte") << "stray-byte.csv" << "Row 8, column A " + advice
                                        << QString("Ερώτηση 7: Shakespeare").toUtf8() + "\x92" + QString("s πόλη;").toUtf8()
                                        << 90 << "Ερώτηση 1: ποια πόλη είναι η \"σωστή\";";
        // A file in Windows-1252 throughout has no UTF-8 cell to show, hence 0 and an empty
        // example.
        QTest::newRow("Windows-1252 throughout") << "libreoffice-de.csv" << "Row 2, column A " + advice
                                                 << QByteArray("Welcher Planet hei\xdf" "t auch der Rote Planet?") << 0
                                                 << "";
        QTest::newRow("an ANSI export") << "windows-1252-lost.csv" << "Row 17, column B " + advice
                                        << QByteArray("????? ??? Caf\xe9") << 0 << "";
    }
    void notUtf8()
    {
        QFETCH(QString, file);
        QFETCH(QString, error);
        QFETCH(QByteArray, cell);
        QFETCH(int, utf8Cells);
        QFETCH(QString, utf8Example);
        const QByteArray bytes = readFile(kFixtures + file);
        const CsvImport r = importCsv(bytes);
        QVERIFY(!r.ok());
        QVERIFY(r.setBytes.isEmpty());
        QCOMPARE(r.report.text(), error);
        QVERIFY(r.offerWindows1252);
        // The refusal shows the offending cell as it would read in Windows-1252.
        QCOMPARE(r.notUtf8.as1252, fromCp1252(cell));
        QCOMPARE(r.notUtf8.utf8Cells, utf8Cells);
        QCOMPARE(r.notUtf8.utf8Example, utf8Example);
        if (utf8Cells > 0)
            QCOMPARE(r.notUtf8.utf8ExampleAs1252, fromCp1252(utf8Example.toUtf8()));
        // Asked for, the file is read as Windows-1252.
        const CsvImport asked = importCsv(bytes, 50000, true);
        QVERIFY(!asked.offerWindows1252);
        QCOMPARE(asked.encoding, CsvTable::Encoding::Windows1252);
        QVERIFY(!asked.report.text().contains("is not UTF-8 text"));
    }

    // A Windows-1252 export of a Greek sheet has "?" for every letter: each
    // such cell is named, with the way out, also when the sheet is refused
    // for what the question marks did to it (two answers alike).
    void lostCharacters()
    {
        // Read as Windows-1252 on purpose, so the report is about the question marks, not the
        // encoding.
        const CsvImport r = importCsv(readFile(kFixtures + "windows-1252-lost.csv"), 50000, true);
        QVERIFY(!r.ok());
        const QStringList lines = r.report.text().split('\n');
        // The likely cause first, then the errors, each with its question,
        // then the warnings.
        QCOMPARE(lines[0], QString("Question marks stand where letters were in 76 cells (the first is row 2, column "
                                   "A): the spreadsheet's export lost the characters its encoding cannot hold, which "
                                   "may be what the errors below come from.  Save the sheet as \"CSV UTF-8\" or "
                                   "\"Unicode\" and import it again."));
        // After the summary line, errors come before warnings, starting with question 1.
        QVERIFY2(lines[1].startsWith("Question 1 (row 2): The 50/50 pair \"AB\" removes the right answer (A)."),
                 qPrintable(lines[1]));
        const QString lost = "has question marks where letters were: the spreadsheet's export lost the characters its "
                             "encoding cannot hold.  Save the sheet as \"CSV UTF-8\" or \"Unicode\" and import it again.";
        QVERIFY(lines.contains("Question 1 (row 2): Warning: Column A (\"??????? 1: ???? ???? ????? ? \"?????\";\") "
                               + lost));
        QVERIFY(lines.contains("Question 15 (row 16): Warning: Column E (\"???????? 15\") " + lost));
        // A value row's cell is reported by row and column, without a question.
        QVERIFY(lines.contains("Row 17: Warning: Column B (\"????? ??? Café\") " + lost));
        // The count of 91 warnings covers the lost-character warnings together with any others in
        // the sheet.
        QCOMPARE(r.report.counts(), QString("16 errors, 91 warnings"));
    }

    // Which cells count as the export's question marks.
    void lostCharacterCells_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("lost");
        // Lost: marks alone, before a letter, inside a word, or filling a word; kept: a mark
        // ending a sentence, a doubled one at the end, one after a space before the end, and one
        // between sentences.
        QTest::newRow("only question marks") << "???? ?????" << true;
        QTest::newRow("one, alone") << "?" << true;
        QTest::newRow("before a letter") << "?stanbul" << true;
        QTest::newRow("inside a word") << "Ελλ?δα" << true;
        QTest::newRow("a word of them") << "The capital is ???? now" << true;
        QTest::newRow("a question") << "Who, then?" << false;
        QTest::newRow("two at the end") << "What??" << false;
        QTest::newRow("French spacing") << "Qui a écrit Roméo ?" << false;
        QTest::newRow("between sentences") << "Why? Because" << false;
    }
    void lostCharacterCells()
    {
        QFETCH(QString, cell);
        QFETCH(bool, lost);
        Rows rows = goodRows();
        // rows[5][4] is answer D of question 5, which sits in column E.
        rows[5][4] = cell;
        const CsvImport r = importCsv(sheetText(rows).toUtf8());
        QVERIFY2(r.ok(), qPrintable(r.report.text()));
        QCOMPARE(r.report.text().contains(QString("Question 5 (row 6): Warning: Column E (\"%1\") has question marks")
                                              .arg(cell)),
                 lost);
        // A lost cell gives exactly one warning, and a normal question mark none.
        QCOMPARE(r.report.warningCount(), lost ? 1 : 0);
    }

    // Errors before warnings before notes, so that one error among many
    // notes is seen first; the counts say what there is.
    void errorsFirst()
    {
        Rows rows = goodRows();
        // Leaving every pair empty produces a note for each drawn pair.
        for (int n = 1; n <= 15; ++n)
            rows[n][6] = "";
        // Answer A of question 15 is emptied, which also leaves its right answer "Café 15"
        // matching nothing.
        rows[15][1] = "";
        // Question 3's answer C becomes "D3", equal to its answer D.
        rows[3][3] = rows[3][4];
        const CsvImport r = importCsv(sheetText(rows).toUtf8());
        // Question 15's error comes first although questions 1 to 14 come before it in the sheet.
        QCOMPARE(r.report.problems.first().line(), QString("Question 15 (row 16): Answer A is empty."));
        // Index 3 is the first place after the three errors, so the lone warning follows them
        // directly.
        QCOMPARE(r.report.problems.at(3).line(), QString("Question 3 (row 4): Warning: Answers C and D are the same (\"D3\")."));
        QCOMPARE(r.report.counts(), QString("3 errors, 1 warning, 14 notes"));
        // Lower severity values must come first, so errors have the lowest value and notes the
        // highest.
        QVERIFY(std::is_sorted(r.report.problems.cbegin(), r.report.problems.cend(),
                               [](const SetProblem &a, const SetProblem &b) { return a.severity < b.severity; }));
    }

    // Cells a spreadsheet would take for a formula are exported with an
    // apostrophe before them, which the import removes again.
    void formulaCells_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("cell");
        // A cell starting with =, +, - or @ gets an apostrophe in front, so a spreadsheet keeps it
        // as text.
        QTest::newRow("=") << "=1+1" << QByteArray("'=1+1");
        QTest::newRow("+") << "+44 20 7946" << QByteArray("'+44 20 7946");
        QTest::newRow("-") << "-5" << QByteArray("'-5");
        QTest::newRow("@") << "@home" << QByteArray("'@home");
        // A cell already starting with an apostrophe gets another one, so the import, which
        // removes one, gives back "'Tis the season".
        QTest::newRow("an apostrophe") << "'Tis the season" << QByteArray("\"''Tis the season\"").mid(1).chopped(1);
        // The comma forces quotes, and the apostrophe goes inside them.
        QTest::newRow("quoted too") << "=SUM(A1,A2)" << QByteArray("\"'=SUM(A1,A2)\"");
        // Only the first character counts: "a=b" is exported as it is.
        QTest::newRow("inside") << "a=b" << QByteArray("a=b");
    }
    void formulaCells()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, cell);
        QCOMPARE(CsvTable::cell(text, ','), cell);
        QByteArray set = goodSet();
        // "a=Rome" is answer A of question 3, which is why the import checks questions[2].
        set.replace("a=Rome", "a=" + text.toUtf8());
        const QByteArray sheet = exportCsv(readQuestionSet(set, 50000));
        // Answer A follows the quoted question 3 and comes before Venice, its answer B.
        QVERIFY(sheet.contains("\r\n" + QByteArray("\"What Italian city is known as the \"\"fashion capitol of the "
                                                   "world?\"\"\",") + cell + ",Venice,"));
        const CsvImport back = importCsv(sheet);
        QVERIFY2(back.ok(), qPrintable(back.report.text()));
        QCOMPARE(back.questions[2].a, text);
        QCOMPARE(exportCsv(readQuestionSet(back.setBytes, 50000)), sheet);
    }

    // Reading stops once the rows with something in them run over what any
    // set holds; rows of blanks are skipped as they are read.
    void boundedRows()
    {
        QByteArray padded = sheetText(goodRows()).toUtf8();
        for (int i = 0; i < 100000; ++i)
            padded += ",,  ,,,,\r\n";
        padded += "#title,At the end\r\n";
        const CsvImport r = importCsv(padded);
        QVERIFY2(r.ok(), qPrintable(r.report.text()));
        // The title after 100000 blank rows is still read, so blank rows do not stop reading.
        QCOMPARE(readQuestionSet(r.setBytes, 50000).title, QString("At the end"));

        QByteArray many = sheetText(goodRows()).toUtf8();
        for (int i = 0; i < 1000; ++i)
            many += "#comments,x\r\n";
        // Parsing alone already stops after one row past the limit and gives the error, without
        // reading the remaining comment rows.
        const CsvTable table = CsvTable::parse(many, ',');
        QCOMPARE(table.rows.size(), CsvTable::MaxRows + 1);
        QCOMPARE(table.error, QString("The sheet has more than 200 rows that are not empty, far more than any "
                                      "question set."));
        QCOMPARE(importCsv(many).report.text(), table.error);
        // Each "#comments,x\r\n" row is 13 bytes; keeping 200 - 16 = 184 of them gives 200 rows
        // with the header and fifteen questions, the most that is still accepted.
        QVERIFY(importCsv(many.left(many.indexOf("#comments") + 13 * (200 - 16))).ok());
    }

    // What a spreadsheet makes of 1/2 or 10:30 typed into a cell of the
    // standard format is warned of, where the question does not itself
    // write such dates; 007 turned into 7 cannot be told and is not guessed.
    void convertedCells_data()
    {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("warned");
        // Question 6's answer C is set to what a spreadsheet makes of an input; the date, ISO
        // date, German date and time with seconds are warned of.
        QTest::newRow("a fraction made a date") << "What is half of one?" << "01/02/2026" << true;
        QTest::newRow("a short year") << "What is half of one?" << "1/2/26" << true;
        QTest::newRow("an ISO date") << "What is half of one?" << "2026-01-02" << true;
        QTest::newRow("a German date") << "Wie viel ist ein Halb?" << "01.02.2026" << true;
        QTest::newRow("a time with seconds") << "When does the shop open?" << "10:30:00 AM" << true;
        // The question itself writes a date in this form, so a date answer is expected and not
        // warned of.
        QTest::newRow("dates the question writes too") << "Which day came after 19/07/1969?" << "20/07/1969"
                                                       << false;
        QTest::newRow("a time as typed") << "When does the shop open?" << "10:30" << false;
        QTest::newRow("a fraction kept as text") << "What is half of one?" << "1/2" << false;
        // A plain number may have lost leading zeros, but that cannot be told from the cell, so no
        // warning.
        QTest::newRow("a number, leading zero or not") << "Which agent?" << "7" << false;
        QTest::newRow("a year") << "When did Apollo 11 land?" << "1969" << false;
    }
    void convertedCells()
    {
        QFETCH(QString, question);
        QFETCH(QString, answer);
        QFETCH(bool, warned);
        Rows rows = goodRows();
        rows[6][0] = question;
        rows[6][3] = answer;
        const CsvImport r = importCsv(sheetText(rows).toUtf8());
        QVERIFY2(r.ok(), qPrintable(r.report.text()));
        const QString warning = QString("Question 6 (row 7): Warning: Answer C (\"%1\", column D) looks like a date or "
                                        "time a spreadsheet made of what was typed (1/2 becomes a date, 10:30 becomes "
                                        "10:30:00).  If it is not what was typed, format the columns as Text, type it "
                                        "again and save the sheet anew.")
                                    .arg(answer);
        // The warning is the only line of the report, and without it the report is empty.
        QCOMPARE(r.report.text(), warned ? warning : QString());
    }
};

// Runs the tests with a QCoreApplication and no GUI; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestQSetCsv)
#include "tst_qset_csv.moc"
