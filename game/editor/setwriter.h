#pragma once
#include "editormessage.h"
#include "filestamp.h"
#include "inifile.h"

#include <QList>
#include <QString>

namespace orv {

class QSetFile;

// The editor writes only into the set file its open panel read. A set
// removed or replaced since (by the file commands, another program, a file
// manager) is reported and left alone, never re-created as a fragment from
// one panel's fields. Each write is one replacement of the file: all of its
// keys or none.
class SetWriter
{
public:
    explicit SetWriter(const QSetFile *file) : m_file(file) {}
    const QSetFile &file() const { return *m_file; }

    // The selected set as a panel has just read it.
    void noteRead();

    enum class Outcome { Written, Failed, Gone };
    struct Result
    {
        Outcome outcome = Outcome::Written;
        QString reason; // why a write failed
        bool written() const { return outcome == Outcome::Written; }
    };
    Result write(const QList<IniFile::Write> &writes);

private:
    const QSetFile *m_file;
    FileStamp m_read;
};

// The boxes for a write that failed (naming the set and the cause) and for
// a set that was gone or replaced when the write came.
EditorMessage setWriteFailedMessage(const QString &setName, const QString &reason);
EditorMessage setGoneMessage(const QString &setName);

} // namespace orv
