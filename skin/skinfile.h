#pragma once
#include "inifile.h"
#include "skincommit.h"
#include "skinlayout.h"

#include <QImage>
#include <QString>

#include <array>
#include <functional>
#include <optional>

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
// and decoded once, the files side by side on the machine's cores (or on
// as many threads as given), and a path that comes twice shares the one picture.
QList<SkinPicture> loadSkinPictures(const QStringList &paths, int threads = 0);

// ---------------------------------------------------------------- reading
// The one reader of skins: the game and the skin editor read through it
// (the editor numbers its failures itself).

struct SkinReadError
{
    enum Kind { None, NotASkinPath, UnreadablePicture, BadValue, UnfinishedSave, PictureTooLarge };
    Kind kind = None;
    QString file;          // the picture or the skin file
    QString section, key;  // for BadValue
    QString value;         // the text that was read
    bool outOfRange = false; // BadValue: a number, but one the value cannot hold
    QString description;
};

// One skin file's values, each read from the file when asked for, with the
// skin's number rules. readSkinValues reads through it; the game applies
// the values in its own load order through it.
class SkinValueReader
{
public:
    explicit SkinValueReader(const QString &path) : m_ini(path) {}
    // The value's text as stored ("" when missing).
    QString text(const QString &section, const QString &key) const { return m_ini.read(section, key); }
    // A geometry value: a whole number from -32768 to 32767.
    std::optional<int16_t> geometry(const QString &section, const QString &key) const;
    // A colour as the skin editor takes it: a whole number.
    std::optional<int32_t> colour(const QString &key) const;
    // A colour as the game takes it: the text's leading number; no number
    // is black.
    std::optional<int32_t> shownColour(const QString &key) const;

private:
    IniFile m_ini;
};

// The slots in the order their pictures are read: the background, the
// lifelines and their rollovers, the ladder, then the command buttons and
// theirs.
const std::array<SkinSlot, SkinSlotCount> &skinReadOrder();

// The reader's two steps, each into layout in place: a failure leaves what
// was read before it.
// The pictures at base + suffix, in skinReadOrder(). A missing file leaves
// its slot as it is; a file that is no picture, or is cut short, fails
// (UnreadablePicture). The picture of a lifeline or of the ladder first
// gives its element its size (PictureTooLarge where that is beyond 16 bits
// of twips).
std::optional<SkinReadError> readSkinPictures(const QString &base, SkinLayout &layout);
// The 40 geometry values in skinGeometryOrder(), then BackColor and
// ForeColor, each set as it is read. A value that is missing, no number or
// out of range fails (BadValue); a missing file fails at its first value.
std::optional<SkinReadError> readSkinValues(const QString &path, SkinLayout &layout);

// The whole skin: a save of it that was cut short is completed first
// (skincommit.h), then the pictures and the values are read. *layout
// changes only when all of it was read.
bool readSkin(const QString &path, SkinLayout *layout, SkinReadError *error = nullptr);

// ---------------------------------------------------------------- writing
// The one writer of skins: the game's default skin and the skin editor's
// saves go through it.

// Why a save of a skin stopped.
struct SkinWriteFailure
{
    enum Kind {
        MissingLifeline, // refused: cause is what the user is told
        MissingFolder,   // the folder file goes into is not there
        NoPictureData,   // the picture of slot gave no file bytes
        Background,      // the background's encoder failed; it keeps why
        WriteFailed,     // file could not be written (or deleted): cause
    };
    Kind kind = WriteFailed;
    QString file;
    QString cause;
    SkinSlot slot = SkinSlot::Back;
    bool deleting = false;
};

// One save of a skin: the files are checked and staged step by step, and
// nothing reaches the disk before commit, which puts them all in place or
// none (skincommit.h).
class SkinWriter
{
public:
    // The background's file bytes for file; false when that failed (the
    // encoder keeps why). keepTimes: the new file keeps the old one's times.
    using BackgroundEncoder =
        std::function<bool(const QImage &picture, const QString &file, QByteArray *bytes, bool *keepTimes)>;

    // path: the skin file, with its extension; programFolder: see
    // SkinTransaction.
    explicit SkinWriter(const QString &path, const QString &programFolder = {});

    // The eighteen pictures at base + suffix, in slot order. The background
    // as background encodes it (by default a JPEG, encodeSkinPicture); every
    // other slot as a bitmap, a lifeline's and the ladder's at their
    // element's size (displayedImage). A missing lifeline refuses the save; a
    // missing rollover takes its plain picture; any other missing picture
    // deletes its file. The first refusal or failure ends the staging.
    std::optional<SkinWriteFailure> stagePictures(const SkinLayout &layout, const BackgroundEncoder &background = {});
    // The 42 values into the skin file; other sections and keys of an
    // existing file stay where they are.
    std::optional<SkinWriteFailure> stageValues(const SkinLayout &layout);
    // Puts every staged file in place, all or none.
    std::optional<SkinWriteFailure> commit();

    const QString &path() const { return m_path; }
    const QString &base() const { return m_base; }

private:
    QString m_path, m_base;
    SkinTransaction m_transaction;
};

struct SkinSaveError
{
    enum Kind { None, MissingLifeline, WriteFailed };
    Kind kind = None;
    QString message;
};

// Writes the pictures beside the skin and the 42 values as one commit
// (SkinWriter): a refusal, a failure or a kill leaves the old skin whole.
// The path gains ".osf" when it lacks it; *savedPath receives the path
// written. programFolder: see SkinTransaction.
bool writeSkin(const SkinLayout &layout, const QString &path, QString *savedPath = nullptr,
               SkinSaveError *error = nullptr, const QString &programFolder = {});

// Stages the 42 values into the skin file at path as a save writes them:
// each rewritten where it stands, every other line of the file kept. Nothing
// is staged for a file that already holds them all.
std::optional<SkinTransaction::Failure> stageSkinValues(SkinTransaction &transaction, const SkinLayout &layout,
                                                        const QString &path);

// The file bytes a picture slot is written as: "back.jpg" a baseline JPEG of
// quality 90, every other slot a bitmap (encodeSkinBitmap).
QByteArray encodeSkinPicture(SkinSlot slot, const QImage &image);
// The bytes of a Windows bitmap file of the picture; empty without pixels.
QByteArray encodeSkinBitmap(const QImage &picture);

// The picture a slot is written from and shown as: a lifeline's and the
// ladder's at their element's size in pixels, every other slot as it is.
QImage displayedImage(const SkinLayout &layout, SkinSlot slot);

} // namespace orv
