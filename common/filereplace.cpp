#include "filereplace.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace orv {
namespace {

// The rename lives in the folder's own data: without flushing the folder a
// power cut can bring back the old file, or none, after a "successful" write.
void syncFolderOf(const QString &path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // The file is in place either way; a file system that cannot flush a
    // folder (EINVAL) leaves it to the system.
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool replaceFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile out(path);
    // Unbuffered: a buffered QSaveFile loses a short write (a full disk, a
    // file size limit) in its flush and still commits the cut file.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = out.errorString();
        return false;
    }
    if (out.write(bytes) != bytes.size()) {
        if (error)
            *error = QStringLiteral("%1 could not be written in full: %2")
                         .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(errno)));
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) {
        if (error)
            *error = out.errorString();
        return false;
    }
    syncFolderOf(path);
    return true;
}

} // namespace orv
