/*
 * Tests the INI handling of IniFile, IniText and IniSections against raw bytes. The lookup tests
 * fix the parsing rules on a whole buffer. IniText may build an index for chosen sections, and
 * reading through it must match an unindexed scan. IniSections keeps only chosen sections from
 * bytes fed in pieces, and must stop asking for more once they have ended. The write tests check
 * that a write changes only its target line, appends missing keys and sections, keeps the file's
 * encoding and line ends, refuses names that could not be read back, and leaves the old file
 * intact when writing fails or changes nothing.
 */
#include "cp1252.h"
#include "filesizelimit.h"
#include "inifile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using orv::IniFile;

class TestIniFile : public QObject
{
    Q_OBJECT

    template <size_t N>
    static QByteArray raw(const char (&bytes)[N]) { return QByteArray(bytes, N - 1); }
    // Returns empty bytes when the file cannot be opened, so a missing file compares equal to an
    // empty one.
    static QByteArray fileBytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A failed open returns from this helper only, though the calling test is already marked as
    // failed.
    static void putFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private slots:
    // Each row looks up one key in raw content. An expected empty value also stands for a key that
    // is not found.
    void lookup_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("plain") << QByteArray("[Main]\r\nVer=2b\r\n") << QByteArray("Main") << QByteArray("Ver") << QByteArray("2b");
        QTest::newRow("names ignore case") << QByteArray("[MAIN]\r\nVER=2b\r\n") << QByteArray("Main") << QByteArray("Ver") << QByteArray("2b");
        QTest::newRow("names and value trimmed") << QByteArray("[ Main\t]\r\n \fVer\t = 2b \t\r\n") << QByteArray("Main") << QByteArray("Ver") << QByteArray("2b");
        QTest::newRow("indented header") << QByteArray("   [Main]\nVer=x\n") << QByteArray("main") << QByteArray("ver") << QByteArray("x");
        // A header name runs from the first '[' to the last ']' on the line, so "[a]b] tail" names
        // section a]b and the text after it is dropped.
        QTest::newRow("header to last bracket") << QByteArray("[a]b] tail\nk=v\n") << QByteArray("a]b") << QByteArray("k") << QByteArray("v");
        QTest::newRow("double quotes removed") << QByteArray("[s]\nk=\" padded \"\n") << QByteArray("s") << QByteArray("k") << QByteArray(" padded ");
        QTest::newRow("single quotes removed") << QByteArray("[s]\nk='x'\n") << QByteArray("s") << QByteArray("k") << QByteArray("x");
        // Only the outer pair of matching quotes is stripped: ""x"" reads as "x".
        QTest::newRow("one pair only") << QByteArray("[s]\nk=\"\"x\"\"\n") << QByteArray("s") << QByteArray("k") << QByteArray("\"x\"");
        QTest::newRow("mismatched quotes kept") << QByteArray("[s]\nk=\"x'\n") << QByteArray("s") << QByteArray("k") << QByteArray("\"x'");
        QTest::newRow("lone quote kept") << QByteArray("[s]\nk=\"\n") << QByteArray("s") << QByteArray("k") << QByteArray("\"");
        QTest::newRow("split at first equals") << QByteArray("[s]\nk=a=b\n") << QByteArray("s") << QByteArray("k") << QByteArray("a=b");
        // Key names fold case, and the first matching key in the section is the one read.
        QTest::newRow("first equal key wins") << QByteArray("[s]\nk=1\nK=2\n") << QByteArray("s") << QByteArray("k") << QByteArray("1");
        // A later header equal to an earlier one, ignoring case, does not continue that section.
        // The lookup stays in the first [s], where k is absent.
        QTest::newRow("first equal section only") << QByteArray("[s]\na=1\n[S]\nk=2\n") << QByteArray("s") << QByteArray("k") << QByteArray("");
        QTest::newRow("comment is no key") << QByteArray("[s]\n;k=1\nk=2\n") << QByteArray("s") << QByteArray("k") << QByteArray("2");
        QTest::newRow("line without equals is no key") << QByteArray("[s]\nk\nk=2\n") << QByteArray("s") << QByteArray("k") << QByteArray("2");
        QTest::newRow("lone CR ends lines") << QByteArray("[s]\rk=cr\r[t]\rk=2") << QByteArray("s") << QByteArray("k") << QByteArray("cr");
        QTest::newRow("key of other section") << QByteArray("[s]\n[t]\nk=1\n") << QByteArray("s") << QByteArray("k") << QByteArray("");
        QTest::newRow("missing section") << QByteArray("[s]\nk=1\n") << QByteArray("x") << QByteArray("k") << QByteArray("");
        QTest::newRow("keys before any section") << QByteArray("k=1\n[s]\n") << QByteArray("s") << QByteArray("k") << QByteArray("");
        // The length is passed explicitly because the literal contains NUL bytes, and a plain char
        // pointer would end at the first one. Here the noisy first header is not a real section,
        // and the later [s] is found.
        QTest::newRow("binary noise") << QByteArray("\0\xff[s\0]\n\x01=\x02\n[s]\nk=ok", 19) << QByteArray("s") << QByteArray("k") << QByteArray("ok");
        QTest::newRow("NUL ends a value") << QByteArray("[s]\nk=ab\0cd\n", 12) << QByteArray("s") << QByteArray("k") << QByteArray("ab");
        // With a NUL inside, "[s" never reaches its ']', so the line is no header and k=1 belongs
        // to no section.
        QTest::newRow("NUL ends a header") << QByteArray("[s\0]\nk=1\n", 10) << QByteArray("s") << QByteArray("k") << QByteArray("");
        QTest::newRow("NUL before equals: no key") << QByteArray("[s]\nk\0=1\nk=2\n", 14) << QByteArray("s") << QByteArray("k") << QByteArray("2");
        // Everything after a NUL on a line is dropped, so "\0[t]" reads as a blank line and k=1
        // stays in section s.
        QTest::newRow("NUL line is blank") << QByteArray("[s]\n\0[t]\nk=1\n", 14) << QByteArray("s") << QByteArray("k") << QByteArray("1");
        QTest::newRow("names given are trimmed") << QByteArray("[Main]\nVer=2b\n") << QByteArray(" \tMain ") << QByteArray("Ver\f ") << QByteArray("2b");
    }
    // The same case is also read through an IniText indexed three ways: with the section, without
    // it (so the lookup goes past the index), and with no index. apply() must then change what
    // value() returns, so a write does not leave a stale index.
    void lookup()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, section);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, expected);
        QCOMPARE(IniFile::lookup(content, section, key), expected);
        // The kept index finds the same, for a section it holds and for one
        // found past it, and a write drops it.
        const QString name = QString::fromLatin1(section);
        for (const QStringList &sections : {QStringList{"x", name}, QStringList{"x"}, QStringList{}}) {
            orv::IniText indexed(content);
            indexed.buildIndex(sections);
            // IniText returns text decoded as 1252, so the expected bytes are decoded the same way
            // before comparing.
            QCOMPARE(indexed.value(name, QString::fromLatin1(key), 1000), orv::fromCp1252(expected));
            QVERIFY(indexed.apply({{"s", "k", "new"}}));
            QCOMPARE(indexed.value("s", "k", 1000), QString("new"));
        }
    }

    // The index holds the given sections only, and stops once each has
    // ended: what lies after, or in other sections, reads as without it.
    void indexOfSomeSections_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("indexed");
        QTest::newRow("others first") << QByteArray("[t]\nk=0\n[u]\nk=9\n[s]\nk=1\n[T]\nk=2\n") << QStringList{"s"};
        QTest::newRow("later equal section ignored")
            << QByteArray("[s]\na=1\n[t]\nk=2\n[S]\nk=3\nb=4\n") << QStringList{"s", "t"};
        QTest::newRow("indexed section missing") << QByteArray("[t]\nk=2\n[u]\nk=3\n") << QStringList{"s", "t"};
        QTest::newRow("last indexed section runs to the end")
            << QByteArray("[t]\nk=2\n[s]\na=1\n\nk=5") << QStringList{"s", "T"};
        QTest::newRow("names trimmed and folded")
            << QByteArray("[ S ]\nk=1\n[t]\nk=2\n") << QStringList{" s\t", "x"};
        QTest::newRow("nothing indexed") << QByteArray("[s]\nk=1\n[t]\nk=2\n") << QStringList{};
        QTest::newRow("1252 names") << QByteArray("[\xe9t\xe9]\nk=1\n[s]\nk=2\n") << QStringList{QString::fromUtf8("\u00c9T\u00c9")};
    }
    // An unindexed IniText on the same bytes is the reference. The keys mix case ("T", "K") and a
    // 1252 letter, so name folding must agree between the index and a plain scan.
    void indexOfSomeSections()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, indexed);
        const QList<orv::IniText::Key> keys{{"s", "k"}, {"s", "a"}, {"s", "b"},     {"t", "k"},
                                            {"u", "k"}, {"T", "K"}, {QString::fromUtf8("\u00e9t\u00e9"), "k"}};
        const orv::IniText plain(content);
        orv::IniText text(content);
        text.buildIndex(indexed);
        const QStringList expected = plain.values(keys, 1000);
        QCOMPARE(text.values(keys, 1000), expected);
        for (qsizetype i = 0; i < keys.size(); ++i)
            QCOMPARE(text.value(keys[i].section, keys[i].key, 1000), expected[i]);
        // The buffer cuts looked-up values as it cuts scanned ones.
        QCOMPARE(text.values(keys, 2), plain.values(keys, 2));
    }

    // What is kept of a file for some sections, given in pieces of any
    // size, reads them as the whole file does, and holds nothing of the
    // other sections (their keys are all "k=0").
    void keptSectionsReadAsTheWhole_data()
    {
        // keptWhole is true only for the UTF-16 row, whose bytes IniSections hands back unchanged
        // instead of cutting them down to the kept sections.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("keptWhole");
        QTest::newRow("others around") << QByteArray("[t]\r\nk=0\r\n[s]\r\nk=1\r\na=2\r\n[u]\r\nk=0\r\n") << false;
        QTest::newRow("later equal section ignored") << QByteArray("[s]\na=1\n[t]\nk=0\n[S]\nk=0\nb=0\n") << false;
        QTest::newRow("lone CR lines") << QByteArray("[t]\rk=0\r[s]\rk=cr\r[x]\rk=0") << false;
        QTest::newRow("no line end at the end") << QByteArray("[x]\nk=0\n[s]\nb=1\nk=last") << false;
        QTest::newRow("blank lines and comments kept") << QByteArray("[s]\n\n;k=2\n\nk=1\n[x]\nk=0\n") << false;
        // "[s\0]" is no header, so its k=0 lies in no kept section and must not be kept.
        QTest::newRow("NUL ends a header") << QByteArray("[s\0]\nk=0\n[s]\nk=2\n", 17) << false;
        QTest::newRow("NUL ends a value") << QByteArray("[s]\nk=ab\0k=2\n[t]\nk=0\n", 21) << false;
        QTest::newRow("NUL starts a line") << QByteArray("[t]\n\0[s]\nk=0\n[s]\nk=1\n", 21) << false;
        // A bracketed name in the middle of a line is no header, while a header indented with
        // blanks and a tab is.
        QTest::newRow("bracket inside another line")
            << QByteArray("[t]\nk=0\njunk [s] k=0\n  \t[s]\nk=1\n") << false;
        // Lines of 5000 bytes and 3000 leading blanks are far longer than any piece, so a header
        // can arrive after many pieces of a single line.
        QTest::newRow("long lines of another section")
            << QByteArray("[t]\nk=0 " + QByteArray(5000, 'x') + "\n" + QByteArray(3000, ' ') + "[s]\nk=1\n") << false;
        QTest::newRow("keys before any section") << QByteArray("k=0\na=0\n[s]\nk=1\n") << false;
        QTest::newRow("1252 name") << QByteArray("[x]\nk=0\n[\xc9]\nk=\xe9\n") << false;
        // The É section is written in UTF-8 after the mark, and must still match the section given
        // as a QString.
        QTest::newRow("UTF-8 with its mark") << QByteArray("\xef\xbb\xbf[x]\nk=0\n[\xc3\x89]\nk=\xc3\xa9\n[s]\nk=1") << false;
        QTest::newRow("UTF-16 kept whole") << QByteArray("\xff\xfe[\0s\0]\0\n\0k\0=\0\x31\0", 16) << true;
        QTest::newRow("only a mark") << QByteArray("\xef\xbb\xbf") << false;
        QTest::newRow("two bytes") << QByteArray("[s") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    // Piece sizes of 1, 2, 3 and 7 cut headers, CRLF pairs and UTF-8 sequences in the middle. A
    // piece one byte longer than the content feeds everything at once.
    void keptSectionsReadAsTheWhole()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, keptWhole);
        const QStringList sections{"s", QString::fromUtf8("\u00c9"), "missing"};
        const QList<orv::IniText::Key> keys{{"s", "k"}, {"S", "a"}, {"s", "b"}, {QString::fromUtf8("\u00c9"), "k"},
                                            {"missing", "k"}};
        const QStringList expected = orv::IniText(content).values(keys, 1000);
        for (const qsizetype piece : {qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(7), content.size() + 1}) {
            orv::IniSections kept(sections);
            // Stops feeding as soon as feed() returns false, meaning no more bytes are needed. The
            // last slice is clamped with std::min: 10 bytes in pieces of 7 give slices [0,7) and
            // [7,10).
            for (qsizetype at = 0; at < content.size() && kept.feed(QByteArrayView(content).sliced(at, std::min(piece, content.size() - at)));)
                at += piece;
            const QByteArray bytes = kept.finish();
            if (keptWhole)
                QCOMPARE(bytes, content);
            // Every key outside the kept sections is "k=0", so finding it would mean bytes of
            // another section were kept.
            QVERIFY2(!bytes.contains("k=0"), bytes.constData());
            orv::IniText text(bytes);
            text.buildIndex(sections);
            QCOMPARE(text.values(keys, 1000), expected);
        }
    }

    // The file need not be read past the end of the last kept section.
    void keptSectionsStopOnceEnded()
    {
        // The first piece ends inside a CRLF. Once the second piece brings [T], equal to t
        // ignoring case, both kept sections have ended and feed() returns false; later feeds are
        // also refused. finish() rejoins the split line end and holds only t and s.
        orv::IniSections kept({"s", "t"});
        QVERIFY(kept.feed("[x]\r\nk=0\r\n[t]\r\nk=1\r\n[s]\r\nk=2\r"));
        QVERIFY(!kept.feed("\n[T]\r\nk=3\r\n"));
        QVERIFY(!kept.feed("[s]\r\n"));
        QCOMPARE(kept.finish(), QByteArray("[t]\r\nk=1\r\n[s]\r\nk=2\r\n"));
    }

    // The buffer size counts one place beyond the text, so a buffer of 5 returns 4 characters:
    // "abcdefgh" reads as "abcd".
    void readCutsToBuffer()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.ini");
        putFile(path, "[s]\r\nk=abcdefgh\r\n");
        QCOMPARE(IniFile(path).read("s", "k", 5), QString("abcd"));
        QCOMPARE(IniFile(path).read("s", "k", 50), QString("abcdefgh"));
        QCOMPARE(IniFile(dir.filePath("missing.ini")).read("s", "k"), QString());
    }

    void write_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");
        // Section and key match ignoring case. The key part up to '=' is kept as written ("k ")
        // and only the value after '=' is replaced, so "k = old" becomes "k =new". The comment and
        // other sections do not move.
        QTest::newRow("replace in place, keep the rest")
            << QByteArray("; note\r\n[s]\r\nk = old\r\nz=1\r\n[odd]\r\nx=y\r\n") << "S" << "K" << "new"
            << QByteArray("; note\r\n[s]\r\nk =new\r\nz=1\r\n[odd]\r\nx=y\r\n");
        QTest::newRow("first of duplicates replaced")
            << QByteArray("[s]\nk=1\nk=2\n") << "s" << "k" << "3" << QByteArray("[s]\nk=3\nk=2\n");
        // A new key goes after the section's last non-blank line, before the blank line, and takes
        // the file's CRLF line ends.
        QTest::newRow("new key after last non-blank line")
            << QByteArray("[s]\r\na=1\r\n\r\n[t]\r\nb=2\r\n") << "s" << "n" << "v"
            << QByteArray("[s]\r\na=1\r\nn=v\r\n\r\n[t]\r\nb=2\r\n");
        // An unterminated last line first gets the file's "\n" ending, then the new key follows
        // with its own.
        QTest::newRow("new key in unterminated last line")
            << QByteArray("[s]\na=1") << "s" << "n" << "v" << QByteArray("[s]\na=1\nn=v\n");
        QTest::newRow("new section at the end")
            << QByteArray("[s]\r\na=1\r\n\r\n") << "Main" << "Ver" << "2b"
            << QByteArray("[s]\r\na=1\r\n\r\n[Main]\r\nVer=2b\r\n");
        QTest::newRow("new section after unterminated line")
            << QByteArray("[s]\na=1") << "t" << "k" << "v" << QByteArray("[s]\na=1\n[t]\nk=v\n");
        // Each line break in a value becomes one blank, a CRLF pair included, so
        // "one\r\n[Main]\nthree\rfour" cannot start a new line or section.
        QTest::newRow("line breaks become blanks")
            << QByteArray("[s]\r\n") << "s" << "q" << "one\r\n[Main]\nthree\rfour"
            << QByteArray("[s]\r\nq=one [Main] three four\r\n");
        // Reading trims blanks, so a value with a leading blank is wrapped in double quotes to
        // survive the trip.
        QTest::newRow("leading blank kept by quotes")
            << QByteArray("[s]\n") << "s" << "k" << " x" << QByteArray("[s]\nk=\" x\"\n");
        // A value already in quotes is wrapped again, so reading strips only the added pair and
        // 'x' comes back with its quotes.
        QTest::newRow("quoted value kept by quotes")
            << QByteArray("[s]\n") << "s" << "k" << "'x'" << QByteArray("[s]\nk=\"'x'\"\n");
        QTest::newRow("empty value") << QByteArray("[s]\nk=1\n") << "s" << "k" << "" << QByteArray("[s]\nk=\n");
        QTest::newRow("names trimmed: found")
            << QByteArray("[s]\nk=1\n") << " s\t" << "\tk " << "2" << QByteArray("[s]\nk=2\n");
        QTest::newRow("names trimmed: added")
            << QByteArray("[s]\n") << "  t " << " n " << "v" << QByteArray("[s]\n[t]\nn=v\n");
        // The text after a NUL belongs to the line being replaced, so it disappears along with the
        // old value.
        QTest::newRow("the whole line after a NUL replaced")
            << raw("[s]\nk=a\0junk\nz=1\n") << "s" << "k" << "b" << QByteArray("[s]\nk=b\nz=1\n");
        QTest::newRow("NUL in a value becomes a blank")
            << QByteArray("[s]\n") << "s" << "k" << QString("a") + QChar(0) + "b" << QByteArray("[s]\nk=a b\n");
    }
    void write()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString path = dir.filePath("a.ini");
        putFile(path, before);
        QVERIFY(IniFile(path).write(section, key, value));
        QCOMPARE(fileBytes(path), after);
    }

    // A new file is created with CRLF line ends.
    void writeCreatesMissingFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("new.oqf");
        QVERIFY(IniFile(path).write("Main", "Ver", "2b"));
        QCOMPARE(fileBytes(path), QByteArray("[Main]\r\nVer=2b\r\n"));
    }

    // Each value is written over an existing line, not into a new one, so the replace path is what
    // has to keep it readable.
    void everyValueReadsBackAsWritten_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("blanks around") << "  both  ";
        QTest::newRow("tab and form feed") << "\tx\f";
        QTest::newRow("double quoted") << "\"quoted\"";
        QTest::newRow("single quoted") << "'quoted'";
        QTest::newRow("inner quotes") << "say \"hi\" now";
        QTest::newRow("equals and brackets") << "a=b [c]";
        // A leading semicolon in a value is not taken as a comment, because the value follows
        // "k=".
        QTest::newRow("semicolon first") << ";not a comment";
        QTest::newRow("1252 letters") << QString::fromUtf8("Caf\u00e9 \u20ac5 \u201cq\u201d \u2014 \u00ff");
        QTest::newRow("empty") << "";
    }
    void everyValueReadsBackAsWritten()
    {
        QFETCH(QString, value);
        QTemporaryDir dir;
        IniFile file(dir.filePath("a.ini"));
        QVERIFY(file.write("s", "k", "placeholder"));
        QVERIFY(file.write("s", "k", value));
        QCOMPARE(file.read("s", "k", 1000), value);
    }

    // With a file size limit of 0 any actual write would fail, so success here shows a write with
    // equal content touches nothing. writeAll names the same key with other case and padding, and
    // still counts as unchanged.
    void unchangedWriteLeavesFileAlone()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.ini");
        putFile(path, "[s]\nk=v\n");
        // Nothing may be written at all, yet the write succeeds: it changes nothing.
        FileSizeLimit noWrites(0);
        QVERIFY(noWrites.active());
        QVERIFY(IniFile(path).write("s", "k", "v"));
        QVERIFY(IniFile(path).writeAll({{"S", "K", "v"}, {" s", "k ", "v"}}));
        QCOMPARE(fileBytes(path), QByteArray("[s]\nk=v\n"));
    }

    // The new content is about 2 KB, over the 1024-byte limit. The inner block ends the limit
    // before the file and folder are checked, and the folder must hold only a.ini, with no
    // leftover temporary.
    void failedWriteKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.ini");
        const QByteArray before = "[s]\nk=v\n" + QByteArray(2000, 'x') + "\n";
        putFile(path, before);
        QString error;
        bool ok = true;
        {
            FileSizeLimit limit(1024); // the new file cannot be written in full
            QVERIFY(limit.active());
            ok = IniFile(path).write("s", "k", "changed", &error);
        }
        QVERIFY(!ok);
        QVERIFY(!error.isEmpty());
        QCOMPARE(fileBytes(path), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.ini"});
    }

    void writeIntoMissingFolderFails()
    {
        QTemporaryDir dir;
        QString error;
        QVERIFY(!IniFile(dir.filePath("gone/a.ini")).write("s", "k", "v", &error));
        QVERIFY(!error.isEmpty());
    }

    // The batch repeats Main/Angle, differs only in case between Pics and pics, holds a padded
    // value and a line break, and writes a section that is not there yet. writeAll must give
    // exactly the bytes of the single writes made in order.
    void writeAllGivesTheBytesOfSingleWrites_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::newRow("missing file") << QByteArray();
        QTest::newRow("lf file with other sections") << QByteArray("[Keep]\nx=1\n[Main]\nAngle=3\n");
        QTest::newRow("cr file, last line unended") << QByteArray("[Main]\rAngle=3");
    }
    void writeAllGivesTheBytesOfSingleWrites()
    {
        QFETCH(QByteArray, before);
        const QList<IniFile::Write> writes = {
            {"Main", "Angle", "90"},      {"Main", "Color1", "255"}, {"Pics", "Back", "back.jpg"},
            {"Main", "Angle", "45"},      {"pics", "Five", " x "},   {"New", "k", "line\nbreak"},
        };
        QTemporaryDir dir;
        const QString one = dir.filePath("one.ini"), many = dir.filePath("many.ini");
        // The "missing file" row uses a null QByteArray, so no file is created; an empty row would
        // instead start from a zero-byte file.
        if (!before.isNull()) {
            putFile(one, before);
            putFile(many, before);
        }
        for (const IniFile::Write &w : writes)
            QVERIFY(IniFile(one).write(w.section, w.key, w.value));
        QVERIFY(IniFile(many).writeAll(writes));
        QCOMPARE(fileBytes(many), fileBytes(one));
    }

    // Each row holds a name that could not be read back as written: an empty section, a line
    // break, a NUL, a key read as a comment or a header, or a key holding '='.
    void refusedNames_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::newRow("empty section") << "" << "k";
        QTest::newRow("blank section") << " \t " << "k";
        QTest::newRow("line break in section") << "a\nb" << "k";
        QTest::newRow("CR in key") << "s" << "a\rb";
        QTest::newRow("NUL in key") << "s" << QString("a") + QChar(0) + "b";
        QTest::newRow("comment key") << "s" << ";k";
        QTest::newRow("comment key after blanks") << "s" << "  ;k";
        QTest::newRow("key like a section") << "s" << "[k]";
        QTest::newRow("equals in key") << "s" << "a=b";
    }
    void refusedNames()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QTemporaryDir dir;
        const QString path = dir.filePath("a.ini");
        const QByteArray before = "[s]\r\nk=1\r\n";
        putFile(path, before);
        QString error;
        QVERIFY(!IniFile(path).write(section, key, "v", &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(fileBytes(path), before);
        // One refused name refuses the whole batch.
        error.clear();
        // A good write placed before the refused one is not applied either: the file keeps its old
        // bytes.
        QVERIFY(!IniFile(path).writeAll({{"s", "k", "2"}, {section, key, "v"}}, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(fileBytes(path), before);
        // A refused write into a missing file does not create it.
        QVERIFY(!IniFile(dir.filePath("new.ini")).write(section, key, "v"));
        QVERIFY(!QFile::exists(dir.filePath("new.ini")));
    }

    // Names that look odd but still read back: a header name may hold ']', a key may hold ';'
    // after its first character or be empty, and a section name may start with ';'.
    void acceptedOddNamesReadBack_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::newRow("bracket in section") << "a]b" << "k";
        QTest::newRow("semicolon inside key") << "s" << "a;b";
        QTest::newRow("empty key") << "s" << "";
        QTest::newRow("section like a comment") << ";s" << "k";
    }
    void acceptedOddNamesReadBack()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QTemporaryDir dir;
        IniFile file(dir.filePath("a.ini"));
        QVERIFY(file.write(section, key, "one"));
        QVERIFY(file.write(section, key, "two"));
        QCOMPARE(file.read(section, key), QString("two"));
        // A single "two" in the file shows the second write replaced the first line instead of
        // adding another.
        QCOMPARE(fileBytes(file.path()).count("two"), 1);
    }

    void unicodeFiles_data()
    {
        QTest::addColumn<QByteArray>("mark");
        QTest::addColumn<QString>("codec"); // how the text after the mark is stored
        QTest::newRow("UTF-8") << QByteArray("\xef\xbb\xbf") << "utf8";
        QTest::newRow("UTF-16 LE") << QByteArray("\xff\xfe") << "le";
        QTest::newRow("UTF-16 BE") << QByteArray("\xfe\xff") << "be";
    }
    // UTF-16 is produced one QChar at a time, so characters outside the basic plane come out as
    // their two surrogate units in the chosen byte order.
    static QByteArray encoded(const QString &text, const QString &codec)
    {
        if (codec == "utf8")
            return text.toUtf8();
        QByteArray out;
        for (QChar c : text) {
            const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xff);
            out += codec == "le" ? QByteArray{} + lo + hi : QByteArray{} + hi + lo;
        }
        return out;
    }
    void unicodeFiles()
    {
        QFETCH(QByteArray, mark);
        QFETCH(QString, codec);
        const QString before = QString::fromUtf8("[Main]\r\nVer=2b\r\n[1]\r\nquestion=Caf\u00e9 \u2603 \U0001F600?\r\n");
        QTemporaryDir dir;
        const QString path = dir.filePath("u.oqf");
        putFile(path, mark + encoded(before, codec));
        IniFile file(path);
        QCOMPARE(file.read("Main", "Ver"), QString("2b"));
        QCOMPARE(file.read("1", "question"), QString::fromUtf8("Caf\u00e9 \u2603 \U0001F600?"));
        // A buffer of 7 yields six characters, "Café ☃", following the same one-place-short rule
        // as for 1252 files.
        QCOMPARE(file.read("1", "question", 7), QString::fromUtf8("Caf\u00e9 \u2603"));

        // Written back in its own encoding with its mark; nothing else moves.
        QVERIFY(file.write("Main", "Ver", "2b"));
        // Rewriting an unchanged value must reproduce the mark and every byte of the encoded text.
        QCOMPARE(fileBytes(path), mark + encoded(before, codec));
        QVERIFY(file.write("1", "a", QString::fromUtf8("\u4e2d\u6587")));
        // The question line is replaced in place, a stays after it as the last non-blank line of
        // [1], and the new Info section is appended at the end.
        QVERIFY(file.writeAll({{"1", "question", QString::fromUtf8("\u03a9")}, {"Info", "Title", "T"}}));
        const QString after = QString::fromUtf8(
            "[Main]\r\nVer=2b\r\n[1]\r\nquestion=\u03a9\r\na=\u4e2d\u6587\r\n[Info]\r\nTitle=T\r\n");
        QCOMPARE(fileBytes(path), mark + encoded(after, codec));
        QCOMPARE(file.read("1", "a"), QString::fromUtf8("\u4e2d\u6587"));
    }

    void markedFileWithoutMainIsNotAppendedTwice()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("u.oqf");
        // The mark right before "[Main]" must not hide the header; otherwise the write would
        // append a second [Main] section.
        putFile(path, "\xef\xbb\xbf[Main]\r\nVer=1\r\n");
        QVERIFY(IniFile(path).write("Main", "Ver", "2b"));
        QCOMPARE(fileBytes(path), QByteArray("\xef\xbb\xbf[Main]\r\nVer=2b\r\n"));
    }

    void unmarkedFileStays1252()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.oqf");
        putFile(path, "[s]\r\nk=caf\xe9\r\n");
        QCOMPARE(IniFile(path).read("s", "k"), QString::fromUtf8("caf\u00e9"));
        QVERIFY(IniFile(path).write("s", "n", QString::fromUtf8("\u20ac")));
        // In 1252, € is stored as the single byte 0x80.
        QCOMPARE(fileBytes(path), QByteArray("[s]\r\nk=caf\xe9\r\nn=\x80\r\n"));
    }

    // A text 1252 cannot hold never becomes "?": the whole file turns into
    // UTF-8 with a mark in the same replacement, every old byte kept as the
    // character it stood for.
    void textBeyond1252TurnsFileToUtf8_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("Greek") << QString::fromUtf8("ΩΣΔ");
        QTest::newRow("Polish") << QString::fromUtf8("Łódź");
        QTest::newRow("CJK") << QString::fromUtf8("中文");
        QTest::newRow("emoji") << QString::fromUtf8("😀");
    }
    void textBeyond1252TurnsFileToUtf8()
    {
        QFETCH(QString, value);
        QTemporaryDir dir;
        const QString path = dir.filePath("a.oqf");
        // Besides é, the old value holds 0x80 and 0x81, so the switch to UTF-8 must turn each old
        // byte into the character 1252 decoding gives it.
        const QByteArray old = raw("[1]\r\na=caf\xe9 \x80\x81\r\n[Main]\r\nVer=2b\r\n");
        putFile(path, old);
        IniFile file(path);
        QVERIFY(file.writeAll({{"1", "b", value}, {"Main", "QNumber", value}}));
        // The expected text is the old file decoded, with b inserted as the last line of [1]
        // before [Main], and QNumber appended to Main at the end.
        const QString expected = orv::fromCp1252(old).replace("[Main]", "b=" + value + "\r\n[Main]")
            + "QNumber=" + value + "\r\n";
        QCOMPARE(fileBytes(path), "\xef\xbb\xbf" + expected.toUtf8());
        QCOMPARE(file.read("1", "b"), value);
        QCOMPARE(file.read("Main", "QNumber"), value);
        // 0x80 comes back as € and 0x81 as U+0081, so no byte of the old file was lost in the
        // change of encoding.
        QCOMPARE(file.read("1", "a"), QString::fromUtf8("caf\u00e9 \u20ac\u0081"));
        // The buffer never ends on half a character.
        QCOMPARE(file.read("Main", "QNumber", 2), value.at(0).isHighSurrogate() ? QString() : value.left(1));
        // From now on it stays UTF-8, also for plain text.
        QVERIFY(file.write("1", "c", "plain"));
        // Once marked as UTF-8, the file keeps its mark, even when a later write holds only plain
        // ASCII.
        QVERIFY(fileBytes(path).startsWith("\xef\xbb\xbf"));
        QCOMPARE(file.read("1", "c"), QString("plain"));
    }

    void brokenUtf16IsNotRewritten_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The final line end has no second byte, which leaves the UTF-16 text one byte short.
        QTest::newRow("odd length") << raw("\xff\xfe[\0s\0]\0\n\0k\0=\0v\0\n");
        // The bytes 00 D8 form a high surrogate with no low half after it.
        QTest::newRow("lone surrogate") << raw("\xff\xfe[\0s\0]\0\n\0k\0=\0\x00\xd8v\0\n\0");
    }
    void brokenUtf16IsNotRewritten()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("u.oqf");
        putFile(path, bytes);
        // Broken UTF-16 can still be read, but a write is refused with an error and the file's
        // bytes stay exactly as they were.
        QVERIFY(IniFile(path).read("s", "k").endsWith(u'v'));
        QString error;
        QVERIFY(!IniFile(path).write("s", "n", "x", &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(fileBytes(path), bytes);
    }

    // Every one of the 256 bytes survives decoding and encoding again. A character 1252 has no
    // byte for becomes "?" in toCp1252, whereas IniFile switches the file to UTF-8 rather than
    // doing that.
    void cp1252RoundTripsEveryByte()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all += char(b);
        const QString text = orv::fromCp1252(all);
        QCOMPARE(text.at(0x80), QChar(0x20AC));
        QCOMPARE(text.at(0x93), QChar(0x201C));
        QCOMPARE(orv::toCp1252(text), all);
        QCOMPARE(orv::toCp1252(QString(QChar(0x4E2D))), QByteArray("?"));
    }
};

// Runs without a GUI application, since these tests touch only files and bytes.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_common_inifile.moc"
