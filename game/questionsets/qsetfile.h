#pragma once
#include "apperror.h"
#include "filestamp.h"
#include "inifile.h"
#include "questionset.h"

#include <QHash>
#include <QString>
#include <memory>
#include <optional>

namespace orv {

class SettingsStore;


// The only way to a question set: the set named by the current entry of the
// set list, in the program folder, read and written one key at a time.
// Nothing is cached, so a write is seen by the very next read.
class QSetFile
{
public:
    QSetFile(QString programFolder, const SettingsStore *settings);

    const QString &programFolder() const { return m_folder; }
    // The current entry of the set list.
    void setSelectedName(const QString &name) { m_name = name; }
    const QString &selectedName() const { return m_name; }

    QString QSetPath() const;
    QString ReadQSetKey(const QString &section, const QString &key) const;
    QString ReadQSetKey(int question, const QString &key) const;
    bool WriteQSetKey(const QString &section, const QString &key, const QString &value) const;
    bool WriteQSetKey(int question, const QString &key, const QString &value) const;
    // Several keys in one replacement of the file: all of them or none, the
    // same bytes as writing them one after the other. False with the reason.
    bool WriteQSetKeys(const QList<IniFile::Write> &writes, QString *error = nullptr) const;

    // Why the selected set's file cannot be read, in the system's words
    // ("Is a directory"); empty when it can, or while it is held in memory.
    // Such a set reads as empty.
    QString readFailure() const;

    // The read buffer in characters: "Debug"/"Str_Spc", 50000 when unset or below 1000.
    int bufferChars() const;

    // The selected set as it is to read, held in memory because its file
    // could not be rewritten (an old coded set whose upgrade failed). Reads
    // come from it for as long as the file on disk stays as it was; a write
    // replaces the file with it, changed, in one step.
    void holdContent(const QByteArray &fileBytes);
    void dropHeldContent();
    bool holdsContent() const { return held() != nullptr; }

    // The logical views, read key by key from the file.
    Question question(int n) const;
    QuestionSet questionSet() const;

    // The path of a set named name in the program folder.
    QString pathOf(const QString &name) const;

private:
    struct Held
    {
        FileStamp onDisk; // the file the content stands for
        QByteArray bytes;
        std::shared_ptr<IniText> text;
    };
    const Held *held() const;
    // The selected set as last read, parsed once and kept while its file is
    // the same (inode, size, modification time): reading a large set key by
    // key costs one parse, and a write, which replaces the file, is seen by
    // the very next read.
    const IniText &current() const;
    // The held content while it is still the file's, else the file's own.
    const IniText &readable() const;
    struct Cache
    {
        QString path;
        FileStamp stamp;
        std::shared_ptr<IniText> text;
        QString failure; // why the file could not be read
    };
    mutable std::optional<Cache> m_cache;

    QString m_folder;
    QString m_name;
    QHash<QString, Held> m_held; // by path
    const SettingsStore *m_settings;
};

// A set's values from the bytes of its file, all in one pass, as the game
// reads them: an old coded set decoded in memory, nothing written.
QuestionSet readQuestionSet(const QByteArray &fileBytes, int bufferChars);

// The built-in set, without [Main] or [Info]: 2,244 characters.
extern const char DefaultQSetText[];

// Writes the built-in set and one more line end as the whole file, through
// no link out of programFolder (replaceFile).
// On failure returns the reason; the caller shows it.
std::optional<AppError> WriteDefaultQSet(const QString &path, const QString &programFolder = {});

} // namespace orv
