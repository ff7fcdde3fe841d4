/*
 * Checks the picture control UsrPicBox in four areas: its table of property defaults, saving and
 * loading through a PropertyBag, how a picture and a mask picture set its size and see-through
 * shape, and how mouse, key and accessibility input become its signals. hexagonPicture and
 * plainPicture build the images; magenta mask pixels mark see-through areas. Most mouse checks
 * build a Scene, a window with a Beneath widget under the control, and click through the window
 * handle so that Qt's own hit testing picks the control or the widget beneath. Positions in mouse
 * signals are expected at 15 units per pixel.
 */
#include "picbox.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QBuffer>
#include <QKeyEvent>
#include <QPainter>
#include <bit>
#include <QPolygon>
#include <QSignalSpy>
#include <QTest>

using namespace orv;

namespace {

// Magenta all round with a filled hexagon in the middle, the shape of the
// game's command buttons.
QImage hexagonPicture(int w, int h)
{
    // RGB32 has no alpha channel, so any see-through area can only come from the magenta colour.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 255));
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 30, 120));
    // t is half the height, so the slanted sides meet in tips at mid-height. For 226x31, t is 15,
    // the tips are at (0,15) and (225,15), and all four corners stay magenta.
    const int t = h / 2;
    p.drawPolygon(QPolygon({QPoint(0, t), QPoint(t, 0), QPoint(w - 1 - t, 0), QPoint(w - 1, t),
                            QPoint(w - 1 - t, h - 1), QPoint(t, h - 1)}));
    return img;
}

// The default green is the colour maskThenPictureShapesControl expects to find painted inside the
// shape.
QImage plainPicture(int w, int h, QColor c = QColor(10, 200, 10))
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// The widget beneath the button: records the presses that reach it.
class Beneath : public QWidget
{
public:
    using QWidget::QWidget;
    // Counts presses that fell through the control, so a test can tell which widget Qt chose.
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        ++presses;
        // Accepting keeps the press from travelling on to the window.
        e->accept();
    }
};

// A 400x200 window, with Beneath covering it and the control placed at (40,50). The control is
// created after Beneath, so it stacks above it and receives any press its shape allows.
struct Scene
{
    QWidget window;
    Beneath *beneath;
    // Owned by window through its parent, like beneath, so neither is deleted here.
    UsrPicBox *box;

    Scene()
    {
        window.resize(400, 200);
        beneath = new Beneath(&window);
        beneath->setGeometry(0, 0, 400, 200);
        box = new UsrPicBox(&window);
        box->move(40, 50);
        // Shown so that windowHandle() gives a window for QTest mouse events and grab() has
        // something to capture.
        window.show();
    }
};

} // namespace

class TestShellPicBox : public QObject
{
    Q_OBJECT
private slots:
    void defaultsTable_data();
    void defaultsTable();
    void defaultsTableOrder();
    void freshControlSavesNothing();
    void saveWritesChangedValuesInOrder();
    void loadIgnoresCaseAndRestoresDefaults();
    void loadingDoesNotMarkChanged();
    void writingMarksChanged_data();
    void writingMarksChanged();
    void invalidStylesRefused_data();
    void invalidStylesRefused();

    void pictureSetsSize_data();
    void pictureSetsSize();
    void maskAloneKeepsSize();
    void maskThenPictureShapesControl();
    void readingPictureRestoresSize();
    void noPictureKeepsSize();
    void laterPictureMadeWhenNeeded_data();
    void laterPictureMadeWhenNeeded();
    void seeThroughColours_data();
    void losslessMaskKeepsNearMagentaColours();
    void allMagentaMaskIsWhollySeeThrough();
    void seeThroughColours();
    void jpegMaskKeepsShape();

    void clickHitTest_data();
    void clickHitTest();
    void mouseButtonsForwarded_data();
    void mouseButtonsForwarded();
    void moveCarriesHeldButtons();
    void doubleClickSequence();
    void releaseOffShapeIsNoClick();
    void disabledControlIgnoresMouse();
    void keysForwarded_data();
    void keysForwarded();
    void activation_data();
    void activation();
    void accessibleButton();
    void escapeGoesToTheWindow();
};

void TestShellPicBox::defaultsTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("expected");
    // Each expected value is built with the type these tests use for that property: quint32 for
    // colours, qint16 for styles, and an empty QVariant for pictures that start null.
    QTest::newRow("BackColor") << "BackColor" << QVariant(quint32(0x8000000F));
    QTest::newRow("ForeColor") << "ForeColor" << QVariant(quint32(0x80000012));
    QTest::newRow("Enabled") << "Enabled" << QVariant(true);
    QTest::newRow("BackStyle") << "BackStyle" << QVariant(qint16(1));
    QTest::newRow("BorderStyle") << "BorderStyle" << QVariant(qint16(0));
    QTest::newRow("MaskPicture") << "MaskPicture" << QVariant();
    QTest::newRow("Picture") << "Picture" << QVariant();
}

void TestShellPicBox::defaultsTable()
{
    QFETCH(QString, name);
    QFETCH(QVariant, expected);
    // The property is found by its exact name; a missing name fails at once rather than comparing
    // against end().
    const auto &table = picBoxProperties();
    const auto it = std::find_if(table.begin(), table.end(), [&](const auto &p) { return p.name == name; });
    QVERIFY(it != table.end());
    QCOMPARE(it->defaultValue, expected);

    // A new control starts from exactly these values.
    UsrPicBox box;
    // Null pictures become an empty QVariant to match the table. Font has no row because its
    // default comes from the container, as freshControlSavesNothing shows.
    QVariant actual;
    if (name == "BackColor") actual = box.backColor();
    else if (name == "ForeColor") actual = box.foreColor();
    else if (name == "Enabled") actual = box.isEnabled();
    else if (name == "BackStyle") actual = box.backStyle();
    else if (name == "BorderStyle") actual = box.borderStyle();
    else if (name == "MaskPicture") actual = box.maskPicture().isNull() ? QVariant() : QVariant(box.maskPicture());
    else if (name == "Picture") actual = box.picture().isNull() ? QVariant() : QVariant(box.picture());
    QCOMPARE(actual, expected);
}

void TestShellPicBox::defaultsTableOrder()
{
    // The table order, Font included, is also the order writeProperties uses, as
    // saveWritesChangedValuesInOrder checks on a subset.
    QStringList names;
    for (const auto &p : picBoxProperties())
        names << QString(p.name);
    QCOMPARE(names, QStringList({"BackColor", "ForeColor", "Enabled", "Font", "BackStyle", "BorderStyle",
                                 "MaskPicture", "Picture"}));
}

void TestShellPicBox::freshControlSavesNothing()
{
    QWidget container;
    // The container gets a font of its own. The control inherits it, and an inherited font counts
    // as the default, so it must not be saved.
    container.setFont(QFont("DejaVu Sans", 13));
    UsrPicBox box(&container);
    QCOMPARE(box.font(), container.font()); // the container's font is the default
    PropertyBag bag;
    box.writeProperties(bag);
    // On failure, the message names the first property written; value(0) gives an empty pair when
    // nothing was written.
    QVERIFY2(bag.entries().isEmpty(), qPrintable(bag.entries().value(0).first));
}

void TestShellPicBox::saveWritesChangedValuesInOrder()
{
    QWidget container;
    UsrPicBox box(&container);
    const QImage pic = plainPicture(7, 5);
    // The setters run in an order other than the table's: Picture, BorderStyle, Font, BackColor,
    // Enabled. The saved names must still follow the table.
    box.setPicture(pic);
    box.setBorderStyle(1);
    QFont own("DejaVu Serif", 17);
    box.setFont(own);
    box.setBackColor(33023);
    box.setEnabled(false);

    PropertyBag bag;
    box.writeProperties(bag);
    QStringList names;
    for (const auto &e : bag.entries())
        names << e.first;
    QCOMPARE(names, QStringList({"BackColor", "Enabled", "Font", "BorderStyle", "Picture"}));
    // A lowercase name still finds BackColor, so lookups in the bag ignore case.
    QCOMPARE(bag.read(u"backcolor", {}).toUInt(), 33023u);
    QCOMPARE(bag.read(u"Enabled", {}).toBool(), false);
    QCOMPARE(bag.read(u"Font", {}).value<QFont>(), own);
    QCOMPARE(bag.read(u"Picture", {}).value<QImage>(), pic);
}

void TestShellPicBox::loadIgnoresCaseAndRestoresDefaults()
{
    QWidget container;
    UsrPicBox box(&container);
    box.setForeColor(255);
    box.setBorderStyle(1);
    // The 3x3 size, and the ForeColor and BorderStyle set above, are all to be replaced by the
    // load.
    box.resize(3, 3);

    PropertyBag bag;
    const QImage mask = hexagonPicture(60, 20);
    const QImage pic = plainPicture(60, 20);
    // The names are written in mixed case, so readProperties must match them without regard to
    // case.
    bag.write("backstyle", qint16(0));
    bag.write("PICTURE", pic);
    bag.write("maskPICTURE", mask);
    box.readProperties(bag);

    QCOMPARE(box.backStyle(), qint16(0));
    QCOMPARE(box.size(), QSize(60, 20));
    QCOMPARE(box.maskPicture(), mask);
    // Absent names take their defaults, not the values held before.
    QCOMPARE(box.foreColor(), UsrPicBox::DefaultForeColor);
    // BorderStyle was set to 1 before the load; with no entry in the bag it returns to 0.
    QCOMPARE(box.borderStyle(), qint16(0));
    // Mask read before picture: the shape is the hexagon at the picture's size.
    QVERIFY(!box.mask().contains(QPoint(0, 0)));
    QVERIFY(box.mask().contains(QPoint(30, 10)));
}

void TestShellPicBox::loadingDoesNotMarkChanged()
{
    UsrPicBox box;
    // The values are applied (see backColor below), but loading must not emit propertyChanged.
    QSignalSpy spy(&box, &UsrPicBox::propertyChanged);
    PropertyBag bag;
    bag.write("BackColor", 255u);
    bag.write("Picture", plainPicture(4, 4));
    box.readProperties(bag);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(box.backColor(), 255u);
}

void TestShellPicBox::writingMarksChanged_data()
{
    QTest::addColumn<QString>("property");
    // One row per property in the table, each expecting its own name in propertyChanged.
    for (const char *n : {"BackColor", "ForeColor", "Enabled", "Font", "BackStyle", "BorderStyle", "MaskPicture", "Picture"})
        QTest::newRow(n) << QString::fromLatin1(n);
}

void TestShellPicBox::writingMarksChanged()
{
    QFETCH(QString, property);
    QWidget container;
    UsrPicBox box(&container);
    QSignalSpy spy(&box, &UsrPicBox::propertyChanged);
    // Each setter gets a value that differs from the default, so exactly one propertyChanged
    // carrying the property's name is expected.
    if (property == "BackColor") box.setBackColor(1);
    else if (property == "ForeColor") box.setForeColor(2);
    else if (property == "Enabled") box.setEnabled(false);
    else if (property == "Font") box.setFont(QFont("DejaVu Serif", 21));
    else if (property == "BackStyle") box.setBackStyle(0);
    else if (property == "BorderStyle") box.setBorderStyle(1);
    else if (property == "MaskPicture") box.setMaskPicture(plainPicture(2, 2));
    else if (property == "Picture") box.setPicture(plainPicture(2, 2));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), property);
}

void TestShellPicBox::invalidStylesRefused_data()
{
    QTest::addColumn<bool>("border");
    QTest::addColumn<int>("value");
    // Only 0 and 1 appear as accepted styles in these tests; 2 and -1 must be refused.
    QTest::newRow("BackStyle 2") << false << 2;
    QTest::newRow("BackStyle -1") << false << -1;
    QTest::newRow("BorderStyle 2") << true << 2;
}

void TestShellPicBox::invalidStylesRefused()
{
    QFETCH(bool, border);
    QFETCH(int, value);
    UsrPicBox box;
    if (border) {
        // A refused setter returns false and leaves the default in place: 0 for BorderStyle, 1 for
        // BackStyle.
        QVERIFY(!box.setBorderStyle(qint16(value)));
        QCOMPARE(box.borderStyle(), qint16(0));
    } else {
        QVERIFY(!box.setBackStyle(qint16(value)));
        QCOMPARE(box.backStyle(), qint16(1));
    }
}

void TestShellPicBox::pictureSetsSize_data()
{
    QTest::addColumn<QSize>("before");
    QTest::addColumn<QSize>("picture");
    // Rows start smaller, larger and square, down to a one-pixel picture; every case must end at
    // the picture's size.
    QTest::newRow("command button from small") << QSize(5, 5) << QSize(226, 31);
    QTest::newRow("command button from large") << QSize(500, 400) << QSize(226, 31);
    QTest::newRow("lifeline") << QSize(70, 70) << QSize(70, 41);
    QTest::newRow("one pixel") << QSize(30, 30) << QSize(1, 1);
}

void TestShellPicBox::pictureSetsSize()
{
    QFETCH(QSize, before);
    QFETCH(QSize, picture);
    QWidget container;
    UsrPicBox box(&container);
    box.resize(before);
    box.setPicture(plainPicture(picture.width(), picture.height()));
    QCOMPARE(box.size(), picture);
    // Twips are 15 per pixel here: 226x31 gives 3390x465.
    QCOMPARE(box.sizeTwips(), picture * 15);
}

// Only the picture sets the size; a mask alone, even 226x31, leaves 33x44.
void TestShellPicBox::maskAloneKeepsSize()
{
    UsrPicBox box;
    box.resize(33, 44);
    box.setBackStyle(0);
    box.setMaskPicture(hexagonPicture(226, 31));
    QCOMPARE(box.size(), QSize(33, 44));
}

void TestShellPicBox::maskThenPictureShapesControl()
{
    Scene s;
    s.box->setBackStyle(0);
    s.box->setMaskPicture(hexagonPicture(226, 31));
    s.box->setPicture(plainPicture(226, 31));
    // 226*15 = 3390 and 31*15 = 465: the picture, not the mask, set the size.
    QCOMPARE(s.box->sizeTwips(), QSize(3390, 465));
    const QRegion shape = s.box->mask();
    // (0,0) and (225,30) are magenta corners of the hexagon, so they are outside the shape.
    // (113,15) is the centre, and (2,15) lies just inside the left tip.
    QVERIFY(!shape.contains(QPoint(0, 0)));
    QVERIFY(!shape.contains(QPoint(225, 30)));
    QVERIFY(shape.contains(QPoint(113, 15)));
    QVERIFY(shape.contains(QPoint(2, 15)));
    // Only the shape is painted: the window keeps its own colour in a corner.
    QImage shot = s.window.grab().toImage();
    QCOMPARE(QColor(shot.pixel(40 + 113, 50 + 15)), QColor(10, 200, 10));
    QVERIFY(QColor(shot.pixel(40, 50)) != QColor(10, 200, 10));
}

void TestShellPicBox::readingPictureRestoresSize()
{
    UsrPicBox box;
    // After the control is resized to 10x300, reading picture() is expected to bring it back to
    // the picture's 70x42.
    box.setPicture(plainPicture(70, 42));
    box.resize(10, 300);
    QCOMPARE(box.picture().size(), QSize(70, 42));
    QCOMPARE(box.size(), QSize(70, 42));
}

void TestShellPicBox::noPictureKeepsSize()
{
    UsrPicBox box;
    box.setPicture(plainPicture(70, 42));
    // Clearing with a null image drops the picture but keeps the last size.
    box.setPicture(QImage());
    QVERIFY(box.picture().isNull());
    QCOMPARE(box.size(), QSize(70, 42));
}

void TestShellPicBox::laterPictureMadeWhenNeeded_data()
{
    QTest::addColumn<QString>("then");
    // The counts are how often each maker runs for the row's action.
    QTest::addColumn<int>("pictures"); // made, of the picture maker
    QTest::addColumn<int>("masks");
    QTest::newRow("shown") << "show" << 1 << 1;
    QTest::newRow("picture read") << "picture" << 1 << 1;
    QTest::newRow("mask read") << "mask" << 1 << 1;
    QTest::newRow("saved") << "save" << 1 << 1;
    // Replacing an item before anything needs it means its maker never runs. With only the picture
    // replaced, showing still runs the mask maker once.
    QTest::newRow("picture and mask replaced, then shown") << "replace both" << 0 << 0;
    QTest::newRow("only the picture replaced, then shown") << "replace picture" << 0 << 1;
}

void TestShellPicBox::laterPictureMadeWhenNeeded()
{
    QFETCH(QString, then);
    QFETCH(int, pictures);
    QFETCH(int, masks);
    Scene s;
    // Hidden first, so that showing can be one of the triggers that make the pictures.
    s.box->hide();
    s.box->setBackStyle(0);
    int pictureCalls = 0, maskCalls = 0;
    // setPictureLater takes the final size and two makers. The size applies at once, while neither
    // maker runs until something needs its image.
    s.box->setPictureLater(
        QSize(226, 31),
        [&pictureCalls] {
            ++pictureCalls;
            return plainPicture(226, 31);
        },
        [&maskCalls] {
            ++maskCalls;
            return hexagonPicture(226, 31);
        });
    QCOMPARE(s.box->size(), QSize(226, 31));
    QCOMPARE(pictureCalls + maskCalls, 0);
    // Each branch is one trigger: reading the picture, reading the mask, saving, or replacing and
    // then showing.
    if (then == "picture")
        QCOMPARE(s.box->picture().size(), QSize(226, 31));
    else if (then == "mask")
        QVERIFY(!s.box->maskPicture().isNull());
    else if (then == "save") {
        PropertyBag bag;
        s.box->writeProperties(bag);
        // Saving must make both deferred images so that they can be written.
        QVERIFY(bag.contains(u"Picture"));
        QVERIFY(bag.contains(u"MaskPicture"));
    } else {
        if (then == "replace both")
            s.box->setMaskPicture(plainPicture(100, 20));
        if (then.startsWith("replace"))
            s.box->setPicture(plainPicture(100, 20));
        s.box->show();
    }
    QCOMPARE(pictureCalls, pictures);
    QCOMPARE(maskCalls, masks);
    if (then == "show") {
        // Made before the first click can land on a see-through corner.
        QVERIFY(!s.box->mask().contains(QPoint(0, 0)));
        QVERIFY(s.box->mask().contains(QPoint(113, 15)));
    }
    if (then == "replace picture")
        QCOMPARE(s.box->picture().size(), QSize(100, 20));
    // After the row's trigger, showing and reading the picture again must not run either maker a
    // second time.
    s.box->show();
    (void)s.box->picture();
    QCOMPARE(pictureCalls, pictures); // never twice
    QCOMPARE(maskCalls, masks);
}

void TestShellPicBox::seeThroughColours_data()
{
    QTest::addColumn<QRgb>("pixel");
    QTest::addColumn<bool>("lossless"); // see-through in a BMP, GIF or PNG mask
    QTest::addColumn<bool>("jpeg");     // see-through in a JPEG mask
    QTest::newRow("magenta") << qRgb(255, 0, 255) << true << true;
    // Near-magenta drift is see-through only under Jpeg matching. Purple, light pink, red, white
    // and navy stay opaque under both modes.
    QTest::newRow("magenta, JPEG drift") << qRgb(250, 12, 244) << false << true;
    QTest::newRow("magenta, larger drift") << qRgb(231, 25, 240) << false << true;
    QTest::newRow("a skin's pink") << qRgb(255, 20, 200) << false << true;
    QTest::newRow("a skin's violet") << qRgb(220, 30, 230) << false << true;
    QTest::newRow("purple") << qRgb(160, 0, 160) << false << false;
    QTest::newRow("pink") << qRgb(255, 120, 255) << false << false;
    QTest::newRow("red") << qRgb(255, 0, 0) << false << false;
    QTest::newRow("white") << qRgb(255, 255, 255) << false << false;
    QTest::newRow("navy") << qRgb(20, 30, 120) << false << false;
}

void TestShellPicBox::seeThroughColours()
{
    QFETCH(QRgb, pixel);
    QFETCH(bool, lossless);
    QFETCH(bool, jpeg);
    QCOMPARE(UsrPicBox::isSeeThrough(pixel, UsrPicBox::MaskMatch::Exact), lossless);
    QCOMPARE(UsrPicBox::isSeeThrough(pixel, UsrPicBox::MaskMatch::Jpeg), jpeg);
    // maskMatchFor maps a format name to a mode: jpeg to Jpeg, and bmp, gif and png to Exact.
    QCOMPARE(UsrPicBox::maskMatchFor("jpeg"), UsrPicBox::MaskMatch::Jpeg);
    for (const char *format : {"bmp", "gif", "png"})
        QCOMPARE(UsrPicBox::maskMatchFor(format), UsrPicBox::MaskMatch::Exact);
}

void TestShellPicBox::losslessMaskKeepsNearMagentaColours()
{
    // A PNG skin picture drawing in colours near magenta: they stay opaque.
    QImage drawing(60, 20, QImage::Format_RGB32);
    drawing.fill(QColor(255, 0, 255));
    // Two near-magenta bands cover x 10 to 29 and 30 to 49; the rest is magenta.
    QPainter(&drawing).fillRect(QRect(10, 0, 20, 20), QColor(255, 20, 200));
    QPainter(&drawing).fillRect(QRect(30, 0, 20, 20), QColor(220, 30, 230));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(drawing.save(&buffer, "PNG"));
    const QImage png = QImage::fromData(bytes, "PNG");
    UsrPicBox box;
    box.setBackStyle(0);
    // The second argument picks the matching mode. Exact, for png, keeps the near-magenta bands
    // opaque.
    box.setMaskPicture(png, UsrPicBox::maskMatchFor("png"));
    box.setPicture(png);
    // An empty XOR means the mask is exactly the 40x20 block of the two bands, with nothing else.
    QVERIFY(box.mask().xored(QRegion(10, 0, 40, 20)).isEmpty());
}

void TestShellPicBox::allMagentaMaskIsWhollySeeThrough()
{
    Scene s;
    QImage magenta(80, 30, QImage::Format_RGB32);
    // Every pixel is magenta, so under Exact matching nothing of the control is opaque.
    magenta.fill(QColor(255, 0, 255));
    s.box->setBackStyle(0);
    s.box->setMaskPicture(magenta);
    s.box->setPicture(magenta);
    // The shape and the screenshot are checked only once the window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    QVERIFY(s.box->shapeRegion().isEmpty());
    // Nothing of it is drawn: the window shows what is beneath.
    s.beneath->setAutoFillBackground(true);
    // Beneath paints a known dark green, so the grab can show what lies under the control.
    QPalette pal = s.beneath->palette();
    pal.setColor(QPalette::Window, Qt::darkGreen);
    s.beneath->setPalette(pal);
    const QImage shot = s.window.grab().toImage();
    // The centre of the control, in window coordinates, must show Beneath's colour: nothing of the
    // control was drawn.
    QCOMPARE(shot.pixelColor(s.box->geometry().center()), QColor(Qt::darkGreen));
    // Moves and presses reach the widget beneath.
    QSignalSpy moves(s.box, &UsrPicBox::mouseMove);
    QSignalSpy downs(s.box, &UsrPicBox::mouseDown);
    // Sent through the window so that Qt chooses the receiver. Neither the press nor the move may
    // reach the control.
    QTest::mouseClick(s.window.windowHandle(), Qt::LeftButton, {}, s.box->geometry().center());
    QTest::mouseMove(s.window.windowHandle(), s.box->geometry().center() + QPoint(3, 0));
    QCOMPARE(downs.count(), 0);
    QCOMPARE(moves.count(), 0);
    QCOMPARE(s.beneath->presses, 1);
    // A mask with one opaque pixel shapes it again.
    magenta.setPixel(5, 5, qRgb(0, 0, 0));
    s.box->setMaskPicture(magenta);
    // The empty shape is expected to have let mouse events through. One opaque pixel must make the
    // control take them again, with a mask of exactly that pixel.
    QVERIFY(!s.box->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(s.box->mask().xored(QRegion(5, 5, 1, 1)).isEmpty());
}

void TestShellPicBox::jpegMaskKeepsShape()
{
    // Skin pictures come as JPEGs: their magenta no longer matches exactly.
    const QImage original = hexagonPicture(226, 31);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // At quality 90 the lossy compression shifts the magenta away from exact values, which is what
    // Jpeg matching must tolerate.
    QVERIFY(original.save(&buffer, "JPEG", 90));
    const QImage jpeg = QImage::fromData(bytes, "JPEG");
    QVERIFY(!jpeg.isNull());

    UsrPicBox box;
    box.setBackStyle(0);
    // Jpeg matching treats the drifted magenta as see-through, so the hexagon survives.
    box.setMaskPicture(jpeg, UsrPicBox::maskMatchFor("jpeg"));
    box.setPicture(jpeg);
    const QRegion shape = box.mask();
    int differ = 0;
    // Counts pixels where the mask disagrees with the original hexagon. The bound allows four
    // pixels per row on each of the two slanted sides: 2*4*31 = 248.
    for (int y = 0; y < original.height(); ++y)
        for (int x = 0; x < original.width(); ++x)
            if (shape.contains(QPoint(x, y)) != (original.pixel(x, y) != qRgb(255, 0, 255)))
                ++differ;
    // At most a thin seam along the slanted edges may differ.
    QVERIFY2(differ < 2 * 4 * original.height(), qPrintable(QString::number(differ)));
}

void TestShellPicBox::clickHitTest_data()
{
    QTest::addColumn<int>("backStyle");
    QTest::addColumn<QPoint>("at"); // in the button's coordinates
    QTest::addColumn<bool>("toButton");
    // With t = 15, (1,1) and (224,29) fall outside the slanted sides and (4,15) lies inside the
    // left tip. With BackStyle 1 the whole rectangle takes presses, even a magenta corner.
    QTest::newRow("transparent, top-left corner") << 0 << QPoint(1, 1) << false;
    QTest::newRow("transparent, bottom-right corner") << 0 << QPoint(224, 29) << false;
    QTest::newRow("transparent, middle") << 0 << QPoint(113, 15) << true;
    QTest::newRow("transparent, near left tip") << 0 << QPoint(4, 15) << true;
    QTest::newRow("opaque, top-left corner") << 1 << QPoint(1, 1) << true;
}

void TestShellPicBox::clickHitTest()
{
    QFETCH(int, backStyle);
    QFETCH(QPoint, at);
    QFETCH(bool, toButton);
    Scene s;
    s.box->setBackStyle(qint16(backStyle));
    s.box->setMaskPicture(hexagonPicture(226, 31));
    s.box->setPicture(hexagonPicture(226, 31));
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    QSignalSpy clicks(s.box, &UsrPicBox::click);
    QSignalSpy downs(s.box, &UsrPicBox::mouseDown);

    // Through the window, so that Qt itself decides which widget is hit.
    QTest::mouseClick(s.window.windowHandle(), Qt::LeftButton, {}, s.box->pos() + at);
    // A press on the shape yields both MouseDown and Click; a press off it reaches only Beneath.
    QCOMPARE(clicks.count(), toButton ? 1 : 0);
    QCOMPARE(downs.count(), toButton ? 1 : 0);
    QCOMPARE(s.beneath->presses, toButton ? 0 : 1);
}

void TestShellPicBox::mouseButtonsForwarded_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("shift");
    QTest::addColumn<bool>("clicks");
    // Button codes are 1 left, 2 right and 4 middle. Shift bits are 1 Shift, 2 Ctrl and 4 Alt, so
    // Ctrl+Alt gives 6. Only the left button yields a Click.
    QTest::newRow("left") << Qt::LeftButton << Qt::KeyboardModifiers() << QPoint(10, 7) << 1 << 0 << true;
    QTest::newRow("right with shift") << Qt::RightButton << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                      << QPoint(100, 20) << 2 << 1 << false;
    QTest::newRow("middle with ctrl+alt") << Qt::MiddleButton
                                          << (Qt::ControlModifier | Qt::AltModifier) << QPoint(3, 30) << 4 << 6
                                          << false;
    QTest::newRow("left with ctrl") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ControlModifier)
                                    << QPoint(225, 0) << 1 << 2 << true;
}

void TestShellPicBox::mouseButtonsForwarded()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QPoint, at);
    QFETCH(int, code);
    QFETCH(int, shift);
    QFETCH(bool, clicks);
    Scene s;
    s.box->setPicture(plainPicture(226, 31));
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    QSignalSpy downs(s.box, &UsrPicBox::mouseDown);
    QSignalSpy ups(s.box, &UsrPicBox::mouseUp);
    QSignalSpy clickSpy(s.box, &UsrPicBox::click);

    QTest::mouseClick(s.window.windowHandle(), button, modifiers, s.box->pos() + at);
    QCOMPARE(downs.count(), 1);
    QCOMPARE(ups.count(), 1);
    // MouseDown and MouseUp both carry the button code, the shift bits and x and y scaled by 15:
    // (10,7) becomes 150 and 105.
    for (const auto *spy : {&downs, &ups}) {
        const QList<QVariant> args = spy->at(0);
        QCOMPARE(args.at(0).value<qint16>(), qint16(code));
        QCOMPARE(args.at(1).value<qint16>(), qint16(shift));
        QCOMPARE(args.at(2).toFloat(), float(at.x() * 15));
        QCOMPARE(args.at(3).toFloat(), float(at.y() * 15));
    }
    QCOMPARE(clickSpy.count(), clicks ? 1 : 0);
}

void TestShellPicBox::moveCarriesHeldButtons()
{
    Scene s;
    s.box->setPicture(plainPicture(226, 31));
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    QSignalSpy moves(s.box, &UsrPicBox::mouseMove);
    QWindow *w = s.window.windowHandle();

    // A move with no button held reports button 0 at (20,10), scaled to 300 and 150.
    QTest::mouseMove(w, s.box->pos() + QPoint(20, 10));
    QVERIFY(!moves.isEmpty());
    QList<QVariant> last = moves.takeLast();
    QCOMPARE(last.at(0).value<qint16>(), qint16(0));
    QCOMPARE(last.at(2).toFloat(), 300.0f);
    QCOMPARE(last.at(3).toFloat(), 150.0f);

    // With the left button held, the move to (30,12) reports button 1 at 450 and 180.
    QTest::mousePress(w, Qt::LeftButton, {}, s.box->pos() + QPoint(20, 10));
    moves.clear();
    QTest::mouseMove(w, s.box->pos() + QPoint(30, 12));
    QVERIFY(!moves.isEmpty());
    last = moves.takeLast();
    QCOMPARE(last.at(0).value<qint16>(), qint16(1));
    QCOMPARE(last.at(2).toFloat(), 450.0f);
    QCOMPARE(last.at(3).toFloat(), 180.0f);
    // Released so that the test does not end with a button held.
    QTest::mouseRelease(w, Qt::LeftButton, {}, s.box->pos() + QPoint(30, 12));
}

void TestShellPicBox::doubleClickSequence()
{
    // The second press of a double click must raise DblClick in place of a second MouseDown and
    // Click, and its release still raises MouseUp.
    UsrPicBox box;
    box.setPicture(plainPicture(50, 20));
    QStringList seen;
    connect(&box, &UsrPicBox::mouseDown, [&] { seen << "MouseDown"; });
    connect(&box, &UsrPicBox::mouseUp, [&] { seen << "MouseUp"; });
    connect(&box, &UsrPicBox::click, [&] { seen << "Click"; });
    connect(&box, &UsrPicBox::dblClick, [&] { seen << "DblClick"; });
    const QPoint at(10, 10);
    QTest::mousePress(&box, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&box, Qt::LeftButton, {}, at);
    QTest::mouseDClick(&box, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&box, Qt::LeftButton, {}, at);
    QCOMPARE(seen, QStringList({"MouseDown", "MouseUp", "Click", "DblClick", "MouseUp"}));
}

void TestShellPicBox::releaseOffShapeIsNoClick()
{
    UsrPicBox box;
    box.setBackStyle(0);
    box.setMaskPicture(hexagonPicture(226, 31));
    box.setPicture(hexagonPicture(226, 31));
    QSignalSpy clicks(&box, &UsrPicBox::click);
    QSignalSpy ups(&box, &UsrPicBox::mouseUp);
    // The press lands in the hexagon's centre and the release on a magenta corner: MouseUp still
    // comes, but no Click.
    QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(113, 15));
    QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(1, 1));
    QCOMPARE(ups.count(), 1);
    QCOMPARE(clicks.count(), 0);
}

void TestShellPicBox::disabledControlIgnoresMouse()
{
    Scene s;
    s.box->setPicture(plainPicture(100, 30));
    // Disabled after the picture is set; a click on the middle of the picture must raise nothing.
    s.box->setEnabled(false);
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    QSignalSpy clicks(s.box, &UsrPicBox::click);
    QSignalSpy downs(s.box, &UsrPicBox::mouseDown);
    QTest::mouseClick(s.window.windowHandle(), Qt::LeftButton, {}, s.box->pos() + QPoint(50, 15));
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(downs.count(), 0);
}

void TestShellPicBox::keysForwarded_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("ascii"); // -1: no KeyPress
    QTest::addColumn<char>("typed"); // a character typed, with its own text, or 0
    // keyCode is what KeyDown and KeyUp carry; ascii is what KeyPress carries, or -1 for none.
    // Plain a gives 65 with ascii 97; Shift+Y is typed as 'Y', so it gives 89 for both. Ctrl+Left,
    // F5 and Alt+Delete raise no KeyPress.
    QTest::newRow("a") << Qt::Key_A << Qt::KeyboardModifiers() << 65 << 0 << 97 << char(0);
    QTest::newRow("shift+y") << Qt::Key_Y << Qt::KeyboardModifiers(Qt::ShiftModifier) << 89 << 1 << 89 << 'Y';
    QTest::newRow("n") << Qt::Key_N << Qt::KeyboardModifiers() << 78 << 0 << 110 << char(0);
    QTest::newRow("7") << Qt::Key_7 << Qt::KeyboardModifiers() << 55 << 0 << 55 << char(0);
    QTest::newRow("return") << Qt::Key_Return << Qt::KeyboardModifiers() << 13 << 0 << 13 << char(0);
    QTest::newRow("escape") << Qt::Key_Escape << Qt::KeyboardModifiers() << 27 << 0 << 27 << char(0);
    QTest::newRow("ctrl+left") << Qt::Key_Left << Qt::KeyboardModifiers(Qt::ControlModifier) << 37 << 2 << -1 << char(0);
    QTest::newRow("F5") << Qt::Key_F5 << Qt::KeyboardModifiers() << 116 << 0 << -1 << char(0);
    QTest::newRow("alt+delete") << Qt::Key_Delete << Qt::KeyboardModifiers(Qt::AltModifier) << 46 << 4 << -1 << char(0);
}

void TestShellPicBox::keysForwarded()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, keyCode);
    QFETCH(int, shift);
    QFETCH(int, ascii);
    QFETCH(char, typed);
    UsrPicBox box;
    QSignalSpy downs(&box, &UsrPicBox::keyDown);
    QSignalSpy presses(&box, &UsrPicBox::keyPress);
    QSignalSpy ups(&box, &UsrPicBox::keyUp);
    // A character click gives the event its own text, so the uppercase Y reaches the control with
    // Shift.
    if (typed)
        QTest::keyClick(&box, typed, modifiers);
    else
        QTest::keyClick(&box, key, modifiers);
    // Modifier keys raise their own KeyDown and KeyUp around the key itself.
    const int modifierKeys = std::popcount(unsigned(shift));
    // With shift 6, two modifier keys are pressed, so three KeyDowns are expected. Modifiers go
    // down before the key and up after it, so the key's own events are the last KeyDown and the
    // first KeyUp.
    QCOMPARE(downs.count(), 1 + modifierKeys);
    QCOMPARE(ups.count(), 1 + modifierKeys);
    const QList<QVariant> down = downs.last(), up = ups.first();
    QCOMPARE(down.at(0).value<qint16>(), qint16(keyCode));
    QCOMPARE(down.at(1).value<qint16>(), qint16(shift));
    QCOMPARE(up.at(0).value<qint16>(), qint16(keyCode));
    QCOMPARE(up.at(1).value<qint16>(), qint16(shift));
    if (ascii < 0) {
        QCOMPARE(presses.count(), 0);
    } else {
        // Exactly one KeyPress, carrying the character code of the row.
        QCOMPARE(presses.count(), 1);
        QCOMPARE(presses.at(0).at(0).value<qint16>(), qint16(ascii));
    }
}

// Enter, Space and the accessible Press run a command picture: activated()
// when something listens to it, else click(); never a plain picture, a
// disabled one or a held key's repeats.
void TestShellPicBox::activation_data()
{
    QTest::addColumn<bool>("activatable");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("listened"); // activated() connected
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<int>("activations");
    QTest::addColumn<int>("clicks");
    // Enter, keypad Enter and Space each give one Click when nothing listens. Once activated() is
    // connected it replaces Click. X, a plain picture and a disabled control give neither.
    QTest::newRow("Enter, click") << true << true << false << Qt::Key_Return << false << 0 << 1;
    QTest::newRow("keypad Enter") << true << true << false << Qt::Key_Enter << false << 0 << 1;
    QTest::newRow("Space, click") << true << true << false << Qt::Key_Space << false << 0 << 1;
    QTest::newRow("Enter, listened") << true << true << true << Qt::Key_Return << false << 1 << 0;
    QTest::newRow("repeat") << true << true << true << Qt::Key_Return << true << 0 << 0;
    QTest::newRow("other key") << true << true << true << Qt::Key_X << false << 0 << 0;
    QTest::newRow("plain picture") << false << true << true << Qt::Key_Return << false << 0 << 0;
    QTest::newRow("disabled") << true << false << false << Qt::Key_Return << false << 0 << 0;
}

void TestShellPicBox::activation()
{
    QFETCH(bool, activatable);
    QFETCH(bool, enabled);
    QFETCH(bool, listened);
    QFETCH(Qt::Key, key);
    QFETCH(bool, repeat);
    QFETCH(int, activations);
    QFETCH(int, clicks);
    UsrPicBox box;
    // Only an activatable control gets tab focus, as the next check confirms.
    box.setActivatable(activatable);
    box.setEnabled(enabled);
    QCOMPARE(bool(box.focusPolicy() & Qt::TabFocus), activatable);
    int activated = 0;
    if (listened)
        connect(&box, &UsrPicBox::activated, &box, [&activated] { ++activated; });
    QSignalSpy clicked(&box, &UsrPicBox::click);
    QSignalSpy downs(&box, &UsrPicBox::keyDown);
    // Only the press is sent; activation must happen on it, without a release.
    QTest::keyPress(&box, key, Qt::NoModifier);
    if (repeat) {
        // The repeat of a press the test did not count.
        activated = 0;
        clicked.clear();
        // The last argument marks the event as an auto-repeat. After the counts are reset, it must
        // raise neither activated() nor Click.
        QKeyEvent again(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(&box, &again);
    }
    QCOMPARE(activated, activations);
    QCOMPARE(clicked.size(), clicks);
    // The container still hears the key.
    QVERIFY(!downs.isEmpty() || !enabled);
}

void TestShellPicBox::accessibleButton()
{
    UsrPicBox box;
    box.setAccessibleName(QStringLiteral("Goto Game"));
    QAccessibleInterface *plain = QAccessible::queryAccessibleInterface(&box);
    QVERIFY(plain);
    // A plain picture reports itself as a graphic and offers no press action.
    QCOMPARE(plain->role(), QAccessible::Graphic);
    QVERIFY(!plain->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    box.setActivatable(true);
    // The same interface now reports a button, so the role follows setActivatable while the
    // control lives.
    QCOMPARE(plain->role(), QAccessible::Button);
    QCOMPARE(plain->text(QAccessible::Name), QStringLiteral("Goto Game"));
    QVERIFY(plain->state().focusable);
    QSignalSpy clicked(&box, &UsrPicBox::click);
    // The accessible press goes the same way as Enter with nothing listening: one Click.
    plain->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicked.size(), 1);
    box.setEnabled(false);
    // Once disabled, the press action is withdrawn, and calling it anyway adds no Click.
    QVERIFY(!plain->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    plain->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicked.size(), 1);
}

// A focused command leaves Escape to its window; a plain picture keeps
// taking every key, as it always did.
void TestShellPicBox::escapeGoesToTheWindow()
{
    // The same Escape is sent to a plain picture and to a command, each in a fresh window.
    for (bool activatable : {false, true}) {
        QWidget window;
        int escapes = 0;
        // An event filter on the window counts the Escape presses that reach it. It returns false,
        // so it never stops an event.
        struct Window : QObject
        {
            int *count;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape)
                    ++*count;
                return false;
            }
        } watch;
        watch.count = &escapes;
        window.installEventFilter(&watch);
        // Owned by window, so it is deleted at the end of each pass.
        auto *box = new UsrPicBox(&window);
        box->setActivatable(activatable);
        QSignalSpy downs(box, &UsrPicBox::keyDown);
        QTest::keyClick(box, Qt::Key_Escape);
        // KeyDown is raised in both cases: the control always reports the key.
        QCOMPARE(downs.size(), 1);
        // Only a command lets the Escape press go on to its window; a plain picture keeps it.
        QCOMPARE(escapes, activatable ? 1 : 0);
    }
}

// Creates the QApplication that the widgets, grabs and accessibility checks need, then runs every
// slot.
QTEST_MAIN(TestShellPicBox)
#include "tst_shell_picbox.moc"
