#include "skinsave.h"

#include "filereplace.h"
#include "geometry.h"
#include "inifile.h"
#include "jpegexport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace orv {

namespace {

using S = SkinSlot;

AppError accessFailure(const QString &why) { return {saveerror::PathFileAccess, why}; }

// A file to delete that is not there is no failure.
std::optional<AppError> deletePicture(const QString &path)
{
    if (auto e = missingFolder(path))
        return e;
    QFile file(path);
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return std::nullopt;
    if (!file.remove())
        return accessFailure(QStringLiteral("Could not delete %1: %2").arg(QDir::toNativeSeparators(path),
                                                                           file.errorString()));
    return std::nullopt;
}

std::optional<AppError> writeBitmap(const QString &path, const QImage &picture)
{
    if (auto e = missingFolder(path))
        return e;
    const QByteArray bytes = bitmapBytes(picture);
    if (bytes.isEmpty())
        return AppError{saveerror::NoPictureData,
                        QStringLiteral("%1 has no picture data").arg(QDir::toNativeSeparators(path))};
    QString why;
    if (!replaceFile(path, bytes, &why))
        return accessFailure(QStringLiteral("Could not write %1: %2").arg(QDir::toNativeSeparators(path), why));
    return std::nullopt;
}

} // namespace

QByteArray bitmapBytes(const QImage &picture)
{
    if (picture.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP"))
        return {};
    return bytes;
}

std::optional<AppError> missingFolder(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (QFileInfo(folder).isDir())
        return std::nullopt;
    return AppError{saveerror::PathNotFound,
                    QStringLiteral("Path not found: %1").arg(QDir::toNativeSeparators(folder))};
}

QImage displayedImage(const SkinLayout &layout, SkinSlot slot)
{
    const QImage &image = layout.picture(slot);
    const auto element = skinElementSizedBy(slot);
    if (!element || image.isNull())
        return image;
    const SkinRect &r = layout.rect(*element);
    const int w = int(std::nearbyint(r.width / double(TwipsPerPixel)));
    const int h = int(std::nearbyint(r.height / double(TwipsPerPixel)));
    if (w < 1 || h < 1 || QSize(w, h) == image.size())
        return image;
    // No smoothing: the magenta of the masks must stay exactly magenta.
    return image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

SaveOutcome saveSkinPictures(const SkinLayout &layout, const QString &base, const std::function<void()> &pump)
{
    auto path = [&](S slot) { return skinPicturePath(base, slot); };
    auto failed = [](AppError e) { return SaveOutcome{SaveOutcome::Failed, {}, std::move(e)}; };

    // Background.
    const QImage &back = layout.picture(S::Back);
    if (auto e = back.isNull() ? deletePicture(path(S::Back)) : SavePictureAsJpeg(back, path(S::Back), pump))
        return failed(*e);

    // Lifelines: each must have a picture.
    const std::pair<S, const char *> lifelines[] = {
        {S::Five, "Must have a 50/50 Life Line Image"},
        {S::Aud, "Must have a Aud. Life Line Image"},
        {S::Phone, "Must have a Phone a Friend Life Line Image"},
    };
    for (const auto &[slot, refusal] : lifelines) {
        if (layout.picture(slot).isNull())
            return {SaveOutcome::Refused, QString::fromLatin1(refusal), {}};
        if (auto e = writeBitmap(path(slot), displayedImage(layout, slot)))
            return failed(*e);
    }

    // Lifeline rollovers, else the lifeline's own image.
    for (auto [roll, plain] : {std::pair{S::FiveRoll, S::Five}, {S::AudRoll, S::Aud}, {S::PhoneRoll, S::Phone}}) {
        const QImage &own = layout.picture(roll);
        if (auto e = writeBitmap(path(roll), own.isNull() ? displayedImage(layout, plain) : own))
            return failed(*e);
    }

    // Command buttons: a missing image deletes its file, a missing rollover
    // takes the plain image when there is one.
    for (auto [plain, roll] : {std::pair{S::Restart, S::RestartRoll}, {S::Next, S::NextRoll},
                               {S::GotoGame, S::GotoGameRoll}, {S::Yes, S::YesRoll}, {S::No, S::NoRoll}}) {
        const QImage &image = layout.picture(plain), &rollImage = layout.picture(roll);
        std::optional<AppError> e;
        if (image.isNull()) {
            e = deletePicture(path(plain));
            if (!e)
                e = rollImage.isNull() ? deletePicture(path(roll)) : writeBitmap(path(roll), rollImage);
        } else {
            e = writeBitmap(path(plain), image);
            if (!e)
                e = writeBitmap(path(roll), rollImage.isNull() ? image : rollImage);
        }
        if (e)
            return failed(*e);
    }

    // Money ladder.
    const std::optional<AppError> money = layout.picture(S::Money).isNull()
                                              ? deletePicture(path(S::Money))
                                              : writeBitmap(path(S::Money), displayedImage(layout, S::Money));
    if (money)
        return failed(*money);
    return {};
}

std::optional<AppError> saveSkinValues(const SkinLayout &layout, const QString &path)
{
    if (auto e = missingFolder(path))
        return e;
    QList<IniFile::Write> writes;
    for (const SkinValueRef &v : skinGeometryOrder())
        writes.append({skinSection(v.element), skinKeyName(v.key),
                       QString::number(layout.rect(v.element).value(v.key))});
    writes.append({QStringLiteral("Main"), QStringLiteral("BackColor"), QString::number(layout.backColor)});
    writes.append({QStringLiteral("Main"), QStringLiteral("ForeColor"), QString::number(layout.foreColor)});
    QString why;
    if (!IniFile(path).writeAll(writes, &why))
        return accessFailure(QStringLiteral("Could not write %1: %2").arg(QDir::toNativeSeparators(path), why));
    return std::nullopt;
}

QString saveFailureText(const AppError &error)
{
    if (error.number == saveerror::NoPictureData)
        return QStringLiteral("Please make sure all pictures have data!");
    return QStringLiteral("Report Error Number: %1\r\n\r\n%2").arg(error.number).arg(error.description);
}

} // namespace orv
