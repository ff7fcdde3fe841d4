#include "pictureentries.h"

#include "geometry.h"
#include "numbers.h"
#include "skinfile.h"

#include <QDir>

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
    return {
        {QStringLiteral("All Supported Image Files"),
         QStringLiteral("*.jpg;*.jpeg;*.bmp;*.wmf;*.dib;*.emf;*.ico;*.cur;*.gif")},
        {QStringLiteral("JPEG Image (*.jpg;*.jpeg)"), QStringLiteral("*.jpg;*.jpeg")},
        {QStringLiteral("GIF Image (*.gif)"), QStringLiteral("*.gif")},
        {QStringLiteral("Bitmap Image (*.bmp;*.dib)"), QStringLiteral("*.bmp;*.dib")},
        {QStringLiteral("Windows Metafile (*.wmf;*.emf)"), QStringLiteral("*.wmf;*.emf")},
        {QStringLiteral("Icon Files (*.ico;*.cur)"), QStringLiteral("*.ico;*.cur")},
        {QStringLiteral("All Files (*.*)"), QStringLiteral("*.*")},
    };
}

} // namespace orv
