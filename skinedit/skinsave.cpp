/*
 * Saves the canvas as a skin through the skin writer and maps every writer failure to a numbered
 * AppError. A SkinSave wraps one SkinWriter: stagePictures, then stageValues, then commit, each
 * failure going through failure(). The background callback records whether back.jpg is staged as a
 * JPEG and keeps the export's own error, and failure() reads both later, so it depends on state
 * set while the pictures were staged. The free save functions run these steps on a fresh SkinSave
 * and stop at the first refusal or failure.
 */
#include "skinsave.h"

#include "jpegexport.h"

#include <QDir>
#include <QFileInfo>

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

// Looks only at the folder that would hold path: with no such folder the 76 names that folder in
// native separators.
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
    // A relative name is joined to the program folder; an empty programFolder leaves it relative.
    QString full = withSkinExtension(typed);
    if (QFileInfo(full).isRelative() && !programFolder.isEmpty())
        full = QDir(programFolder).filePath(full);
    const QString base = *skinBase(full);
    // An empty base, or one ending in a slash, means the name had no file part, so there is no
    // path.
    if (base.isEmpty() || base.endsWith(QLatin1Char('/')))
        return std::nullopt;
    return full;
}

SkinSave::SkinSave(const QString &path, const QString &programFolder) : m_writer(path, programFolder) {}

AppError SkinSave::failure(const SkinWriteFailure &f) const
{
    switch (f.kind) {
    case SkinWriteFailure::MissingFolder:
        // If the folder turns out to exist after all, the 76 carries the writer's own cause
        // instead.
        return missingFolder(f.file).value_or(AppError{saveerror::PathNotFound, f.cause});
    case SkinWriteFailure::NoPictureData:
        // 380 names the slot by its file suffix.
        return {saveerror::NoPictureData, QStringLiteral("%1 has no picture data").arg(skinSlotSuffix(f.slot))};
    case SkinWriteFailure::Background:
        // The error the background callback stored while staging.
        return m_backgroundError;
    case SkinWriteFailure::MissingLifeline:
    case SkinWriteFailure::WriteFailed:
        break;
    }
    // Deletions and writes get their own wording, both as 75.
    if (f.deleting)
        return deleteFailure(f.file, f.cause);
    // A back picture staged as a JPEG reports through the JPEG export's own failure text.
    if (m_jpegBack && f.file == skinPicturePath(m_writer.base(), S::Back))
        return jpegWriteFailure(f.file, f.cause);
    // The record is the skin's own business: the user knows the skin file.
    if (f.file == skinCommitRecordPath(m_writer.path()))
        return writeFailure(m_writer.path(), f.cause);
    // Any other file is named by its own path.
    return writeFailure(f.file, f.cause);
}

SaveOutcome SkinSave::stagePictures(const SkinLayout &layout, const std::function<void()> &pump)
{
    // The background through the export's steps; a JPEG keeps the times of
    // the file it replaces.
    const auto background = [&](const QImage &picture, const QString &file, QByteArray *bytes, bool *keepTimes) {
        // On an export error the callback keeps it and returns false, so the writer reports a
        // Background failure that failure() then maps to this stored error.
        if (auto e = BackgroundFileBytes(picture, file, pump, bytes, &m_jpegBack)) {
            m_backgroundError = *e;
            return false;
        }
        *keepTimes = m_jpegBack;
        return true;
    };
    const std::optional<SkinWriteFailure> f = m_writer.stagePictures(layout, background);
    // No failure: a default SaveOutcome, whose kind is Saved.
    if (!f)
        return {};
    // A missing lifeline is a refusal whose text is the writer's cause, with no error number.
    if (f->kind == SkinWriteFailure::MissingLifeline)
        return {SaveOutcome::Refused, f->cause, {}};
    return {SaveOutcome::Failed, {}, failure(*f)};
}

std::optional<AppError> SkinSave::stageValues(const SkinLayout &layout)
{
    if (const auto f = m_writer.stageValues(layout))
        return failure(*f);
    return std::nullopt;
}

std::optional<AppError> SkinSave::commit()
{
    if (const auto f = m_writer.commit())
        return failure(*f);
    return std::nullopt;
}

SaveOutcome saveSkin(const SkinLayout &layout, const QString &path, const std::function<void()> &pump)
{
    // No program folder is given, so the path is used as passed.
    SkinSave save(path);
    SaveOutcome out = save.stagePictures(layout, pump);
    // A refusal or failure returns before the values are staged; commit never runs, so nothing
    // reaches the disk.
    if (out.kind != SaveOutcome::Saved)
        return out;
    std::optional<AppError> failure = save.stageValues(layout);
    // Commit only once the values staged without failure.
    if (!failure)
        failure = save.commit();
    if (failure)
        return {SaveOutcome::Failed, {}, *failure};
    return out;
}

SaveOutcome saveSkinPictures(const SkinLayout &layout, const QString &base, const std::function<void()> &pump)
{
    // The skin path is base plus ".osf", so the writer works from the same base; stageValues is
    // never called here.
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
    // 380 gets a fixed plea with no number; every other number is shown, then two line breaks,
    // then its description.
    if (error.number == saveerror::NoPictureData)
        return QStringLiteral("Please make sure all pictures have data!");
    return QStringLiteral("Report Error Number: %1\r\n\r\n%2").arg(error.number).arg(error.description);
}

} // namespace orv
