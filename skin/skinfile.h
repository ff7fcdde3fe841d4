#pragma once
#include "skincommit.h"
#include "skinlayout.h"

#include <QImage>
#include <QString>

namespace orv {

// A picture file opened by its content, never by its name: the slot
// pictures are bitmaps named ".jpg".
struct SkinPicture
{
    enum State { Missing, Loaded, Unreadable };
    State state = Missing;
    QImage image;
    QString reason; // why an existing file is no picture
    QByteArray format; // as decoded ("bmp", "jpeg", ...): JPEG moves the mask colour
};
SkinPicture loadSkinPicture(const QString &path);
// The pictures of many paths, in their order: each distinct file is read
// and decoded once, the files side by side on the machine's cores, and a
// path that comes twice shares the one picture.
QList<SkinPicture> loadSkinPictures(const QStringList &paths);

struct SkinReadError
{
    enum Kind { None, NotASkinPath, UnreadablePicture, BadValue, UnfinishedSave };
    Kind kind = None;
    QString file;          // the picture or the skin file
    QString section, key;  // for BadValue
    QString value;         // the text that was read
    QString description;
};

// Reads every picture, the 40 geometry values and the two colours, after
// completing a save of the skin that was cut short (skincommit.h). A missing
// picture file leaves its slot empty; every other fault fails, a picture
// file cut short too.
bool readSkin(const QString &path, SkinLayout *layout, SkinReadError *error = nullptr);

struct SkinSaveError
{
    enum Kind { None, MissingLifeline, WriteFailed };
    Kind kind = None;
    QString message;
};

// Writes the pictures beside the skin and the 42 values as one commit
// (skincommit.h): a refusal, a failure or a kill leaves the old skin whole.
// The path gains ".osf" when it lacks it; *savedPath receives the path
// written.
bool writeSkin(const SkinLayout &layout, const QString &path, QString *savedPath = nullptr,
               SkinSaveError *error = nullptr);

// Stages the 42 values into the skin file at path as a save writes them:
// each rewritten where it stands, every other line of the file kept. Nothing
// is staged for a file that already holds them all.
std::optional<SkinTransaction::Failure> stageSkinValues(SkinTransaction &transaction, const SkinLayout &layout,
                                                        const QString &path);

// The file bytes a picture slot is written as: "back.jpg" a baseline JPEG of
// quality 90, every other slot a bitmap.
QByteArray encodeSkinPicture(SkinSlot slot, const QImage &image);

} // namespace orv
