/*
 * Reads a skin and encodes its pictures. It decodes picture files by content and rejects BMP and
 * JPEG files that are cut short. It reads the 40 geometry values and two colours. It completes an
 * unfinished save from its on-disk commit record before any read. The commit record is a
 * NUL-separated list of rename ("R", temp, target) and delete ("D", target) entries framed by a
 * header and an end field. encode writes it, parseRecord checks it against the skin's own file
 * names, and apply carries it out under an exclusive lock taken in completeSkinSave. readSkin runs
 * completion, then pictures, then values, and touches the caller's layout only after all three
 * succeed.
 */
#include "skinfile.h"

#include "commitrecord.h"
#include "geometry.h"
#include "inifile.h"
#include "numbers.h"
#include "tempfiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cerrno>
#include <thread>
#include <vector>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace commitrecord {

const QByteArray kHeader = QByteArrayLiteral("orvcommit 1");
const QByteArray kEnd = QByteArrayLiteral("end");

// strerror's text for an errno value, decoded from the local 8-bit encoding.
QString systemText(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// Falls back to the path itself when skinBase yields nothing, so the record path and folder are
// still defined for a name without a skin extension.
QString baseOf(const QString &skinPath) { return skinBase(skinPath).value_or(skinPath); }

QString folderOf(const QString &skinPath) { return QFileInfo(baseOf(skinPath)).absolutePath(); }

// Opens the folder and fsyncs it so that renames and unlinks in it reach the disk. When the folder
// cannot be opened, it returns without syncing.
void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// A record for one rename of temp t onto x is header, "R", t, x, "end", each followed by '\0'. An
// entry with an empty temp becomes a "D" deletion. The trailing '\0' after "end" is what
// parseRecord checks to know the record is whole.
QByteArray encode(const QList<Entry> &entries)
{
    QByteArray record = kHeader + '\0';
    for (const Entry &e : entries)
        record += e.temp.isEmpty() ? QByteArrayLiteral("D") + '\0' + QFile::encodeName(e.target) + '\0'
                                   : QByteArrayLiteral("R") + '\0' + QFile::encodeName(e.temp) + '\0'
                                         + QFile::encodeName(e.target) + '\0';
    return record + kEnd + '\0';
}

// Entries run in order and stop at the first failure, which is reported with the joined target
// path. ENOENT is not a failure in either branch. An unlink of an absent file or a rename whose
// temporary is gone is taken as already done, so applying the same record twice gives the same
// result.
std::optional<SkinTransaction::Failure> apply(const QString &folderPath, const QList<Entry> &entries)
{
    const QDir folder(folderPath);
    for (const Entry &e : entries) {
        const QByteArray target = QFile::encodeName(folder.filePath(e.target));
        if (e.temp.isEmpty()) {
            if (::unlink(target.constData()) != 0 && errno != ENOENT)
                return SkinTransaction::Failure{folder.filePath(e.target), systemText(errno), true};
        } else if (::rename(QFile::encodeName(folder.filePath(e.temp)).constData(), target.constData()) != 0
                   && errno != ENOENT) {
            return SkinTransaction::Failure{folder.filePath(e.target), systemText(errno), false};
        }
    }
    return std::nullopt;
}

} // namespace commitrecord

namespace {

// Little-endian readers for the BMP header fields; p must have 4 (or 2) readable bytes.
quint32 little32(const uchar *p) { return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24; }
quint16 little16(const uchar *p) { return quint16(p[0] | p[1] << 8); }

// Whether a bitmap file holds all the pixel data its header declares: a
// reader fills the rows of a file cut short with black and says nothing.
bool bitmapComplete(const QByteArray &bytes)
{
    const auto *d = reinterpret_cast<const uchar *>(bytes.constData());
    const qint64 n = bytes.size();
    // 26 bytes is the least that holds the fields read for a 12-byte header; shorter data is
    // treated as cut short.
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
    // Values that make no sense here are left to the decoder rather than judged incomplete.
    if (offset < 14 + header || width <= 0 || bits <= 0)
        return true;
    qint64 data = 0;
    // Rows are padded to 4 bytes and a negative height marks top-down rows. For width 3, 24 bits
    // and height -2: (72+31)/32*4 = 12 bytes a row, times 2 rows = 24 bytes needed after offset.
    // Any other compression leaves data 0 and only checks the offset.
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
    // A file that does not start with FF D8 is not judged a complete JPEG.
    if (n < 4 || d[0] != 0xFF || d[1] != 0xD8)
        return false;
    qint64 i = 2;
    while (i < n) {
        // Bytes between segments are skipped, as decoders do (with a warning).
        while (i < n && d[i] != 0xFF)
            ++i;
        // Runs of 0xFF fill bytes before a marker are skipped, so i lands on the marker code
        // itself.
        while (i < n && d[i] == 0xFF)
            ++i;
        if (i >= n)
            return false;
        const uchar marker = d[i++];
        if (marker == 0xD9)
            return true;
        if (marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // no length of their own
        // The two-byte big-endian length counts itself, so less than 2 is malformed and i + length
        // must stay inside the buffer.
        if (i + 2 > n)
            return false;
        const qint64 length = d[i] << 8 | d[i + 1];
        if (length < 2 || i + length > n)
            return false;
        i += length;
        // Only the scan marker is followed by entropy-coded data; other segments are skipped whole
        // by their length.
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
            // FF 00 is a stuffed data byte and FF D0–D7 are restart markers. Both stay inside the
            // scan, so the search continues after them.
            if (d[j] == 0x00 || (d[j] >= 0xD0 && d[j] <= 0xD7)) {
                i = j + 1;
                continue;
            }
            // Stepping back one byte lets the outer loop's 0xFF skipping find this marker again.
            i = j - 1; // at the 0xFF of the marker
            break;
        }
    }
    return false;
}

using commitrecord::Entry;
using commitrecord::systemText;
using commitrecord::baseOf;
using commitrecord::folderOf;
using commitrecord::syncFolder;

QByteArray native(const QString &path) { return QFile::encodeName(path); }

// 1 MiB read cap for a record. A longer record loses its final "end" field, so parseRecord rejects
// it and it is removed without being acted on.
constexpr qint64 kRecordLimit = 1 << 20;

// The file names a record may touch: the skin's own, nothing else.
bool isSkinFileName(const QString &baseName, const QString &name)
{
    // The base name must come first and the rest must be exactly one known suffix. ".osf" is
    // matched in any letter case, slot suffixes only as spelled.
    if (!name.startsWith(baseName))
        return false;
    const QString rest = name.mid(baseName.size());
    if (rest.compare(QLatin1String(".osf"), Qt::CaseInsensitive) == 0)
        return true;
    for (int i = 0; i < SkinSlotCount; ++i)
        if (rest == skinSlotSuffix(SkinSlot(i)))
            return true;
    return false;
}

// The entries of a record, or nothing when it is not a whole list of this
// skin's own files.
std::optional<QList<Entry>> parseRecord(const QByteArray &content, const QString &baseName)
{
    // For "header\0R\0t\0x\0end\0", split gives [header, R, t, x, end, ""]. The size check
    // guarantees the three takes below. The || chain runs left to right, so the header, the empty
    // tail and "end" are removed in that order, leaving [R, t, x].
    QList<QByteArray> fields = content.split('\0');
    if (fields.size() < 3 || fields.takeFirst() != commitrecord::kHeader || !fields.takeLast().isEmpty()
        || fields.takeLast() != commitrecord::kEnd)
        return std::nullopt;
    QList<Entry> entries;
    for (qsizetype i = 0; i < fields.size();) {
        const QByteArray &kind = fields[i];
        if (kind == "R" && i + 2 < fields.size()) {
            const QString temp = QFile::decodeName(fields[i + 1]), target = QFile::decodeName(fields[i + 2]);
            // Each temporary must belong to its own target and each target must be a skin file
            // name. One bad entry rejects the whole record, so a partial list is never applied.
            if (!isTempFor(temp, target) || !isSkinFileName(baseName, target))
                return std::nullopt;
            entries.append({temp, target});
            i += 3;
        } else if (kind == "D" && i + 1 < fields.size()) {
            const QString target = QFile::decodeName(fields[i + 1]);
            if (!isSkinFileName(baseName, target))
                return std::nullopt;
            entries.append({{}, target});
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    return entries;
}

} // namespace

// A file that does not exist gives the default Missing state, which callers skip. An existing but
// unreadable one gives Unreadable.
SkinPicture loadSkinPicture(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {SkinPicture::Unreadable, {}, file.errorString(), {}};
    // The whole file is read into memory so that the completeness checks see exactly the bytes the
    // decoder used.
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

QList<SkinPicture> loadSkinPictures(const QStringList &paths, int threads)
{
    // Duplicates are removed by linear search, so each distinct path is decoded once.
    QStringList distinct;
    for (const QString &p : paths)
        if (!distinct.contains(p))
            distinct << p;
    if (distinct.isEmpty())
        return {};
    QList<SkinPicture> decoded(distinct.size());
    std::atomic<qsizetype> next{0};
    // Each thread claims the next index from the shared atomic counter until all are taken. Every
    // slot of decoded is written by exactly one thread, so no further locking is needed.
    const auto work = [&] {
        for (qsizetype i = next++; i < distinct.size(); i = next++)
            decoded[i] = loadSkinPicture(distinct[i]);
    };
    if (threads <= 0)
        threads = int(std::thread::hardware_concurrency());
    // For paths [a, b, a] and threads 0 on an 8-core machine, distinct is [a, b], threads clamps
    // to 2, and one helper plus the calling thread share the work. The result is [pa, pb, pa].
    threads = int(std::clamp<qsizetype>(threads, 1, distinct.size()));
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t)
        helpers.emplace_back(work);
    work();
    for (std::thread &h : helpers)
        h.join();
    QList<SkinPicture> out;
    out.reserve(paths.size());
    for (const QString &p : paths)
        out.append(decoded[distinct.indexOf(p)]);
    return out;
}

QString skinCommitRecordPath(const QString &skinPath)
{
    const QString base = baseOf(skinPath);
    // The record is a hidden file in the skin's folder: "." + base file name + lower-case ".osf" +
    // CommitRecordSuffix. Skins that differ only in the extension's letter case share one record.
    return QDir(QFileInfo(base).absolutePath())
        .filePath(QLatin1Char('.') + QFileInfo(base).fileName() + QStringLiteral(".osf")
                  + QLatin1String(CommitRecordSuffix));
}

bool completeSkinSave(const QString &skinPath, QString *error)
{
    const QString recordPath = skinCommitRecordPath(skinPath);
    const QByteArray name = native(recordPath);
    const QDir folder(folderOf(skinPath));
    const QString baseName = QFileInfo(baseOf(skinPath)).fileName();
    // A record replaced while we waited for it is read again.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // O_NOFOLLOW makes a link in the record's place fail with ELOOP, and O_NONBLOCK keeps a
        // FIFO there from hanging the open.
        const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC); // no pipe blocks it
        if (fd < 0) {
            // No folder, no record, or a name no record can have.
            if (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG || errno == ELOOP)
                return true;
            // Any other open failure, such as a permission error, leaves the record and reports
            // the skin as not readable.
            if (error)
                *error = QStringLiteral("%1 could not be read: %2").arg(QDir::toNativeSeparators(recordPath),
                                                                       systemText(errno));
            return false;
        }
        // A writer holds its record locked until it is done with it.
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        // Something other than a regular file under the record's name is left alone and treated as
        // no pending save.
        struct stat held{}, named{};
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            ::close(fd);
            return true;
        }
        // After waiting for the lock, the name must still point at the inode that is held.
        // Otherwise the writer finished and removed it, or replaced it with a new record, and the
        // loop opens the name again.
        if (::lstat(name.constData(), &named) != 0 || named.st_dev != held.st_dev || named.st_ino != held.st_ino) {
            ::close(fd);
            continue; // done by its writer, or a new one
        }
        QFile file;
        QByteArray content;
        if (file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            content = file.read(kRecordLimit);
        file.close();
        const std::optional<QList<Entry>> entries = parseRecord(content, baseName);
        // On an apply failure the record is kept, so the next reader retries the remaining steps.
        // Because apply tolerates completed steps, the retry is harmless.
        if (entries) {
            if (const auto failed = commitrecord::apply(folder.path(), *entries)) {
                ::close(fd);
                if (error)
                    *error = QStringLiteral("%1 could not be %2: %3")
                                 .arg(QDir::toNativeSeparators(failed->file),
                                      failed->deleting ? QStringLiteral("deleted") : QStringLiteral("replaced"),
                                      failed->cause);
                return false;
            }
            // The renames are made durable before the record goes, so a crash between the two
            // cannot lose them.
            syncFolder(folder.path());
        }
        // Not ours to act on, or done: the record goes.
        ::unlink(name.constData());
        syncFolder(folder.path());
        ::close(fd);
        return true;
    }
    // After 100 attempts that each found a different record than the one locked, completion gives
    // up rather than looping without end.
    if (error)
        *error = QStringLiteral("%1 keeps changing").arg(QDir::toNativeSeparators(recordPath));
    return false;
}

const std::array<SkinSlot, SkinSlotCount> &skinReadOrder()
{
    using S = SkinSlot;
    // Follows the order documented in skinfile.h. An earlier unreadable picture stops the read
    // before later slots are tried.
    static const std::array<SkinSlot, SkinSlotCount> order = {
        S::Back,    S::Five,        S::Aud,  S::Phone,    S::FiveRoll, S::AudRoll,
        S::PhoneRoll, S::Money,     S::Restart, S::RestartRoll, S::Next, S::NextRoll,
        S::GotoGame, S::GotoGameRoll, S::Yes, S::YesRoll,  S::No,      S::NoRoll,
    };
    return order;
}

std::optional<SkinReadError> readSkinPictures(const QString &base, SkinLayout &layout)
{
    for (SkinSlot slot : skinReadOrder()) {
        const QString file = skinPicturePath(base, slot);
        SkinPicture p = loadSkinPicture(file);
        if (p.state == SkinPicture::Missing)
            continue;
        if (p.state == SkinPicture::Unreadable)
            return SkinReadError{SkinReadError::UnreadablePicture, file, {}, {}, {}, false, p.reason};
        // For slots that size an element, the element takes the picture's size in twips. toInt16
        // yields nothing when the product does not fit 16 bits, which is the PictureTooLarge case.
        if (const auto e = skinElementSizedBy(slot)) {
            const auto w = toInt16(double(p.image.width()) * TwipsPerPixel);
            const auto h = toInt16(double(p.image.height()) * TwipsPerPixel);
            if (!w || !h)
                return SkinReadError{SkinReadError::PictureTooLarge, file, {}, {}, {}, false,
                                     QStringLiteral("The picture is too large for its element")};
            layout.rect(*e).width = *w;
            layout.rect(*e).height = *h;
        }
        layout.picture(slot) = std::move(p.image);
    }
    return std::nullopt;
}

std::optional<int16_t> SkinValueReader::geometry(const QString &section, const QString &key) const
{
    return skinGeometryValue(text(section, key));
}

std::optional<int32_t> SkinValueReader::colour(const QString &key) const
{
    return skinColourValue(text(QStringLiteral("Main"), key));
}

std::optional<int32_t> SkinValueReader::shownColour(const QString &key) const
{
    const LeadingNumber n = leadingNumber(text(QStringLiteral("Main"), key));
    // Text with no leading number reads as 0, so a missing or non-numeric colour shows as 0 rather
    // than failing.
    return toInt32(n.found ? n.value : 0);
}

std::optional<SkinReadError> readSkinValues(const QString &path, SkinLayout &layout)
{
    auto bad = [&](const QString &section, const QString &key, const QString &text, const QString &description) {
        // outOfRange is set when the text parses as a skin number but the narrower value check
        // still rejected it.
        return SkinReadError{SkinReadError::BadValue, path, section, key, text, skinNumber(text).has_value(),
                             description};
    };
    const SkinValueReader values(path);
    for (const SkinValueRef &v : skinGeometryOrder()) {
        const QString section = skinSection(v.element), key = skinKeyName(v.key);
        const auto value = values.geometry(section, key);
        if (!value)
            return bad(section, key, values.text(section, key),
                       QStringLiteral("[%1] %2 is not a number from -32768 to 32767").arg(section, key));
        // Values are set as read, so a failure leaves earlier values already changed in layout;
        // readSkin works on a scratch layout for this reason.
        layout.rect(v.element).set(v.key, *value);
    }
    for (auto [key, target] : {std::pair{"BackColor", &layout.backColor}, std::pair{"ForeColor", &layout.foreColor}}) {
        const QString k = QString::fromLatin1(key);
        const auto value = values.colour(k);
        if (!value)
            return bad(QStringLiteral("Main"), k, values.text(QStringLiteral("Main"), k),
                       QStringLiteral("[Main] %1 is not a colour number").arg(k));
        *target = *value;
    }
    return std::nullopt;
}

bool readSkin(const QString &path, SkinLayout *layout, SkinReadError *error)
{
    auto fail = [&](SkinReadError e) {
        if (error)
            *error = std::move(e);
        return false;
    };
    if (!hasSkinExtension(path))
        return fail({SkinReadError::NotASkinPath, path, {}, {}, {}, false,
                     QStringLiteral("A skin file name ends in .osf")});
    // A save killed half way is completed first: never half of each skin.
    QString why;
    // Completion runs before any file is read, so a read never mixes files of an old save and a
    // new one.
    if (!completeSkinSave(path, &why))
        return fail({SkinReadError::UnfinishedSave, path, {}, {}, {}, false, why});
    // All reads go into out, and *layout is assigned only when both steps succeeded.
    SkinLayout out;
    out.path = path;
    if (auto e = readSkinPictures(*skinBase(path), out))
        return fail(std::move(*e));
    if (auto e = readSkinValues(path, out))
        return fail(std::move(*e));
    *layout = std::move(out);
    return true;
}

QByteArray encodeSkinPicture(SkinSlot slot, const QImage &image)
{
    if (slot != SkinSlot::Back)
        return encodeSkinBitmap(image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // The background is written as a baseline JPEG at quality 90 with default Huffman tables. It
    // is converted to 24-bit RGB first, so any alpha is dropped.
    writer.setQuality(90);
    writer.setProgressiveScanWrite(false);
    writer.setOptimizedWrite(false);
    // An encoder failure yields empty bytes, the same result as an empty picture.
    if (!writer.write(image.convertToFormat(QImage::Format_RGB888)))
        return {};
    return bytes;
}

QByteArray encodeSkinBitmap(const QImage &picture)
{
    if (picture.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Converted to 32-bit RGB before saving, so the bitmap's layout does not depend on the source
    // image's format. A failed save gives empty bytes.
    if (!picture.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP"))
        return {};
    return bytes;
}

} // namespace orv
