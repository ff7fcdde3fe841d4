#pragma once
#include "apperror.h"
#include "skinfile.h"
#include "skinlayout.h"

#include <functional>
#include <optional>

namespace orv {

// The editor's save of the canvas as a skin, in the order the user sees it:
// the pictures beside the skin base, then the 42 values, put in place
// together as one commit, all through the skin writer (skinfile.h). Every
// failure carries the number the user reports; after a refusal or a failure
// the old skin is as it was.
namespace saveerror {
inline constexpr int FileNotFound = 53;    // a file to delete is not there: ignored
inline constexpr int NoPictureData = 380;  // a picture without pixels to write
inline constexpr int PathFileAccess = 75;  // a file that could not be written or deleted
inline constexpr int PathNotFound = 76;    // the skin's folder is missing
} // namespace saveerror

struct SaveOutcome
{
    enum Kind { Saved, Refused, Failed };
    Kind kind = Saved;
    QString refusal; // "Must have a 50/50 Life Line Image" ...
    AppError error;
};

// The skin file a name typed into the save window stands for: ".osf"
// appended where it is missing, and a relative name taken inside the
// program folder, where the game looks for skins. Nothing for a name
// without a file part ("", "Skins/", "Skins/.osf"): its pictures would be
// the back.jpg, yes.jpg ... of a folder.
std::optional<QString> skinSavePath(const QString &typed, const QString &programFolder);
inline constexpr const char *NoSkinNameMessage = "Enter a file name for your skin, not just a folder.";

// One save of a skin: what is to be written is checked and staged step by
// step, and nothing reaches the disk before commit.
class SkinSave
{
public:
    // path: the skin file, with its extension; programFolder: see
    // SkinTransaction.
    explicit SkinSave(const QString &path, const QString &programFolder = {});

    // The eighteen pictures at base + suffix: the background as a JPEG,
    // every other slot as a bitmap at its element's size where it has one;
    // a missing picture deletes its file or takes its fallback. A missing
    // lifeline picture refuses; the first refusal or failure ends the
    // staging. pump lets pending window events run.
    SaveOutcome stagePictures(const SkinLayout &layout, const std::function<void()> &pump = {});
    // The 42 values into the skin file; other sections and keys of an
    // existing file stay where they are.
    std::optional<AppError> stageValues(const SkinLayout &layout);
    // Puts every staged file in place, all or none.
    std::optional<AppError> commit();

private:
    // The number and words the user is told for a failure of the writer.
    AppError failure(const SkinWriteFailure &f) const;

    SkinWriter m_writer;
    bool m_jpegBack = false;     // back.jpg is staged as a JPEG
    AppError m_backgroundError;  // why the background's export failed
};

// The whole save: pictures and values in one commit.
SaveOutcome saveSkin(const SkinLayout &layout, const QString &path, const std::function<void()> &pump = {});

// The pictures alone, as one commit (the skin file is left as it is).
SaveOutcome saveSkinPictures(const SkinLayout &layout, const QString &base,
                             const std::function<void()> &pump = {});
// The values alone, as one commit.
std::optional<AppError> saveSkinValues(const SkinLayout &layout, const QString &path);

// The message box text for a failure: 380 asks for picture data; any other
// number is reported with its description.
QString saveFailureText(const AppError &error);

// Why a file at path cannot be made or removed because its folder is not
// there (76), or nothing.
std::optional<AppError> missingFolder(const QString &path);

} // namespace orv
