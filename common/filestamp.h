#pragma once
#include <QString>
#include <QtGlobal>

namespace orv {

// Which version of a file is at a path: a replacement (a new inode) or a
// change in place (time or size) gives another stamp. A missing file has
// the empty stamp.
struct FileStamp
{
    bool exists = false;
    quint64 device = 0, inode = 0;
    qint64 modifiedNs = 0, size = 0;

    bool operator==(const FileStamp &) const = default;
};

FileStamp fileStamp(const QString &path);

} // namespace orv
