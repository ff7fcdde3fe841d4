/*
 * Tests the lifeline rules: the kind name and [Main] key of each lifeline, which answers a
 * fifty-fifty removes, and which lifeline buttons a question offers. Each offer test builds a
 * [Main] section as a key reader over a hash, marks some lifelines off in LifelineFlags, calls
 * OfferLifelines or OfferLifelinesAgain, then checks both the buttons shown and the flags left
 * afterwards. The flags are the state shared across calls: a lifeline turned off by use or by a
 * withholding key stays off for later offers until clear() resets it.
 */
#include "lifelines.h"

#include <QHash>
#include <QTest>

using namespace orv;

namespace {
// A [Main] section: absent keys read as "".
MainKeyReader mainSection(const QHash<QString, QString> &keys)
{
    // The lambda captures the hash by value, so the reader still works after the caller's
    // temporary hash is gone; QHash::value gives an empty string for a key that is absent.
    return [keys](const QString &key) { return keys.value(key); };
}
} // namespace

class TestPlayLifelines : public QObject
{
    Q_OBJECT
private slots:
    void kindsAndKeys();
    void unknownKindNamesNothing_data();
    void unknownKindNamesNothing();
    void fiftyFiftyRemoval_data();
    void fiftyFiftyRemoval();
    void fiftyFiftyUsesUpEvenWhenRemovingNothing();
    void fiftyFiftyKeepsAnswersAlreadyHidden();
    void offer_data();
    void offer();
    void withheldStaysGoneAcrossSets();
    void randomModeOffersAllWithoutReadingKeys();
    void offerAgainReadsKeysOfCurrentSet();
    void usedLifelineStaysHidden();
    void flagsClear();
};

// The audience lifeline's kind is "Ppl" but its [Main] key is "Aud", so the two names must not be
// swapped; the loop checks that lifelineFromKind inverts lifelineKind for every lifeline in
// allLifelines.
void TestPlayLifelines::kindsAndKeys()
{
    QCOMPARE(lifelineKind(Lifeline::FiftyFifty), QStringLiteral("5050"));
    QCOMPARE(lifelineKind(Lifeline::Phone), QStringLiteral("Phone"));
    QCOMPARE(lifelineKind(Lifeline::Audience), QStringLiteral("Ppl"));
    QCOMPARE(lifelineMainKey(Lifeline::FiftyFifty), QStringLiteral("5050"));
    QCOMPARE(lifelineMainKey(Lifeline::Phone), QStringLiteral("Phone"));
    QCOMPARE(lifelineMainKey(Lifeline::Audience), QStringLiteral("Aud"));
    for (Lifeline l : allLifelines)
        QCOMPARE(lifelineFromKind(lifelineKind(l)), std::optional<Lifeline>(l));
}

// Matching is exact: a wrong case, a trailing blank or a set key such as "Aud" names no lifeline.
void TestPlayLifelines::unknownKindNamesNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("empty") << "";
    QTest::newRow("lower case") << "ppl";
    QTest::newRow("set key, not kind") << "Aud";
    QTest::newRow("trailing blank") << "5050 ";
}

void TestPlayLifelines::unknownKindNamesNothing()
{
    QFETCH(QString, kind);
    QVERIFY(!lifelineFromKind(kind).has_value());
}

// The rows show that only the first and last characters are read, in either case, and characters
// outside a to d are skipped: "AXD" removes a and d, while " AB " removes nothing because both of
// its ends are blanks.
void TestPlayLifelines::fiftyFiftyRemoval_data()
{
    QTest::addColumn<QString>("ll");
    QTest::addColumn<QString>("removed"); // answer letters removed, in order a..d
    QTest::newRow("AB") << "AB" << "ab";
    QTest::newRow("ba") << "ba" << "ab";
    QTest::newRow("single A") << "A" << "a";
    QTest::newRow("AXD: first and last only") << "AXD" << "ad";
    QTest::newRow("ABCD: middle ignored") << "ABCD" << "ad";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("AA") << "AA" << "a";
    QTest::newRow("mixed case cD") << "cD" << "cd";
    QTest::newRow("unknown first letter") << "XC" << "c";
    QTest::newRow("unknown last letter") << "bE" << "b";
    QTest::newRow("blanks around") << " AB " << "";
    QTest::newRow("digits") << "12" << "";
}

// Each of the four mask slots is compared with whether its letter appears in removed, so the order
// of letters in removed does not matter.
void TestPlayLifelines::fiftyFiftyRemoval()
{
    QFETCH(QString, ll);
    QFETCH(QString, removed);
    const AnswerMask mask = orv::fiftyFiftyRemoval(ll);
    const QString letters = "abcd";
    for (int i = 0; i < 4; ++i)
        QCOMPARE(mask[i], removed.contains(letters[i]));
}

// An empty string still uses up the fifty-fifty and sets only its own flag, while every answer
// stays visible.
void TestPlayLifelines::fiftyFiftyUsesUpEvenWhenRemovingNothing()
{
    LifelineFlags flags;
    AnswerMask hidden{};
    UseFiftyFifty(flags, QString(), hidden);
    QVERIFY(flags.fiftyFiftyOff);
    QVERIFY(!flags.phoneOff);
    QVERIFY(!flags.audienceOff);
    QCOMPARE(hidden, (AnswerMask{false, false, false, false}));
}

// The removal is added to hidden rather than replacing it: d stays hidden although "ab" names only
// a and b.
void TestPlayLifelines::fiftyFiftyKeepsAnswersAlreadyHidden()
{
    LifelineFlags flags;
    AnswerMask hidden{false, false, false, true};
    UseFiftyFifty(flags, "ab", hidden);
    QCOMPARE(hidden, (AnswerMask{true, true, false, true}));
}

void TestPlayLifelines::offer_data()
{
    QTest::addColumn<QString>("fifty"); // "-" for a missing key
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("aud");
    QTest::addColumn<bool>("random");
    QTest::addColumn<QString>("offAtStart"); // F, P, A
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("offAfter");

    QTest::newRow("no [Main] keys offer all") << "-" << "-" << "-" << false << "" << "FPA" << "";
    QTest::newRow("empty keys offer all") << "" << "" << "" << false << "" << "FPA" << "";
    QTest::newRow("0 withholds fifty-fifty") << "0" << "1" << "1" << false << "" << "PA" << "F";
    QTest::newRow("0 withholds phone") << "1" << "0" << "-" << false << "" << "FA" << "P";
    QTest::newRow("0 withholds audience") << "-" << "-" << "0" << false << "" << "FP" << "A";
    QTest::newRow("all withheld") << "0" << "0" << "0" << false << "" << "" << "FPA";
    // Only the exact text "0" withholds a lifeline; "00", " 0" and "False" all leave it offered.
    QTest::newRow("only the text 0 withholds")
        << "00" << " 0" << "False" << false << "" << "FPA" << "";
    QTest::newRow("used lifeline stays hidden") << "1" << "1" << "1" << false << "P" << "FA" << "P";
    QTest::newRow("random mode offers all") << "0" << "0" << "0" << true << "" << "FPA" << "";
    // Random mode ignores the keys but still hides lifelines already used.
    QTest::newRow("random mode keeps used ones hidden")
        << "-" << "-" << "-" << true << "FA" << "P" << "FA";
}

void TestPlayLifelines::offer()
{
    QFETCH(QString, fifty);
    QFETCH(QString, phone);
    QFETCH(QString, aud);
    QFETCH(bool, random);
    QFETCH(QString, offAtStart);
    QFETCH(QString, shown);
    QFETCH(QString, offAfter);

    QHash<QString, QString> keys;
    // A "-" leaves the key out of the hash, so the reader returns an empty string for it, which
    // offers the lifeline.
    if (fifty != "-")
        keys.insert("5050", fifty);
    if (phone != "-")
        keys.insert("Phone", phone);
    if (aud != "-")
        keys.insert("Aud", aud);

    LifelineFlags flags;
    flags.fiftyFiftyOff = offAtStart.contains('F');
    flags.phoneOff = offAtStart.contains('P');
    flags.audienceOff = offAtStart.contains('A');

    const LifelineButtons b = OfferLifelines(flags, random, mainSection(keys));
    QCOMPARE(b.fiftyFifty, shown.contains('F'));
    QCOMPARE(b.phone, shown.contains('P'));
    QCOMPARE(b.audience, shown.contains('A'));
    QCOMPARE(flags.fiftyFiftyOff, offAfter.contains('F'));
    QCOMPARE(flags.phoneOff, offAfter.contains('P'));
    QCOMPARE(flags.audienceOff, offAfter.contains('A'));
    // However the flags and keys combine, no lifeline may be shown while it is marked off.
    for (Lifeline l : allLifelines)
        QVERIFY(!(b.shown(l) && flags.isOff(l)));
}

// Withholding sets the lifeline's flag, so a later set whose key is "1", or OfferLifelinesAgain
// with no keys, cannot bring it back.
void TestPlayLifelines::withheldStaysGoneAcrossSets()
{
    LifelineFlags flags;
    OfferLifelines(flags, false, mainSection({{"5050", "0"}}));
    // The next question comes from a set that offers everything.
    const LifelineButtons b = OfferLifelines(flags, false, mainSection({{"5050", "1"}}));
    QVERIFY(!b.fiftyFifty);
    QVERIFY(b.phone && b.audience);
    QVERIFY(!OfferLifelinesAgain(flags, mainSection({})).fiftyFifty);
}

void TestPlayLifelines::randomModeOffersAllWithoutReadingKeys()
{
    // The reader would return "0" and withhold everything if it were called, so all three buttons
    // shown and zero reads together prove the keys are skipped.
    int reads = 0;
    LifelineFlags flags;
    const LifelineButtons b = OfferLifelines(flags, true, [&reads](const QString &) {
        ++reads;
        return QStringLiteral("0");
    });
    QVERIFY(b.fiftyFifty && b.phone && b.audience);
    QCOMPARE(reads, 0);
}

void TestPlayLifelines::offerAgainReadsKeysOfCurrentSet()
{
    // Random mode offered everything; after "No" the set selected now
    // withholds the audience.
    LifelineFlags flags;
    OfferLifelines(flags, true, mainSection({{"Aud", "0"}}));
    // Random mode leaves the audience flag clear, so the later withholding comes only from
    // OfferLifelinesAgain reading the current set's key.
    QVERIFY(!flags.audienceOff);
    const LifelineButtons b = OfferLifelinesAgain(flags, mainSection({{"Aud", "0"}}));
    QVERIFY(b.fiftyFifty && b.phone);
    QVERIFY(!b.audience);
    QVERIFY(flags.audienceOff);
}

void TestPlayLifelines::usedLifelineStaysHidden()
{
    LifelineFlags flags;
    AnswerMask hidden{};
    // Using the fifty-fifty sets its flag, so the offer that follows hides only that lifeline even
    // with an empty section.
    UseFiftyFifty(flags, "AB", hidden);
    const LifelineButtons b = OfferLifelinesAgain(flags, mainSection({}));
    QVERIFY(!b.fiftyFifty);
    QVERIFY(b.phone && b.audience);
}

void TestPlayLifelines::flagsClear()
{
    LifelineFlags flags;
    // setOff and isOff must agree with the named fields for each lifeline, and clear must reset
    // all three.
    for (Lifeline l : allLifelines) {
        flags.setOff(l);
        QVERIFY(flags.isOff(l));
    }
    QVERIFY(flags.fiftyFiftyOff && flags.phoneOff && flags.audienceOff);
    flags.clear();
    for (Lifeline l : allLifelines)
        QVERIFY(!flags.isOff(l));
}

QTEST_GUILESS_MAIN(TestPlayLifelines)
#include "tst_play_lifelines.moc"
