// Writes the starting corpus of the skin reader fuzzer: a skin as the skin
// writer saves it, its text in the other encodings and in a hand-made form,
// each alone and followed by two NUL bytes and a picture in each format the
// reader meets (the JPEG background, bitmaps, PNG).
#include "skinfile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStringConverter>
#include <QTemporaryDir>
#include <cstdio>

using namespace orv;

namespace {

QImage drawn(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter p(&image);
    p.fillRect(0, 0, size.width() / 2, size.height() / 2, QColor(255, 0, 255)); // the mask colour
    p.drawLine(0, size.height() - 1, size.width() - 1, 0);
    return image;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool put(const QDir &folder, const QString &name, const QByteArray &bytes)
{
    QFile f(folder.filePath(name));
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

QByteArray encoded(const QString &text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

// The 42 values by hand: sections in another order, LF line ends, blanks,
// comments, fractions and signs, letter case the lookup ignores.
const char kHandMade[] = "; hand-made\n[main]\nBackColor = 4210752\nForeColor=33023.4\n"
                         "[Money]\nWidth=1575\nHeight=+1815\nTop= 4920 \nLeft=1920\n"
                         "[A]\nWidth=2175\nLeft=240\nTop=600\nHeight=255\n[b]\nwidth=2175\nleft=-240\ntop=960.5\nheight=255\n"
                         "[C]\nWidth=2175\nLeft=240\nTop=1320\nHeight=255\n[D]\nWidth=2175\nLeft=240\nTop=1680\nHeight=1e2\n"
                         "[Messages]\nHeight=1815\nWidth=5775\nTop=2880\nLeft=240\n"
                         "[Question]\nHeight=735\nWidth=4935\nTop=2040\nLeft=240\n"
                         "[l5050]\nHeight=855\nWidth=1575\nTop=4920\nLeft=240\n"
                         "[lAud]\nHeight=855\nWidth=1575\nTop=6840\nLeft=240\n"
                         "[lPhone]\nHeight=855\nWidth=1575\nTop=5880\nLeft=-32768\n";

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_make_skin_seeds <corpus folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir work;
    SkinLayout skin = SkinLayout::newSkin();
    skin.backColor = 4210752;
    skin.foreColor = 33023;
    // Small pictures keep the seeds short; the lifelines are drawn at their
    // element's size by the writer.
    for (int i = 0; i < SkinSlotCount; ++i)
        skin.pictures[size_t(i)] = drawn(QSize(8 + i, 6 + i), qRgb(20 * i, 200 - 10 * i, 90));
    for (SkinElement e : {SkinElement::L5050, SkinElement::LAud, SkinElement::LPhone, SkinElement::Money})
        skin.rect(e).width = skin.rect(e).height = 12 * 15;
    const QString path = QDir(work.path()).filePath(QStringLiteral("seed.osf"));
    SkinSaveError error;
    if (!work.isValid() || !writeSkin(skin, path, nullptr, &error)) {
        std::fprintf(stderr, "cannot write the seed skin: %s\n", qPrintable(error.message));
        return 1;
    }
    const QByteArray written = readAll(path);
    // A last character whose UTF-16 form ends in no NUL byte, so the two
    // that start a picture are the first two in a row.
    const QString text = QString::fromLatin1(written) + QStringLiteral(";\u4e2d");
    const QList<std::pair<const char *, QByteArray>> texts = {
        {"written", written},
        {"utf8", encoded(text, QStringConverter::Utf8)},
        {"utf16le", encoded(text, QStringConverter::Utf16LE)},
        {"handmade", QByteArray(kHandMade)},
    };
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    drawn(QSize(10, 7), qRgb(1, 2, 3)).save(&buffer, "PNG");
    const QList<std::pair<const char *, QByteArray>> pictures = {
        {"", {}},
        {"-jpeg", readAll(skinPicturePath(*skinBase(path), SkinSlot::Back))},
        {"-bmp-lifeline", readAll(skinPicturePath(*skinBase(path), SkinSlot::Five))},
        {"-bmp-button", readAll(skinPicturePath(*skinBase(path), SkinSlot::Restart))},
        {"-png", png},
    };
    for (const auto &[textName, textBytes] : texts)
        for (const auto &[pictureName, pictureBytes] : pictures) {
            if (textBytes.isEmpty() || (*pictureName && pictureBytes.isEmpty())) {
                std::fprintf(stderr, "empty seed part %s%s\n", textName, pictureName);
                return 1;
            }
            QByteArray seed = textBytes;
            if (*pictureName)
                seed += QByteArray("\0\0", 2) + pictureBytes;
            if (!put(out, QStringLiteral("%1%2.seed").arg(QLatin1String(textName), QLatin1String(pictureName)), seed)) {
                std::fprintf(stderr, "cannot write into %s\n", argv[1]);
                return 1;
            }
        }
    return 0;
}
