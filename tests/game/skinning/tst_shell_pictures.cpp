/*
 * Checks the built-in button pictures: their sizes and the control names that map to and from
 * them, the exact magenta background, the outline at sample points, centred captions, the money
 * ladder's rows, the plain and lit twins, and what applyBuiltinPicture sets on a UsrPicBox. Every
 * check reads pixels of the QImage that builtinPicture returns. The helpers above the class sort
 * pixels into magenta or caption ink and sum up the ink inside a rectangle. addAll feeds one row
 * per picture to tests that cover them all.
 */
#include "builtinpictures.h"
#include "fonts.h"
#include "picbox.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

using namespace orv;

Q_DECLARE_METATYPE(orv::BuiltinPicture)

namespace {

// Opaque magenta in ARGB form, the same form QImage::pixel returns, so an equality test also
// requires full alpha.
constexpr QRgb Magenta = 0xFFFF00FF;

bool isSeeThrough(const QImage &img, int x, int y)
{
    // Exact equality with no tolerance; the looser match UsrPicBox uses for JPEG masks is checked
    // on its own in seeThroughBackground.
    return img.pixel(x, y) == Magenta;
}

// Pixels of a label or icon: bright on the plain buttons, dark on the lit
// twins, both far from any body colour.
bool isInk(QRgb c, bool rollover)
{
    // Ink is dark on a lit twin and near white on a plain button; pure white (255,255,255) counts
    // as ink only when rollover is false.
    if (rollover)
        return qRed(c) < 90 && qGreen(c) < 70 && qBlue(c) < 60;
    return qRed(c) > 215 && qGreen(c) > 215 && qBlue(c) > 215;
}

// Ink pixel count and the smallest rectangle holding all of them; bounds starts as a null QRect,
// and a union with a null rect gives the other rect, so the first ink pixel sets it.
struct InkStats
{
    int count = 0;
    QRect bounds;
};

InkStats inkIn(const QImage &img, const QRect &area, bool rollover)
{
    InkStats s;
    // QRect bottom() and right() are the last row and column, so the loops include them.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (isInk(img.pixel(x, y), rollover)) {
                ++s.count;
                s.bounds |= QRect(x, y, 1, 1);
            }
    return s;
}

// Casts every index below BuiltinPictureCount to BuiltinPicture and names each row by its control
// name.
void addAll()
{
    QTest::addColumn<BuiltinPicture>("id");
    for (int i = 0; i < BuiltinPictureCount; ++i) {
        const auto id = BuiltinPicture(i);
        QTest::newRow(qPrintable(builtinPictureControlName(id))) << id;
    }
}

// The command buttons with the interior that holds their caption.
const QList<BuiltinPicture> commandButtons = {
    BuiltinPicture::GotoGame, BuiltinPicture::GotoGameOn, BuiltinPicture::NextQOff, BuiltinPicture::NextQ,
    BuiltinPicture::Restartgame, BuiltinPicture::Restartgameon, BuiltinPicture::Yes, BuiltinPicture::YesOn,
    BuiltinPicture::No, BuiltinPicture::Noon};

} // namespace

class TestShellPictures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sizesAndNames_data();
    void sizesAndNames();
    void seeThroughBackground_data() { addAll(); }
    void seeThroughBackground();
    void shapes_data();
    void shapes();
    void labelCentredAndVisible_data();
    void labelCentredAndVisible();
    void ladderRowsAllWritten();
    void twinsShareShapeButDiffer_data();
    void twinsShareShapeButDiffer();
    void appliedToControl_data() { addAll(); }
    void appliedToControl();
};

void TestShellPictures::initTestCase()
{
    // Fonts are registered before any picture is drawn or saved.
    registerFonts();
    // Set ORV_PICTURES_DIR to look at the pictures.
    const QString dir = qEnvironmentVariable("ORV_PICTURES_DIR");
    // An unset or empty variable skips the export; mkpath also creates missing parent folders.
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        for (int i = 0; i < BuiltinPictureCount; ++i)
            builtinPicture(BuiltinPicture(i)).save(dir + "/" + builtinPictureControlName(BuiltinPicture(i)) + ".png");
    }
}

void TestShellPictures::sizesAndNames_data()
{
    QTest::addColumn<BuiltinPicture>("id");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QSize>("size");
    // Each lifeline button shares one size, as do the poll buttons and the command buttons.
    const QSize lifeline(70, 42), poll(70, 41), command(226, 31);
    QTest::newRow("Five") << BuiltinPicture::Five << "Five" << lifeline;
    QTest::newRow("FiveOn") << BuiltinPicture::FiveOn << "FiveOn" << lifeline;
    QTest::newRow("Phone") << BuiltinPicture::Phone << "Phone" << lifeline;
    QTest::newRow("PhoneOn") << BuiltinPicture::PhoneOn << "PhoneOn" << lifeline;
    QTest::newRow("ppl") << BuiltinPicture::Ppl << "ppl" << poll;
    QTest::newRow("PplOn") << BuiltinPicture::PplOn << "PplOn" << poll;
    QTest::newRow("moneyDrop") << BuiltinPicture::MoneyDrop << "moneyDrop" << QSize(140, 209);
    QTest::newRow("GotoGame") << BuiltinPicture::GotoGame << "GotoGame" << command;
    QTest::newRow("GotoGameOn") << BuiltinPicture::GotoGameOn << "GotoGameOn" << command;
    QTest::newRow("NextQOff") << BuiltinPicture::NextQOff << "NextQOff" << command;
    QTest::newRow("NextQ") << BuiltinPicture::NextQ << "NextQ" << command;
    QTest::newRow("Restartgame") << BuiltinPicture::Restartgame << "Restartgame" << command;
    QTest::newRow("Restartgameon") << BuiltinPicture::Restartgameon << "Restartgameon" << command;
    QTest::newRow("Yes") << BuiltinPicture::Yes << "Yes" << QSize(107, 25);
    QTest::newRow("YesOn") << BuiltinPicture::YesOn << "YesOn" << QSize(107, 25);
    // Control names keep their own case, such as "no" and "noon" for No and Noon, and the round
    // trip through builtinPictureForControl must match exactly.
    QTest::newRow("no") << BuiltinPicture::No << "no" << QSize(111, 25);
    QTest::newRow("noon") << BuiltinPicture::Noon << "noon" << QSize(111, 25);
}

void TestShellPictures::sizesAndNames()
{
    QFETCH(BuiltinPicture, id);
    QFETCH(QString, control);
    QFETCH(QSize, size);
    QCOMPARE(builtinPicture(id).size(), size);
    QCOMPARE(builtinPictureSize(id), size);
    QCOMPARE(builtinPictureControlName(id), control);
    QCOMPARE(builtinPictureForControl(control), std::optional<BuiltinPicture>(id));
}

void TestShellPictures::seeThroughBackground()
{
    QFETCH(BuiltinPicture, id);
    const QImage img = builtinPicture(id);
    // r and b are the last column and row, so the four checks below hit the corners.
    const int r = img.width() - 1, b = img.height() - 1;
    QVERIFY(isSeeThrough(img, 0, 0));
    QVERIFY(isSeeThrough(img, r, 0));
    QVERIFY(isSeeThrough(img, 0, b));
    QVERIFY(isSeeThrough(img, r, b));
    // Every drawn pixel is clearly not magenta, so no pink fringe shows
    // around the shape once the magenta is cut away.
    int seeThrough = 0;
    for (int y = 0; y <= b; ++y)
        for (int x = 0; x <= r; ++x) {
            const QRgb c = img.pixel(x, y);
            // Even the JPEG tolerance cuts exactly the magenta away, nothing of the shape.
            QCOMPARE(UsrPicBox::isSeeThrough(c, UsrPicBox::MaskMatch::Jpeg), c == Magenta);
            if (c == Magenta) {
                ++seeThrough;
                continue;
            }
            // Pinkish means red and blue above 150 with green at least 70 below the smaller of
            // them: (200,100,200) fails, since 100 < 200 − 70.
            const bool pinkish = qRed(c) > 150 && qBlue(c) > 150 && qGreen(c) < qMin(qRed(c), qBlue(c)) - 70;
            QVERIFY2(!pinkish, qPrintable(QString("pink at %1,%2").arg(x).arg(y)));
        }
    // Some background must exist, yet it may cover no more than half of the picture.
    QVERIFY(seeThrough > 0);
    QVERIFY(seeThrough < img.width() * img.height() / 2);
}

void TestShellPictures::shapes_data()
{
    QTest::addColumn<BuiltinPicture>("id");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("drawn");
    // Ovals: the diagonal near a corner lies outside, the ends of the axes inside.
    for (auto id : {BuiltinPicture::Five, BuiltinPicture::PhoneOn, BuiltinPicture::Ppl}) {
        const QSize s = builtinPictureSize(id);
        const QString n = builtinPictureControlName(id);
        // (6,5) lies just inside the top-left corner of the box but outside the oval's curve.
        QTest::addRow("%s near corner", qPrintable(n)) << id << QPoint(6, 5) << false;
        QTest::addRow("%s left end", qPrintable(n)) << id << QPoint(2, s.height() / 2) << true;
        QTest::addRow("%s top middle", qPrintable(n)) << id << QPoint(35, 2) << true;
        QTest::addRow("%s below right of centre", qPrintable(n)) << id << QPoint(64, s.height() - 5) << false;
    }
    // Elongated hexagons: pointed ends, flat top and bottom.
    for (auto id : {BuiltinPicture::GotoGame, BuiltinPicture::YesOn, BuiltinPicture::No}) {
        const QSize s = builtinPictureSize(id);
        const QString n = builtinPictureControlName(id);
        // mid is the vertical centre row, where the pointed tips sit.
        const int mid = s.height() / 2;
        QTest::addRow("%s left tip", qPrintable(n)) << id << QPoint(2, mid) << true;
        QTest::addRow("%s right tip", qPrintable(n)) << id << QPoint(s.width() - 3, mid) << true;
        QTest::addRow("%s above left tip", qPrintable(n)) << id << QPoint(3, 3) << false;
        QTest::addRow("%s below right tip", qPrintable(n)) << id << QPoint(s.width() - 4, s.height() - 4) << false;
        QTest::addRow("%s flat top", qPrintable(n)) << id << QPoint(s.width() / 2, 1) << true;
        QTest::addRow("%s flat bottom", qPrintable(n)) << id << QPoint(s.width() / 2, s.height() - 2) << true;
    }
    // MoneyDrop is 140×209, so (70,104) is its centre.
    QTest::addRow("moneyDrop middle") << BuiltinPicture::MoneyDrop << QPoint(70, 104) << true;
    QTest::addRow("moneyDrop left edge") << BuiltinPicture::MoneyDrop << QPoint(1, 104) << true;
}

void TestShellPictures::shapes()
{
    QFETCH(BuiltinPicture, id);
    QFETCH(QPoint, at);
    QFETCH(bool, drawn);
    QCOMPARE(!isSeeThrough(builtinPicture(id), at.x(), at.y()), drawn);
}

void TestShellPictures::labelCentredAndVisible_data()
{
    QTest::addColumn<BuiltinPicture>("id");
    for (auto id : commandButtons)
        QTest::newRow(qPrintable(builtinPictureControlName(id))) << id;
    for (auto id : {BuiltinPicture::Five, BuiltinPicture::FiveOn, BuiltinPicture::Phone, BuiltinPicture::PhoneOn,
                    BuiltinPicture::Ppl, BuiltinPicture::PplOn})
        QTest::newRow(qPrintable(builtinPictureControlName(id))) << id;
}

void TestShellPictures::labelCentredAndVisible()
{
    QFETCH(BuiltinPicture, id);
    const QImage img = builtinPicture(id);
    // A rollover picture switches isInk to dark ink.
    const bool lit = isRolloverPicture(id);
    // The interior, clear of the rim.
    const int inset = img.height() / 2;
    const QRect interior(inset, 5, img.width() - 2 * inset, img.height() - 10);
    const InkStats ink = inkIn(img, interior, lit);
    // At least 25 ink pixels, so a blank interior fails.
    QVERIFY2(ink.count >= 25, qPrintable(QString::number(ink.count)));
    // A caption spreads across its button, centred both ways.
    QVERIFY2(qAbs(ink.bounds.center().x() - img.width() / 2) <= 4, qPrintable(QString::number(ink.bounds.center().x())));
    QVERIFY2(qAbs(ink.bounds.center().y() - img.height() / 2) <= 4, qPrintable(QString::number(ink.bounds.center().y())));
    // Stray dots would give a tiny box; a caption spans at least 12×7.
    QVERIFY(ink.bounds.width() >= 12);
    QVERIFY(ink.bounds.height() >= 7);
}

void TestShellPictures::ladderRowsAllWritten()
{
    const QImage img = builtinPicture(BuiltinPicture::MoneyDrop);
    // Fifteen text rows: each band of the ladder holds bright text, and the
    // top row's amount, the longest, reaches well to the right.
    const int rowH = 13, top = (img.height() - 15 * rowH) / 2;
    for (int row = 0; row < 15; ++row) {
        int text = 0;
        // Two rows are skipped at each band edge: row 0 scans y 9 to 17, and x from 40 to width −
        // 7.
        for (int y = top + row * rowH + 2; y < top + (row + 1) * rowH - 2; ++y)
            for (int x = 40; x < img.width() - 6; ++x) {
                const QRgb c = img.pixel(x, y);
                // A text pixel here means strong red and fair green, whatever its blue.
                if (qRed(c) > 200 && qGreen(c) > 150)
                    ++text;
            }
        QVERIFY2(text >= 8, qPrintable(QString("row %1: %2").arg(row).arg(text)));
    }
    // Only the top band is scanned, from column 0, for the rightmost pixel that is strong in red
    // and blue but not magenta; it must pass column 95.
    int rightmost = 0;
    for (int y = top + 2; y < top + rowH - 2; ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qRed(img.pixel(x, y)) > 200 && qBlue(img.pixel(x, y)) > 200 && img.pixel(x, y) != Magenta)
                rightmost = qMax(rightmost, x);
    QVERIFY2(rightmost > 95, qPrintable(QString::number(rightmost)));
}

void TestShellPictures::twinsShareShapeButDiffer_data()
{
    QTest::addColumn<BuiltinPicture>("plain");
    for (int i = 0; i < BuiltinPictureCount; ++i) {
        const auto id = BuiltinPicture(i);
        // Only plain pictures that have a twin become rows, so each pair is tested once.
        if (builtinPictureTwin(id) && !isRolloverPicture(id))
            QTest::newRow(qPrintable(builtinPictureControlName(id))) << id;
    }
}

void TestShellPictures::twinsShareShapeButDiffer()
{
    QFETCH(BuiltinPicture, plain);
    const auto twin = builtinPictureTwin(plain);
    QVERIFY(twin);
    QVERIFY(isRolloverPicture(*twin));
    // Twinning must run both ways.
    QCOMPARE(builtinPictureTwin(*twin), std::optional<BuiltinPicture>(plain));
    // The names of the two twins share their first two letters, ignoring case, such as "no" and
    // "noon".
    QCOMPARE(builtinPictureControlName(*twin).left(2).toLower(), builtinPictureControlName(plain).left(2).toLower());

    const QImage a = builtinPicture(plain), b = builtinPicture(*twin);
    QCOMPARE(a.size(), b.size());
    int body = 0, differing = 0;
    qint64 lumA = 0, lumB = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            // One shape, so the twin lies exactly over its plain button.
            QCOMPARE(a.pixel(x, y) == Magenta, b.pixel(x, y) == Magenta);
            if (a.pixel(x, y) == Magenta)
                continue;
            ++body;
            lumA += qGray(a.pixel(x, y));
            lumB += qGray(b.pixel(x, y));
            const QRgb pa = a.pixel(x, y), pb = b.pixel(x, y);
            // A pixel counts as changed when its three channel differences add up to more than 90.
            if (qAbs(qRed(pa) - qRed(pb)) + qAbs(qGreen(pa) - qGreen(pb)) + qAbs(qBlue(pa) - qBlue(pb)) > 90)
                ++differing;
        }
    // More than three quarters of the body must change; with integer division, a body of 100 needs
    // over 75.
    QVERIFY2(differing > body * 3 / 4, qPrintable(QString("%1 of %2").arg(differing).arg(body)));
    // The lit twin is clearly brighter.
    QVERIFY(lumB / body > lumA / body + 50);
}

void TestShellPictures::appliedToControl()
{
    QFETCH(BuiltinPicture, id);
    QWidget container;
    UsrPicBox box(&container);
    // A nonzero style is set first, so reading 0 afterwards shows that applyBuiltinPicture resets
    // it.
    box.setBackStyle(1);
    applyBuiltinPicture(box, id);
    QCOMPARE(box.backStyle(), qint16(0));
    QCOMPARE(box.size(), builtinPictureSize(id));
    QCOMPARE(box.maskPicture(), builtinMask(id));
    QCOMPARE(box.picture(), builtinPicture(id));
    QCOMPARE(box.font().family(), QStringLiteral("Tahoma"));
    // The font size must be exactly 8.25 points.
    QCOMPARE(box.font().pointSizeF(), 8.25);
    // The control's shape is the picture's non-magenta area, to the pixel,
    // though the mask is drawn without the caption.
    const QImage img = builtinPicture(id);
    // Each pixel is checked: the widget mask region must hold exactly the pixels that are not
    // magenta.
    const QRegion shape = box.mask();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            QVERIFY2(shape.contains(QPoint(x, y)) == (img.pixel(x, y) != Magenta),
                     qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
}

QTEST_MAIN(TestShellPictures)
#include "tst_shell_pictures.moc"
