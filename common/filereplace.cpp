#include "filereplace.h"

#include "tempfiles.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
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
    // A link is followed: the file it names gets the new content.
    const QFileInfo info(path);
    const QString target = info.isSymLink() ? info.symLinkTarget() : path;
    const auto fail = [&](int code) {
        if (error)
            *error = QStringLiteral("%1 could not be written: %2")
                         .arg(QDir::toNativeSeparators(target), QString::fromLocal8Bit(std::strerror(code)));
        return false;
    };
    const TempFile temp = createTempFor(target);
    if (temp.fd < 0)
        return fail(temp.error);
    const QByteArray tempName = QFile::encodeName(temp.path);
    const auto discard = [&](int code) {
        ::unlink(tempName.constData());
        ::close(temp.fd);
        return fail(code);
    };
    // The replaced file keeps its permissions.
    struct stat old{};
    if (::stat(QFile::encodeName(target).constData(), &old) == 0)
        ::fchmod(temp.fd, old.st_mode & 07777);
    const char *data = bytes.constData();
    for (qsizetype left = bytes.size(); left > 0;) {
        const ssize_t n = ::write(temp.fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return discard(n < 0 ? errno : EIO);
        data += n;
        left -= n;
    }
    if (::fsync(temp.fd) != 0)
        return discard(errno);
    if (::rename(tempName.constData(), QFile::encodeName(target).constData()) != 0)
        return discard(errno);
    syncFolderOf(target);
    ::close(temp.fd); // the lock goes with it
    return true;
}

} // namespace orv
