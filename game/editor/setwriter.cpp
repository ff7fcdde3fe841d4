/*
 * Guards each write of a set file with the file stamp taken when a panel last read it. noteRead
 * records the stamp, and write compares it before writing and takes it again afterwards. The two
 * message builders give the boxes that the panels show for a failed write and for a set found
 * gone.
 */
#include "setwriter.h"

#include "qsetfile.h"

namespace orv {

void SetWriter::noteRead() { m_read = fileStamp(m_file->QSetPath()); }

SetWriter::Result SetWriter::write(const QList<IniFile::Write> &writes)
{
    const QString path = m_file->QSetPath();
    const FileStamp now = fileStamp(path);
    // A missing file or a different stamp gives Gone without touching the file, and the reason
    // stays empty because no write was tried.
    if (!now.exists || now != m_read)
        return {Outcome::Gone, {}};
    QString reason;
    if (!m_file->WriteQSetKeys(writes, &reason))
        return {Outcome::Failed, reason.isEmpty() ? QStringLiteral("Path/File access error") : reason};
    // Taking the stamp again after this write keeps the panel's next write from looking like a
    // replacement.
    m_read = fileStamp(path);
    return {};
}

EditorMessage setWriteFailedMessage(const QString &setName, const QString &reason)
{
    return {EditorMessage::Icon::Critical, QStringLiteral("Orvanta Editor"),
            QStringLiteral("The question set \"%1\" could not be saved: %2\n\n"
                           "Nothing was changed in it.  What you typed is still here, so you can try again.")
                .arg(setName, reason)};
}

EditorMessage setGoneMessage(const QString &setName)
{
    return {EditorMessage::Icon::Warning, QStringLiteral("Orvanta Editor"),
            QStringLiteral("The question set \"%1\" has been removed or replaced since it was opened, "
                           "so nothing was written.  The list of question sets has been refreshed.")
                .arg(setName)};
}

} // namespace orv
