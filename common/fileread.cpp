#include "fileread.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

bool readWholeFile(const QString &path, QByteArray *bytes, QString *error, qint64 limit)
{
    const auto fail = [&](int code) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(code));
        return false;
    };
    bytes->clear();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail(errno);
    struct stat st{};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return fail(EISDIR);
    }
    // To the end, whatever size the system tells: it may be out of date.
    char chunk[64 * 1024];
    while (limit < 0 || bytes->size() < limit) {
        const size_t want = limit < 0 ? sizeof chunk : size_t(std::min<qint64>(sizeof chunk, limit - bytes->size()));
        const ssize_t n = ::read(fd, chunk, want);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int code = errno;
            ::close(fd);
            bytes->clear();
            return fail(code);
        }
        if (n == 0)
            break;
        bytes->append(chunk, n);
    }
    ::close(fd);
    return true;
}

} // namespace orv
