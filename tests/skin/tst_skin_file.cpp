/*
 * Tests the skin file format end to end: the path and picture-name rules, the parsing of geometry
 * and colour values, the exact bytes of a freshly written .osf, a round trip through writeSkin and
 * readSkin, picture decoding by content, batched and read-ahead decoding, and the read and save
 * failures. Most tests write a skin from fullSkin into a temporary folder, then change one file or
 * value on disk and check what readSkin, readSkinPictures, readSkinValues or writeSkin reports.
 * Tests that need an empty folder make their own QTemporaryDir; the others share m_dir.
 */
#include "inifile.h"
#include "linkchains.h"
#include "picturereadahead.h"
#include "skinfile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>

using namespace orv;

namespace {

// Returns a solid RGB32 image of the given size, so every pixel reads back as exactly the qRgb
// value given, with full alpha.
QImage filled(QSize size, QRgb colour)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

// A layout with every picture set, each its own colour and size.
SkinLayout fullSkin()
{
    // Starts from newSkin's defaults, so the elements not set below (A to D, Messages, Question)
    // keep the values freshFileOrder expects, such as A's Width of 2175.
    SkinLayout s = SkinLayout::newSkin();
    // Slot i gets size (20+i) by (10+i), red 10*i and green 255-10*i; slot 3, for example, is a 23
    // by 13 picture of qRgb(30, 225, 77). No two slots share a size, so a picture read into the
    // wrong slot shows.
    for (int i = 0; i < SkinSlotCount; ++i)
        s.pictures[size_t(i)] = filled(QSize(20 + i, 10 + i), qRgb(10 * i, 255 - 10 * i, 77));
    // The lifelines and the ladder are written at their element's size.
    s.rect(SkinElement::L5050) = {855, 240, 30 * 15, 20 * 15};
    // At 15 twips per pixel, LAud's 465 by 315 is a 31 by 21 picture, the size roundTrip expects
    // for the Aud slot whatever size the loop gave it.
    s.rect(SkinElement::LAud) = {855, 1200, 31 * 15, 21 * 15};
    s.rect(SkinElement::LPhone) = {855, 2200, 32 * 15, 22 * 15};
    // Money at 600 by 900 gives a 40 by 60 ladder picture; its Left of 9000 and Top of 1200 appear
    // in freshFileOrder's [Money] section.
    s.rect(SkinElement::Money) = {9000, 1200, 40 * 15, 60 * 15};
    // Both colours are stored as decimal numbers in [Main], as BackColor=4210752 and
    // ForeColor=33023 in freshFileOrder.
    s.backColor = 4210752;
    s.foreColor = 33023;
    return s;
}

// Returns the whole file, or an empty array when it cannot be opened, so a missing file compares
// equal to an empty one.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the file's content. A failed QVERIFY here returns only from this helper: QTest records
// the failure, but the calling test goes on to its next line.
void writeText(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

// Runs in one folder shared by all its tests: files such as Bad.osf written by one test are still
// there for the next, so a test that needs an empty folder makes its own.
class TestSkinFile : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test; a folder that could not be made fails each test at once rather than
    // at its first write.
    void init() { QVERIFY(m_dir.isValid()); }

    // hasSkinExtension takes .osf in any case; withSkinExtension keeps such a path as given and
    // otherwise appends .osf, even to a name that already has another extension.
    void paths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("isSkin");
        QTest::addColumn<QString>("saved");
        QTest::newRow("upper case") << "/s/Blue.OSF" << true << "/s/Blue.OSF";
        QTest::newRow("plain") << "/s/Blue.osf" << true << "/s/Blue.osf";
        QTest::newRow("no extension") << "/s/Blue" << false << "/s/Blue.osf";
        QTest::newRow("other") << "/s/Blue.osx" << false << "/s/Blue.osx.osf";
        // The bare name osf has no dot, so it has no skin extension and becomes osf.osf.
        QTest::newRow("short") << "osf" << false << "osf.osf";
    }
    void paths()
    {
        QFETCH(QString, path);
        QFETCH(bool, isSkin);
        QFETCH(QString, saved);
        QCOMPARE(hasSkinExtension(path), isSkin);
        QCOMPARE(withSkinExtension(path), saved);
    }

    // skinBase drops the extension whatever its case; each picture path shown is the base, a slot
    // suffix and .jpg. The suffixes differ in case, as gotogameroll against nextRoll.
    void pictureNamesSitBesideTheSkin()
    {
        const QString base = *skinBase(QStringLiteral("/s/Blue.OSF"));
        QCOMPARE(skinPicturePath(base, SkinSlot::Back), QStringLiteral("/s/Blueback.jpg"));
        QCOMPARE(skinPicturePath(base, SkinSlot::Five), QStringLiteral("/s/Blue5050.jpg"));
        QCOMPARE(skinPicturePath(base, SkinSlot::RestartRoll), QStringLiteral("/s/BluerestartRoll.jpg"));
        QCOMPARE(skinPicturePath(base, SkinSlot::NextRoll), QStringLiteral("/s/BluenextRoll.jpg"));
        QCOMPARE(skinPicturePath(base, SkinSlot::GotoGameRoll), QStringLiteral("/s/Bluegotogameroll.jpg"));
        QCOMPARE(skinPicturePath(base, SkinSlot::Money), QStringLiteral("/s/Bluemoney.jpg"));
        // A name without the skin extension has no base, so skinBase gives an empty optional.
        QVERIFY(!skinBase(QStringLiteral("abc")));
    }

    // Geometry values must fit a signed 16-bit number, -32768 to 32767. Halves round to the even
    // neighbour: 12.5 gives 12, 13.5 gives 14 and -2.5 gives -2, so 32767.5 fails because it
    // rounds to 32768. Blanks and one leading sign are taken; text around the number, two signs, a
    // comma, inf and nan fail.
    void geometryValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value"); // 99999: failure
        QTest::newRow("plain") << "2175" << 2175;
        QTest::newRow("negative") << "-120" << -120;
        QTest::newRow("blanks") << " 15 " << 15;
        QTest::newRow("plus") << "+15" << 15;
        QTest::newRow("half down to even") << "12.5" << 12;
        QTest::newRow("half up to even") << "13.5" << 14;
        QTest::newRow("negative half") << "-2.5" << -2;
        QTest::newRow("fraction") << "7.6" << 8;
        QTest::newRow("top") << "32767" << 32767;
        QTest::newRow("bottom") << "-32768" << -32768;
        QTest::newRow("rounds over the top") << "32767.5" << 99999;
        QTest::newRow("over") << "32768" << 99999;
        QTest::newRow("under") << "-32769" << 99999;
        QTest::newRow("empty") << "" << 99999;
        QTest::newRow("word") << "xyz" << 99999;
        QTest::newRow("trailing word") << "12px" << 99999;
        QTest::newRow("inf") << "inf" << 99999;
        QTest::newRow("nan") << "nan" << 99999;
        QTest::newRow("comma") << "1,5" << 99999;
        QTest::newRow("plus and minus") << "+-5" << 99999;
        QTest::newRow("plus and minus before the point") << "+-.5" << 99999;
        QTest::newRow("minus and plus") << "-+5" << 99999;
    }
    // 99999 lies outside int16_t, so it can never be a parsed value and stands here for an empty
    // optional.
    void geometryValues()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        const auto v = skinGeometryValue(text);
        QCOMPARE(v ? int(*v) : 99999, value);
    }

    // Colours take the whole signed 32-bit range: 2147483647 and -1 are accepted, one past the top
    // is refused, and so is empty text.
    void colourValues()
    {
        QCOMPARE(skinColourValue(u"16777215").value(), 16777215);
        QCOMPARE(skinColourValue(u"-1").value(), -1);
        QCOMPARE(skinColourValue(u"2147483647").value(), 2147483647);
        QVERIFY(!skinColourValue(u"2147483648"));
        QVERIFY(!skinColourValue(u""));
    }

    // One reader, two colour rules: the editor takes a whole number only,
    // the game the text's leading number, with no number black.
    void colourRulesOfTheTwoPrograms_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<qint64>("editor"); // -2: refused
        QTest::addColumn<qint64>("game");
        QTest::newRow("number") << QByteArray("16777215") << qint64(16777215) << qint64(16777215);
        QTest::newRow("negative") << QByteArray("-1") << qint64(-1) << qint64(-1);
        // Empty text and a plain word give the game black (0) but the editor nothing.
        QTest::newRow("empty") << QByteArray("") << qint64(-2) << qint64(0);
        QTest::newRow("trailing text") << QByteArray("255 blue") << qint64(-2) << qint64(255);
        QTest::newRow("word") << QByteArray("blue") << qint64(-2) << qint64(0);
        // A number past the signed 32-bit range is refused by both rules: the game does not fall
        // back to black for it.
        QTest::newRow("too large") << QByteArray("2147483648") << qint64(-2) << qint64(-2);
    }
    void colourRulesOfTheTwoPrograms()
    {
        QFETCH(QByteArray, stored);
        QFETCH(qint64, editor);
        QFETCH(qint64, game);
        const QString path = m_dir.filePath(QStringLiteral("colours.osf"));
        // Written with CRLF line ends and a second section after [Main], so the one reader is
        // shown to find other sections, geometry and raw text beside the colour.
        writeText(path, "[Main]\r\nBackColor=" + stored + "\r\n[Money]\r\nTop=-15\r\n");
        const SkinValueReader values(path);
        const auto e = values.colour(QStringLiteral("BackColor"));
        const auto g = values.shownColour(QStringLiteral("BackColor"));
        QCOMPARE(e ? qint64(*e) : -2, editor);
        QCOMPARE(g ? qint64(*g) : -2, game);
        QCOMPARE(values.geometry(QStringLiteral("Money"), QStringLiteral("Top")).value_or(0), int16_t(-15));
        // text gives back the stored value as written, even where colour refuses it.
        QCOMPARE(values.text(QStringLiteral("Main"), QStringLiteral("BackColor")), QString::fromLatin1(stored));
    }

    // The bytes of a fresh file: sections and keys in their table order.
    void freshFileOrder()
    {
        const QString path = m_dir.filePath(QStringLiteral("Fresh.osf"));
        // Fresh.osf does not exist yet, so the writer lays out every section from its own table;
        // over an existing file the order is kept instead (see savingOverKeepsOtherContent).
        QVERIFY(writeSkin(fullSkin(), path));
        // Key order differs by section: [Money] has Width, Height, Top, Left, [A] has Width, Left,
        // Top, Height and [Messages] starts with Height; the bytes pin each order. l5050's
        // Height=300 and Width=450 are fullSkin's 20*15 and 30*15.
        const QByteArray expected =
            "[Money]\r\nWidth=600\r\nHeight=900\r\nTop=1200\r\nLeft=9000\r\n"
            "[A]\r\nWidth=2175\r\nLeft=240\r\nTop=600\r\nHeight=255\r\n"
            "[B]\r\nWidth=2175\r\nLeft=240\r\nTop=960\r\nHeight=255\r\n"
            "[C]\r\nWidth=2175\r\nLeft=240\r\nTop=1320\r\nHeight=255\r\n"
            "[D]\r\nWidth=2175\r\nLeft=240\r\nTop=1680\r\nHeight=255\r\n"
            "[Messages]\r\nHeight=1815\r\nWidth=5775\r\nTop=2880\r\nLeft=240\r\n"
            "[Question]\r\nHeight=735\r\nWidth=4935\r\nTop=2040\r\nLeft=240\r\n"
            "[l5050]\r\nHeight=300\r\nWidth=450\r\nTop=240\r\nLeft=855\r\n"
            "[lAud]\r\nHeight=315\r\nWidth=465\r\nTop=1200\r\nLeft=855\r\n"
            "[lPhone]\r\nHeight=330\r\nWidth=480\r\nTop=2200\r\nLeft=855\r\n"
            "[Main]\r\nBackColor=4210752\r\nForeColor=33023\r\n";
        const QByteArray got = readAll(path);
        // Blank lines between sections are the writer's own business.
        QByteArray compact = got;
        // One pass of replace: a run of two blank lines would still leave one behind and fail the
        // compare.
        compact.replace("\r\n\r\n", "\r\n");
        QCOMPARE(compact, expected);
    }

    void roundTrip()
    {
        const SkinLayout written = fullSkin();
        QString saved;
        // The name Round has no extension; writeSkin adds .osf and reports the file it wrote
        // through saved.
        QVERIFY(writeSkin(written, m_dir.filePath(QStringLiteral("Round")), &saved));
        QCOMPARE(saved, m_dir.filePath(QStringLiteral("Round.osf")));
        SkinLayout read;
        SkinReadError error;
        QVERIFY2(readSkin(saved, &read, &error), qPrintable(error.description));
        QCOMPARE(read.path, saved);
        QVERIFY(read.rects == written.rects);
        QCOMPARE(read.backColor, written.backColor);
        QCOMPARE(read.foreColor, written.foreColor);
        // Each written picture is one colour, so its corner pixel can be compared with the centre
        // of the picture read back, whatever size that came back at.
        for (int i = 0; i < SkinSlotCount; ++i) {
            const auto slot = SkinSlot(i);
            const QImage &r = read.picture(slot);
            QVERIFY2(!r.isNull(), qPrintable(skinSlotSuffix(slot)));
            QSize expected = written.picture(slot).size();
            // Lifelines and the ladder come back at their element's size divided by 15, not at the
            // size the loop gave them: Five returns 30 by 20 from its 450 by 300 rect.
            if (slot == SkinSlot::Five) expected = QSize(30, 20);
            if (slot == SkinSlot::Aud) expected = QSize(31, 21);
            if (slot == SkinSlot::Phone) expected = QSize(32, 22);
            if (slot == SkinSlot::Money) expected = QSize(40, 60);
            QCOMPARE(r.size(), expected);
            const QRgb want = written.picture(slot).pixel(0, 0);
            const QRgb got = r.pixel(r.width() / 2, r.height() / 2);
            // Bitmaps keep their colours; the JPEG background comes close.
            const int tolerance = slot == SkinSlot::Back ? 6 : 0;
            QVERIFY2(qAbs(qRed(got) - qRed(want)) <= tolerance && qAbs(qGreen(got) - qGreen(want)) <= tolerance &&
                         qAbs(qBlue(got) - qBlue(want)) <= tolerance,
                     qPrintable(skinSlotSuffix(slot)));
        }
    }

    void pictureFormats()
    {
        QString saved;
        QVERIFY(writeSkin(fullSkin(), m_dir.filePath(QStringLiteral("Fmt.osf")), &saved));
        const QString base = *skinBase(saved);
        // Every slot from 1 up must be a bitmap, which starts with BM, though its name ends in
        // .jpg; slot 0 is left out of this check.
        for (int i = 1; i < SkinSlotCount; ++i)
            QVERIFY2(readAll(skinPicturePath(base, SkinSlot(i))).startsWith("BM"),
                     qPrintable(skinSlotSuffix(SkinSlot(i))));
        // back.jpg: a baseline (SOF0) JPEG with three components.
        const QByteArray jpeg = readAll(skinPicturePath(base, SkinSlot::Back));
        QVERIFY(jpeg.startsWith("\xFF\xD8"));
        // FFC0 is the baseline frame header and FFC2 the progressive one, so finding the first and
        // not the second shows a baseline file.
        const qsizetype sof0 = jpeg.indexOf("\xFF\xC0");
        QVERIFY(sof0 > 0);
        QVERIFY(!jpeg.contains("\xFF\xC2"));
        // In a SOF0 segment the marker's two bytes are followed by a two-byte length, then the
        // precision at offset 4, height and width of two bytes each, and the component count at
        // offset 9.
        QCOMPARE(int(quint8(jpeg.at(sof0 + 4))), 8);  // bits per sample
        QCOMPARE(int(quint8(jpeg.at(sof0 + 9))), 3);  // components
        // Quality 90 as Qt's encoder writes it: the same bytes for the same image.
        QImage back = fullSkin().picture(SkinSlot::Back).convertToFormat(QImage::Format_RGB888);
        QByteArray q90;
        QBuffer buf(&q90);
        buf.open(QIODevice::WriteOnly);
        QImageWriter w(&buf, "jpeg");
        w.setQuality(90);
        QVERIFY(w.write(back));
        QCOMPARE(jpeg, q90);
    }

    // A bitmap named ".jpg" loads by its content; a reader going by the
    // name as JPEG fails on it.
    void picturesOpenByContent()
    {
        const QString path = m_dir.filePath(QStringLiteral("x5050.jpg"));
        // encodeSkinPicture for Five gives the bitmap bytes the writer stores for that slot,
        // written here under a .jpg name.
        writeText(path, encodeSkinPicture(SkinSlot::Five, filled(QSize(7, 5), qRgb(255, 0, 255))));
        const SkinPicture p = loadSkinPicture(path);
        QCOMPARE(p.state, SkinPicture::Loaded);
        QCOMPARE(p.image.size(), QSize(7, 5));
        QCOMPARE(p.image.pixel(3, 3), qRgb(255, 0, 255));
        // Forcing the jpeg format ignores the content, as a reader going by the name would.
        QImageReader byName(path, "jpeg");
        QVERIFY(byName.read().isNull());

        // Three outcomes: Loaded, Missing when no file is there, and Unreadable when a file is
        // there but decodes to nothing.
        QCOMPARE(loadSkinPicture(m_dir.filePath(QStringLiteral("none.jpg"))).state, SkinPicture::Missing);
        const QString junk = m_dir.filePath(QStringLiteral("junk.jpg"));
        writeText(junk, "this is no picture");
        QCOMPARE(loadSkinPicture(junk).state, SkinPicture::Unreadable);
    }

    // Many pictures at once: each as loadSkinPicture gives it, in the order
    // asked, and a file asked twice decoded once and shared.
    void manyPicturesDecodedOnce()
    {
        QStringList paths;
        for (int i = 0; i < 9; ++i) {
            const QString path = m_dir.filePath(QStringLiteral("p%1.jpg").arg(i));
            writeText(path, encodeSkinPicture(SkinSlot::Five, filled(QSize(5 + i, 4), qRgb(10 * i, 0, 200))));
            paths << path;
        }
        const QString junk = m_dir.filePath(QStringLiteral("junk.jpg"));
        writeText(junk, "this is no picture");
        // p3 is asked at indices 1 and 3 and p0 at 0 and 6, between a junk file and a missing one,
        // so order, sharing and both failure states are checked in one call.
        const QStringList asked = {paths[0], paths[3], junk, paths[3], m_dir.filePath("none.jpg"), paths[8], paths[0]};
        const QList<SkinPicture> got = loadSkinPictures(asked);
        QCOMPARE(got.size(), asked.size());
        for (qsizetype i = 0; i < asked.size(); ++i) {
            const SkinPicture one = loadSkinPicture(asked[i]);
            QCOMPARE(got[i].state, one.state);
            QCOMPARE(got[i].image, one.image);
            QCOMPARE(got[i].format, one.format);
        }
        // Equal cacheKeys mean the two QImages share one image data: each repeated path was
        // decoded once, not twice to equal pixels.
        QCOMPARE(got[1].image.cacheKey(), got[3].image.cacheKey());
        QCOMPARE(got[0].image.cacheKey(), got[6].image.cacheKey());
        // An empty list gives an empty result, not a failure.
        QVERIFY(loadSkinPictures({}).isEmpty());
    }

    // Pictures decoded ahead are handed over only while they are still those
    // of the files asked for: a file replaced, rewritten, come or gone since
    // the reading, or another list, and the caller decodes them itself.
    void readAheadHandsOverUnchangedPictures_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("handedOver");
        QTest::newRow("none") << "none" << true;
        QTest::newRow("replaced") << "replaced" << false;
        QTest::newRow("rewritten in place") << "rewritten" << false;
        QTest::newRow("come") << "come" << false;
        QTest::newRow("gone") << "gone" << false;
        QTest::newRow("other files asked") << "other" << false;
    }
    void readAheadHandsOverUnchangedPictures()
    {
        QFETCH(QString, change);
        QFETCH(bool, handedOver);
        QTemporaryDir dir;
        const QString a = dir.filePath("a.jpg"), b = dir.filePath("b.jpg"), later = dir.filePath("later.jpg");
        writeText(a, encodeSkinPicture(SkinSlot::Back, filled(QSize(40, 30), qRgb(200, 10, 10))));
        writeText(b, encodeSkinPicture(SkinSlot::Five, filled(QSize(9, 7), qRgb(10, 200, 10))));
        // a is asked twice and later.jpg does not exist yet, so the read-ahead holds a Missing
        // entry that the come case turns into a file.
        const QStringList paths = {a, b, a, later};
        SkinPictureReadAhead ahead(paths);
        ahead.wait(); // each change comes after the reading
        const QByteArray other = encodeSkinPicture(SkinSlot::Five, filled(QSize(11, 7), qRgb(0, 0, 250)));
        QStringList asked = paths;
        // A different file is renamed over b: new content under the same name.
        if (change == "replaced") {
            writeText(dir.filePath("new.jpg"), other);
            QVERIFY(QFile::remove(b));
            QVERIFY(QFile::rename(dir.filePath("new.jpg"), b));
        } else if (change == "rewritten") {
            // b is overwritten in place with a picture of another size.
            writeText(b, other);
        } else if (change == "come") {
            writeText(later, other);
        } else if (change == "gone") {
            QVERIFY(QFile::remove(b));
        } else if (change == "other") {
            // The files are unchanged; only the list asked differs from the one read ahead.
            asked = QStringList{a, b};
        }
        // take gives the pictures only when nothing asked has changed since the reading, and an
        // empty optional otherwise.
        const std::optional<QList<SkinPicture>> got = ahead.take(asked);
        QCOMPARE(got.has_value(), handedOver);
        if (handedOver) {
            // What was handed over must equal a fresh decode of the same paths, entry by entry.
            const QList<SkinPicture> decoded = loadSkinPictures(paths);
            QCOMPARE(got->size(), decoded.size());
            for (qsizetype i = 0; i < decoded.size(); ++i) {
                QCOMPARE((*got)[i].state, decoded[i].state);
                QCOMPARE((*got)[i].image, decoded[i].image);
                QCOMPARE((*got)[i].format, decoded[i].format);
            }
            // Handed over once.
            QVERIFY(!ahead.take(paths));
        }
    }

    // A file cut short decodes with a black or grey part and no error; it
    // is no readable picture. Whole files with their variations still are.
    void incompletePictures_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("readable");
        for (const char *format : {"bmp", "jpeg"}) {
            // bmp and jpeg are each tried whole, cut in half, one byte short, and with 40 extra
            // bytes; the extra bytes after a complete picture still load.
            QTest::addRow("%s whole", format) << QByteArray(format) << "" << true;
            QTest::addRow("%s cut in half", format) << QByteArray(format) << "half" << false;
            QTest::addRow("%s short of its last byte", format) << QByteArray(format) << "byte" << false;
            QTest::addRow("%s with bytes after its end", format) << QByteArray(format) << "trailing" << true;
        }
        // Chopping two bytes from a jpeg removes its FFD9 end marker, while the picture data stays
        // whole.
        QTest::newRow("jpeg short of its end marker") << QByteArray("jpeg") << "marker" << false;
        QTest::newRow("progressive jpeg whole") << QByteArray("progressive") << "" << true;
        QTest::newRow("progressive jpeg cut in half") << QByteArray("progressive") << "half" << false;
        QTest::newRow("8-bit bitmap whole") << QByteArray("bmp8") << "" << true;
        QTest::newRow("8-bit bitmap cut") << QByteArray("bmp8") << "byte" << false;
        QTest::newRow("png whole") << QByteArray("png") << "" << true;
        QTest::newRow("png cut in half") << QByteArray("png") << "half" << false;
    }
    void incompletePictures()
    {
        QFETCH(QByteArray, format);
        QFETCH(QString, change);
        QFETCH(bool, readable);
        // A gradient over 97 by 61 pixels: with x up to 96 and y up to 60, red x*2 reaches 192 and
        // green y*4 reaches 240, so every value stays within 0 to 255.
        QImage image(97, 61, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x * 2, y * 4, (x * y) % 256));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // bmp8 saves an 8-bit indexed bitmap with a palette; the rest go through QImageWriter,
        // with progressive asking the jpeg writer for progressive scans.
        if (format == "bmp8") {
            QVERIFY(image.convertToFormat(QImage::Format_Indexed8).save(&buffer, "BMP"));
        } else {
            QImageWriter w(&buffer, format == "progressive" ? "jpeg" : format);
            w.setProgressiveScanWrite(format == "progressive");
            QVERIFY(w.write(image));
        }
        if (change == "half")
            bytes.truncate(bytes.size() / 2);
        else if (change == "byte")
            bytes.chop(1);
        else if (change == "marker")
            bytes.chop(2);
        else if (change == "trailing")
            bytes += QByteArray(40, '\xAB');
        const QString path = m_dir.filePath(QStringLiteral("cut.jpg"));
        writeText(path, bytes);
        const SkinPicture p = loadSkinPicture(path);
        QCOMPARE(p.state, readable ? SkinPicture::Loaded : SkinPicture::Unreadable);
        if (readable) {
            QCOMPARE(p.image.size(), QSize(97, 61));
            // The format reported is the decoder's: progressive still reads as jpeg and bmp8 as
            // bmp.
            QCOMPARE(p.format, QByteArray(format == "progressive" ? "jpeg" : format == "bmp8" ? "bmp" : format));
        } else {
            // An unreadable picture carries a reason for the user's message.
            QVERIFY(!p.reason.isEmpty());
        }
    }

    // Each row writes one bad value over a good skin. outOfRange is true only for text that parses
    // as a number beyond the field's range, such as 40000 for geometry or 4294967295 for a colour,
    // and false for words, empty text and two signs.
    void readFailures_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value"); // "<delete>" removes the key
        QTest::addColumn<bool>("outOfRange"); // a number, but too large or too small
        QTest::newRow("word") << "A" << "Width" << "xyz" << false;
        QTest::newRow("too big") << "Question" << "Top" << "40000" << true;
        QTest::newRow("32768") << "l5050" << "Left" << "32768" << true;
        QTest::newRow("below range") << "Money" << "Top" << "-32769" << true;
        QTest::newRow("empty") << "Messages" << "Height" << "" << false;
        QTest::newRow("colour word") << "Main" << "ForeColor" << "white" << false;
        QTest::newRow("colour too big") << "Main" << "BackColor" << "4294967295" << true;
        QTest::newRow("two signs") << "Money" << "Left" << "+-5" << false;
        QTest::newRow("colour with two signs") << "Main" << "ForeColor" << "+-1" << false;
    }
    void readFailures()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const QString path = m_dir.filePath(QStringLiteral("Bad.osf"));
        QVERIFY(writeSkin(fullSkin(), path));
        // Writes the bad value into the saved skin, over what writeSkin stored.
        QVERIFY(IniFile(path).write(section, key, value));
        SkinLayout layout;
        SkinReadError error;
        QVERIFY(!readSkin(path, &layout, &error));
        // The error gives back the section, key and raw text of the bad value.
        QCOMPARE(error.kind, SkinReadError::BadValue);
        QCOMPARE(error.section, section);
        QCOMPARE(error.key, key);
        QCOMPARE(error.value, value);
        QFETCH(bool, outOfRange);
        QCOMPARE(error.outOfRange, outOfRange);
    }

    // The reader's steps work in place: what was read before a failure
    // stays, a missing picture file leaves its slot as it was, and the
    // pictures of the lifelines and the ladder give their elements their
    // size before the values are read.
    void readStepsInPlace()
    {
        const QString path = m_dir.filePath(QStringLiteral("Steps.osf"));
        const QString base = *skinBase(path);
        QVERIFY(writeSkin(fullSkin(), path));
        // Yes has no file at all, and Next has a file that is no picture.
        QVERIFY(QFile::remove(skinPicturePath(base, SkinSlot::Yes)));
        writeText(skinPicturePath(base, SkinSlot::Next), "no picture");

        SkinLayout layout;
        const QImage kept = filled(QSize(3, 3), qRgb(1, 2, 3));
        // A picture already in the Yes slot shows what a missing file leaves behind.
        layout.picture(SkinSlot::Yes) = kept;
        // readSkinPictures stops at the first unreadable file, Next here, and reports it; what was
        // loaded before it stays in the layout.
        const auto failed = readSkinPictures(base, layout);
        QVERIFY(failed);
        QCOMPARE(failed->kind, SkinReadError::UnreadablePicture);
        QCOMPARE(failed->file, skinPicturePath(base, SkinSlot::Next));
        // Read in their order: the ladder and the restart button before the
        // next button, the go-to-game button after it.
        QCOMPARE(layout.picture(SkinSlot::Money).size(), QSize(40, 60));
        QVERIFY(!layout.picture(SkinSlot::RestartRoll).isNull());
        QVERIFY(layout.picture(SkinSlot::Next).isNull());
        QVERIFY(layout.picture(SkinSlot::GotoGame).isNull());
        // Loading the Five picture alone set L5050's width to 30 pixels times 15, before any value
        // was read.
        QCOMPARE(layout.rect(SkinElement::L5050).width, int16_t(30 * 15));
        QCOMPARE(layout.rect(SkinElement::Money).height, int16_t(60 * 15));

        QVERIFY(QFile::remove(skinPicturePath(base, SkinSlot::Next)));
        // With Next gone too, nothing fails: a missing picture is no error, and the Yes slot keeps
        // its earlier picture.
        QVERIFY(!readSkinPictures(base, layout));
        QCOMPARE(layout.picture(SkinSlot::Yes), kept);

        // [C] Top gets a word; D's top is set to 7 first, so a read that went on past [C] would
        // overwrite it.
        QVERIFY(IniFile(path).write(QStringLiteral("C"), QStringLiteral("Top"), QStringLiteral("high")));
        layout.rect(SkinElement::D).top = 7;
        const auto bad = readSkinValues(path, layout);
        QVERIFY(bad);
        QCOMPARE(bad->key, QStringLiteral("Top"));
        QCOMPARE(layout.rect(SkinElement::B).top, int16_t(960)); // read before [C] Top
        QCOMPARE(layout.rect(SkinElement::D).top, int16_t(7));   // not reached
    }

    // A lifeline's or the ladder's picture too large for the twips of its
    // element fails; a command button's of that size does not.
    void pictureTooLargeForItsElement_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("fails");
        QTest::newRow("50/50") << int(SkinSlot::Five) << true;
        QTest::newRow("ladder") << int(SkinSlot::Money) << true;
        QTest::newRow("next") << int(SkinSlot::Next) << false;
    }
    void pictureTooLargeForItsElement()
    {
        QFETCH(int, slot);
        QFETCH(bool, fails);
        const QString path = m_dir.filePath(QStringLiteral("Huge.osf"));
        const QString base = *skinBase(path);
        QVERIFY(writeSkin(fullSkin(), path));
        const QString file = skinPicturePath(base, SkinSlot(slot));
        // 2185 pixels at 15 twips each is 32775, past the int16 limit of 32767, so a lifeline or
        // the ladder, whose element takes its size from the picture, cannot hold it.
        writeText(file, encodeSkinPicture(SkinSlot(slot), filled(QSize(2185, 2), qRgb(9, 9, 9))));
        SkinLayout layout;
        SkinReadError error;
        QCOMPARE(readSkin(path, &layout, &error), !fails);
        if (fails) {
            QCOMPARE(error.kind, SkinReadError::PictureTooLarge);
            QCOMPARE(error.file, file);
        }
    }

    void readEdges()
    {
        SkinLayout layout;
        SkinReadError error;
        // Refused by name, before any file is opened.
        QVERIFY(!readSkin(m_dir.filePath(QStringLiteral("Blue.txt")), &layout, &error));
        QCOMPARE(error.kind, SkinReadError::NotASkinPath);
        // A missing file fails at its first key.
        QVERIFY(!readSkin(m_dir.filePath(QStringLiteral("Gone.osf")), &layout, &error));
        // With no file, the first key looked up, [Money] Width, has no value and is reported as
        // bad; [Money] is also first in a freshly written file.
        QCOMPARE(error.kind, SkinReadError::BadValue);
        QCOMPARE(error.section, QStringLiteral("Money"));
        QCOMPARE(error.key, QStringLiteral("Width"));

        // All pictures missing: geometry and colours still load.
        const QString path = m_dir.filePath(QStringLiteral("Bare.osf"));
        QVERIFY(writeSkin(fullSkin(), path));
        for (int i = 0; i < SkinSlotCount; ++i)
            QFile::remove(skinPicturePath(*skinBase(path), SkinSlot(i)));
        QVERIFY(IniFile(path).write(QStringLiteral("a"), QStringLiteral("LEFT"), QStringLiteral("-120")));
        QVERIFY(readSkin(path, &layout, &error));
        QCOMPARE(layout.rect(SkinElement::A).left, int16_t(-120)); // names match in any case
        // Missing picture files leave their slots as they were, and none was filled in this
        // layout, so every slot stays null.
        for (const QImage &img : layout.pictures)
            QVERIFY(img.isNull());

        // A picture that exists but is none fails the load.
        writeText(skinPicturePath(*skinBase(path), SkinSlot::Aud), "garbage");
        QVERIFY(!readSkin(path, &layout, &error));
        QCOMPARE(error.kind, SkinReadError::UnreadablePicture);
        QCOMPARE(error.file, skinPicturePath(*skinBase(path), SkinSlot::Aud));
    }

    void emptySlotRules()
    {
        const QString path = m_dir.filePath(QStringLiteral("Rules.osf"));
        const QString base = *skinBase(path);
        QVERIFY(writeSkin(fullSkin(), path));
        SkinLayout s = fullSkin();
        // Back, Money, Next and NextRoll are emptied and their files must be gone after the save;
        // RestartRoll and FiveRoll are emptied too but still get files.
        for (SkinSlot slot : {SkinSlot::Back, SkinSlot::Money, SkinSlot::Next, SkinSlot::NextRoll,
                              SkinSlot::RestartRoll, SkinSlot::FiveRoll})
            s.picture(slot) = QImage();
        QVERIFY(writeSkin(s, path));
        QVERIFY(!QFile::exists(skinPicturePath(base, SkinSlot::Back)));
        QVERIFY(!QFile::exists(skinPicturePath(base, SkinSlot::Money)));
        QVERIFY(!QFile::exists(skinPicturePath(base, SkinSlot::Next)));
        QVERIFY(!QFile::exists(skinPicturePath(base, SkinSlot::NextRoll)));
        // A rollover falls back to its plain picture.
        QCOMPARE(readAll(skinPicturePath(base, SkinSlot::RestartRoll)),
                 readAll(skinPicturePath(base, SkinSlot::Restart)));
        QCOMPARE(readAll(skinPicturePath(base, SkinSlot::FiveRoll)), readAll(skinPicturePath(base, SkinSlot::Five)));
        // FiveRoll, copied from Five, is stored at L5050's 30 by 20, as Five is.
        QCOMPARE(loadSkinPicture(skinPicturePath(base, SkinSlot::FiveRoll)).image.size(), QSize(30, 20));
    }

    void lifelinesAreRequired_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("message");
        // The messages are compared whole, so their wording must stay as written here.
        QTest::newRow("5050") << int(SkinSlot::Five) << "Must have a 50/50 Life Line Image";
        QTest::newRow("aud") << int(SkinSlot::Aud) << "Must have a Aud. Life Line Image";
        QTest::newRow("phone") << int(SkinSlot::Phone) << "Must have a Phone a Friend Life Line Image";
    }
    void lifelinesAreRequired()
    {
        QFETCH(int, slot);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Life.osf"));
        SkinLayout s = fullSkin();
        s.pictures[size_t(slot)] = QImage();
        SkinSaveError error;
        // nullptr asks for no saved path back.
        QVERIFY(!writeSkin(s, path, nullptr, &error));
        QCOMPARE(error.kind, SkinSaveError::MissingLifeline);
        QCOMPARE(error.message, message);
        // Nothing is written, no picture and no value.
        QVERIFY(QDir(dir.path()).isEmpty());

        // Over a skin saved before, that skin stays as it was.
        SkinLayout old = fullSkin();
        old.rect(SkinElement::A).left = 999;
        // old has no Back picture, so the folder has no Blueback.jpg, and the failed save must not
        // add one.
        old.pictures[size_t(SkinSlot::Back)] = QImage();
        QVERIFY(writeSkin(old, path));
        // Hidden takes in files whose names start with a dot, so a temporary or record left by the
        // failed save would show in the list.
        const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        QMap<QString, QByteArray> before;
        for (const QString &f : files)
            before[f] = readAll(dir.filePath(f));
        QVERIFY(!writeSkin(s, path, nullptr, &error));
        // The same list in the same order and the same bytes: the failed save added, removed and
        // changed no file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), files);
        for (const QString &f : files)
            QCOMPARE(readAll(dir.filePath(f)), before[f]);
    }

    void savingOverKeepsOtherContent()
    {
        const QString path = m_dir.filePath(QStringLiteral("Over.osf"));
        // A hand-made file with a comment, an unknown section, and an unknown key inside [A]
        // before Left.
        writeText(path, "; made by hand\r\n[Extra]\r\nNote=keep me\r\n[A]\r\nColour=red\r\nLeft=1\r\n");
        QVERIFY(writeSkin(fullSkin(), path));
        const QByteArray got = readAll(path);
        // The comment, [Extra] and Colour stay where they were; only A's Left changes, from 1 to
        // 240, in its own line.
        QVERIFY(got.startsWith("; made by hand\r\n[Extra]\r\nNote=keep me\r\n[A]\r\nColour=red\r\nLeft=240\r\n"));
        SkinLayout layout;
        // The extra content does not stop the skin from loading.
        QVERIFY(readSkin(path, &layout));
        QCOMPARE(IniFile(path).read(QStringLiteral("Extra"), QStringLiteral("Note")), QStringLiteral("keep me"));
    }

    void writeFailureIsReported()
    {
        // A folder that runs through a regular file.
        const QString blocker = m_dir.filePath(QStringLiteral("blocker"));
        writeText(blocker, "x");
        SkinSaveError error;
        // blocker is a regular file, so blocker/Skin.osf cannot be created; the failure is the
        // file system's, reported as WriteFailed with a message.
        QVERIFY(!writeSkin(fullSkin(), blocker + QStringLiteral("/Skin.osf"), nullptr, &error));
        QCOMPARE(error.kind, SkinSaveError::WriteFailed);
        QVERIFY(!error.message.isEmpty());
    }

    // A skin file that is a link out of the program folder, to nothing or
    // in a loop refuses the save by name, before anything is written; one
    // that leads inside is saved as before (the link gives way to the file).
    void saveThroughLinks_data() { linkchains::addRows(); }
    void saveThroughLinks()
    {
        QFETCH(QStringList, chain);
        QFETCH(bool, followed);
        QTemporaryDir programFolder, outside;
        const QString folder = programFolder.filePath(QStringLiteral("skin"));
        QVERIFY(QDir().mkpath(folder));
        const QString link = QDir(folder).filePath(QStringLiteral("Evil.osf"));
        // make builds the link chain at link from the row's chain, between the program folder and
        // the outside one, and returns its last path, which must not be empty.
        const QString last = linkchains::make(link, programFolder.path(), outside.path(), chain);
        QVERIFY(!last.isEmpty());
        // The outside folder's listing before the save must match the one after, whether the save
        // was followed or refused.
        const QStringList outsideBefore = QDir(outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        SkinSaveError error;
        // programFolder.path() is the folder the links may lead into; followed says whether this
        // chain is saved through.
        QCOMPARE(writeSkin(fullSkin(), link, nullptr, &error, programFolder.path()), followed);
        QCOMPARE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), outsideBefore);
        if (followed) {
            SkinLayout layout;
            QVERIFY(readSkin(link, &layout));
            return;
        }
        QCOMPARE(error.kind, SkinSaveError::WriteFailed);
        QVERIFY2(error.message.contains(QStringLiteral("\u201c%1\u201d is a link ").arg(link))
                     && error.message.endsWith(QStringLiteral(", so nothing was written.")),
                 qPrintable(error.message));
        // A refused save leaves the link itself a link, not replaced by a file.
        QVERIFY(QFileInfo(link).isSymLink());
        // Not one picture either: the save is all or nothing.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Evil.osf")});
        // When the chain ends in a target that is neither a missing name nor a step back into the
        // chain, that target must still hold the Precious bytes.
        if (!chain.constLast().endsWith(QStringLiteral("missing")) && chain.indexOf(chain.constLast()) == chain.size() - 1)
            QCOMPARE(readAll(last), QByteArray(linkchains::Precious));
    }

private:
    // Made when the test object is built and removed with it, after all tests have run.
    QTemporaryDir m_dir;
};

// The application object lives through the whole of qExec, which takes the command line so single
// test functions or rows can be chosen.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TestSkinFile t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_skin_file.moc"
