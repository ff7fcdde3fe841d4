#pragma once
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

struct SkinReadError
{
    enum Kind { None, NotASkinPath, UnreadablePicture, BadValue };
    Kind kind = None;
    QString file;          // the picture or the skin file
    QString section, key;  // for BadValue
    QString value;         // the text that was read
    QString description;
};

// Reads every picture, the 40 geometry values and the two colours. A
// missing picture file leaves its slot empty; every other fault fails.
bool readSkin(const QString &path, SkinLayout *layout, SkinReadError *error = nullptr);

struct SkinSaveError
{
    enum Kind { None, MissingLifeline, WriteFailed };
    Kind kind = None;
    QString message;
};

// Writes the pictures beside the skin and then the 42 values in one file
// replace. The path gains ".osf" when it lacks it; *savedPath receives the
// path written. Files written before a failure stay.
bool writeSkin(const SkinLayout &layout, const QString &path, QString *savedPath = nullptr,
               SkinSaveError *error = nullptr);

// The file bytes a picture slot is written as: "back.jpg" a baseline JPEG of
// quality 90, every other slot a bitmap.
QByteArray encodeSkinPicture(SkinSlot slot, const QImage &image);

} // namespace orv
