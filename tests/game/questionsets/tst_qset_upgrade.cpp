/*
 * Tests the upgrade of legacy question sets to the "2b" form and the two codings it undoes: the
 * three-character substitution cipher and the numeric Enc2 coding. legacySet writes a coded set
 * through IniFile and returns its bytes; each test puts such bytes into a QSetFolder, selects
 * them, runs UpgradeQSet and checks the file through QSetFile reads or raw bytes. The cases cover
 * which keys each coding decodes, sets already marked "2b" or Unicode, the default set, and failed
 * writes that must leave the file as it was.
 */
#include "enc2.h"
#include "filesizelimit.h"
#include "inifile.h"
#include "qsetfixture.h"
#include "substcipher.h"
#include "upgrade.h"

#include <QDir>
#include <QSet>
#include <QtTest>

using namespace orv;

namespace {

// The seven keys of each of the 15 question sections, in the order legacySet writes them and
// sameResultAsKeyByKey replays them.
const char *const kQuestionKeys[] = {"question", "correct", "a", "c", "d", "b", "ll"};

// 93 characters: 26 lower, 10 digits, 26 upper, the space and 30 punctuation marks, checked by
// count in substTableIsSound.
const QString kAllPlain = QStringLiteral(
    "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ \"'\\@!#$%^&*()_-=+[]{}:;,.<>/?|");

// A legacy set with every value coded by encode; [Main] Ver as given.
QByteArray legacySet(const std::function<QString(const QString &)> &encode, const QString &ver,
                     bool withInfo)
{
    // The INI file is written in a scratch folder and only its bytes leave this function, so each
    // caller can put the same bytes under any name.
    QByteArray out;
    QSetFolder scratch;
    const QString path = scratch.file.pathOf("scratch");
    IniFile ini(path);
    // 15 sections of 7 keys each; the values hold a comma, an apostrophe and double quotes so that
    // decoding must restore them exactly.
    for (int n = 1; n <= 15; ++n)
        for (const char *k : kQuestionKeys)
            ini.write(QString::number(n), k, encode(QStringLiteral("Q%1 %2 value, it's \"fine\"").arg(n).arg(k)));
    ini.write("Main", "Time", encode("45"));
    ini.write("Main", "5050", encode("0"));
    ini.write("Main", "QNumber", encode("secret"));
    ini.write("Main", "UseMoney", encode("1"));
    if (withInfo)
        ini.write("Info", "Title", encode("My set"));
    // Ver is written uncoded: it is the marker the upgrade reads to choose a coding or to skip the
    // set.
    ini.write("Main", "Ver", ver);
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

class TestUpgrade : public QObject
{
    Q_OBJECT
private slots:
    // Clears stored settings before each test so that no state carries from one case to the next.
    void init() { SettingsStore().deleteAll(); }

    void substTableIsSound()
    {
        QSet<QString> codes;
        int withQuote = 0;
        for (QChar c : kAllPlain) {
            const QString code = SubstCipher::SubstEncode(QString(c));
            // Every character maps to exactly three printable ASCII characters (33 to 126), so
            // decoding can walk the text in steps of three.
            QCOMPARE(code.size(), 3);
            for (QChar k : code)
                QVERIFY(k.unicode() > 32 && k.unicode() < 127);
            // Adds 1 for each code that contains a double quote; exactly 3 of the 93 codes do.
            withQuote += code.contains('"');
            codes.insert(code);
            QCOMPARE(SubstCipher::SubstDecode(code), QString(c));
        }
        QCOMPARE(kAllPlain.size(), 93);
        // 93 distinct codes for 93 characters means no two characters share a code.
        QCOMPARE(codes.size(), 93);
        QCOMPARE(withQuote, 3);
        QCOMPARE(SubstCipher::SubstDecode(SubstCipher::SubstEncode(kAllPlain)), kAllPlain);
    }

    void substEdges_data()
    {
        QTest::addColumn<QString>("coded");
        QTest::addColumn<QString>("plain");
        const QString ab = SubstCipher::SubstEncode("ab");
        // "a" codes to three characters; "x" adds a fourth, which cannot form a group and is
        // copied through unchanged.
        QTest::newRow("length four: last copied") << SubstCipher::SubstEncode("a") + "x" << "ax";
        // "~~~" is a three-character group that is not in the table, so it stays as it is and the
        // groups after it still decode.
        QTest::newRow("unknown group copied") << "~~~" + ab << "~~~ab";
        QTest::newRow("short tail copied") << ab + "zz" << "abzz";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("case is exact") << SubstCipher::SubstEncode("A") + SubstCipher::SubstEncode("a") << "Aa";
    }
    void substEdges()
    {
        QFETCH(QString, coded);
        QFETCH(QString, plain);
        QCOMPARE(SubstCipher::SubstDecode(coded), plain);
    }

    void substTabShiftsTheRest()
    {
        // The tab has no code and is copied as one character: 4 codes × 3 + 1 = 13. Everything
        // after it is then cut into groups one place off, so "cd" does not come back.
        const QString coded = SubstCipher::SubstEncode("ab\tcd");
        QCOMPARE(coded.size(), 3 * 4 + 1);
        QVERIFY(SubstCipher::SubstDecode(coded).startsWith("ab\t"));
        QVERIFY(!SubstCipher::SubstDecode(coded).contains("cd"));
    }

    void plainTextSurvivesDecoding()
    {
        // Sets without a marker are decoded once; ordinary text must come back as it was.
        const QString text = QString::fromLatin1(DefaultQSetText);
        QCOMPARE(SubstCipher::SubstDecode(text), text);
        QCOMPARE(SubstCipher::SubstDecode("Who's \"it\"? 100% [yes] {no} 3*4=12 a_b <c>|d"),
                 QString("Who's \"it\"? 100% [yes] {no} 3*4=12 a_b <c>|d"));
    }

    void numeric_data()
    {
        // The shift derived from the set key; as the rows below show, a group of s + 65 decodes to
        // "A".
        const int s = Enc2::shift(Enc2::SetKey);
        QTest::addColumn<QString>("coded");
        QTest::addColumn<QString>("plain");
        QTest::newRow("round trip") << Enc2::EncodeNumeric("Caf\u00e9 \"x\"", Enc2::SetKey) << QString::fromUtf8("Caf\u00e9 \"x\"");
        QTest::newRow("coded empty") << ".#0" << "";
        // Without a full stop there are no groups, and the result is empty.
        QTest::newRow("no full stop") << "12345" << "";
        // A group equal to the shift stops decoding at once, so the valid group after it is lost.
        QTest::newRow("first group too low") << QString(".%1.%2.#0").arg(s).arg(s + 65) << "";
        // s + 256 stops decoding; only the "A" before it is kept and the s + 66 after it is
        // dropped.
        QTest::newRow("group too high stops") << QString(".%1.%2.%3.#0").arg(s + 65).arg(s + 256).arg(s + 66) << "A";
        // The empty group between two full stops is skipped, and decoding goes on to "B".
        QTest::newRow("double stops skipped") << QString(".%1..%2.#0").arg(s + 65).arg(s + 66) << "AB";
        QTest::newRow("not a number stops") << QString(".%1.1x.%2.#0").arg(s + 65).arg(s + 66) << "A";
    }
    void numeric()
    {
        QFETCH(QString, coded);
        QFETCH(QString, plain);
        QCOMPARE(Enc2::DecodeNumeric(coded, Enc2::SetKey), plain);
    }

    void numericFormat()
    {
        // For this key the shift is 394, so "A" (65) becomes 459 and "B" (66) becomes 460. The
        // number after "#" is 919 = 459 + 460 here, and 0 for the empty text.
        QCOMPARE(Enc2::shift("8016924"), 394);
        QCOMPARE(Enc2::EncodeNumeric("AB", "8016924"), QString(".459.460.#919"));
        QCOMPARE(Enc2::EncodeNumeric("", "8016924"), QString(".#0"));
    }

    void substitutionSetUpgrades()
    {
        QSetFolder f;
        // An empty Ver marks the set as substitution-coded.
        f.put("old", legacySet(SubstCipher::SubstEncode, "", true));
        f.file.setSelectedName("old");
        QVERIFY(UpgradeQSet(f.file));
        QCOMPARE(f.file.ReadQSetKey("Main", "Ver"), QString("2b"));
        QCOMPARE(f.file.ReadQSetKey(7, "ll"), QString("Q7 ll value, it's \"fine\""));
        QCOMPARE(f.file.ReadQSetKey("Main", "Time"), QString("45"));
        QCOMPARE(f.file.ReadQSetKey("Main", "QNumber"), QString("secret"));
        // Left as stored in this form.
        QCOMPARE(f.file.ReadQSetKey("Main", "UseMoney"), SubstCipher::SubstEncode("1"));
        QCOMPARE(f.file.ReadQSetKey("Info", "Title"), SubstCipher::SubstEncode("My set"));
    }

    void numericSetUpgrades()
    {
        QSetFolder f;
        const auto enc = [](const QString &t) { return Enc2::EncodeNumeric(t, Enc2::SetKey); };
        // With this Ver the set is read as numerically coded, and the upgrade also decodes
        // UseMoney and [Info].
        f.put("old", legacySet(enc, ".447.#447", true));
        f.file.setSelectedName("old");
        QVERIFY(UpgradeQSet(f.file));
        const QuestionSet s = f.file.questionSet();
        QCOMPARE(s.ver, QString("2b"));
        QCOMPARE(s.questions[14].question, QString("Q15 question value, it's \"fine\""));
        QCOMPARE(s.time, QString("45"));
        // 5050 was "0" before coding, so after decoding the set offers no fifty-fifty.
        QVERIFY(!s.offersFiftyFifty());
        QVERIFY(s.published());
        QCOMPARE(s.title, QString("My set"));
    }

    void sameResultAsKeyByKey_data()
    {
        QTest::addColumn<bool>("numeric");
        QTest::newRow("substitution") << false;
        QTest::newRow("numeric") << true;
    }
    void sameResultAsKeyByKey()
    {
        QFETCH(bool, numeric);
        const auto enc = [&](const QString &t) {
            return numeric ? Enc2::EncodeNumeric(t, Enc2::SetKey) : SubstCipher::SubstEncode(t);
        };
        // For substitution any Ver other than "2b" and the numeric marker is used; "x" must take
        // the same path as an empty one.
        const QByteArray legacy = legacySet(enc, numeric ? ".447.#447" : "x", true);
        QSetFolder f;
        f.put("a", legacy);
        f.put("b", legacy);
        f.file.setSelectedName("a");
        QVERIFY(UpgradeQSet(f.file));
        // The slow way: one read and one write per key, in the same order.
        f.file.setSelectedName("b");
        const auto dec = [&](const QString &t) {
            return numeric ? Enc2::DecodeNumeric(t, Enc2::SetKey) : SubstCipher::SubstDecode(t);
        };
        for (int n = 1; n <= 15; ++n)
            for (const char *k : kQuestionKeys)
                f.file.WriteQSetKey(n, k, dec(f.file.ReadQSetKey(n, k)));
        // The list names Phone and Aud, which legacySet never wrote, so UpgradeQSet must leave the
        // same bytes as a read and write of each absent key.
        QStringList main{"Time", "5050", "Phone", "Aud", "QNumber"};
        if (numeric)
            main << "UseMoney";
        for (const QString &k : main)
            f.file.WriteQSetKey("Main", k, dec(f.file.ReadQSetKey("Main", k)));
        if (numeric)
            for (const char *k : {"EMail", "URL", "Auth", "Diff", "Title", "Comments"})
                f.file.WriteQSetKey("Info", k, dec(f.file.ReadQSetKey("Info", k)));
        // The marker is written last, as the upgrade must do, and the two files must match byte
        // for byte.
        f.file.WriteQSetKey("Main", "Ver", "2b");
        QCOMPARE(f.bytes("a"), f.bytes("b"));
    }

    void markedSetUntouched()
    {
        QSetFolder f;
        // The question value looks substitution-coded, but Ver=2b must keep the upgrade from
        // decoding it.
        const QByteArray plain = "[Main]\r\nVer=2b\r\n[1]\r\nquestion=" + SubstCipher::SubstEncode("abc").toLatin1() + "\r\n";
        f.put("p", plain);
        f.file.setSelectedName("p");
        QVERIFY(UpgradeQSet(f.file));
        QCOMPARE(f.bytes("p"), plain);
    }

    void unicodeSetIsReadAsUnicode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QString text = QString::fromUtf8("[Main]\r\nVer=2b\r\n[1]\r\nquestion=Qu\u00e9 \u4e2d?\r\n");
        // UTF-16 LE with a byte order mark, built unit by unit; every character here fits in one
        // unit, low byte first.
        QByteArray le("\xff\xfe", 2);
        for (QChar c : text)
            le += char(c.unicode() & 0xff), le += char(c.unicode() >> 8);
        QTest::newRow("UTF-8 with mark") << QByteArray("\xef\xbb\xbf") + text.toUtf8();
        QTest::newRow("UTF-16 LE with mark") << le;
    }
    void unicodeSetIsReadAsUnicode()
    {
        QFETCH(QByteArray, bytes);
        QSetFolder f;
        f.put("u", bytes);
        f.file.setSelectedName("u");
        // Marked "2b" once the mark is read as such: no upgrade, no second [Main].
        QVERIFY(UpgradeQSet(f.file));
        QCOMPARE(f.bytes("u"), bytes);
        QCOMPARE(f.file.ReadQSetKey(1, "question"), QString::fromUtf8("Qu\u00e9 \u4e2d?"));
        // Writing a Ver equal to the one stored must leave the file byte for byte the same, BOM
        // and encoding included.
        QVERIFY(f.file.WriteQSetKey("Main", "Ver", "2b"));
        QCOMPARE(f.bytes("u"), bytes);
    }

    void defaultSetGainsMarkerOnly()
    {
        QSetFolder f;
        // The test expects WriteDefaultQSet to return false when it writes the file.
        QVERIFY(!WriteDefaultQSet(f.file.pathOf("d")));
        f.file.setSelectedName("d");
        f.put("copy", QByteArray(DefaultQSetText) + "\r\n");
        QVERIFY(UpgradeQSet(f.file));
        QCOMPARE(f.file.ReadQSetKey("Main", "Ver"), QString("2b"));
        // The upgraded default set begins with the default text unchanged, so the upgrade only
        // appends the marker.
        QVERIFY(f.bytes("d").startsWith(f.bytes("copy")));
        const QuestionSet s = f.file.questionSet();
        QVERIFY(QuestionSet::timeIsDefault(s.time) && s.offersPhone() && !s.hasPassword());
    }

    void failedUpgradeLeavesSetAsItWas()
    {
        QSetFolder f;
        const QByteArray legacy = legacySet(SubstCipher::SubstEncode, "", true);
        f.put("old", legacy);
        f.file.setSelectedName("old");
        bool ok = true;
        {
            // Smaller than the upgraded set: the new file cannot be written in full.
            FileSizeLimit limit(1024);
            QVERIFY(limit.active());
            ok = UpgradeQSet(f.file);
        }
        QVERIFY(!ok);
        QCOMPARE(f.bytes("old"), legacy);
        // No partial or scratch file is left beside the set.
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), QStringList{"old.oqf"});
        QVERIFY(UpgradeQSet(f.file)); // and it upgrades once the write can succeed
        QCOMPARE(f.file.ReadQSetKey("Main", "Ver"), QString("2b"));
    }

    void upgradeThroughAFileFails()
    {
        QSetFolder f;
        f.put("plain", "not a folder");
        // The program folder runs through a regular file: nothing can be read or written there.
        QSetFile inside(f.file.pathOf("plain"), &f.settings);
        inside.setSelectedName("x");
        QVERIFY(!UpgradeQSet(inside));
        QCOMPARE(f.bytes("plain"), QByteArray("not a folder"));
    }
};

QTEST_GUILESS_MAIN(TestUpgrade)
#include "tst_qset_upgrade.moc"
