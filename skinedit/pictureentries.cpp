#include "pictureentries.h"

#include "geometry.h"
#include "numbers.h"
#include "skinfile.h"

#include <QDir>
#include <QImageReader>

namespace orv {

std::optional<AppError> applyPictureEntries(SkinLayout *layout, const QList<PictureEntry> &entries)
{
    for (const PictureEntry &entry : entries) {
        if (entry.text == QLatin1String(KeepPicture))
            continue;
        QImage image;
        if (!entry.text.isEmpty()) {
            SkinPicture p = loadSkinPicture(entry.text);
            const QString shown = QDir::toNativeSeparators(entry.text);
            if (p.state == SkinPicture::Missing)
                return AppError{53, QStringLiteral("File not found: %1").arg(shown)};
            if (p.state == SkinPicture::Unreadable)
                return AppError{481, QStringLiteral("Invalid picture: %1").arg(shown)};
            image = std::move(p.image);
        }
        if (const auto element = skinElementSizedBy(entry.slot); element && !image.isNull()) {
            const auto w = toInt16(double(image.width()) * TwipsPerPixel);
            const auto h = toInt16(double(image.height()) * TwipsPerPixel);
            if (!w || !h)
                return AppError{6, QStringLiteral("The picture %1 is too large").arg(QDir::toNativeSeparators(entry.text))};
            layout->rect(*element).width = *w;
            layout->rect(*element).height = *h;
        }
        layout->picture(entry.slot) = std::move(image);
    }
    return std::nullopt;
}

QList<QPair<QString, QString>> pictureFilters()
{
    // Each kind with the reader it needs; a file is opened by its content,
    // so a ".dib" is read as the bitmap it holds and a ".cur" by the icon
    // reader. Metafiles have no reader here and are not offered, nor is a
    // kind whose reader is not installed.
    struct Kind
    {
        const char *description, *patterns, *format;
    };
    static const Kind kinds[] = {
        {"JPEG Image (*.jpg;*.jpeg)", "*.jpg;*.jpeg", "jpeg"},
        {"GIF Image (*.gif)", "*.gif", "gif"},
        {"Bitmap Image (*.bmp;*.dib)", "*.bmp;*.dib", "bmp"},
        {"Icon Files (*.ico;*.cur)", "*.ico;*.cur", "ico"},
    };
    // The order of the patterns in "All Supported Image Files".
    static const char *const allOrder[] = {"*.jpg", "*.jpeg", "*.bmp", "*.dib", "*.ico", "*.cur", "*.gif"};

    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    QList<QPair<QString, QString>> offered;
    QStringList patterns;
    for (const Kind &kind : kinds) {
        if (!readable.contains(QByteArray(kind.format)))
            continue;
        offered.append({QString::fromLatin1(kind.description), QString::fromLatin1(kind.patterns)});
        patterns << QString::fromLatin1(kind.patterns).split(QLatin1Char(';'));
    }
    QStringList all;
    for (const char *pattern : allOrder)
        if (patterns.contains(QLatin1String(pattern)))
            all << QString::fromLatin1(pattern);
    offered.prepend({QStringLiteral("All Supported Image Files"), all.join(QLatin1Char(';'))});
    offered.append({QStringLiteral("All Files (*.*)"), QStringLiteral("*.*")});
    return offered;
}

} // namespace orv
