#include "skinsave.h"

#include "filereplace.h"
#include "geometry.h"
#include "inifile.h"
#include "jpegexport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <future>
#include <memory>
#include <vector>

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

// A file to delete that is not there is no failure; one that is there and
// stays (a folder of that name, a name too long to look up) is.
std::optional<AppError> deletePicture(const QString &path)
{
    if (auto e = missingFolder(path))
        return e;
    struct stat st{};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        return deleteFailure(path, QString::fromLocal8Bit(std::strerror(errno)));
    }
    QFile file(path);
    if (!file.remove())
        return deleteFailure(path, file.errorString());
    return std::nullopt;
}

// Picture files written side by side, each to a temporary file beside its
// target that replaces the target only when it is complete and flushed, so
// a failed write leaves the old file. The steps take place in their order
// up to the first that fails, a write or a delete; that one and those after
// it do not. The flushes of a skin's seventeen files overlap instead of
// adding up.
class PictureBatch
{
public:
    void write(const QString &path, const QByteArray &bytes) { m_steps.push_back({path, bytes, false}); }
    void remove(const QString &path) { m_steps.push_back({path, {}, true}); }

    std::optional<AppError> run()
    {
        // Write and flush every new file side by side.
        std::vector<std::unique_ptr<QSaveFile>> files(m_steps.size());
        std::vector<std::future<QString>> pending(m_steps.size());
        for (size_t i = 0; i < m_steps.size(); ++i) {
            if (m_steps[i].remove)
                continue;
            files[i] = std::make_unique<QSaveFile>(m_steps[i].path);
            pending[i] = std::async(std::launch::async, [file = files[i].get(), bytes = m_steps[i].bytes] {
                return prepare(file, bytes);
            });
        }
        std::vector<QString> why(m_steps.size());
        for (size_t i = 0; i < m_steps.size(); ++i)
            if (pending[i].valid())
                why[i] = pending[i].get();

        // Only the steps before the first file that could not be written
        // may take place; the files after it are discarded with their
        // QSaveFile.
        size_t count = 0;
        while (count < m_steps.size() && why[count].isEmpty())
            ++count;
        std::optional<AppError> failure;
        if (count < m_steps.size())
            failure = writeFailure(m_steps[count].path, why[count]);

        // In order: the new files up to a delete are put in place side by
        // side (each waits on the file system), then the delete runs; a
        // delete that fails stops the files after it.
        bool touched = false;
        size_t i = 0;
        while (i < count) {
            size_t end = i;
            while (end < count && !m_steps[end].remove)
                ++end;
            for (size_t k = i; k < end; ++k)
                pending[k] = std::async(std::launch::async, [file = files[k].get()] {
                    return file->commit() ? QString() : file->errorString();
                });
            std::optional<AppError> groupFailure;
            for (size_t k = i; k < end; ++k)
                if (QString e = pending[k].get(); !e.isEmpty() && !groupFailure)
                    groupFailure = writeFailure(m_steps[k].path, e);
            touched = touched || end > i;
            if (groupFailure) {
                failure = groupFailure;
                break;
            }
            if (end < count) {
                if (auto e = deletePicture(m_steps[end].path)) {
                    failure = e;
                    break;
                }
                touched = true;
            }
            i = end + 1;
        }
        if (touched)
            syncFolder(QFileInfo(m_steps.front().path).absolutePath());
        return failure;
    }

private:
    struct Step
    {
        QString path;
        QByteArray bytes;
        bool remove;
    };

    // Writes and flushes the new content; "" when it is ready to commit.
    static QString prepare(QSaveFile *file, const QByteArray &bytes)
    {
        // Unbuffered: a short write (a full disk, a file size limit) shows
        // here instead of being lost in a later flush.
        if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return file->errorString();
        if (file->write(bytes) != bytes.size())
            return QStringLiteral("the file could not be written in full: %1")
                .arg(QString::fromLocal8Bit(std::strerror(errno)));
        if (::fsync(file->handle()) != 0)
            return QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }

    static void syncFolder(const QString &folder)
    {
        const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }

    std::vector<Step> m_steps;
};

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

SaveOutcome saveSkinPictures(const SkinLayout &layout, const QString &base, const std::function<void()> &pump)
{
    auto path = [&](S slot) { return skinPicturePath(base, slot); };
    auto failed = [](AppError e) { return SaveOutcome{SaveOutcome::Failed, {}, std::move(e)}; };

    // Background.
    const QImage &back = layout.picture(S::Back);
    if (auto e = back.isNull() ? deletePicture(path(S::Back)) : SavePictureAsJpeg(back, path(S::Back), pump))
        return failed(*e);

    // The other seventeen, planned in their order up to the first refusal
    // or failure, then written as one batch that stops where a file fails.
    PictureBatch batch;
    SaveOutcome stop;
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
        batch.write(path(slot), bytes);
        return true;
    };
    auto remove = [&](S slot) {
        batch.remove(path(slot));
        return true;
    };

    auto plan = [&] {
        // Lifelines: each must have a picture.
        const std::pair<S, const char *> lifelines[] = {
            {S::Five, "Must have a 50/50 Life Line Image"},
            {S::Aud, "Must have a Aud. Life Line Image"},
            {S::Phone, "Must have a Phone a Friend Life Line Image"},
        };
        for (const auto &[slot, refusal] : lifelines) {
            if (layout.picture(slot).isNull()) {
                stop = {SaveOutcome::Refused, QString::fromLatin1(refusal), {}};
                return;
            }
            if (!write(slot, displayedImage(layout, slot)))
                return;
        }

        // Lifeline rollovers, else the lifeline's own image.
        for (auto [roll, plain] : {std::pair{S::FiveRoll, S::Five}, {S::AudRoll, S::Aud}, {S::PhoneRoll, S::Phone}}) {
            const QImage &own = layout.picture(roll);
            if (!write(roll, own.isNull() ? displayedImage(layout, plain) : own))
                return;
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
                return;
        }

        // Money ladder.
        if (layout.picture(S::Money).isNull())
            remove(S::Money);
        else
            write(S::Money, displayedImage(layout, S::Money));
    };
    plan();
    if (auto e = batch.run())
        return failed(*e);
    return stop;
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
