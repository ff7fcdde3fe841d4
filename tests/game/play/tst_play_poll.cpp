/*
 * Checks the audience poll: drawing four shares, moving the largest share to the first slot,
 * finding which label is the right answer, and handing the largest share to it. Each step is fed
 * by hand on its own. One test then scripts every legal draw through PollTheAudience and checks
 * the totals. The drawing tests paint result bars into small QImages and read single pixels back,
 * comparing them with the background, its inverse and the label ink.
 */
#include "audiencepoll.h"
#include "randomsource.h"

#include <QTest>
#include <algorithm>

using namespace orv;

namespace {
const std::array<QString, 4> answers{"Paris", "Rome", "Madrid", "Oslo"};

// Per-channel complement: the colour a pixel of c takes after inversion, kept opaque.
QColor inverse(QColor c)
{
    return QColor(255 - c.red(), 255 - c.green(), 255 - c.blue());
}

// White text on dark blue in a 12-pixel font; each test starts from this and changes single
// fields.
PollBarStyle style()
{
    PollBarStyle s;
    s.font = QFont(QStringLiteral("DejaVu Sans"));
    s.font.setPixelSize(12);
    s.foreColor = QColor(255, 255, 255);
    s.backColor = QColor(20, 40, 160);
    return s;
}

QImage box(int w = 200, int h = 40)
{
    // Qt leaves a new image's pixels uninitialised, so tests that check the background rely on
    // DrawPollBar painting every pixel.
    return QImage(w, h, QImage::Format_RGB32);
}

// The bounding box of pixels that are neither c1 nor c2.
QRect inkOutside(const QImage &img, QColor c1, QColor c2)
{
    // An empty QRect united with a one-pixel rect gives that pixel, so the result stays empty only
    // when no ink is found.
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // Forcing the alpha byte to ff lets the pixel compare equal to QColor::rgb(), which
            // carries full alpha for these opaque colours.
            const QRgb p = img.pixel(x, y) | 0xff000000;
            if (p != c1.rgb() && p != c2.rgb())
                r |= QRect(x, y, 1, 1);
        }
    return r;
}
} // namespace

class TestPlayPoll : public QObject
{
    Q_OBJECT
private slots:
    void drawsInOrder_data();
    void drawsInOrder();
    void exchanges_data();
    void exchanges();
    void rightAnswerLetter_data();
    void rightAnswerLetter();
    void handOut_data();
    void handOut();
    void everyDrawSumsTo100WithRightAnswerLargest();
    void labels_data();
    void labels();
    void barInvertsItsWidth_data();
    void barInvertsItsWidth();
    void labelIsRightAlignedAndCentred();
    void fullBarInvertsLabelToo();
    void backgroundPictureIsTheBackground();
    void penAndLineFill();
};

void TestPlayPoll::drawsInOrder_data()
{
    QTest::addColumn<QList<int>>("draws"); // value, range pairs
    QTest::addColumn<QList<int>>("shares");
    using L = QList<int>;
    // Draws are p1 over 40, p2 over p1, then p3 over p1 minus p2, with a range of 5 when that
    // difference is 0; p4 is what is left of 100, so 40+40+5 leaves 15.
    QTest::newRow("p1=p2=40 leaves 5 for p3") << L{40, 40, 40, 40, 5, 5} << L{40, 40, 5, 15};
    QTest::newRow("p1=p2=40, p3=1") << L{40, 40, 40, 40, 1, 5} << L{40, 40, 1, 19};
    QTest::newRow("p1=1") << L{1, 40, 1, 1, 3, 5} << L{1, 1, 3, 95};
    // Here the third range is 30 minus 10, so 20 over 20 gives p3 of 20 and p4 of 100-60 = 40.
    QTest::newRow("p3 from the difference") << L{30, 40, 10, 30, 20, 20} << L{30, 10, 20, 40};
}

void TestPlayPoll::drawsInOrder()
{
    QFETCH(QList<int>, draws);
    QFETCH(QList<int>, shares);
    ScriptedRandomSource rnd;
    for (int i = 0; i + 1 < draws.size(); i += 2)
        rnd.pushDraw(draws[i], draws[i + 1]);
    const PollDraw d = drawPollShares(rnd);
    QCOMPARE((QList<int>{d.p1, d.p2, d.p3, d.p4}), shares);
    // One reseed and exactly three draws.
    QCOMPARE(rnd.reseedCount(), 1);
    QCOMPARE(rnd.remaining(), 0);
    QCOMPARE(rnd.overdraws(), 0);
}

void TestPlayPoll::exchanges_data()
{
    QTest::addColumn<QList<int>>("in");
    QTest::addColumn<QList<int>>("out");
    using L = QList<int>;
    // The rows expect p4, then p3, then p2 to be compared with p1 and swapped when strictly
    // larger. For the chain 10,30,40,20: p4 20 beats 10, giving 20,30,40,10; p3 40 beats 20,
    // giving 40,30,20,10; p2 30 does not beat 40.
    QTest::newRow("p4 largest") << L{10, 5, 3, 82} << L{82, 5, 3, 10};
    QTest::newRow("p3 largest") << L{20, 5, 30, 10} << L{30, 5, 20, 10};
    QTest::newRow("p2 largest") << L{20, 30, 5, 10} << L{30, 20, 5, 10};
    QTest::newRow("p1 largest") << L{40, 20, 5, 35} << L{40, 20, 5, 35};
    // After the first exchange p3 is compared with the new p1.
    QTest::newRow("exchanges chain") << L{10, 30, 40, 20} << L{40, 30, 20, 10};
    // Equal shares are not swapped, so p1 stays put.
    QTest::newRow("tie keeps p1") << L{40, 40, 5, 15} << L{40, 40, 5, 15};
}

void TestPlayPoll::exchanges()
{
    QFETCH(QList<int>, in);
    QFETCH(QList<int>, out);
    const PollDraw s = sortPollShares({in[0], in[1], in[2], in[3]});
    QCOMPARE((QList<int>{s.p1, s.p2, s.p3, s.p4}), out);
}

void TestPlayPoll::rightAnswerLetter_data()
{
    QTest::addColumn<QString>("correct");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<int>("right");
    const QStringList l{"Paris", "Rome", "Madrid", "Oslo"};
    // The right answer's index runs from 0 for a to 3 for d.
    QTest::newRow("a") << "Paris" << l << 0;
    QTest::newRow("b") << "Rome" << l << 1;
    QTest::newRow("c") << "Madrid" << l << 2;
    QTest::newRow("d") << "Oslo" << l << 3;
    // Matching is exact, so a different case or a trailing blank finds nothing and falls back to
    // 0, the same as no match.
    QTest::newRow("case counts") << "oslo" << l << 0;
    QTest::newRow("blanks count") << "Oslo " << l << 0;
    QTest::newRow("none matches") << "Lima" << l << 0;
    // When several of b, c and d match, the first of them is taken.
    QTest::newRow("first match of b, c, d wins") << "X" << QStringList{"A", "Y", "X", "X"} << 2;
}

void TestPlayPoll::rightAnswerLetter()
{
    QFETCH(QString, correct);
    QFETCH(QStringList, labels);
    QFETCH(int, right);
    QCOMPARE(pollRightAnswer(correct, {labels[0], labels[1], labels[2], labels[3]}), right);
}

void TestPlayPoll::handOut_data()
{
    QTest::addColumn<int>("right");
    QTest::addColumn<QList<int>>("shares");
    // M = 50, x = 30, y = 15, z = 5
    using L = QList<int>;
    // The largest share goes to the right answer, the share it displaces moves to the first slot,
    // and the other two stay where they were.
    QTest::newRow("a") << 0 << L{50, 30, 15, 5};
    QTest::newRow("b") << 1 << L{30, 50, 15, 5};
    QTest::newRow("c") << 2 << L{15, 30, 50, 5};
    QTest::newRow("d") << 3 << L{5, 30, 15, 50};
}

void TestPlayPoll::handOut()
{
    QFETCH(int, right);
    QFETCH(QList<int>, shares);
    const std::array<int, 4> s = handOutShares({50, 30, 15, 5}, right);
    QCOMPARE((QList<int>{s[0], s[1], s[2], s[3]}), shares);
}

void TestPlayPoll::everyDrawSumsTo100WithRightAnswerLargest()
{
    const std::array<QString, 4> corrects{"Paris", "Rome", "Madrid", "Oslo"};
    int cases = 0;
    // Every legal draw is tried: p2 never exceeds p1, and p3 never exceeds the range
    // drawPollShares uses, each with all four right answers.
    for (int p1 = 1; p1 <= 40; ++p1)
        for (int p2 = 1; p2 <= p1; ++p2) {
            const int m = p1 - p2 > 0 ? p1 - p2 : 5;
            for (int p3 = 1; p3 <= m; ++p3)
                for (int right = 0; right < 4; ++right) {
                    ScriptedRandomSource rnd;
                    rnd.pushDraw(p1, 40);
                    rnd.pushDraw(p2, p1);
                    rnd.pushDraw(p3, m);
                    const auto s = PollTheAudience(corrects[right], answers, rnd);
                    QCOMPARE(rnd.remaining(), 0);
                    QCOMPARE(s[0] + s[1] + s[2] + s[3], 100);
                    QVERIFY(*std::min_element(s.begin(), s.end()) >= 1);
                    QCOMPARE(s[right], *std::max_element(s.begin(), s.end()));
                    QVERIFY(s[right] >= 15);
                    ++cases;
                }
        }
    // The loops give 4 × (10660 + 200) = 43440 cases: for each p1 the differences 1..p1-1 sum to
    // p1(p1-1)/2, plus 5 when p2 equals p1. The check catches loops that were cut short.
    QVERIFY(cases > 40000);
}

void TestPlayPoll::labels_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("label");
    // A zero share prints the sign alone, not "0%".
    QTest::newRow("0 prints no digits") << 0 << "%";
    QTest::newRow("5") << 5 << "5%";
    QTest::newRow("40") << 40 << "40%";
    QTest::newRow("100") << 100 << "100%";
}

void TestPlayPoll::labels()
{
    QFETCH(int, percent);
    QFETCH(QString, label);
    QCOMPARE(pollBarLabel(percent), label);
}

void TestPlayPoll::barInvertsItsWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("barPixels");
    QTest::newRow("0 draws no bar") << 200 << 0 << 0;
    QTest::newRow("half of 200") << 200 << 50 << 100;
    // Bar width is the percent of the image width, rounded: 1% of 200 is 2.
    QTest::newRow("1 of 200") << 200 << 1 << 2;
    QTest::newRow("37 of 100") << 100 << 37 << 37;
    QTest::newRow("all of 150") << 150 << 100 << 150;
    QTest::newRow("15 of 150") << 150 << 15 << 22; // 22.5 rounds to even
    // A share above 100 is clamped, so the bar fills the width and no more.
    QTest::newRow("above 100 is held to 100") << 120 << 140 << 120;
}

void TestPlayPoll::barInvertsItsWidth()
{
    QFETCH(int, width);
    QFETCH(int, percent);
    QFETCH(int, barPixels);
    const PollBarStyle s = style();
    QImage img = box(width, 40);
    img.fill(Qt::green); // whatever was there before is cleared
    DrawPollBar(img, percent, s);
    // Top and bottom rows are clear of the centred label.
    for (int y : {0, 1, img.height() - 1}) {
        for (int x = 0; x < width; ++x) {
            // Pixels under the bar are the inverse of the background; the rest are plain
            // background.
            const QColor expected = x < barPixels ? inverse(s.backColor) : s.backColor;
            QCOMPARE(img.pixelColor(x, y), expected);
        }
    }
}

void TestPlayPoll::labelIsRightAlignedAndCentred()
{
    const PollBarStyle s = style();
    QImage img = box(200, 40);
    DrawPollBar(img, 0, s);
    // Only label pixels differ from the background; the second colour is one not expected
    // anywhere, so it excludes nothing else.
    const QRect ink = inkOutside(img, s.backColor, QColor(1, 2, 3));
    QVERIFY(!ink.isEmpty());
    // The ink must reach within 4 pixels of the right edge, start in the right quarter, and have
    // its vertical middle within 4 of row 20.
    QVERIFY2(ink.right() >= 200 - 4, qPrintable(QString::number(ink.right())));
    QVERIFY2(ink.left() > 150, qPrintable(QString::number(ink.left())));
    const double middle = (ink.top() + ink.bottom()) / 2.0;
    QVERIFY2(qAbs(middle - 20) <= 4, qPrintable(QString::number(middle)));
}

void TestPlayPoll::fullBarInvertsLabelToo()
{
    const PollBarStyle s = style();
    QImage full = box(200, 40);
    DrawPollBar(full, 100, s);
    // Undo the inversion: the background and a label in the fore colour at
    // the right end must come back.
    full.invertPixels();
    // The corners come back as background, so the whole image was inverted once.
    QCOMPARE(full.pixelColor(0, 0), s.backColor);
    QCOMPARE(full.pixelColor(199, 39), s.backColor);
    const QRect ink = inkOutside(full, s.backColor, QColor(1, 2, 3));
    QVERIFY(!ink.isEmpty());
    QVERIFY(ink.left() > 120);
    // At least one label pixel comes back as exactly the fore colour, so the label was inverted
    // along with the bar.
    bool foreSeen = false;
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x)
            foreSeen = foreSeen || full.pixelColor(x, y) == s.foreColor;
    QVERIFY(foreSeen);
}

void TestPlayPoll::backgroundPictureIsTheBackground()
{
    PollBarStyle s = style();
    // A 50-pixel-wide picture covers only the left quarter of the 200-pixel image.
    s.backPicture = QImage(50, 40, QImage::Format_RGB32);
    s.backPicture.fill(QColor(200, 100, 0));
    QImage img = box(200, 40);
    // 10% of 200 gives a 20-pixel bar over the picture.
    DrawPollBar(img, 10, s);
    QCOMPARE(img.pixelColor(5, 0), inverse(QColor(200, 100, 0)));  // under the bar
    QCOMPARE(img.pixelColor(30, 0), QColor(200, 100, 0));          // picture, no bar
    QCOMPARE(img.pixelColor(100, 0), s.backColor);                 // beyond the picture
}

void TestPlayPoll::penAndLineFill()
{
    PollBarStyle s = style();
    s.outlinePen = true;
    s.lineFill = true;
    QImage img = box(200, 20);
    // 50% of 200 puts the bar over columns 0 to 99.
    DrawPollBar(img, 50, s);
    const QColor back = s.backColor, inv = inverse(s.backColor);
    // The outline: top and bottom rows and both sides of the bar, once.
    for (int x : {0, 50, 99})
        for (int y : {0, 19})
            QCOMPARE(img.pixelColor(x, y), inv);
    // The side columns are checked at rows away from the hatch lines; row 0 also falls on the
    // hatch spacing, yet it must still read inverted.
    for (int y : {3, 12})
        for (int x : {0, 99})
            QCOMPARE(img.pixelColor(x, y), inv);
    // Inside: a line every eight rows, the rows between untouched.
    for (int y = 1; y < 19; ++y)
        QCOMPARE(img.pixelColor(40, y), y % PollBarStyle::HatchSpacing == 0 ? inv : back);
    QCOMPARE(img.pixelColor(100, 0), back); // beyond the bar
}

QTEST_MAIN(TestPlayPoll)
#include "tst_play_poll.moc"
