// The one writer of skins (skinfile.h): which file each slot becomes, the
// values, and the all-or-nothing commit they go through.
#include "skinfile.h"

#include "geometry.h"
#include "inifile.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace orv {

namespace {

using S = SkinSlot;

// Used to check that the folder exists before anything is staged in it.
QString folderOf(const QString &file) { return QFileInfo(file).absolutePath(); }

// The slot is always Back here, whichever file failed; only the file field names the actual one.
SkinWriteFailure staging(const SkinTransaction::Failure &f)
{
    return {SkinWriteFailure::WriteFailed, f.file, f.cause, S::Back, f.deleting};
}

} // namespace

// Only the lifeline and money slots are rescaled, to their element's rectangle. At 15 twips a
// pixel, a 1575 × 855 twip rectangle gives 105 × 57 pixels.
QImage displayedImage(const SkinLayout &layout, SkinSlot slot)
{
    const QImage &image = layout.picture(slot);
    const auto element = skinElementSizedBy(slot);
    if (!element || image.isNull())
        return image;
    const SkinRect &r = layout.rect(*element);
    const int w = int(std::nearbyint(r.width / double(TwipsPerPixel)));
    const int h = int(std::nearbyint(r.height / double(TwipsPerPixel)));
    // A rectangle under half a pixel in either direction leaves the picture as it is, and so does
    // an unchanged size, which avoids a copy.
    if (w < 1 || h < 1 || QSize(w, h) == image.size())
        return image;
    // No smoothing: the magenta of the masks must stay exactly magenta.
    return image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// skinBase is dereferenced without a check, so the path must have at least four characters;
// writeSkin ensures this by adding ".osf".
SkinWriter::SkinWriter(const QString &path, const QString &programFolder)
    : m_path(path), m_base(*skinBase(path)), m_transaction(path, programFolder)
{
}

// Stages in a fixed order (background, lifelines, lifeline rollovers, command buttons, money
// ladder) and returns at the first failure. Each write and removal only goes to m_transaction, and
// the files change when commit() is called.
std::optional<SkinWriteFailure> SkinWriter::stagePictures(const SkinLayout &layout, const BackgroundEncoder &background)
{
    auto path = [&](S slot) { return skinPicturePath(m_base, slot); };
    // The lambdas record their failure here and return false, so each caller only needs to return
    // stop.
    std::optional<SkinWriteFailure> stop;
    auto staged = [&](const std::optional<SkinTransaction::Failure> &f) {
        if (f)
            stop = staging(*f);
        return !f;
    };
    // A file whose folder is not there can be neither made nor removed.
    auto folderThere = [&](S slot) {
        if (QFileInfo(folderOf(path(slot))).isDir())
            return true;
        stop = SkinWriteFailure{SkinWriteFailure::MissingFolder, path(slot),
                                QStringLiteral("No such folder: %1").arg(folderOf(path(slot))), slot};
        return false;
    };
    // An image that encodes to no bytes is refused as NoPictureData instead of being staged as an
    // empty file.
    auto write = [&](S slot, const QImage &image) {
        if (!folderThere(slot))
            return false;
        const QByteArray bytes = encodeSkinPicture(slot, image);
        if (bytes.isEmpty()) {
            stop = SkinWriteFailure{SkinWriteFailure::NoPictureData, path(slot),
                                    QStringLiteral("the picture could not be encoded"), slot};
            return false;
        }
        return staged(m_transaction.write(path(slot), bytes));
    };
    // A file to delete that is not there is no failure; one that is there
    // and cannot go (a folder of that name) is.
    auto remove = [&](S slot) { return folderThere(slot) && staged(m_transaction.remove(path(slot))); };

    // Background.
    const QImage &back = layout.picture(S::Back);
    // With no background there is a removal. With no encoder the back is encoded like any other
    // slot. Otherwise the encoder supplies the bytes and may ask for the file's times to be kept.
    if (back.isNull()) {
        if (!remove(S::Back))
            return stop;
    } else if (!background) {
        if (!write(S::Back, back))
            return stop;
    } else {
        if (!folderThere(S::Back))
            return stop;
        QByteArray bytes;
        bool keepTimes = false;
        // An encoder failure carries no cause text.
        if (!background(back, path(S::Back), &bytes, &keepTimes))
            return SkinWriteFailure{SkinWriteFailure::Background, path(S::Back), {}, S::Back};
        if (!staged(m_transaction.write(path(S::Back), bytes, keepTimes)))
            return stop;
    }

    // Lifelines: each must have a picture.
    const std::pair<S, const char *> lifelines[] = {
        {S::Five, "Must have a 50/50 Life Line Image"},
        {S::Aud, "Must have a Aud. Life Line Image"},
        {S::Phone, "Must have a Phone a Friend Life Line Image"},
    };
    // A missing lifeline stops the save, and its refusal text reaches the user unchanged through
    // writeSkin's MissingLifeline error.
    for (const auto &[slot, refusal] : lifelines) {
        if (layout.picture(slot).isNull())
            return SkinWriteFailure{SkinWriteFailure::MissingLifeline, path(slot), QString::fromLatin1(refusal), slot};
        if (!write(slot, displayedImage(layout, slot)))
            return stop;
    }

    // Lifeline rollovers, else the lifeline's own image.
    for (auto [roll, plain] : {std::pair{S::FiveRoll, S::Five}, {S::AudRoll, S::Aud}, {S::PhoneRoll, S::Phone}}) {
        const QImage &own = layout.picture(roll);
        // A rollover of its own is written at its stored size; only the fallback uses the
        // lifeline's displayed size.
        if (!write(roll, own.isNull() ? displayedImage(layout, plain) : own))
            return stop;
    }

    // Command buttons: a missing image deletes its file, a missing
    // rollover takes the plain image when there is one.
    for (auto [plain, roll] : {std::pair{S::Restart, S::RestartRoll}, {S::Next, S::NextRoll},
                               {S::GotoGame, S::GotoGameRoll}, {S::Yes, S::YesRoll}, {S::No, S::NoRoll}}) {
        const QImage &image = layout.picture(plain), &rollImage = layout.picture(roll);
        // Plain missing: the plain file is deleted, and the rollover is deleted or written on its
        // own. Plain present: both are written, with the plain image doubling as a missing
        // rollover. The && stops at the first failure.
        const bool ok = image.isNull()
                            ? remove(plain) && (rollImage.isNull() ? remove(roll) : write(roll, rollImage))
                            : write(plain, image) && write(roll, rollImage.isNull() ? image : rollImage);
        if (!ok)
            return stop;
    }

    // Money ladder.
    const bool ok = layout.picture(S::Money).isNull() ? remove(S::Money)
                                                      : write(S::Money, displayedImage(layout, S::Money));
    return ok ? std::nullopt : stop;
}

std::optional<SkinWriteFailure> SkinWriter::stageValues(const SkinLayout &layout)
{
    // Only the skin file's own folder is checked; picture folders were checked slot by slot.
    if (!QFileInfo(folderOf(m_path)).isDir())
        return SkinWriteFailure{SkinWriteFailure::MissingFolder, m_path,
                                QStringLiteral("No such folder: %1").arg(folderOf(m_path))};
    if (const auto f = stageSkinValues(m_transaction, layout, m_path))
        return staging(*f);
    return std::nullopt;
}

std::optional<SkinWriteFailure> SkinWriter::commit()
{
    if (const auto f = m_transaction.commit())
        return staging(*f);
    return std::nullopt;
}

// Builds 42 writes, the 40 geometry values in file order plus the two colours under "Main", and
// merges them into the existing file text.
std::optional<SkinTransaction::Failure> stageSkinValues(SkinTransaction &transaction, const SkinLayout &layout,
                                                        const QString &path)
{
    QList<IniFile::Write> writes;
    for (const SkinValueRef &v : skinGeometryOrder())
        writes.append({skinSection(v.element), skinKeyName(v.key),
                       QString::number(layout.rect(v.element).value(v.key))});
    writes.append({QStringLiteral("Main"), QStringLiteral("BackColor"), QString::number(layout.backColor)});
    writes.append({QStringLiteral("Main"), QStringLiteral("ForeColor"), QString::number(layout.foreColor)});
    // The file is rewritten where its keys stand, keeping all else in it;
    // a file the write may not go to is not read either.
    if (auto refused = transaction.refusal(path))
        return refused;
    QByteArray old;
    QFile in(path);
    // A missing file starts from empty text and is always staged, even though nothing in it can
    // have changed.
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
    // An existing file whose text the writes leave as it was gets no write staged, so its bytes
    // and times stay untouched.
    if (existed && !text.changed())
        return std::nullopt;
    return transaction.write(path, next);
}

// Pictures are staged first, then values, then the transaction is committed; the first failure
// ends the save and is turned into a SkinSaveError.
bool writeSkin(const SkinLayout &layout, const QString &path, QString *savedPath, SkinSaveError *error,
               const QString &programFolder)
{
    const QString file = withSkinExtension(path);
    // Set before anything is staged, so the caller learns the ".osf" name even when the save
    // fails.
    if (savedPath)
        *savedPath = file;
    SkinWriter writer(file, programFolder);
    std::optional<SkinWriteFailure> failed = writer.stagePictures(layout);
    if (!failed)
        failed = writer.stageValues(layout);
    if (!failed)
        failed = writer.commit();
    if (!failed)
        return true;
    if (error) {
        // Only a missing lifeline keeps its own message; every other kind becomes "Could not
        // write" or "Could not delete" with the file and the cause.
        if (failed->kind == SkinWriteFailure::MissingLifeline)
            *error = {SkinSaveError::MissingLifeline, failed->cause};
        else
            *error = {SkinSaveError::WriteFailed,
                      QStringLiteral("Could not %1 %2: %3")
                          .arg(failed->deleting ? QStringLiteral("delete") : QStringLiteral("write"), failed->file,
                               failed->cause)};
    }
    return false;
}

} // namespace orv
