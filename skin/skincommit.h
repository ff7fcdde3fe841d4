#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace orv {

// A skin is its file and up to eighteen pictures beside it, and a save
// replaces them all or none: a picture whose size disagrees with its
// element's values, or half of an old skin under a new one, never shows.
//
// The new files are written as our temporaries beside their targets
// (tempfiles.h) and flushed. Then a commit record, the hidden file
// ".<skin base name>.osf.orvcommit" beside the skin, is put in place whole
// (it never exists half written), naming every rename and deletion; they are
// done and the record is removed. A save stopped before the record leaves the
// old skin, its temporaries go with the next sweep; stopped after it, the
// next reader or writer of the skin completes the record first. Completing
// is idempotent: a rename whose temporary is gone was done.
//
// The record's temporaries are not leftovers: the sweeps of tempfiles.h
// leave every temporary a record names, so a start (openProgramFolder) can
// never take the new files of a half committed skin away from its reader.
class SkinTransaction
{
public:
    // skinPath: the skin file; the record is named after its base, so a
    // reader finds it whatever letter case the extension has. A save of the
    // skin left unfinished is completed here, before anything is staged.
    // programFolder: no file in it that is a link out of it, or a link that
    // leads nowhere, is staged (writeTarget in filereplace.h).
    explicit SkinTransaction(const QString &skinPath, const QString &programFolder = {});
    ~SkinTransaction();
    SkinTransaction(const SkinTransaction &) = delete;
    SkinTransaction &operator=(const SkinTransaction &) = delete;

    struct Failure
    {
        QString file;  // the file that could not be written or deleted
        QString cause; // the system's reason in words
        bool deleting = false;
    };

    // Stages the whole new content of file, the skin file or one of its
    // pictures (nothing is written before commit). The new file keeps the
    // old one's permissions and, with keepTimes, its access and modification
    // times. Fails at once where the file could never be replaced (a folder
    // in its place, a name too long, a folder that is none, a link out of
    // the program folder).
    std::optional<Failure> write(const QString &file, const QByteArray &bytes, bool keepTimes = false);
    // Why file may not be written or read for a write: a link out of the
    // program folder, to nothing or in a loop. Nothing when it may.
    std::optional<Failure> refusal(const QString &file) const;
    // Stages the deletion of file; a file that is not there needs none. Fails
    // at once where it could not go.
    std::optional<Failure> remove(const QString &file);
    bool isEmpty() const { return m_steps.isEmpty(); }

    // Completes a save of this skin left by a killed writer, then writes the
    // staged files and replaces the skin with them, all or none. The first
    // failure in staging order is returned; then the old skin is as it was
    // (unless the failure came after the record, when the next reader
    // completes it).
    std::optional<Failure> commit();

private:
    struct Step
    {
        QString target;
        QByteArray bytes;
        bool remove = false;
        bool keepTimes = false;
    };
    QString m_skinPath;
    QString m_programFolder;
    QList<Step> m_steps;
    bool m_completed = true;
    QString m_completionError;
};

// The record of an unfinished save of the skin at skinPath.
QString skinCommitRecordPath(const QString &skinPath);

// Completes a save of the skin at skinPath that was stopped after its record
// was written; waits for a save in progress in another program. True when
// none is pending (any more); false with the reason when a rename or
// deletion failed (the record stays for the next try). A record that is no
// complete list of this skin's own files is removed without being acted on.
bool completeSkinSave(const QString &skinPath, QString *error = nullptr);

} // namespace orv
