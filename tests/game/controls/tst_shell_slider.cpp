// The picture slider: properties, errors, geometry, mouse, drawing, disabled look.
#include "sliderpic.h"

#include <QSignalSpy>
#include <QtTest>

using namespace orv;
using namespace orv::slider;

namespace {

// Builds a picture of the given size filled with one colour, so each test can tell track, left
// part and pointer apart by their pixels.
QImage solid(int w, int h, QRgb c)
{
    QImage i(w, h, QImage::Format_RGB32);
    i.fill(c);
    return i;
}

// Grey is the colour the drawing and mask tests expect where nothing is covered, and it is passed
// as the mask to disabledColour.
const QRgb Grey = qRgb(192, 192, 192);
const QRgb TrackC = qRgb(10, 20, 30);
const QRgb LeftC = qRgb(200, 100, 0);
const QRgb PointerC = qRgb(250, 250, 250);

// A slider with plain pictures: track 100 × 6, pointer 8 × 10 whose
// top-left pixel is the mask colour.
void plain(SliderPic &s)
{
    s.setImageSlider(solid(100, 6, TrackC));
    s.setImageLeft(solid(100, 6, LeftC));
    QImage p = solid(8, 10, PointerC);
    p.setPixel(0, 0, Grey);
    s.setImagePointer(p);
}

// Presses and releases happen at y = 5, which is inside every picture height used here.
void press(SliderPic &s, int x) { QTest::mousePress(&s, Qt::LeftButton, {}, QPoint(x, 5)); }
void release(SliderPic &s, int x) { QTest::mouseRelease(&s, Qt::LeftButton, {}, QPoint(x, 5)); }
void drag(SliderPic &s, int x)
{
    // The move is built by hand so that buttons() reports the left button as held while button()
    // is NoButton, which is how a real drag arrives.
    QMouseEvent e(QEvent::MouseMove, QPointF(x, 5), s.mapToGlobal(QPointF(x, 5)), Qt::NoButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(&s, &e);
}

} // namespace

class TestSlider : public QObject
{
    Q_OBJECT
private slots:
    // Checks the defaults a new slider starts with, before any property is written.
    void creationValues()
    {
        SliderPic s;
        QVERIFY(s.isEnabled());
        QCOMPARE(s.curPosition(), 0);
        QCOMPARE(s.min(), 0);
        QCOMPARE(s.max(), 10);
        QCOMPARE(s.style(), int16_t(0));
        QCOMPARE(s.backStyle(), int16_t(1));
        QCOMPARE(s.maskColor(), quint32(12632256));
        QCOMPARE(s.disabledStyle(), int16_t(0));
        QCOMPARE(s.disabledIntense(), int16_t(20));
        QVERIFY(!s.isSliderLeftPicSet());
        QVERIFY(!s.imageSlider().isNull() && !s.imageLeft().isNull() && !s.imagePointer().isNull());
        // The built-in pictures fit a 2160 × 150 twip slider exactly.
        QCOMPARE(s.size(), QSize(144, 10));
        QCOMPARE(s.picture().size(), QSize(144, 10));
    }

    // Each row writes one limit against the default range 0..10; a nonzero error column is the
    // expected error number, and 0 means the write is accepted.
    void limitErrors_data()
    {
        QTest::addColumn<bool>("settingMin");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("error"); // 0: accepted
        QTest::newRow("Min equal to Max") << true << 10 << 513;
        QTest::newRow("Min above Max") << true << 11 << 513;
        QTest::newRow("Min below Max") << true << 9 << 0;
        QTest::newRow("Max equal to Min") << false << 0 << 514;
        QTest::newRow("Max below Min") << false << -3 << 514;
        QTest::newRow("Max above Min") << false << 1 << 0;
    }
    void limitErrors()
    {
        QFETCH(bool, settingMin);
        QFETCH(int, value);
        QFETCH(int, error);
        SliderPic s;
        s.setCurPosition(7);
        // setMin and setMax return an error object that is empty on success, so the result can be
        // tested with ! and dereferenced on failure.
        const auto e = settingMin ? s.setMin(value) : s.setMax(value);
        if (!error) {
            QVERIFY(!e);
            QCOMPARE(settingMin ? s.min() : s.max(), value);
            // With position 7, an accepted Min of 9 must pull the position up to 9, while a Max of
            // 1 pulls it down to 1.
            QVERIFY(s.curPosition() >= s.min() && s.curPosition() <= s.max()); // held inside
            return;
        }
        QVERIFY(e);
        QCOMPARE(e->number, error);
        QCOMPARE(QLatin1String(SliderPic::ErrorSource), QLatin1String("ActiveSlider"));
        QCOMPARE(e->description, error == 513 ? QStringLiteral("Minimum must be less than Maximum")
                                              : QStringLiteral("Maximum must be greater than Minimum"));
        // After a rejected write the range and the position must both be exactly as before.
        QCOMPARE(s.min(), 0);
        QCOMPARE(s.max(), 10);
        QCOMPARE(s.curPosition(), 7);
    }

    void positionHeldToLimits()
    {
        SliderPic s;
        s.setCurPosition(99);
        QCOMPARE(s.curPosition(), 10);
        s.setCurPosition(-4);
        QCOMPARE(s.curPosition(), 0);
        // Shrinking Max below the current position clamps the position: 8 becomes 5, and the
        // setter still reports success.
        s.setCurPosition(8);
        QVERIFY(!s.setMax(5));
        QCOMPARE(s.curPosition(), 5);
    }

    // Rows give picture sizes and a range, and expect the control size, the track's left edge x0,
    // both tops and the pointer offset.
    void geometry_data()
    {
        QTest::addColumn<QSize>("track");
        QTest::addColumn<QSize>("pointer");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("position");
        QTest::addColumn<QSize>("control");
        QTest::addColumn<int>("x0");
        QTest::addColumn<int>("trackTop");
        QTest::addColumn<int>("pointerTop");
        QTest::addColumn<int>("offset");
        // Control width is track plus pointer width (100 + 8 = 108), x0 is half the pointer width
        // (4), and the track top is (10 − 6) / 2 = 2.
        QTest::newRow("middle") << QSize(100, 6) << QSize(8, 10) << 0 << 10 << 5 << QSize(108, 10) << 4 << 2 << 0 << 50;
        // A 9-wide pointer gives x0 = 4.5, which rounds half to even down to 4; the next row's 5.5
        // rounds up to 6.
        QTest::newRow("x0 4.5 to even") << QSize(100, 6) << QSize(9, 10) << 0 << 10 << 0 << QSize(109, 10) << 4 << 2 << 0 << 0;
        QTest::newRow("x0 5.5 to even") << QSize(100, 6) << QSize(11, 10) << 0 << 10 << 10 << QSize(111, 10) << 6 << 2 << 0 << 100;
        // When the track is taller the pointer is centred instead: (10 − 5) / 2 = 2.5 rounds to 2
        // and (10 − 7) / 2 = 1.5 rounds to 2.
        QTest::newRow("tall track, 2.5 down") << QSize(100, 10) << QSize(8, 5) << 0 << 10 << 0 << QSize(108, 10) << 4 << 0 << 2 << 0;
        QTest::newRow("tall track, 1.5 down") << QSize(100, 10) << QSize(8, 7) << 0 << 10 << 0 << QSize(108, 10) << 4 << 0 << 2 << 0;
        // The offset is track width × (position − min) / (max − min): 100 × 1 / 8 = 12.5 rounds to
        // 12, and 100 × 3 / 8 = 37.5 rounds to 38.
        QTest::newRow("offset 12.5") << QSize(100, 6) << QSize(8, 10) << 0 << 8 << 1 << QSize(108, 10) << 4 << 2 << 0 << 12;
        QTest::newRow("offset 37.5") << QSize(100, 6) << QSize(8, 10) << 0 << 8 << 3 << QSize(108, 10) << 4 << 2 << 0 << 38;
        // Position 0 in −10..10 is 10 of 20 steps, so the offset is 100 × 10 / 20 = 50.
        QTest::newRow("negative range") << QSize(100, 6) << QSize(8, 10) << -10 << 10 << 0 << QSize(108, 10) << 4 << 2 << 0 << 50;
        QTest::newRow("volume range") << QSize(136, 6) << QSize(8, 10) << 0 << 65535 << 65535 << QSize(144, 10) << 4 << 2 << 0 << 136;
    }
    void geometry()
    {
        QFETCH(QSize, track);
        QFETCH(QSize, pointer);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, position);
        SliderPic s;
        s.setImageSlider(solid(track.width(), track.height(), TrackC));
        s.setImagePointer(solid(pointer.width(), pointer.height(), PointerC));
        // Both writes must succeed; a rejected one would leave the range at 0..10 and spoil the
        // expected offset.
        QVERIFY(!s.setMax(max));
        QVERIFY(!s.setMin(min));
        s.setCurPosition(position);
        QTEST(s.size(), "control");
        QTEST(s.geometryPx().x0(), "x0");
        QTEST(s.geometryPx().trackTop(), "trackTop");
        QTEST(s.geometryPx().pointerTop(), "pointerTop");
        QTEST(s.pointerOffset(), "offset");
    }

    // Position is max × (x − x0) / 100, rounded half to even and held to 0..max.
    void positionFromMouse_data()
    {
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("position");
        // Track 100 wide from x0 = 4.
        QTest::newRow("left end") << 2 << 4 << 0;
        // With max 2, x = 29 gives 2 × 25 / 100 = 0.5, which rounds to 0, and x = 79 gives 1.5,
        // which rounds to 2.
        QTest::newRow("half to even, down") << 2 << 29 << 0;
        QTest::newRow("middle") << 2 << 54 << 1;
        QTest::newRow("half to even, up") << 2 << 79 << 2;
        QTest::newRow("right end") << 2 << 104 << 2;
        QTest::newRow("before the track") << 2 << 1 << 0;
        QTest::newRow("after the track") << 2 << 107 << 2;
        // 1000 × (37 − 4) / 100 = 330.
        QTest::newRow("fine") << 1000 << 37 << 330;
    }
    void positionFromMouse()
    {
        QFETCH(int, max);
        QFETCH(int, x);
        SliderPic s;
        plain(s);
        QVERIFY(!s.setMax(max));
        // At max the pointer covers x 100..108, so a press at 96 or beyond could land on it and
        // start a drag; the pointer is moved to 0 there so every press here is a click.
        s.setCurPosition(max); // the pointer is far from x
        if (x >= 96)
            s.setCurPosition(0);
        QSignalSpy spy(&s, &SliderPic::PositionChanged);
        press(s, x);
        QCOMPARE(spy.size(), 1);
        QTEST(s.curPosition(), "position");
        // The second signal argument is the new position, and it must match what was stored.
        QCOMPARE(spy.at(0).at(1).toInt(), s.curPosition());
        // Style 0: the pointer sits under the mouse, held to the track.
        QCOMPARE(s.pointerOffset(), std::clamp(x, 4, 104) - 4);
    }

    void clickRaisesBeforeStoring()
    {
        SliderPic s;
        plain(s);
        s.setCurPosition(2);
        QList<QPair<int, int>> seen;
        // The lambda checks that PositionChanged fires while curPosition still holds the old
        // value, so a handler sees old and new side by side.
        connect(&s, &SliderPic::PositionChanged, &s, [&](qint32 o, qint32 n) {
            QCOMPARE(s.curPosition(), o); // still the old one
            seen.append({o, n});
        });
        // 10 × (84 − 4) / 100 = 8.
        press(s, 84); // 8 of 10
        QCOMPARE(seen, (QList<QPair<int, int>>{{2, 8}}));
        QCOMPARE(s.curPosition(), 8);
        // No dragging follows a click beside the pointer.
        drag(s, 30);
        QCOMPARE(seen.size(), 1);
        release(s, 30);
    }

    void draggingReportsEveryMove()
    {
        SliderPic s;
        plain(s);
        s.setCurPosition(5); // pointer 50..58
        QSignalSpy spy(&s, &SliderPic::PositionChanged);
        // With position 5 the pointer spans x 50..58, so x = 54 grabs it and emits nothing until
        // the mouse moves.
        press(s, 54); // on the pointer: no move yet
        QCOMPARE(spy.size(), 0);
        // 10 × (64 − 4) / 100 = 6, and x = 200 is held to the right end, position 10 and offset
        // 100.
        drag(s, 64);
        drag(s, 64); // the same place is reported again
        drag(s, 200);
        QCOMPARE(spy.size(), 3);
        QCOMPARE(spy.at(0), (QList<QVariant>{5, 6}));
        QCOMPARE(spy.at(1), (QList<QVariant>{6, 6}));
        QCOMPARE(spy.at(2), (QList<QVariant>{6, 10}));
        QCOMPARE(s.pointerOffset(), 100);
        release(s, 200);
        drag(s, 30);
        QCOMPARE(spy.size(), 3);
        // The pointer's own edge is not on the pointer: a click beside it.
        press(s, s.pointerOffset());
        // The click at x = 100 gives 10 × 96 / 100 = 9.6, which rounds to 10, the same position,
        // yet a signal is still raised.
        QCOMPARE(spy.size(), 4);
    }

    // Style 0 leaves the pointer under the mouse, while style 1 moves it to the stored position's
    // own place.
    void styleOneSnaps()
    {
        for (int16_t style : {int16_t(0), int16_t(1)}) {
            SliderPic s;
            plain(s);
            QVERIFY(!s.setMax(2));
            s.setStyle(style);
            press(s, 40); // position round(2 × 36 / 100) = 1
            QCOMPARE(s.curPosition(), 1);
            // Style 1 gives 100 × 1 / 2 = 50, and style 0 gives the mouse x minus x0, 40 − 4 = 36.
            QCOMPARE(s.pointerOffset(), style == 1 ? 50 : 36);
        }
    }

    void drawing()
    {
        SliderPic s;
        plain(s);
        // The pointer's left edge is drawn at x = offset 30, so its centre is at 34, which is x0 +
        // 30.
        s.setCurPosition(3); // offset 30
        s.setSliderLeftPicSet(true);
        const QImage img = s.picture();
        QCOMPARE(img.size(), QSize(108, 10));
        QCOMPARE(img.pixel(1, 0), qRgb(192, 192, 192) | 0xFF000000); // not covered: the mask colour
        // With the left picture on, the part of the track from x0 up to the pointer uses the left
        // picture instead of the track picture.
        QCOMPARE(img.pixel(4, 4), LeftC | 0xFF000000);                // left of the pointer, from x0
        QCOMPARE(img.pixel(29, 4), LeftC | 0xFF000000);
        QCOMPARE(img.pixel(31, 4), PointerC | 0xFF000000);
        QCOMPARE(img.pixel(40, 4), TrackC | 0xFF000000);
        QCOMPARE(img.pixel(103, 2), TrackC | 0xFF000000);
        // The pointer's mask-coloured corner lets what is below show.
        QCOMPARE(img.pixel(30, 0), qRgb(192, 192, 192) | 0xFF000000);
        s.setSliderLeftPicSet(false);
        QCOMPARE(s.picture().pixel(10, 4), TrackC | 0xFF000000);
    }

    void transparentBackground()
    {
        QWidget parent;
        parent.resize(200, 40);
        auto *s = new SliderPic(&parent);
        plain(*s);
        s->move(10, 10);
        parent.show();
        // While the back style is opaque, childAt finds the slider even over its mask-coloured
        // pixels.
        QCOMPARE(parent.childAt(QPoint(10 + 20, 10 + 0)), s); // opaque: all of it
        s->setBackStyle(0);
        // With back style 0, pixels in the mask colour drop out of the hit area: (20, 0) is above
        // the track, which starts at row 2.
        QCOMPARE(parent.childAt(QPoint(10 + 20, 10 + 0)), nullptr); // the mask colour above the track
        QCOMPARE(parent.childAt(QPoint(10 + 20, 10 + 4)), s);       // the track
        QCOMPARE(parent.childAt(QPoint(10 + 1, 10 + 1)), s);        // the pointer at 0
        QCOMPARE(parent.childAt(QPoint(10 + 0, 10 + 0)), nullptr);  // its see-through corner
    }

    // Style 0 lightens and style 1 darkens; the expected values show channels of 128 or more move
    // by intense, channels below 128 by 2.5 × intense, rounded half to even and held to 0..255.
    void disabledColour_data()
    {
        QTest::addColumn<QColor>("in");
        QTest::addColumn<int>("intense");
        QTest::addColumn<int>("style");
        QTest::addColumn<QColor>("out");
        QTest::newRow("lighter") << QColor(200, 100, 50) << 20 << 0 << QColor(220, 150, 100);
        // 128 + 20 = 148, but 127 + 50 = 177, and 0 + 50 = 50.
        QTest::newRow("128 and 127") << QColor(128, 127, 0) << 20 << 0 << QColor(148, 177, 50);
        QTest::newRow("held to 255") << QColor(250, 240, 127) << 20 << 0 << QColor(255, 255, 177);
        QTest::newRow("darker") << QColor(200, 100, 50) << 20 << 1 << QColor(180, 50, 0);
        // 130 − 80 = 50, while 20 − 200 is held to 0.
        QTest::newRow("held to 0") << QColor(130, 20, 0) << 80 << 1 << QColor(50, 0, 0);
        QTest::newRow("7.5 to even 8") << QColor(10, 10, 10) << 3 << 0 << QColor(18, 18, 18);
        QTest::newRow("12.5 to even 12") << QColor(10, 10, 10) << 5 << 0 << QColor(22, 22, 22);
        QTest::newRow("-12.5 to even -12") << QColor(100, 100, 100) << 5 << 1 << QColor(88, 88, 88);
        QTest::newRow("volume's 80") << QColor(64, 64, 64) << 80 << 0 << QColor(255, 255, 255);
        // 172 + 20 would give exactly the mask colour, so the expected result has red raised by
        // one so it stays visible.
        QTest::newRow("onto the mask: one more") << QColor(172, 172, 172) << 20 << 0 << QColor(193, 192, 192);
    }
    void disabledColour()
    {
        QFETCH(QColor, in);
        QFETCH(int, intense);
        QFETCH(int, style);
        QFETCH(QColor, out);
        QCOMPARE(QColor(slider::disabledColour(in.rgb(), Grey, intense, style)), out);
    }

    // Intense 80 moves channels below 128 by 200 and the others by 80.
    void disabledLook()
    {
        SliderPic s;
        plain(s);
        s.setDisabledIntense(80);
        const QImage before = s.picture();
        s.setEnabled(false);
        const QImage after = s.picture();
        QCOMPARE(after.pixel(20, 0), before.pixel(20, 0)); // the mask colour stays
        QCOMPARE(QColor(after.pixel(20, 0)), QColor(192, 192, 192));
        // Every track channel is below 128, so each rises by 200.
        QCOMPARE(QColor(after.pixel(40, 4)), QColor(10 + 200, 20 + 200, 30 + 200));
        QCOMPARE(QColor(after.pixel(2, 4)), QColor(255, 255, 255)); // the pointer, 250 + 80
        s.setDisabledStyle(1);
        // In the darker style 10 − 200 and the other channels are held to 0.
        QCOMPARE(QColor(s.picture().pixel(40, 4)), QColor(0, 0, 0));
        // A disabled slider ignores the mouse.
        QSignalSpy spy(&s, &SliderPic::PositionChanged);
        press(s, 80);
        QCOMPARE(spy.size(), 0);
        s.setEnabled(true);
        // Enabling again must give back the very same picture as before disabling.
        QCOMPARE(s.picture(), before);
    }

    // Every successful property write emits propertyChanged once, named, in the order of the
    // calls.
    void everyWriteIsMarked()
    {
        SliderPic s;
        QSignalSpy spy(&s, &SliderPic::propertyChanged);
        s.setCurPosition(1);
        QVERIFY(!s.setMax(20));
        QVERIFY(!s.setMin(-1));
        s.setStyle(1);
        s.setBackStyle(0);
        s.setMaskColor(255);
        s.setDisabledStyle(1);
        s.setDisabledIntense(5);
        s.setImageSlider(solid(50, 4, TrackC));
        s.setImageLeft(solid(50, 4, LeftC));
        s.setImagePointer(solid(6, 6, PointerC));
        s.setSliderLeftPicSet(true);
        s.setEnabled(false);
        QStringList names;
        for (const auto &args : spy)
            names << args.at(0).toString();
        QCOMPARE(names, QStringList({"CurPosition", "Max", "Min", "Style", "BackStyle", "MaskColor", "DisabledStyle",
                                     "DisabledIntense", "ImageSlider", "ImageLeft", "ImagePointer",
                                     "isSliderLeftPicSet", "Enabled"}));
        // 50 + 6 = 56 wide, and the height is the taller picture, 6.
        QCOMPARE(s.size(), QSize(56, 6));
        // A failed write changes and marks nothing.
        QVERIFY(s.setMin(20));
        // setMin(20) equals Max 20 and is refused, so the count stays at the 13 writes above.
        QCOMPARE(spy.size(), 13);
    }
};

QTEST_MAIN(TestSlider)
#include "tst_shell_slider.moc"
