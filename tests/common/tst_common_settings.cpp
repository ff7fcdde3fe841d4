/*
 * Tests SettingsStore's text reads, writes and checked integer values, together with the number
 * helpers: leadingNumber, which parses a number at the start of a text, toInt16 and toInt32 with
 * half-to-even rounding, shortestForm and singleToText. init deletes every stored value before
 * each test, so rows never read one another's values. Two checks cover the C numeric locale:
 * initTestCase confirms that a run flagged as comma-decimal really has a comma, and a later test
 * confirms that leadingNumber still reads a point under a German locale.
 */
#include <clocale>
#include "numbers.h"
#include "settingsstore.h"

#include <QDir>
#include <QStandardPaths>
#include <QFile>
#include <QtTest>

#include <clocale>

using orv::SettingsStore;

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    // Without this check, a run meant for a comma locale could pass under a point locale and test
    // nothing.
    void initTestCase()
    {
        // The comma-decimal run must really run under such a locale.
        if (qEnvironmentVariableIsSet("ORV_COMMA_LOCALE"))
            QCOMPARE(QByteArray(std::localeconv()->decimal_point), QByteArray(","));
    }

    // A temporary store is enough, because deleteAll acts on the stored file rather than on the
    // object.
    void init() { SettingsStore().deleteAll(); }

    void missingKeyReadsEmpty() { QCOMPARE(SettingsStore().read("Questions", "Sound"), QString()); }

    void deleteAllRemovesEverySection()
    {
        SettingsStore s;
        s.write("Questions", "MonTot", "abc");
        s.write("Skin", "LastPath", "/x/skin/default.osf");
        s.deleteAll();
        QCOMPARE(s.read("Questions", "MonTot"), QString());
        QCOMPARE(s.read("Skin", "LastPath"), QString());
    }

    // Writes a same-named Orvanta.ini to the generic config location and expects none of its keys
    // to be read.
    void readsOnlyItsOwnFile()
    {
        // The organisation-wide file of the same scope, which fallbacks would read.
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QVERIFY(!config.isEmpty());
        QDir().mkpath(config);
        QFile other(config + "/Orvanta.ini");
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("[Options]\nFirstUseBeta2=1\n[Skin]\nLastPath=/elsewhere.osf\n");
        other.close();
        SettingsStore s;
        s.write("Questions", "Sound", "1");
        s.deleteAll();
        const bool firstUseFound = !s.read("Options", "FirstUseBeta2").isEmpty();
        const bool pathFound = !s.read("Skin", "LastPath").isEmpty();
        // The stray file is removed before the checks, because a failing QVERIFY returns early and
        // would otherwise leave it behind.
        QFile::remove(other.fileName());
        QVERIFY(!firstUseFound);
        QVERIFY(!pathFound);
        QCOMPARE(s.read("Questions", "Sound"), QString());
    }

    // A leading number counts ("1abc" gives 1), while a word or an empty text gives no value.
    // 99999999 is rejected even though it fits in 32 bits, so the accepted range is narrower than
    // that.
    void checkValues_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("hasValue");
        QTest::addColumn<int>("value");
        QTest::newRow("on") << "1" << true << 1;
        QTest::newRow("off") << "0" << true << 0;
        QTest::newRow("leading number") << "1abc" << true << 1;
        QTest::newRow("word") << "yes" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("out of range") << "99999999" << false << 0;
    }
    void checkValues()
    {
        QFETCH(QString, stored);
        QFETCH(bool, hasValue);
        QFETCH(int, value);
        SettingsStore s;
        s.write("Questions", "Random", stored);
        const auto v = s.readCheck("Questions", "Random");
        QCOMPARE(v.has_value(), hasValue);
        if (hasValue)
            QCOMPARE(*v, value);
    }

    // The value is stored as plain decimal text, so a later read() returns "1".
    void checkWrittenInDecimal()
    {
        SettingsStore s;
        s.writeCheck("Questions", "Screen", 1);
        QCOMPARE(s.read("Questions", "Screen"), QString("1"));
    }

    // Blanks, a sign, digits, a point and an exponent are read until the first character that does
    // not fit: "2e" gives 2 and "2,3" gives 2. A value too large gives infinity, and one too small
    // gives a zero with the sign kept.
    void leadingNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        QTest::addColumn<double>("value");
        QTest::newRow("digits then text") << "7x" << true << 7.0;
        QTest::newRow("blanks and fraction") << "  12.5s" << true << 12.5;
        QTest::newRow("negative") << "-3" << true << -3.0;
        QTest::newRow("exponent") << "1e3" << true << 1000.0;
        QTest::newRow("dangling exponent") << "2e" << true << 2.0;
        QTest::newRow("word") << "xyz" << false << 0.0;
        QTest::newRow("lone point") << "." << false << 0.0;
        QTest::newRow("point in every locale") << "15.5" << true << 15.5;
        QTest::newRow("comma ends the number") << "2,3" << true << 2.0;
        QTest::newRow("plus sign") << "+.25x" << true << 0.25;
        QTest::newRow("trailing point") << "5." << true << 5.0;
        QTest::newRow("too large") << "1e400" << true << qInf();
        QTest::newRow("too large, no exponent") << QString(400, '9') << true << qInf();
        QTest::newRow("too small") << "-1e-400" << true << -0.0;
        QTest::newRow("too small, no exponent") << "0." + QString(400, '0') + "1" << true << 0.0;
        QTest::newRow("plus") << "+4.25" << true << 4.25;
    }
    void leadingNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, found);
        QFETCH(double, value);
        const auto n = orv::leadingNumber(text);
        QCOMPARE(n.found, found);
        if (found)
            QCOMPARE(n.value, value);
    }

    // The C library's locale, as QApplication sets it from the user's,
    // must not turn the decimal point into a comma.
    void leadingNumberIgnoresTheLocale()
    {
        const QByteArray old = setlocale(LC_NUMERIC, nullptr);
        if (!setlocale(LC_NUMERIC, "de_DE.UTF-8"))
            QSKIP("no German locale here");
        const auto n = orv::leadingNumber(u"12.5");
        setlocale(LC_NUMERIC, old.constData());
        QCOMPARE(n.value, 12.5);
    }

    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. 32767.5 rounds
    // to 32768, which is outside int16, so toInt16 gives nothing; toInt32 accepts 32768 but not
    // 3e9, which is above 2147483647.
    void roundingHalfToEven()
    {
        QCOMPARE(*orv::toInt16(2.5), int16_t(2));
        QCOMPARE(*orv::toInt16(3.5), int16_t(4));
        QCOMPARE(*orv::toInt16(-2.5), int16_t(-2));
        QVERIFY(!orv::toInt16(32767.5));
        QVERIFY(orv::toInt32(32768.0));
        QVERIFY(!orv::toInt32(3e9));
    }

    // shortestForm drops a needless fraction. singleToText gives seven significant digits in
    // exponent form for large values, so 16777216 becomes 1.677722E+07, and writes small whole
    // values plainly.
    void numberTexts()
    {
        QCOMPARE(orv::shortestForm(19), QString("19"));
        QCOMPARE(orv::shortestForm(13.5), QString("13.5"));
        QCOMPARE(orv::singleToText(16777216.0f), QString("1.677722E+07"));
        QCOMPARE(orv::singleToText(0.5f), QString("0.5"));
        QCOMPARE(orv::singleToText(20.0f), QString("20"));
    }
};

// No widgets are used here, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_common_settings.moc"
