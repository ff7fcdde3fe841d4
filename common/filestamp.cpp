/*
 * Stats the path and packs device, inode, nanosecond modification time and size into a stamp; a
 * failed stat gives the empty stamp.
 */
#include "filestamp.h"

#include <QFile>

#include <sys/stat.h>

namespace orv {

FileStamp fileStamp(const QString &path)
{
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {true, quint64(st.st_dev), quint64(st.st_ino),
            qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec, qint64(st.st_size)};
}

} // namespace orv
