/*
 * Tests for reading and writing question-set files through the fixture's file object, which picks
 * one named file in a temporary folder with setSelectedName and then serves ReadQSetKey,
 * WriteQSetKey(s), question and questionSet from it. The tests cover several things: the exact
 * layout of the built-in default text; how [Main] flags, the Debug Str_Spc buffer setting and
 * section names are read; that reads follow the selected file and every later change to it; that
 * writes through symbolic links stay inside the program folder; and how WriteDefaultQSet replaces
 * a file or reports failure. Each test builds its own QSetFolder, so files never carry over
 * between tests.
 */
#include "linkchains.h"
#include "qsetfixture.h"

#include <QRegularExpression>
#include <QtTest>
#include <cstring>

using namespace orv;

class TestQSetFile : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function, so each one starts with an empty settings store and no
    // value written by an earlier test.
    void init() { SettingsStore().deleteAll(); }

    void defaultTextFollowsEveryRule()
    {
        const QByteArray text(DefaultQSetText);
        // The bare text is 2244 bytes. Written to disk it gains one more CRLF, which gives the
        // 2246 bytes checked in defaultSetReadings and defaultSetReplacesWholeFile.
        QCOMPARE(text.size(), 2244);
        // Together with the pattern below, every line must end in CRLF. The pattern matches any LF
        // without a CR before it and any CR without an LF after it.
        QVERIFY(text.endsWith("\r\n"));
        // The default text has no [Main] or [Info] section, so everything defaultSetReadings reads
        // from those sections comes from the absent-key defaults.
        QVERIFY(!text.contains("[Main]") && !text.contains("[Info]"));
        QVERIFY(!QString::fromLatin1(text).contains(QRegularExpression("[^\\r]\\n|\\r[^\\n]")));
        // Sections [1]..[15], seven keys each, one empty line between them.
        const QStringList parts = QString::fromLatin1(text).chopped(2).split("\r\n\r\n");
        // The final CRLF is chopped first, so the last section does not end in an empty element
        // after the split on blank lines.
        QCOMPARE(parts.size(), 15);
        const QStringList firstOrder{"question", "a", "b", "c", "d", "correct", "ll"};
        const QStringList laterOrder{"a", "b", "c", "d", "question", "correct", "ll"};
        for (int n = 1; n <= 15; ++n) {
            const QStringList lines = parts[n - 1].split("\r\n");
            // The section header plus exactly seven key lines. A duplicated or missing key changes
            // this count.
            QCOMPARE(lines.size(), 8);
            QCOMPARE(lines[0], QString("[%1]").arg(n));
            QMap<QString, QString> v;
            QStringList order;
            for (int i = 1; i < 8; ++i) {
                const qsizetype eq = lines[i].indexOf('=');
                // eq > 0 rejects a line with no '=' and a line whose key name is empty.
                QVERIFY(eq > 0);
                order << lines[i].left(eq);
                v[lines[i].left(eq)] = lines[i].mid(eq + 1);
            }
            // Only section 1 puts question first. Sections 2 to 15 put it after d, and the
            // expected order differs to match.
            QCOMPARE(order, n == 1 ? firstOrder : laterOrder);
            const QStringList answers{v["a"], v["b"], v["c"], v["d"]};
            // correct must equal one of the four answer texts exactly. The failure message prints
            // the whole section.
            QVERIFY2(answers.contains(v["correct"]), qPrintable(parts[n - 1]));
            const QString ll = v["ll"];
            QCOMPARE(ll.size(), 2);
            QVERIFY(ll[0] != ll[1]);
            // Maps the right answer to its letter. In section 3, correct=Milan is at index 3 of
            // Rome, Venice, Florence, Milan, so the letter is D. Its ll=AC is two different
            // letters, neither of them D.
            const QString correctLetter = QString("ABCD").mid(answers.indexOf(v["correct"]), 1);
            for (QChar c : ll) {
                QVERIFY(QString("ABCD").contains(c));
                QVERIFY(c != correctLetter[0]);
            }
            QVERIFY(!v["question"].isEmpty());
        }
        // Pins one section byte for byte, including the quotes kept inside the question text.
        QCOMPARE(parts[2], QString("[3]\r\na=Rome\r\nb=Venice\r\nc=Florence\r\nd=Milan\r\n"
                                   "question=What Italian city is known as the \"fashion capitol of the world?\"\r\n"
                                   "correct=Milan\r\nll=AC"));
    }

    void defaultSetReadings()
    {
        QSetFolder f;
        // WriteDefaultQSet returns an optional error, so an empty result means the write
        // succeeded.
        QVERIFY(!WriteDefaultQSet(f.file.pathOf("Default")));
        QCOMPARE(f.bytes("Default").size(), 2246);
        f.file.setSelectedName("Default");
        const QuestionSet s = f.file.questionSet();
        QVERIFY(QuestionSet::timeIsDefault(s.time));
        QVERIFY(s.offersFiftyFifty() && s.offersPhone() && s.offersAudience());
        QVERIFY(!s.hasPassword());
        QVERIFY(!s.published());
        QVERIFY(s.title.isEmpty() && s.auth.isEmpty() && s.comments.isEmpty());
        QCOMPARE(s.questions[2].correct, QString("Milan"));
        // Section numbers can be passed as ints. The 50/50 pair of the last section is two letters
        // long.
        QCOMPARE(f.file.ReadQSetKey(15, "ll").size(), 2);
    }

    void mainKeyReadings_data()
    {
        QTest::addColumn<QByteArray>("main");
        QTest::addColumn<bool>("fifty");
        QTest::addColumn<bool>("published");
        QTest::addColumn<QString>("time");
        // Only 5050=0 withholds the 50/50. Values 1, 2 and empty all count as offered. Only
        // UseMoney=1 counts as published; yes, 0 and empty do not.
        QTest::newRow("withheld, locked") << QByteArray("5050=0\r\nUseMoney=1\r\nTime=45") << false << true << "45";
        // Time is returned as written, here Def. When the key is absent, as in the last two rows,
        // it is an empty string.
        QTest::newRow("one offers") << QByteArray("5050=1\r\nUseMoney=0\r\nTime=Def") << true << false << "Def";
        QTest::newRow("two offers") << QByteArray("5050=2\r\nUseMoney=yes\r\nTime=None") << true << false << "None";
        QTest::newRow("empty offers") << QByteArray("5050=\r\nUseMoney=") << true << false << "";
        // Key names match regardless of case: USEMONEY=1 still counts as published.
        QTest::newRow("case of names") << QByteArray("5050=0\r\nUSEMONEY=1") << false << true << "";
    }
    void mainKeyReadings()
    {
        QFETCH(QByteArray, main);
        QFETCH(bool, fifty);
        QFETCH(bool, published);
        QFETCH(QString, time);
        QSetFolder f;
        // The section header is written [MAIN], so section names are also matched regardless of
        // case.
        f.put("s", "[MAIN]\r\n" + main + "\r\n");
        f.file.setSelectedName("s");
        const QuestionSet s = f.file.questionSet();
        QCOMPARE(s.offersFiftyFifty(), fifty);
        QCOMPARE(s.published(), published);
        QCOMPARE(s.time, time);
    }

    void bufferSetting_data()
    {
        QTest::addColumn<QString>("strSpc");
        QTest::addColumn<int>("length");
        // Values of Str_Spc below 1000 are not applied, and the whole 1200-character value is
        // read.
        QTest::newRow("below 1000") << "999" << 1200;
        // A value of 1000 keeps 999 characters, one fewer than the number given. The fraction
        // 1000.9 gives the same result, so the value is truncated.
        QTest::newRow("1000") << "1000" << 999;
        QTest::newRow("fraction") << "1000.9" << 999;
        // Text, an empty value and 1e30 are all treated like an unset value, and nothing is cut.
        QTest::newRow("not a number") << "big" << 1200;
        QTest::newRow("unset") << "" << 1200;
        QTest::newRow("huge") << "1e30" << 1200;
    }
    void bufferSetting()
    {
        QFETCH(QString, strSpc);
        QFETCH(int, length);
        QSetFolder f;
        f.settings.write("Debug", "Str_Spc", strSpc);
        // The 1200-character question is longer than 999 but fits the buffer used when no Str_Spc
        // applies.
        f.put("s", "[1]\r\nquestion=" + QByteArray(1200, 'q') + "\r\n");
        f.file.setSelectedName("s");
        QCOMPARE(f.file.ReadQSetKey(1, "question").size(), length);
    }

    void readsFollowTheSelectedEntry()
    {
        QSetFolder f;
        f.put("one", "[1]\r\nquestion=first\r\n");
        f.put("two", "[1]\r\nquestion=second\r\n");
        f.file.setSelectedName("one");
        QCOMPARE(f.file.ReadQSetKey(1, "question"), QString("first"));
        f.file.setSelectedName("two");
        QCOMPARE(f.file.ReadQSetKey(1, "question"), QString("second"));
        // The write goes to the file selected last, "two", not the one selected first.
        QVERIFY(f.file.WriteQSetKey(1, "question", "changed"));
        // The section can also be named by a string, which reaches the same [1] as the int 1.
        QCOMPARE(f.file.ReadQSetKey("1", "question"), QString("changed"));
        // The other file is untouched byte for byte, so selecting a file does not move data
        // between files.
        QCOMPARE(f.bytes("one"), QByteArray("[1]\r\nquestion=first\r\n"));
    }

    // Of a file of countless sections only the set's own are kept: reads
    // of them, and of any other section, give what the whole file holds.
    void setAmongOtherSections()
    {
        QSetFolder f;
        QByteArray content;
        // 2984 sections, [16] to [2999], come before the set's own sections. Reads of them must
        // still reach any one of them.
        for (int n = 16; n < 3000; ++n)
            content += '[' + QByteArray::number(n) + "]\r\nquestion=other " + QByteArray::number(n) + "\r\n";
        // [Main] appears twice, Time=45 first and [main] with Time=0 later. Reading 45 shows that
        // the first section of a name wins, in questionSet and in ReadQSetKey alike.
        content += "[Main]\r\nVer=2b\r\nTime=45\r\n" + QByteArray(DefaultQSetText)
            + "\r\n[Notes]\r\nx=read too\r\n[main]\r\nTime=0\r\n[Info]\r\nTitle=last\r\n";
        f.put("s", content);
        f.file.setSelectedName("s");
        // A reference parse of the same bytes with the same buffer size. The kept set must agree
        // with it question by question.
        const QuestionSet whole = readQuestionSet(content, f.file.bufferChars());
        const QuestionSet read = f.file.questionSet();
        QCOMPARE(read.time, QString("45"));
        QCOMPARE(read.title, QString("last"));
        for (int n = 0; n < 15; ++n) {
            QCOMPARE(read.questions[n].question, whole.questions[n].question);
            QCOMPARE(read.questions[n].ll, whole.questions[n].ll);
        }
        QCOMPARE(f.file.ReadQSetKey(3, "correct"), QString("Milan"));
        // The section name is trimmed of blanks and tabs and matched regardless of case.
        QCOMPARE(f.file.ReadQSetKey(" notes\t", "x"), QString("read too"));
        QCOMPARE(f.file.ReadQSetKey(2000, "question"), QString("other 2000"));
        // "01" is compared as text, not as the number 1, so it finds no section and reads as
        // empty.
        QCOMPARE(f.file.ReadQSetKey("01", "question"), QString());
        // Writes to a section outside the set are read back at once as well.
        QVERIFY(f.file.WriteQSetKey("Notes", "x", "changed"));
        QCOMPARE(f.file.ReadQSetKey("Notes", "x"), QString("changed"));
        QCOMPARE(f.file.ReadQSetKey("Main", "Time"), QString("45"));
    }

    // The set is parsed once and kept while its file is the same: every
    // change of the file, ours or another program's, is read at once.
    void keptSetFollowsEveryChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("expected");
        QTest::newRow("our write") << "write" << "ours";
        QTest::newRow("replaced, same size") << "replace" << "them";
        QTest::newRow("appended in place") << "append" << "more";
        QTest::newRow("removed") << "remove" << "";
    }
    void keptSetFollowsEveryChange()
    {
        QFETCH(QString, change);
        QFETCH(QString, expected);
        QSetFolder f;
        const QString path = f.put("s", "[1]\r\nquestion=mine\r\n");
        f.file.setSelectedName("s");
        QCOMPARE(f.file.ReadQSetKey(1, "question"), QString("mine"));
        // Every change keeps the question text at four characters, so the file's size alone cannot
        // reveal any of them.
        if (change == "write") {
            QVERIFY(f.file.WriteQSetKey(1, "question", "ours"));
        } else if (change == "replace") {
            // The file is deleted and created again under the same name, with new content of the
            // same length.
            QVERIFY(QFile::remove(path));
            f.put("s", "[1]\r\nquestion=them\r\n");
        } else if (change == "append") {
            // Here the same file is truncated and rewritten in place with a same-length text,
            // without being removed.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("[1]\r\nquestion=more\r\n");
        } else {
            // After removal the key reads as an empty string.
            QVERIFY(QFile::remove(path));
        }
        QCOMPARE(f.file.ReadQSetKey(1, "question"), expected);
    }

    // A set file that is a link is written through only to a file inside
    // the program folder; a link out of it, to nothing or in a loop is
    // refused by name and nothing is written anywhere.
    void writeThroughLinks_data() { linkchains::addRows(); }
    // Each row, from linkchains::addRows, gives a chain of link steps and whether the write may
    // follow it.
    void writeThroughLinks()
    {
        QFETCH(QStringList, chain);
        QFETCH(bool, followed);
        QSetFolder folder;
        QTemporaryDir outside;
        const QString link = folder.file.pathOf("Evil");
        // Builds the link named Evil in the set folder and its chain through the folder and the
        // outside directory. It returns the path the chain ends at.
        const QString last = linkchains::make(link, folder.dir.path(), outside.path(), chain);
        QVERIFY(!last.isEmpty());
        // Snapshot of everything outside, hidden and system entries included, so a write that
        // lands there can be detected.
        const QStringList outsideBefore = QDir(outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        folder.file.setSelectedName("Evil");
        QString error;
        // The write reports success exactly when the chain may be followed. On refusal it fills
        // error.
        QCOMPARE(folder.file.WriteQSetKeys({{"1", "question", "Typed?"}}, &error), followed);
        // Either way, Evil must remain a link and must not be replaced by a regular file.
        QVERIFY(QFileInfo(link).isSymLink());
        if (followed) {
            QCOMPARE(folder.file.question(1).question, QString("Typed?"));
            QVERIFY(linkchains::contentOf(last).contains("question=Typed?"));
            return;
        }
        // The refusal names the link in curly quotes and ends by saying nothing was written.
        QVERIFY2(error.startsWith(QString("\u201c%1\u201d is a link ").arg(link)), qPrintable(error));
        QVERIFY2(error.endsWith(", so nothing was written."), qPrintable(error));
        QCOMPARE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), outsideBefore);
        // When the chain ends neither at a missing target nor in a loop, because its last step
        // does not occur earlier, the file it points to still holds its original Precious bytes.
        if (!chain.constLast().endsWith("missing") && chain.indexOf(chain.constLast()) == chain.size() - 1)
            QCOMPARE(linkchains::contentOf(last), QByteArray(linkchains::Precious));
    }

    void defaultSetReplacesWholeFile()
    {
        QSetFolder f;
        // 10000 bytes, far longer than the default, so any leftover tail would show.
        f.put("x", QByteArray(10000, 'z'));
        QVERIFY(!WriteDefaultQSet(f.file.pathOf("x")));
        // The file is exactly the default text plus CRLF, with nothing left of the old content.
        QCOMPARE(f.bytes("x"), QByteArray(DefaultQSetText) + "\r\n");
    }

    void defaultSetFailureIsReported()
    {
        QSetFolder f;
        // The folder "missing" does not exist, so the write must fail and return an error value.
        const auto error = WriteDefaultQSet(f.dir.filePath("missing/Default.oqf"));
        QVERIFY(error.has_value());
        // A failure carries a description that is not empty.
        QVERIFY(!error->description.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestQSetFile)
#include "tst_qset_file.moc"
