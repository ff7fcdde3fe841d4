#include "skinsave.h"

#include "geometry.h"
#include "jpegexport.h"
#include "skinfile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace {

using S = SkinSlot;

AppError accessFailure(const QString &why) { return {saveerror::PathFileAccess, why}; }

AppError writeFailure(const QString &path, const QString &why)
{
    return accessFailure(QStringLiteral("Could not write %1: %2").arg(QDir::toNativeSeparators(path), why));
}

AppError deleteFailure(const QString &path, const QString &why)
{
    return accessFailure(QStringLiteral("Could not delete %1: %2").arg(QDir::toNativeSeparators(path), why));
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

std::optional<QString> skinSavePath(const QString &typed, const QString &programFolder)
{
    QString full = withSkinExtension(typed);
    if (QFileInfo(full).isRelative() && !programFolder.isEmpty())
        full = QDir(programFolder).filePath(full);
    const QString base = *skinBase(full);
    if (base.isEmpty() || base.endsWith(QLatin1Char('/')))
        return std::nullopt;
    return full;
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

SkinSave::SkinSave(const QString &path) : m_path(path), m_base(*skinBase(path)), m_transaction(path) {}

AppError SkinSave::failure(const SkinTransaction::Failure &f) const
{
    if (f.deleting)
        return deleteFailure(f.file, f.cause);
    if (m_jpegBack && f.file == skinPicturePath(m_base, S::Back))
        return jpegWriteFailure(f.file, f.cause);
    // The record is the skin's own business: the user knows the skin file.
    if (f.file == skinCommitRecordPath(m_path))
        return writeFailure(m_path, f.cause);
    return writeFailure(f.file, f.cause);
}

SaveOutcome SkinSave::stagePictures(const SkinLayout &layout, const std::function<void()> &pump)
{
    auto path = [&](S slot) { return skinPicturePath(m_base, slot); };
    auto failed = [](AppError e) { return SaveOutcome{SaveOutcome::Failed, {}, std::move(e)}; };
    SaveOutcome stop;
    auto staged = [&](const std::optional<SkinTransaction::Failure> &f) {
        if (f)
            stop = failed(failure(*f));
        return !f;
    };
    auto write = [&](S slot, const QImage &image) {
        if (auto e = missingFolder(path(slot))) {
            stop = failed(*e);
            return false;
        }
        const QByteArray bytes = bitmapBytes(image);
        if (bytes.isEmpty()) {
            stop = failed({saveerror::NoPictureData, QStringLiteral("%1 has no picture data").arg(skinSlotSuffix(slot))});
            return false;
        }
        return staged(m_transaction.write(path(slot), bytes));
    };
    // A file to delete that is not there is no failure; one that is there
    // and cannot go (a folder of that name) is.
    auto remove = [&](S slot) {
        if (auto e = missingFolder(path(slot))) {
            stop = failed(*e);
            return false;
        }
        return staged(m_transaction.remove(path(slot)));
    };

    // Background.
    const QImage &back = layout.picture(S::Back);
    if (back.isNull()) {
        if (!remove(S::Back))
            return stop;
    } else {
        QByteArray bytes;
        if (auto e = BackgroundFileBytes(back, path(S::Back), pump, &bytes, &m_jpegBack))
            return failed(*e);
        // A JPEG keeps the times of the file it replaces.
        if (!staged(m_transaction.write(path(S::Back), bytes, m_jpegBack)))
            return stop;
    }

    // Lifelines: each must have a picture.
    const std::pair<S, const char *> lifelines[] = {
        {S::Five, "Must have a 50/50 Life Line Image"},
        {S::Aud, "Must have a Aud. Life Line Image"},
        {S::Phone, "Must have a Phone a Friend Life Line Image"},
    };
    for (const auto &[slot, refusal] : lifelines) {
        if (layout.picture(slot).isNull())
            return {SaveOutcome::Refused, QString::fromLatin1(refusal), {}};
        if (!write(slot, displayedImage(layout, slot)))
            return stop;
    }

    // Lifeline rollovers, else the lifeline's own image.
    for (auto [roll, plain] : {std::pair{S::FiveRoll, S::Five}, {S::AudRoll, S::Aud}, {S::PhoneRoll, S::Phone}}) {
        const QImage &own = layout.picture(roll);
        if (!write(roll, own.isNull() ? displayedImage(layout, plain) : own))
            return stop;
    }

    // Command buttons: a missing image deletes its file, a missing
    // rollover takes the plain image when there is one.
    for (auto [plain, roll] : {std::pair{S::Restart, S::RestartRoll}, {S::Next, S::NextRoll},
                               {S::GotoGame, S::GotoGameRoll}, {S::Yes, S::YesRoll}, {S::No, S::NoRoll}}) {
        const QImage &image = layout.picture(plain), &rollImage = layout.picture(roll);
        const bool ok = image.isNull()
                            ? remove(plain) && (rollImage.isNull() ? remove(roll) : write(roll, rollImage))
                            : write(plain, image) && write(roll, rollImage.isNull() ? image : rollImage);
        if (!ok)
            return stop;
    }

    // Money ladder.
    const bool ok = layout.picture(S::Money).isNull() ? remove(S::Money)
                                                      : write(S::Money, displayedImage(layout, S::Money));
    return ok ? SaveOutcome{} : stop;
}

std::optional<AppError> SkinSave::stageValues(const SkinLayout &layout)
{
    if (auto e = missingFolder(m_path))
        return e;
    if (const auto f = stageSkinValues(m_transaction, layout, m_path))
        return writeFailure(f->file, f->cause);
    return std::nullopt;
}

std::optional<AppError> SkinSave::commit()
{
    if (const auto f = m_transaction.commit())
        return failure(*f);
    return std::nullopt;
}

SaveOutcome saveSkin(const SkinLayout &layout, const QString &path, const std::function<void()> &pump)
{
    SkinSave save(path);
    SaveOutcome out = save.stagePictures(layout, pump);
    if (out.kind != SaveOutcome::Saved)
        return out;
    std::optional<AppError> failure = save.stageValues(layout);
    if (!failure)
        failure = save.commit();
    if (failure)
        return {SaveOutcome::Failed, {}, *failure};
    return out;
}

SaveOutcome saveSkinPictures(const SkinLayout &layout, const QString &base, const std::function<void()> &pump)
{
    SkinSave save(base + QStringLiteral(".osf"));
    SaveOutcome out = save.stagePictures(layout, pump);
    if (out.kind != SaveOutcome::Saved)
        return out;
    if (auto e = save.commit())
        return {SaveOutcome::Failed, {}, *e};
    return out;
}

std::optional<AppError> saveSkinValues(const SkinLayout &layout, const QString &path)
{
    SkinSave save(path);
    if (auto e = save.stageValues(layout))
        return e;
    return save.commit();
}

QString saveFailureText(const AppError &error)
{
    if (error.number == saveerror::NoPictureData)
        return QStringLiteral("Please make sure all pictures have data!");
    return QStringLiteral("Report Error Number: %1\r\n\r\n%2").arg(error.number).arg(error.description);
}

} // namespace orv
