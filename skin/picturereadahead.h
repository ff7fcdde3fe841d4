#pragma once
#include "filestamp.h"
#include "skinfile.h"

#include <QStringList>

#include <optional>
#include <thread>
#include <vector>

namespace orv {

// A skin's pictures decoded on another thread while the program does other
// work, and handed over when the same files are asked for and none of them
// has changed since it was read (size, modification time and inode). One
// thread: the program's own thread keeps its core.
class SkinPictureReadAhead
{
public:
    explicit SkinPictureReadAhead(QStringList paths);
    ~SkinPictureReadAhead();
    SkinPictureReadAhead(const SkinPictureReadAhead &) = delete;
    SkinPictureReadAhead &operator=(const SkinPictureReadAhead &) = delete;

    // Returns once the files are read and decoded.
    void wait();
    // The pictures of paths, as loadSkinPictures gives them; nothing when
    // other files are asked for or one was replaced or changed: the caller
    // decodes them again. Waits for the decoding; gives its pictures once.
    std::optional<QList<SkinPicture>> take(const QStringList &paths);

private:
    QStringList m_paths;
    std::vector<FileStamp> m_stamps; // each path's before it was read
    QList<SkinPicture> m_pictures;
    std::thread m_reader;
};

} // namespace orv
