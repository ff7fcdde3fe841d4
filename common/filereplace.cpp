#include "filereplace.h"

#include "tempfiles.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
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

QString realPath(const QString &path, int *error = nullptr)
{
    char *resolved = ::realpath(QFile::encodeName(path).constData(), nullptr);
    if (!resolved) {
        if (error)
            *error = errno;
        return {};
    }
    const QString real = QFile::decodeName(resolved);
    std::free(resolved);
    return real;
}

bool isWithin(const QString &path, const QString &folder)
{
    return path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

} // namespace

std::optional<QString> writeTarget(const QString &path, const QString &programFolder, QString *refusal)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    // Outside the program folder a link leads where its owner points it.
    const QString folder = programFolder.isEmpty() ? QString() : realPath(programFolder);
    if (folder.isEmpty() || !isWithin(realPath(info.absolutePath()), folder))
        return info.symLinkTarget();
    const QString shown = QDir::toNativeSeparators(path);
    int code = 0;
    const QString target = realPath(path, &code); // the end of the chain
    QString why;
    if (target.isEmpty() && code == ENOENT)
        why = QStringLiteral("\u201c%1\u201d is a link to a file that is not there, so nothing was written.").arg(shown);
    else if (target.isEmpty())
        why = QStringLiteral("\u201c%1\u201d is a link that cannot be followed (%2), so nothing was written.")
                  .arg(shown, QString::fromLocal8Bit(std::strerror(code)));
    else if (!isWithin(target, folder))
        why = QStringLiteral("\u201c%1\u201d is a link to a file outside the program folder, so nothing was written.")
                  .arg(shown);
    else
        return target;
    if (refusal)
        *refusal = why;
    return std::nullopt;
}

bool replaceFile(const QString &path, const QByteArray &bytes, QString *error, const QString &programFolder)
{
    // A link is followed where it may lead: the file it names gets the new content.
    QString refusal;
    const std::optional<QString> leadsTo = writeTarget(path, programFolder, &refusal);
    if (!leadsTo) {
        if (error)
            *error = refusal;
        return false;
    }
    const QString &target = *leadsTo;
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
