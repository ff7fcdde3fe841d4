/*
 * Loads a skin into the editor through the skin reader and turns each reader failure into an
 * AppError with the number the user reports. Every load function passes the layout on to the
 * reader, which fills it in place, and sends any failure through numbered. loadSkinValues sets the
 * layout's path only when the values were read without a failure.
 */
#include "skinload.h"

#include "skinfile.h"

namespace orv {

namespace {

constexpr int TypeMismatch = 13;
constexpr int Overflow = 6;
constexpr int InvalidPicture = 481;
constexpr int PathFileAccess = 75;

// The editor's number for a failure of the reader.
AppError numbered(const SkinReadError &e)
{
    // BadValue splits on outOfRange: a value out of range gives 6 and names section, key and
    // value; a missing or non-numeric one gives 13. None and NotASkinPath fall through to 13 with
    // the reader's own description.
    switch (e.kind) {
    case SkinReadError::UnreadablePicture:
        return {InvalidPicture, QStringLiteral("%1: %2").arg(e.file, e.description)};
    case SkinReadError::PictureTooLarge:
        return {Overflow, QStringLiteral("%1 is too large").arg(e.file)};
    case SkinReadError::BadValue:
        return {e.outOfRange ? Overflow : TypeMismatch,
                e.outOfRange ? QStringLiteral("[%1] %2 = %3 is out of range").arg(e.section, e.key, e.value)
                             : QStringLiteral("[%1] %2 is missing or no number").arg(e.section, e.key)};
    case SkinReadError::UnfinishedSave:
        return {PathFileAccess, e.description};
    case SkinReadError::None:
    case SkinReadError::NotASkinPath:
        break;
    }
    return {TypeMismatch, e.description};
}

} // namespace

std::optional<AppError> completeUnfinishedSave(const QString &path)
{
    QString why;
    // The reason completeSkinSave gives becomes the description of a 75; the section, key and
    // value fields stay empty.
    if (!completeSkinSave(path, &why))
        return numbered({SkinReadError::UnfinishedSave, path, {}, {}, {}, false, why});
    return std::nullopt;
}

std::optional<AppError> loadSkinPictures(const QString &base, SkinLayout *layout)
{
    if (const auto e = readSkinPictures(base, *layout))
        return numbered(*e);
    return std::nullopt;
}

std::optional<AppError> loadSkinValues(const QString &path, SkinLayout *layout)
{
    if (const auto e = readSkinValues(path, *layout))
        return numbered(*e);
    // Only after a load without failure, so a failed load keeps the layout's earlier path.
    layout->path = path;
    return std::nullopt;
}

QString loadFailureText(int number)
{
    return QStringLiteral("Question File Invalid or Not Found\r\n\r\nReport Number: %1").arg(number);
}

} // namespace orv
