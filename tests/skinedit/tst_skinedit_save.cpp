// Saving the canvas as a skin: the pictures beside it (bitmaps, and the
// background as a JPEG of quality 90), the values, the refusals and the
// failures with their numbers, and the save window that drives it all.
#include "filesizelimit.h"
#include "inifile.h"
#include "jpegexport.h"
#include "modalscript.h"
#include "opendialog.h"
#include "savedialog.h"
#include "savetestkit.h"
#include "savewindow.h"
#include "skincanvas.h"
#include "skinfile.h"
#include "skinsave.h"

#include <QDirIterator>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>

using namespace orv;
using kit::fileBytes;
using kit::pattern;

namespace {

using S = SkinSlot;

// A background a JPEG keeps close: colours that change slowly.
QImage smooth(int w, int h)
{
    // For 800 columns, x = 400 gives red 400·255/800 = 127; blue grows by one every six steps
    // along the diagonal and wraps at 256.
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, (x + y) / 6 % 256));
    return img;
}

// Every slot filled, the background at the game's size.
SkinLayout fullSkin()
{
    SkinLayout s = SkinLayout::newSkin();
    // Slot i gets a 30+i by 20+i pattern of seed i, so no two pictures are alike.
    for (int i = 0; i < SkinSlotCount; ++i)
        s.picture(S(i)) = pattern(30 + i, 20 + i, i);
    // The background is replaced by the smooth picture so that the lossy JPEG stays close to it.
    s.picture(S::Back) = smooth(800, 571);
    // These four elements take their size from their picture at 15 units per pixel: a 40-pixel
    // picture gives 600.
    for (S slot : {S::Five, S::Aud, S::Phone, S::Money}) {
        const SkinElement e = *skinElementSizedBy(slot);
        s.rect(e).width = int16_t(s.picture(slot).width() * 15);
        s.rect(e).height = int16_t(s.picture(slot).height() * 15);
    }
    s.backColor = 4210752;
    s.foreColor = 33023;
    return s;
}

// The lifelines only: the three pictures a save cannot do without.
SkinLayout lifelinesOnly()
{
    SkinLayout s = SkinLayout::newSkin();
    for (S slot : {S::Five, S::Aud, S::Phone}) {
        s.picture(slot) = pattern(57, 57, int(slot));
        // 57 pixels at 15 units each is 855, so each picture already fits its element; every other
        // slot stays empty.
        s.rect(*skinElementSizedBy(slot)).width = 855;
        s.rect(*skinElementSizedBy(slot)).height = 855;
    }
    return s;
}

QImage asRgb(const QImage &img) { return img.convertToFormat(QImage::Format_RGB32); }

// The mean difference per channel of two pictures of one size.
double meanDifference(const QImage &a, const QImage &b)
{
    const QImage x = asRgb(a), y = asRgb(b);
    // Pictures of different sizes give 1e9, far above any threshold the tests use, instead of a
    // pixel comparison.
    if (x.size() != y.size())
        return 1e9;
    double sum = 0;
    for (int j = 0; j < x.height(); ++j)
        for (int i = 0; i < x.width(); ++i) {
            const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    // The sum holds three channels per pixel, so this is the mean per channel on the 0 to 255
    // scale.
    return sum / (3.0 * x.width() * x.height());
}

// The quantisation tables of a JPEG file in natural order, by table number,
// and whether its frame is baseline.
struct JpegTables
{
    // Each table's 64 values under the number in the low four bits of its first byte; the tests
    // expect 0 for luminance and 1 for chrominance.
    QMap<int, QList<int>> tables;
    // True only for a frame of marker 0xC0; 0xC1 and 0xC2 leave it false.
    bool baseline = false;
    // The component count from the frame header, 3 for a colour image.
    int components = 0;
};
// Walks the segments after the two start bytes: each is 0xFF, a marker byte and a big-endian
// length that counts itself; it stops at the start of scan, at a byte that is not 0xFF, or at a
// segment running past the end.
JpegTables jpegTables(const QByteArray &jpeg)
{
    // natural[k] is where the k-th stored value goes in the 8 by 8 block read row by row.
    static const int natural[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                    12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                    35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                    58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};
    JpegTables out;
    const auto *d = reinterpret_cast<const uchar *>(jpeg.constData());
    qsizetype i = 2;
    while (i + 4 <= jpeg.size() && d[i] == 0xFF) {
        const int marker = d[i + 1];
        const int length = d[i + 2] << 8 | d[i + 3];
        // The length counts its own two bytes, so a segment of length 67 ends 69 bytes after the
        // marker's 0xFF.
        const qsizetype body = i + 4, end = i + 2 + length;
        if (end > jpeg.size())
            break;
        if (marker == 0xDB) {
            // A table segment may hold several tables, each 65 bytes: an identifier byte, then 64
            // one-byte values.
            for (qsizetype p = body; p + 65 <= end; p += 65) {
                QList<int> t(64);
                for (int k = 0; k < 64; ++k)
                    t[natural[k]] = d[p + 1 + k];
                out.tables[d[p] & 0x0F] = t;
            }
        } else if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            out.baseline = marker == 0xC0;
            // In the frame header the component count follows a precision byte and two two-byte
            // dimensions, at offset 5.
            out.components = d[body + 5];
        } else if (marker == 0xDA) {
            // Entropy-coded data follows the scan header and has no segments to walk.
            break;
        }
        i = end;
    }
    return out;
}

// The standard tables scaled for a quality as the common JPEG encoders do.
QList<int> scaledTable(const int (&base)[64], int quality)
{
    // At quality 90 the scale is 200 − 180 = 20, so a base value of 16 becomes (16·20 + 50)/100 =
    // 3 and 99 becomes 20; quality 50 keeps the base values.
    const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
    QList<int> t;
    for (int v : base)
        t << std::clamp((v * scale + 50) / 100, 1, 255);
    return t;
}
// Listed row by row, the order jpegTables returns, so the tables compare element by element.
const int luminance[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                           14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                           18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                           49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
const int chrominance[64] = {17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
                             24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
                             99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                             99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// Every file under a folder with its bytes ("" for a folder), to show that
// nothing in it changed.
QMap<QString, QByteArray> contents(const QString &folder)
{
    QMap<QString, QByteArray> all;
    // Hidden and system entries count, so a temporary dot-file left behind shows as a difference.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Keys are relative to the folder, so two listings of the same folder taken at different
        // times compare key by key.
        all[QDir(folder).relativeFilePath(path)] = QFileInfo(path).isDir() ? QByteArray() : fileBytes(path);
    }
    return all;
}

// Makes the test's working folder the given one while it lives.
class WorkingFolder
{
public:
    // The destructor puts the old folder back even when a failed QVERIFY returns early from the
    // test.
    explicit WorkingFolder(const QString &folder) : m_old(QDir::currentPath()) { QDir::setCurrent(folder); }
    ~WorkingFolder() { QDir::setCurrent(m_old); }

private:
    QString m_old;
};

timespec modificationTime(const QString &path)
{
    // st starts zeroed, so a failed stat gives a zero time.
    struct stat st{};
    ::stat(QFile::encodeName(path).constData(), &st);
    // st_mtim carries nanoseconds, which the check of kept times needs.
    return st.st_mtim;
}

} // namespace

class TestSkinEditSave : public QObject
{
    Q_OBJECT

private slots:
    void bitmapRowsAreBottomUpAndPadded()
    {
        // 3 pixels of blue, green and red make 9 bytes per row, padded to 12, a multiple of four.
        QImage img(3, 2, QImage::Format_RGB32);
        img.setPixel(0, 0, qRgb(1, 2, 3));
        img.setPixel(2, 1, qRgb(200, 100, 50));
        cDIBSection dib;
        QVERIFY(dib.CreateFromPicture(img));
        QCOMPARE(dib.Width(), 3);
        QCOMPARE(dib.Height(), 2);
        QCOMPARE(dib.BytesPerScanLine(), 12); // 9 bytes padded to 12
        const uchar *bits = dib.DIBSectionBitsPtr();
        // The last row comes first, in blue-green-red order.
        QCOMPARE(bits[6], uchar(50));
        // Bytes 6 to 8 are the third pixel of the first stored row, the picture's bottom row.
        QCOMPARE(bits[7], uchar(100));
        QCOMPARE(bits[8], uchar(200));
        // The second stored row, the picture's top, starts at 12 after the padding; pixel (0, 0)
        // is 1, 2, 3 stored as 3, 2, 1.
        QCOMPARE(bits[12], uchar(3));
        QCOMPARE(bits[13], uchar(2));
        QCOMPARE(bits[14], uchar(1));
        // Converting back gives the original picture.
        QCOMPARE(dib.toImage().convertToFormat(QImage::Format_RGB32), img);
        // A zero width cannot be created and leaves no bits.
        QVERIFY(!dib.Create(0, 5));
        QVERIFY(!dib.DIBSectionBitsPtr());
    }

    void fullSkinRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Blue.osf");
        const SkinLayout skin = fullSkin();
        // skinBase turns ".../Blue.osf" into ".../Blue", the base every picture name is appended
        // to.
        const SaveOutcome pictures = saveSkinPictures(skin, *skinBase(path));
        QCOMPARE(pictures.kind, SaveOutcome::Saved);
        // saveSkinValues returns an empty result on success, hence the negation.
        QVERIFY(!saveSkinValues(skin, path));

        // Seventeen bitmaps in spite of their names, the background a JPEG.
        for (int i = 0; i < SkinSlotCount; ++i) {
            // The base plus the slot's suffix, "Blueback.jpg" for the background.
            const QByteArray bytes = fileBytes(dir.filePath("Blue" + skinSlotSuffix(S(i))));
            // A JPEG starts with FF D8 FF and a bitmap with "BM", whatever the ".jpg" suffix says.
            QVERIFY2(bytes.startsWith(S(i) == S::Back ? "\xFF\xD8\xFF" : "BM"), qPrintable(skinSlotSuffix(S(i))));
        }
        const JpegTables jpeg = jpegTables(fileBytes(dir.filePath("Blueback.jpg")));
        QVERIFY(jpeg.baseline);
        QCOMPARE(jpeg.components, 3);
        // Tables 0 and 1 equal the standard tables scaled for 90, which pins the background's
        // quality.
        QCOMPARE(jpeg.tables.value(0), scaledTable(luminance, 90));
        QCOMPARE(jpeg.tables.value(1), scaledTable(chrominance, 90));

        // The shared reader gets back what was saved.
        SkinLayout read;
        SkinReadError error;
        QVERIFY2(readSkin(path, &read, &error), qPrintable(error.description));
        QCOMPARE(read.rects, skin.rects);
        QCOMPARE(read.backColor, 4210752);
        QCOMPARE(read.foreColor, 33023);
        // Every picture of this loop must come back pixel for pixel.
        for (int i = 1; i < SkinSlotCount; ++i)
            QCOMPARE(asRgb(read.picture(S(i))), asRgb(skin.picture(S(i))));
        QCOMPARE(read.picture(S::Back).size(), QSize(800, 571));
        // The background is only close: a mean difference below 2 of 255 per channel.
        QVERIFY(meanDifference(read.picture(S::Back), skin.picture(S::Back)) < 2);
    }

    void lifelinesAreWrittenAtTheirElementSize()
    {
        QTemporaryDir dir;
        SkinLayout skin = lifelinesOnly();
        // 300 by 150 units at 15 each is 20 by 10 pixels, so the 57 by 57 picture is written
        // scaled to its element.
        skin.rect(SkinElement::LAud).width = 300; // 20 pixels
        skin.rect(SkinElement::LAud).height = 150;
        QCOMPARE(saveSkinPictures(skin, dir.filePath("s")).kind, SaveOutcome::Saved);
        QCOMPARE(loadSkinPicture(dir.filePath("saud.jpg")).image.size(), QSize(20, 10));
        // The rollover without a picture of its own is the element's image.
        QCOMPARE(loadSkinPicture(dir.filePath("saudroll.jpg")).image.size(), QSize(20, 10));
        // The 50/50 element is 855 units, 57 pixels, the picture's own size, so it is written
        // unchanged.
        QCOMPARE(asRgb(loadSkinPicture(dir.filePath("s5050.jpg")).image), asRgb(skin.picture(S::Five)));
    }

    void emptyOptionalSlotsDeleteTheirFiles()
    {
        QTemporaryDir dir;
        const QString base = dir.filePath("s");
        // Every slot's file starts as "old", so any file neither rewritten nor deleted would show.
        for (int i = 0; i < SkinSlotCount; ++i)
            QVERIFY(kit::writeBytes(skinPicturePath(base, S(i)), "old"));
        QVERIFY(QFile::remove(skinPicturePath(base, S::NoRoll))); // one not there: no failure
        SkinLayout skin = lifelinesOnly();
        skin.picture(S::Restart) = pattern(12, 8, 5); // its rollover takes it
        skin.picture(S::YesRoll) = pattern(9, 9, 6);  // a rollover without its plain image
        QCOMPARE(saveSkinPictures(skin, base).kind, SaveOutcome::Saved);
        // Slots left empty with no picture to fall back on lose their files, the background and
        // Money included.
        for (S gone : {S::Back, S::Next, S::NextRoll, S::GotoGame, S::GotoGameRoll, S::Yes, S::No, S::NoRoll, S::Money})
            QVERIFY2(!QFile::exists(skinPicturePath(base, gone)), qPrintable(skinSlotSuffix(gone)));
        // RestartRoll, empty, is written with the Restart picture.
        QCOMPARE(asRgb(loadSkinPicture(skinPicturePath(base, S::RestartRoll)).image), asRgb(skin.picture(S::Restart)));
        QCOMPARE(asRgb(loadSkinPicture(skinPicturePath(base, S::YesRoll)).image), asRgb(skin.picture(S::YesRoll)));
        // PhoneRoll likewise takes the Phone picture; the Yes file is still deleted though YesRoll
        // is written.
        QCOMPARE(asRgb(loadSkinPicture(skinPicturePath(base, S::PhoneRoll)).image), asRgb(skin.picture(S::Phone)));
    }

    // A refusal writes nothing: the skin saved before is as it was, whole.
    void missingLifelineRefuses_data()
    {
        QTest::addColumn<int>("missing");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("whole"); // the whole save, not the pictures alone
        QTest::newRow("50/50") << int(S::Five) << "Must have a 50/50 Life Line Image" << false;
        QTest::newRow("audience") << int(S::Aud) << "Must have a Aud. Life Line Image" << false;
        QTest::newRow("phone") << int(S::Phone) << "Must have a Phone a Friend Life Line Image" << false;
        QTest::newRow("phone, whole save") << int(S::Phone) << "Must have a Phone a Friend Life Line Image" << true;
    }
    void missingLifelineRefuses()
    {
        QFETCH(int, missing);
        QFETCH(QString, message);
        QFETCH(bool, whole);
        QTemporaryDir dir;
        // A valid skin saved first, so the check below shows that the refusal left its files and
        // values as they were.
        QCOMPARE(saveSkin(lifelinesOnly(), dir.filePath("s.osf")).kind, SaveOutcome::Saved);
        const QMap<QString, QByteArray> before = contents(dir.path());
        SkinLayout skin = fullSkin();
        // fullSkin with one lifeline emptied; everything else in it would save.
        skin.picture(S(missing)) = QImage();
        // With whole, saveSkin writes pictures and values from the .osf path; otherwise
        // saveSkinPictures writes the pictures to the base alone.
        const SaveOutcome out = whole ? saveSkin(skin, dir.filePath("s.osf")) : saveSkinPictures(skin, dir.filePath("s"));
        QCOMPARE(out.kind, SaveOutcome::Refused);
        QCOMPARE(out.refusal, message);
        QCOMPARE(contents(dir.path()), before);
    }

    void failureNumbers()
    {
        // Number 380 has a fixed text that ignores the description; any other is shown after
        // "Report Error Number:" and a blank line, with CR LF breaks.
        QCOMPARE(saveFailureText({380, "whatever"}), "Please make sure all pictures have data!");
        QCOMPARE(saveFailureText({26001, "Failed to save to JPG 1"}),
                 "Report Error Number: 26001\r\n\r\nFailed to save to JPG 1");
    }

    void folderThatIsNotThereFailsAtTheFirstPicture_data()
    {
        QTest::addColumn<bool>("background");
        QTest::newRow("background written") << true;
        QTest::newRow("background deleted") << false;
    }
    void folderThatIsNotThereFailsAtTheFirstPicture()
    {
        QFETCH(bool, background);
        QTemporaryDir dir;
        // A regular file, so that "file/s" has a path part that is no folder.
        QVERIFY(kit::writeBytes(dir.filePath("file"), "a regular file"));
        SkinLayout skin = lifelinesOnly();
        if (background)
            skin.picture(S::Back) = pattern(16, 16, 1);
        // A missing folder and a file used as a folder both fail with 76, "Path not found", with
        // or without a background.
        for (const QString &base : {dir.filePath("none/s"), dir.filePath("file/s")}) {
            const SaveOutcome out = saveSkinPictures(skin, base);
            QCOMPARE(out.kind, SaveOutcome::Failed);
            QCOMPARE(out.error.number, 76);
            QVERIFY(saveFailureText(out.error).startsWith("Report Error Number: 76\r\n\r\nPath not found"));
        }
        // The save makes no folder on its way.
        QVERIFY(!QFileInfo::exists(dir.filePath("none")));
    }

    // A JPEG that cannot be written in full leaves the old background.
    void failedBackgroundKeepsTheOldOne()
    {
        QTemporaryDir dir;
        const QString base = dir.filePath("s");
        // Any 4000 bytes serve as the old background; QFINDTESTDATA finds this source file beside
        // the test.
        const QByteArray old = fileBytes(QFINDTESTDATA("tst_skinedit_save.cpp")).left(4000);
        QVERIFY(kit::writeBytes(base + "back.jpg", old));
        SkinLayout skin = fullSkin();
        SaveOutcome out;
        {
            // Scoped so the limit covers only the save; active() confirms it took effect first.
            FileSizeLimit limit(2000);
            QVERIFY(limit.active());
            out = saveSkinPictures(skin, base);
        }
        QCOMPARE(out.kind, SaveOutcome::Failed);
        // 26001 is the background writer's number; the 800 by 571 JPEG is larger than 2000 bytes.
        QCOMPARE(out.error.number, 26001);
        // The writer's number, and why in words.
        QVERIFY2(out.error.description.startsWith("Failed to save to JPG 1: "), qPrintable(out.error.description));
        QVERIFY2(out.error.description.contains("File too large"), qPrintable(out.error.description));
        QCOMPARE(fileBytes(base + "back.jpg"), old);
        // Only the old background is left: no bitmap was written and no temporary file remains.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"sback.jpg"});
    }

    // A bitmap that cannot be written fails the save before anything is in
    // place: the background written before it in the old order is not.
    void failedBitmapChangesNothing()
    {
        QTemporaryDir dir;
        const QString base = dir.filePath("s");
        // An old audience picture, to show that it is neither replaced nor deleted.
        QVERIFY(kit::writeBytes(base + "aud.jpg", "the old audience picture"));
        SkinLayout skin = lifelinesOnly();
        skin.picture(S::Back) = QImage(8, 8, QImage::Format_RGB32);
        skin.picture(S::Back).fill(Qt::black); // a JPEG far below the limit
        SaveOutcome out;
        {
            FileSizeLimit limit(2000); // each lifeline bitmap is larger
            out = saveSkinPictures(skin, base);
        }
        QCOMPARE(out.kind, SaveOutcome::Failed);
        // 75, with the 50/50 bitmap named as the file that could not be written.
        QCOMPARE(out.error.number, 75);
        QVERIFY(out.error.description.contains("s5050.jpg"));
        // Hidden files are listed too, so a temporary left beside it would show; the small
        // background is absent as well.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"saud.jpg"});
        QCOMPARE(fileBytes(base + "aud.jpg"), QByteArray("the old audience picture"));
    }

    // A file that cannot be written or deleted, anywhere in the order, fails
    // the save with the first such step, and no step takes place: the old
    // skin stays whole, and nothing temporary is left behind.
    void failureChangesNothing_data()
    {
        QTest::addColumn<bool>("deleting"); // the blocked file is one to delete
        QTest::addColumn<bool>("whole");
        QTest::newRow("a write") << false << false;
        QTest::newRow("a delete") << true << false;
        QTest::newRow("a write, whole save") << false << true;
        QTest::newRow("a delete, whole save") << true << true;
    }
    void failureChangesNothing()
    {
        QFETCH(bool, deleting);
        QFETCH(bool, whole);
        QTemporaryDir dir;
        const QString base = dir.filePath("s");
        // The old skin differs from the new one in a rectangle and four pictures, so any step that
        // took place would change the folder's contents.
        SkinLayout old = fullSkin();
        old.rect(SkinElement::A).width = 1234;
        for (S slot : {S::Back, S::Five, S::Yes, S::Money})
            old.picture(slot) = pattern(11, 9, 40 + int(slot));
        QCOMPARE(saveSkin(old, base + ".osf").kind, SaveOutcome::Saved);
        // GotoGame's file becomes a folder holding a file, which can neither be written over nor
        // deleted; the save reports EISDIR for it.
        const QString blocked = skinPicturePath(base, S::GotoGame);
        QVERIFY(QFile::remove(blocked));
        QVERIFY(QDir().mkpath(blocked + "/inside")); // a folder in its place
        const QMap<QString, QByteArray> before = contents(dir.path());
        SkinLayout skin = fullSkin();
        if (deleting)
            skin.picture(S::GotoGame) = QImage(); // its file is to be deleted
        const SaveOutcome out = whole ? saveSkin(skin, base + ".osf") : saveSkinPictures(skin, base);
        QCOMPARE(out.kind, SaveOutcome::Failed);
        QCOMPARE(out.error.number, 75);
        // "Could not write" or "Could not delete", the path, a colon and then the system's words
        // for the error.
        QVERIFY2(out.error.description.startsWith((deleting ? "Could not delete " : "Could not write ") + blocked + ": "),
                 qPrintable(out.error.description));
        QVERIFY2(out.error.description.contains(QString::fromLocal8Bit(std::strerror(EISDIR))),
                 qPrintable(out.error.description));
        QCOMPARE(contents(dir.path()), before);
    }

    // A failed save says why in words, after its number.
    void failuresSayWhy_data()
    {
        QTest::addColumn<bool>("background");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("cause");
        QTest::newRow("background, name too long") << true << 26001 << "Failed to save to JPG 1: "
                                                   << QString::fromLocal8Bit(std::strerror(ENAMETOOLONG));
        QTest::newRow("no background, name too long") << false << 75 << "Could not "
                                                      << QString::fromLocal8Bit(std::strerror(ENAMETOOLONG));
    }
    void failuresSayWhy()
    {
        QFETCH(bool, background);
        QFETCH(int, number);
        QFETCH(QString, start);
        QFETCH(QString, cause);
        QTemporaryDir dir;
        SkinLayout skin = lifelinesOnly();
        if (background)
            skin.picture(S::Back) = pattern(16, 16, 1);
        // A 300-character file name fails with ENAMETOOLONG at the first file written: the JPEG
        // with 26001 when there is a background, else a bitmap with 75.
        const SaveOutcome out = saveSkinPictures(skin, dir.filePath(QString(300, 'x')));
        QCOMPARE(out.kind, SaveOutcome::Failed);
        QCOMPARE(out.error.number, number);
        QVERIFY2(out.error.description.startsWith(start), qPrintable(out.error.description));
        QVERIFY2(out.error.description.contains(cause), qPrintable(out.error.description));
        // The shown text has the number, a blank line and the same start.
        QVERIFY(saveFailureText(out.error).startsWith(QStringLiteral("Report Error Number: %1\r\n\r\n%2").arg(number).arg(start)));
        // Nothing at all was written.
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    void replacedBackgroundKeepsTimesAndPermissions()
    {
        QTemporaryDir dir;
        const QString back = dir.filePath("sback.jpg");
        QVERIFY(kit::writeBytes(back, "old"));
        const QByteArray native = QFile::encodeName(back);
        const timespec then[2] = {{978307200, 0}, {978307200, 500}}; // 2001
        // Sets the access and the modification time; the 500 ns on the latter would vanish if
        // nanoseconds were lost.
        QCOMPARE(::utimensat(AT_FDCWD, native.constData(), then, 0), 0);
        // 0640 gives the owner read and write, the group read, others nothing.
        QCOMPARE(::chmod(native.constData(), 0640), 0);
        SkinLayout skin = lifelinesOnly();
        skin.picture(S::Back) = pattern(40, 30, 3);
        QCOMPARE(saveSkinPictures(skin, dir.filePath("s")).kind, SaveOutcome::Saved);
        // The file now holds a JPEG, yet keeps the old file's times and mode.
        QVERIFY(fileBytes(back).startsWith("\xFF\xD8"));
        const timespec now = modificationTime(back);
        QCOMPARE(qint64(now.tv_sec), qint64(978307200));
        QCOMPARE(qint64(now.tv_nsec), qint64(500));
        // The mask keeps every permission flag; Owner and User flags both appear since the test
        // runs as the file's owner.
        QCOMPARE(QFileInfo(back).permissions() & 0x7777,
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
    }

    void savingOverAnExtraSectionKeepsIt()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("s.osf");
        // An unknown section, an unknown key and CR LF line ends.
        QVERIFY(kit::writeBytes(path, "[Extra]\r\nNote=mine\r\n[A]\r\nWidth=1\r\nColour=blue\r\n"));
        SkinLayout skin = lifelinesOnly();
        skin.rect(SkinElement::A).width = 999;
        QVERIFY(!saveSkinValues(skin, path));
        const IniFile ini(path);
        QCOMPARE(ini.read("Extra", "Note"), "mine");
        QCOMPARE(ini.read("A", "Colour"), "blue");
        // 999 replaces the old Width, and Main gets the default foreground colour.
        QCOMPARE(ini.read("A", "Width"), "999");
        QCOMPARE(ini.read("Main", "ForeColor"), "16777215");
        // The original order and line ends are kept, with the changed key where it was.
        QVERIFY(fileBytes(path).startsWith("[Extra]\r\nNote=mine\r\n[A]\r\nWidth=999\r\n"));
    }

    // The name typed into the save window: ".osf" added, a relative name
    // inside the program folder, and no skin without a file part.
    void savePathOfATypedName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected"); // "" for a refusal
        QTest::newRow("empty") << "" << "";
        QTest::newRow("a folder") << "/skins/" << "";
        QTest::newRow("the root") << "/" << "";
        QTest::newRow("extension only") << ".osf" << "";
        QTest::newRow("extension only, in a folder") << "/skins/.OSF" << "";
        QTest::newRow("a name") << "/skins/Blue" << "/skins/Blue.osf";
        // The extension check ignores case, so ".OSF" is kept and none added.
        QTest::newRow("a name with extension") << "/skins/Blue.OSF" << "/skins/Blue.OSF";
        // A relative name resolves against the program folder passed as the second argument.
        QTest::newRow("relative") << "Blue" << "/prog/Blue.osf";
        QTest::newRow("relative, in a folder") << "sub/Blue.osf" << "/prog/sub/Blue.osf";
        // Typed as it stands, "/prog" is a file name and gets ".osf", though it names the program
        // folder.
        QTest::newRow("the program folder itself") << "/prog" << "/prog.osf";
    }
    void savePathOfATypedName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        // skinSavePath returns no value for a refusal, shown here as "".
        QCOMPARE(skinSavePath(typed, "/prog").value_or(QString()), expected);
    }

    // A name without a file part writes nothing (it used to write back.jpg,
    // yes.jpg ... into the working folder or the named one and delete
    // money.jpg there), says why, and leaves the window open with the name.
    void saveWindowRefusesANameWithoutFile_data()
    {
        QTest::addColumn<QString>("typed"); // "{work}" and "{prog}" stand for the folders
        QTest::newRow("empty") << "";
        QTest::newRow("a folder") << "{work}/";
        QTest::newRow("the program folder") << "{prog}/";
        QTest::newRow("extension only") << ".osf";
        QTest::newRow("extension only, in a folder") << "{work}/.osf";
    }
    void saveWindowRefusesANameWithoutFile()
    {
        QFETCH(QString, typed);
        QTemporaryDir work, prog;
        // Files with an empty base name in both folders, the names a save with no file part would
        // touch, so any write or delete there shows.
        for (const QTemporaryDir *d : {&work, &prog})
            for (const char *name : {"back.jpg", "yes.jpg", "money.jpg", "gotogame.jpg", "5050.jpg", ".osf"})
                QVERIFY(kit::writeBytes(d->filePath(name), "someone's file"));
        const QMap<QString, QByteArray> workBefore = contents(work.path()), progBefore = contents(prog.path());
        typed.replace("{work}", work.path()).replace("{prog}", prog.path());
        // The working folder moves too, so a relative write into it would show.
        WorkingFolder inWork(work.path());
        kit::NoSwitch display;
        SkinCanvas canvas(&display, nullptr, prog.path());
        canvas.layout() = fullSkin();
        canvas.show();
        // A QPointer, so the check below can tell that the window still exists.
        QPointer<SaveWindow> save = canvas.saveWindow();
        save->setPath(typed);
        save->show();
        ModalScript script;
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        script.then([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QVERIFY(box);
            title = box->windowTitle();
            icon = box->icon();
            script.press(QMessageBox::Ok)(w);
        });
        // Command2 is the save button.
        save->findChild<QPushButton *>("Command2")->click();
        QVERIFY(script.done());
        // Exactly one box, with this text.
        QCOMPARE(script.seenTexts, QStringList{"Enter a file name for your skin, not just a folder."});
        QCOMPARE(title, "Orvanta Skin");
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(contents(work.path()), workBefore);
        QCOMPARE(contents(prog.path()), progBefore);
        QVERIFY(save);
        QVERIFY(save->isVisible());
        // The typed name stays in the box for the user to correct.
        QCOMPARE(save->path(), typed);
        delete save;
    }

    // A relative name is a skin in the program folder, where the game looks
    // for skins, not in the working folder.
    void relativeNameSavesInTheProgramFolder_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved"); // inside the program folder
        QTest::newRow("a name") << "Blue" << "Blue.osf";
        QTest::newRow("in a folder") << "sub/Green.osf" << "sub/Green.osf";
    }
    void relativeNameSavesInTheProgramFolder()
    {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QTemporaryDir work, prog;
        // "sub" exists in both folders, so a save into the wrong one would succeed and show.
        QVERIFY(QDir(prog.path()).mkdir("sub"));
        QVERIFY(QDir(work.path()).mkdir("sub"));
        WorkingFolder inWork(work.path());
        kit::NoSwitch display;
        SkinCanvas canvas(&display, nullptr, prog.path());
        canvas.layout() = lifelinesOnly();
        canvas.show();
        QPointer<SaveWindow> save = canvas.saveWindow();
        save->setPath(typed);
        save->show();
        save->findChild<QPushButton *>("Command2")->click();
        QTRY_VERIFY(!save);
        QVERIFY(QFile::exists(prog.filePath(saved)));
        // The pictures sit beside the .osf in the same folder.
        QVERIFY(QFile::exists(*skinBase(prog.filePath(saved)) + "5050.jpg"));
        // The working folder holds only the empty "sub".
        QCOMPARE(contents(work.path()).keys(), QStringList{"sub"});
    }

    // The save window: a name without extension, the refusal box, closing.
    void saveWindowAppendsTheExtension()
    {
        QTemporaryDir dir;
        kit::NoSwitch display;
        SkinCanvas canvas(&display, nullptr, dir.path());
        canvas.layout() = lifelinesOnly();
        canvas.show();
        QPointer<SaveWindow> save = canvas.saveWindow();
        // Text1 starts as the program folder.
        QCOMPARE(save->findChild<QLineEdit *>("Text1")->text(), dir.path());
        save->findChild<QLineEdit *>("Text1")->setText(dir.filePath("Blue"));
        save->show();
        save->findChild<QPushButton *>("Command2")->click();
        // A successful save closes the window.
        QTRY_VERIFY(!save);
        QVERIFY(QFile::exists(dir.filePath("Blue.osf")));
        QVERIFY(QFile::exists(dir.filePath("Blue5050.jpg")));
        // Opened again, it offers the program's folder.
        QCOMPARE(canvas.saveWindow()->path(), dir.path());
    }

    void presetTextSavesBesideTheFolder()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("prog");
        QVERIFY(QDir().mkdir(folder));
        kit::NoSwitch display;
        // The program folder is given with a trailing slash.
        SkinCanvas canvas(&display, nullptr, folder + "/");
        canvas.layout() = lifelinesOnly();
        canvas.show();
        canvas.saveWindow()->show();
        // Saving the preset text unchanged gives prog.osf beside the folder, not a refusal.
        canvas.saveWindow()->save();
        QVERIFY(QFile::exists(dir.filePath("prog.osf")));
        QVERIFY(QFile::exists(dir.filePath("prog5050.jpg")));
    }

    void saveWindowShowsRefusalsAndFailures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withLifelines");
        QTest::addColumn<bool>("withBackground");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("cause");
        const QString tooLong = QString::fromLocal8Bit(std::strerror(ENAMETOOLONG));
        // Without lifelines the save is refused before any write.
        QTest::newRow("refusal") << "s" << false << false << "Must have a 50/50 Life Line Image" << "";
        QTest::newRow("failure") << "none/s" << true << false << "Report Error Number: 76\r\n\r\nPath not found: "
                                 << "";
        QTest::newRow("background, name too long")
            << QString(300, 'n') << true << true << "Report Error Number: 26001\r\n\r\nFailed to save to JPG 1: "
            << tooLong;
        QTest::newRow("no background, name too long")
            << QString(300, 'n') << true << false << "Report Error Number: 75\r\n\r\nCould not " << tooLong;
        // "blockedback.jpg" is a folder, so a save named "blocked" without a background tries to
        // delete it and fails with EISDIR.
        QTest::newRow("background cannot be deleted")
            << "blocked" << true << false << "Report Error Number: 75\r\n\r\nCould not delete "
            << QString::fromLocal8Bit(std::strerror(EISDIR));
    }
    void saveWindowShowsRefusalsAndFailures()
    {
        QFETCH(QString, name);
        QFETCH(bool, withLifelines);
        QFETCH(bool, withBackground);
        QFETCH(QString, message);
        QFETCH(QString, cause);
        QTemporaryDir dir;
        // Made for every row; only the "blocked" name meets it.
        QVERIFY(QDir().mkpath(dir.filePath("blockedback.jpg/inside")));
        kit::NoSwitch display;
        SkinCanvas canvas(&display, nullptr, dir.path());
        if (withLifelines)
            canvas.layout() = lifelinesOnly();
        if (withBackground)
            canvas.layout().picture(S::Back) = pattern(16, 16, 1);
        canvas.show();
        ModalScript script;
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        script.then([&](QWidget *w) { // the save window
            w->findChild<QLineEdit *>("Text1")->setText(dir.filePath(name));
            w->findChild<QPushButton *>("Command2")->click();
        });
        script.then([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QVERIFY(box);
            title = box->windowTitle();
            icon = box->icon();
            script.press(QMessageBox::Ok)(w);
        });
        // Label5 opens the save window; the first handler types the name and saves, the second
        // answers the box.
        QTest::mouseClick(canvas.findChild<QLabel *>("Label5"), Qt::LeftButton);
        QVERIFY(script.done());
        QCOMPARE(script.seenTexts.size(), 1);
        QVERIFY2(script.seenTexts[0].startsWith(message), qPrintable(script.seenTexts[0]));
        QVERIFY2(script.seenTexts[0].contains(cause), qPrintable(script.seenTexts[0]));
        QCOMPARE(title, "Orvanta Skin");
        QCOMPARE(icon, QMessageBox::Critical);
        // No .osf is written in any row.
        QVERIFY(!QFile::exists(dir.filePath(name + ".osf")));
        // Unlike a name without a file part, these boxes close the save window; QTRY_VERIFY waits
        // for it to be destroyed.
        QTRY_VERIFY(!canvas.findChild<SaveWindow *>());
    }

    void browseUsesTheSaveDialog()
    {
        QTemporaryDir dir;
        kit::NoSwitch display;
        SkinCanvas canvas(&display, nullptr, dir.path());
        canvas.show();
        SaveWindow *save = canvas.saveWindow();
        save->show();
        // openDialogRecord is shared with the open dialog; its earlier file name must not be
        // offered here.
        openDialogRecord().fileName = dir.filePath("earlier.osf");
        ModalScript script;
        QString title, typed;
        QStringList filters;
        bool asks = true;
        script.then([&](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            QVERIFY(dialog);
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            // With DontConfirmOverwrite set, the save window asks nothing when the file already
            // exists.
            asks = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            // "fileNameEdit" is the object name of the name box in Qt's own file dialog.
            typed = dialog->findChild<QLineEdit *>("fileNameEdit")->text();
            QCOMPARE(dialog->directory().absolutePath(), QDir(dir.path()).absolutePath());
            dialog->selectFile(dir.filePath("Green.osf"));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        save->findChild<QPushButton *>("Command1")->click();
        QVERIFY(script.done());
        QCOMPARE(title, "Save skin as...");
        QCOMPARE(filters, QStringList{"Orvanta Skin File (*.osf)"});
        QVERIFY(!asks);
        QCOMPARE(typed, QString()); // the previous choice is not offered
        // The chosen file, made absolute, becomes the window's text and is written back into the
        // record.
        QCOMPARE(save->path(), QDir(dir.path()).absolutePath() + "/Green.osf");
        QCOMPARE(openDialogRecord().fileName, save->path());
    }

    // Flags left at 0 ask before replacing; cancel gives the empty result.
    void saveDialogDefaultsAndCancel()
    {
        QTemporaryDir dir;
        OpenDialogSettings &record = openDialogRecord();
        // Flags 0 leave DontConfirmOverwrite off, so the dialog asks before replacing.
        record.flags = 0;
        record.title = "Anything";
        record.initialFolder = dir.path();
        record.fileName = dir.filePath("kept.osf");
        ModalScript script;
        bool asks = false;
        script.then([&](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            QVERIFY(dialog);
            asks = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            QMetaObject::invokeMethod(dialog, "reject");
        });
        // ShowSaveDialog reads the shared record; on cancel the result says so with zero files and
        // no folder.
        const OpenDialogResult result = ShowSaveDialog(nullptr, 0);
        QVERIFY(script.done());
        QVERIFY(asks);
        QVERIFY(result.cancelled);
        QCOMPARE(result.count, 0);
        QVERIFY(result.files.isEmpty());
        QVERIFY(result.folder.isEmpty());
    }
};

// The full application, since these tests show widgets and dialogs.
QTEST_MAIN(TestSkinEditSave)
#include "tst_skinedit_save.moc"
