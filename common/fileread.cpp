#include "fileread.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace {

bool failWith(int code, QString *error)
{
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(code));
    return false;
}

// The file opened for reading, or -1 with the reason; a folder is refused.
int openForReading(const QString &path, struct stat *st, QString *error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        failWith(errno, error);
        return -1;
    }
    *st = {};
    if (::fstat(fd, st) == 0 && S_ISDIR(st->st_mode)) {
        ::close(fd);
        failWith(EISDIR, error);
        return -1;
    }
    return fd;
}

} // namespace

bool readFileInPieces(const QString &path, const std::function<bool(QByteArrayView)> &take, QString *error)
{
    struct stat st;
    const int fd = openForReading(path, &st, error);
    if (fd < 0)
        return false;
    // Small enough to stay in the processor's cache, as a buffer the size
    // of a large file would not.
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), size_t(buffer.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int code = errno;
            ::close(fd);
            return failWith(code, error);
        }
        if (n == 0 || !take(QByteArrayView(buffer.constData(), n)))
            break;
    }
    ::close(fd);
    return true;
}

bool readWholeFile(const QString &path, QByteArray *bytes, QString *error, qint64 limit)
{
    bytes->clear();
    struct stat st;
    const int fd = openForReading(path, &st, error);
    if (fd < 0)
        return false;
    // Straight into the buffer, to the end, whatever size the system tells:
    // it may be out of date. The size told (and a byte to see the end by)
    // is room enough for the usual case, without regrowing.
    const qsizetype grain = 64 * 1024;
    const auto capped = [&](qsizetype room) { return limit < 0 ? room : std::min<qsizetype>(room, qsizetype(limit)); };
    bytes->resize(capped(S_ISREG(st.st_mode) && st.st_size > 0 ? qsizetype(st.st_size) + 1 : grain));
    qsizetype size = 0;
    while (limit < 0 || size < limit) {
        if (size == bytes->size())
            bytes->resize(capped(size + std::max(size / 2, grain)));
        qsizetype want = bytes->size() - size;
        if (limit >= 0)
            want = std::min<qsizetype>(want, qsizetype(limit - size));
        const ssize_t n = ::read(fd, bytes->data() + size, size_t(want));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int code = errno;
            ::close(fd);
            bytes->clear();
            return failWith(code, error);
        }
        if (n == 0)
            break;
        size += n;
    }
    bytes->resize(size);
    ::close(fd);
    return true;
}

} // namespace orv
