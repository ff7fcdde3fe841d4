#include "skinfile.h"

#include "inifile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include <cmath>
#include <cstring>

namespace orv {

namespace {

QImage atElementSize(const SkinLayout &layout, SkinSlot sizeSlot, const QImage &image)
{
    const auto element = skinElementSizedBy(sizeSlot);
    if (!element || image.isNull())
        return image;
    const SkinRect &r = layout.rect(*element);
    const int w = int(std::nearbyint(r.width / 15.0));
    const int h = int(std::nearbyint(r.height / 15.0));
    if (w < 1 || h < 1 || QSize(w, h) == image.size())
        return image;
    // No smoothing: magenta must stay exactly magenta.
    return image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

quint32 little32(const uchar *p) { return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24; }
quint16 little16(const uchar *p) { return quint16(p[0] | p[1] << 8); }

// Whether a bitmap file holds all the pixel data its header declares: a
// reader fills the rows of a file cut short with black and says nothing.
bool bitmapComplete(const QByteArray &bytes)
{
    const auto *d = reinterpret_cast<const uchar *>(bytes.constData());
    const qint64 n = bytes.size();
    if (n < 26)
        return false;
    const qint64 offset = little32(d + 10), header = little32(d + 14);
    qint64 width = 0, height = 0, bits = 0, compression = 0, imageSize = 0;
    if (header == 12) {
        width = little16(d + 18);
        height = little16(d + 20);
        bits = little16(d + 24);
    } else if (header >= 40 && n >= 14 + 40) {
        width = qint32(little32(d + 18));
        height = qint32(little32(d + 22));
        bits = little16(d + 28);
        compression = little32(d + 30);
        imageSize = little32(d + 34);
    } else {
        return true; // a header of another kind: the decoder judges alone
    }
    if (offset < 14 + header || width <= 0 || bits <= 0)
        return true;
    qint64 data = 0;
    if (compression == 0 || compression == 3 || compression == 6) // plain rows, with or without masks
        data = (width * bits + 31) / 32 * 4 * (height < 0 ? -height : height);
    else if (compression == 1 || compression == 2) // run lengths: the size the header gives them
        data = imageSize;
    return offset + data <= n;
}

// Whether a JPEG file reaches its end marker: a decoder shows the part of a
// file cut short in grey and only warns ("Premature end of JPEG file").
bool jpegComplete(const QByteArray &bytes)
{
    const auto *d = reinterpret_cast<const uchar *>(bytes.constData());
    const qint64 n = bytes.size();
    if (n < 4 || d[0] != 0xFF || d[1] != 0xD8)
        return false;
    qint64 i = 2;
    while (i < n) {
        // Bytes between segments are skipped, as decoders do (with a warning).
        while (i < n && d[i] != 0xFF)
            ++i;
        while (i < n && d[i] == 0xFF)
            ++i;
        if (i >= n)
            return false;
        const uchar marker = d[i++];
        if (marker == 0xD9)
            return true;
        if (marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // no length of their own
        if (i + 2 > n)
            return false;
        const qint64 length = d[i] << 8 | d[i + 1];
        if (length < 2 || i + length > n)
            return false;
        i += length;
        if (marker != 0xDA)
            continue;
        // The scan's coded data runs to the next marker other than a stuffed
        // 0xFF00 or a restart marker.
        for (;;) {
            const void *ff = std::memchr(d + i, 0xFF, size_t(n - i));
            if (!ff)
                return false;
            qint64 j = static_cast<const uchar *>(ff) - d + 1;
            while (j < n && d[j] == 0xFF)
                ++j;
            if (j >= n)
                return false;
            if (d[j] == 0x00 || (d[j] >= 0xD0 && d[j] <= 0xD7)) {
                i = j + 1;
                continue;
            }
            i = j - 1; // at the 0xFF of the marker
            break;
        }
    }
    return false;
}

bool stageFailed(const SkinTransaction::Failure &f, SkinSaveError *error)
{
    if (error)
        *error = {SkinSaveError::WriteFailed, QStringLiteral("Could not %1 %2: %3")
                                                  .arg(f.deleting ? QStringLiteral("delete") : QStringLiteral("write"),
                                                       f.file, f.cause)};
    return false;
}

} // namespace

SkinPicture loadSkinPicture(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {SkinPicture::Unreadable, {}, file.errorString(), {}};
    const QByteArray bytes = file.readAll();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format(); // the reader forgets it once it has read
    QImage image = reader.read();
    if (image.isNull())
        return {SkinPicture::Unreadable, {}, reader.errorString(), {}};
    // A file cut short decodes as a picture with a black or grey part; the
    // picture it was meant to be cannot be read from it.
    if ((format == "bmp" && !bitmapComplete(bytes)) || (format == "jpeg" && !jpegComplete(bytes)))
        return {SkinPicture::Unreadable, {}, QStringLiteral("The picture file is incomplete: it ends before its picture data does"), {}};
    return {SkinPicture::Loaded, image, {}, format};
}

std::optional<SkinTransaction::Failure> stageSkinValues(SkinTransaction &transaction, const SkinLayout &layout,
                                                        const QString &path)
{
    QList<IniFile::Write> writes;
    for (const SkinValueRef &v : skinGeometryOrder())
        writes.append({skinSection(v.element), skinKeyName(v.key),
                       QString::number(layout.rect(v.element).value(v.key))});
    writes.append({QStringLiteral("Main"), QStringLiteral("BackColor"), QString::number(layout.backColor)});
    writes.append({QStringLiteral("Main"), QStringLiteral("ForeColor"), QString::number(layout.foreColor)});
    // The file is rewritten where its keys stand, keeping all else in it.
    QByteArray old;
    QFile in(path);
    const bool existed = in.exists();
    if (existed) {
        if (!in.open(QIODevice::ReadOnly))
            return SkinTransaction::Failure{path, in.errorString(), false};
        old = in.readAll();
    }
    IniText text(old);
    QString why;
    QByteArray next;
    if (!text.apply(writes, &why) || !text.fileBytes(&next, &why))
        return SkinTransaction::Failure{path, why, false};
    if (existed && !text.changed())
        return std::nullopt;
    return transaction.write(path, next);
}

bool readSkin(const QString &path, SkinLayout *layout, SkinReadError *error)
{
    auto fail = [&](SkinReadError e) {
        if (error)
            *error = std::move(e);
        return false;
    };
    if (!hasSkinExtension(path))
        return fail({SkinReadError::NotASkinPath, path, {}, {}, {},
                     QStringLiteral("A skin file name ends in .osf")});
    // A save killed half way is completed first: never half of each skin.
    QString why;
    if (!completeSkinSave(path, &why))
        return fail({SkinReadError::UnfinishedSave, path, {}, {}, {}, why});
    SkinLayout out;
    out.path = path;
    const QString base = *skinBase(path);
    for (int i = 0; i < SkinSlotCount; ++i) {
        const QString file = skinPicturePath(base, SkinSlot(i));
        SkinPicture p = loadSkinPicture(file);
        if (p.state == SkinPicture::Unreadable)
            return fail({SkinReadError::UnreadablePicture, file, {}, {}, {}, p.reason});
        out.pictures[size_t(i)] = std::move(p.image);
    }
    const IniFile ini(path);
    for (const SkinValueRef &v : skinGeometryOrder()) {
        const QString section = skinSection(v.element), key = skinKeyName(v.key);
        const QString text = ini.read(section, key);
        const auto value = skinGeometryValue(text);
        if (!value)
            return fail({SkinReadError::BadValue, path, section, key, text,
                         QStringLiteral("[%1] %2 is not a number from -32768 to 32767").arg(section, key)});
        out.rect(v.element).set(v.key, *value);
    }
    for (auto [key, target] : {std::pair{"BackColor", &out.backColor}, std::pair{"ForeColor", &out.foreColor}}) {
        const QString k = QString::fromLatin1(key);
        const QString text = ini.read(QStringLiteral("Main"), k);
        const auto value = skinColourValue(text);
        if (!value)
            return fail({SkinReadError::BadValue, path, QStringLiteral("Main"), k, text,
                         QStringLiteral("[Main] %1 is not a colour number").arg(k)});
        *target = *value;
    }
    *layout = std::move(out);
    return true;
}

QByteArray encodeSkinPicture(SkinSlot slot, const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (slot == SkinSlot::Back) {
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(90);
        writer.setProgressiveScanWrite(false);
        writer.setOptimizedWrite(false);
        if (!writer.write(image.convertToFormat(QImage::Format_RGB888)))
            return {};
    } else if (!image.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP")) {
        return {};
    }
    return bytes;
}

bool writeSkin(const SkinLayout &layout, const QString &path, QString *savedPath, SkinSaveError *error)
{
    const QString file = withSkinExtension(path);
    if (savedPath)
        *savedPath = file;
    const QString base = *skinBase(file);
    using S = SkinSlot;

    // What each slot becomes, by the rule for an empty slot where it is
    // empty. A missing lifeline refuses the save: nothing is written.
    SkinTransaction transaction(file);
    for (int i = 0; i < SkinSlotCount; ++i) {
        const S slot = S(i);
        QImage image = atElementSize(layout, slot, layout.picture(slot));
        if (image.isNull()) {
            const char *missing = nullptr;
            std::optional<S> fallback;
            switch (slot) {
            case S::Five: missing = "Must have a 50/50 Life Line Image"; break;
            case S::Aud: missing = "Must have a Aud. Life Line Image"; break;
            case S::Phone: missing = "Must have a Phone a Friend Life Line Image"; break;
            case S::FiveRoll: fallback = S::Five; break;
            case S::AudRoll: fallback = S::Aud; break;
            case S::PhoneRoll: fallback = S::Phone; break;
            case S::RestartRoll: fallback = S::Restart; break;
            case S::NextRoll: fallback = S::Next; break;
            case S::GotoGameRoll: fallback = S::GotoGame; break;
            case S::YesRoll: fallback = S::Yes; break;
            case S::NoRoll: fallback = S::No; break;
            default: break;
            }
            if (missing) {
                if (error)
                    *error = {SkinSaveError::MissingLifeline, QString::fromLatin1(missing)};
                return false;
            }
            if (fallback)
                image = atElementSize(layout, *fallback, layout.picture(*fallback));
        }
        const QString target = skinPicturePath(base, slot);
        std::optional<SkinTransaction::Failure> failed;
        if (image.isNull()) {
            failed = transaction.remove(target);
        } else {
            const QByteArray bytes = encodeSkinPicture(slot, image);
            if (bytes.isEmpty())
                failed = SkinTransaction::Failure{target, QStringLiteral("the picture could not be encoded"), false};
            else
                failed = transaction.write(target, bytes);
        }
        if (failed)
            return stageFailed(*failed, error);
    }
    if (const auto failed = stageSkinValues(transaction, layout, file))
        return stageFailed(*failed, error);
    if (const auto failed = transaction.commit())
        return stageFailed(*failed, error);
    return true;
}

} // namespace orv
