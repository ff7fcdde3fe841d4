#pragma once
#include "apperror.h"

#include <QImage>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace orv {

// A 24-bit device-independent bitmap: blue-green-red bytes, rows bottom-up,
// each row padded to a multiple of four bytes. The background passes
// through it on its way to the JPEG encoder.
class cDIBSection
{
public:
    cDIBSection() = default;
    ~cDIBSection() { ClearUp(); }
    cDIBSection(const cDIBSection &) = delete;
    cDIBSection &operator=(const cDIBSection &) = delete;

    // Releases what it held and makes a black bitmap; false for a size
    // without pixels or too large to hold.
    bool Create(int width, int height);
    // Creates the bitmap at the picture's pixel size and copies it in.
    bool CreateFromPicture(const QImage &picture);
    void ClearUp();

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int BytesPerScanLine() const { return m_bytesPerRow; }
    const uchar *DIBSectionBitsPtr() const { return m_bits.empty() ? nullptr : m_bits.data(); }
    uchar *DIBSectionBitsPtr() { return m_bits.empty() ? nullptr : m_bits.data(); }

    // The pixels the right way up.
    QImage toImage() const;

private:
    std::vector<uchar> m_bits;
    int m_width = 0, m_height = 0, m_bytesPerRow = 0;
};

// Bytes per row of a 24-bit bitmap: 3 × width rounded up to four.
inline qint64 dibBytesPerRow(qint64 width) { return (3 * width + 3) & ~qint64(3); }

// Whether this system can write JPEG files (Qt's JPEG plugin is there).
bool jpegEncoderAvailable();

inline constexpr int JpegFailureNumber = 26001;

// Writes the bitmap as a baseline JPEG of the given quality. The file is
// replaced only when the new one is complete; a file that was there keeps
// its access and modification times and its permissions. Failures: 26001
// "Failed to save to JPG " and the writer's error number, then the cause in
// words ("File name too long", "No space left on device" ...); 53 when there is
// no JPEG encoder.
std::optional<AppError> WriteDibAsJpeg(const cDIBSection &bitmap, const QString &path, int quality);

// The JPEG file bytes of the bitmap, for the file at path (named in a
// failure): 26001 when the encoder fails, 53 without one.
std::optional<AppError> EncodeDibAsJpeg(const cDIBSection &bitmap, const QString &path, int quality, QByteArray *bytes);
// 26001 for a JPEG file at path that could not be written, and why.
AppError jpegWriteFailure(const QString &path, const QString &why, int result = 1);

// The background's export: the picture through a cDIBSection into a JPEG of
// quality 90 at path, letting pump (pending window events) run between the
// steps. Without a JPEG encoder the picture is written as a bitmap instead
// and the save goes on. 76: the folder does not exist; 380: no pixels.
std::optional<AppError> SavePictureAsJpeg(const QImage &picture, const QString &path,
                                          const std::function<void()> &pump = {});

// The same steps up to the file's bytes, for a save that writes the skin's
// files together: the JPEG (*jpeg true), or the bitmap without an encoder.
std::optional<AppError> BackgroundFileBytes(const QImage &picture, const QString &path,
                                            const std::function<void()> &pump, QByteArray *bytes, bool *jpeg);

} // namespace orv
