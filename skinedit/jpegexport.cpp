/*
 * Turns the background picture into file bytes and writes them. CreateFromPicture copies a QImage
 * into a cDIBSection, which is a bottom-up, blue-green-red, row-padded buffer. toImage flips it
 * back for Qt's JPEG writer, and EncodeDibAsJpeg encodes it into memory. WriteDibAsJpeg and
 * SavePictureAsJpeg hand the bytes to replaceFile and then put the old file's times back.
 * BackgroundFileBytes stops at the bytes, calls pump between its steps, and falls back to a skin
 * bitmap when no JPEG writer is installed.
 */
#include "jpegexport.h"

#include "filereplace.h"
#include "skinsave.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>

#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>

namespace orv {

bool cDIBSection::Create(int width, int height)
{
    ClearUp();
    if (width <= 0 || height <= 0)
        return false;
    const qint64 row = dibBytesPerRow(width);
    // Both the row and the whole buffer must fit in an int. For example, width 5 gives a 16-byte
    // row (15 rounded up to four), so height 3 needs 48 bytes.
    if (row > std::numeric_limits<int>::max() || row * height > std::numeric_limits<int>::max())
        return false;
    // The buffer is zero-filled, so each row's padding stays zero after the pixels are copied in.
    m_bits.assign(size_t(row * height), 0);
    m_width = width;
    m_height = height;
    m_bytesPerRow = int(row);
    return true;
}

bool cDIBSection::CreateFromPicture(const QImage &picture)
{
    if (picture.isNull() || !Create(picture.width(), picture.height()))
        return false;
    const QImage bgr = picture.convertToFormat(QImage::Format_BGR888);
    if (bgr.isNull()) {
        ClearUp();
        return false;
    }
    // Image row y goes to buffer row height-1-y, so the top row is stored last. Only width×3 bytes
    // are copied per row, because Qt's rows and the buffer's rows may be padded differently.
    for (int y = 0; y < m_height; ++y)
        std::memcpy(m_bits.data() + size_t(m_height - 1 - y) * size_t(m_bytesPerRow), bgr.constScanLine(y),
                    size_t(m_width) * 3);
    return true;
}

void cDIBSection::ClearUp()
{
    m_bits.clear();
    m_bits.shrink_to_fit();
    m_width = m_height = m_bytesPerRow = 0;
}

QImage cDIBSection::toImage() const
{
    if (m_bits.empty())
        return {};
    // Reverses the flip done by CreateFromPicture; an empty bitmap gives a null image.
    QImage image(m_width, m_height, QImage::Format_BGR888);
    for (int y = 0; y < m_height; ++y)
        std::memcpy(image.scanLine(y), m_bits.data() + size_t(m_height - 1 - y) * size_t(m_bytesPerRow),
                    size_t(m_width) * 3);
    return image;
}

bool jpegEncoderAvailable() { return QImageWriter::supportedImageFormats().contains("jpeg"); }

AppError jpegWriteFailure(const QString &path, const QString &why, int result)
{
    // The writer's number, and the cause in words for the user to act on.
    const QString shown = QDir::toNativeSeparators(path);
    // The path is added only when the cause does not already name it. For example, cause "No space
    // left on device", result 1 and path /tmp/a.jpg give "Failed to save to JPG 1: No space left
    // on device (/tmp/a.jpg)".
    return AppError{JpegFailureNumber, QStringLiteral("Failed to save to JPG %1: %2")
                                           .arg(result)
                                           .arg(why.contains(shown) ? why : QStringLiteral("%1 (%2)").arg(why, shown))};
}

std::optional<AppError> EncodeDibAsJpeg(const cDIBSection &bitmap, const QString &path, int quality, QByteArray *bytes)
{
    // A missing encoder gives FileNotFound, which is the failure BackgroundFileBytes turns into a
    // bitmap fallback.
    if (!jpegEncoderAvailable())
        return AppError{saveerror::FileNotFound, QStringLiteral("File not found: the JPEG encoder")};
    bytes->clear();
    QBuffer buffer(bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    // Both are turned off for a plain baseline JPEG.
    writer.setOptimizedWrite(false);
    writer.setProgressiveScanWrite(false);
    if (!writer.write(bitmap.toImage()))
        return jpegWriteFailure(path, writer.errorString(), int(writer.error()));
    return std::nullopt;
}

std::optional<AppError> WriteDibAsJpeg(const cDIBSection &bitmap, const QString &path, int quality)
{
    QByteArray bytes;
    if (auto e = EncodeDibAsJpeg(bitmap, path, quality, &bytes))
        return e;

    // The file that is replaced lends the new one its times and permissions.
    const QByteArray native = QFile::encodeName(path);
    // Read before the replace, while the path still names the old file; only a regular file lends
    // its times and mode.
    struct stat old{};
    const bool existed = ::stat(native.constData(), &old) == 0 && S_ISREG(old.st_mode);
    // The old file stays until the new one is complete: a failed write
    // must not cost the user the background they had.
    QString why;
    if (!replaceFile(path, bytes, &why))
        return jpegWriteFailure(path, why);

    if (existed) {
        // Access time first, then modification time, as utimensat takes them; chmod gets only the
        // permission bits.
        const timespec times[2] = {old.st_atim, old.st_mtim};
        ::utimensat(AT_FDCWD, native.constData(), times, 0);
        ::chmod(native.constData(), old.st_mode & 07777);
    }
    return std::nullopt;
}

std::optional<AppError> BackgroundFileBytes(const QImage &picture, const QString &path,
                                            const std::function<void()> &pump, QByteArray *bytes, bool *jpeg)
{
    auto run = [&] {
        if (pump)
            pump();
    };
    *jpeg = false;
    if (auto e = missingFolder(path))
        return e;
    run();
    cDIBSection dib;
    if (!dib.CreateFromPicture(picture))
        return AppError{saveerror::NoPictureData, QStringLiteral("The background picture has no pixels")};
    run();
    std::optional<AppError> result = EncodeDibAsJpeg(dib, path, 90, bytes);
    if (!result) {
        *jpeg = true;
    } else if (result->number == saveerror::FileNotFound) {
        // Without an encoder the background stays a bitmap under its name.
        result.reset();
        *bytes = encodeSkinBitmap(picture);
    }
    run();
    return result;
}

std::optional<AppError> SavePictureAsJpeg(const QImage &picture, const QString &path,
                                          const std::function<void()> &pump)
{
    QByteArray bytes;
    bool jpeg = false;
    if (auto e = BackgroundFileBytes(picture, path, pump, &bytes, &jpeg))
        return e;
    const QByteArray native = QFile::encodeName(path);
    struct stat old{};
    // Times are carried over only for a JPEG, and the permissions are not reapplied here.
    const bool existed = jpeg && ::stat(native.constData(), &old) == 0 && S_ISREG(old.st_mode);
    QString why;
    // A bitmap fallback gets a plain write failure rather than the JPEG wording.
    if (!replaceFile(path, bytes, &why))
        return jpeg ? jpegWriteFailure(path, why)
                    : AppError{saveerror::PathFileAccess,
                               QStringLiteral("Could not write %1: %2").arg(QDir::toNativeSeparators(path), why)};
    if (existed) {
        const timespec times[2] = {old.st_atim, old.st_mtim};
        ::utimensat(AT_FDCWD, native.constData(), times, 0);
    }
    if (pump)
        pump();
    return std::nullopt;
}

} // namespace orv
