/*
 * Starts one reader thread that stamps and then decodes the given files. take joins that thread
 * and hands the pictures over only when the same paths are asked for and every stamp still
 * matches.
 */
#include "picturereadahead.h"

namespace orv {

SkinPictureReadAhead::SkinPictureReadAhead(QStringList paths) : m_paths(std::move(paths))
{
    // m_stamps and m_pictures are written only by this thread, and are read only after wait has
    // joined it.
    m_reader = std::thread([this] {
        // Stamped before they are read: a file replaced meanwhile shows in its stamp.
        for (const QString &p : std::as_const(m_paths))
            m_stamps.push_back(fileStamp(p));
        m_pictures = loadSkinPictures(m_paths, 1);
    });
}

SkinPictureReadAhead::~SkinPictureReadAhead() { wait(); }

void SkinPictureReadAhead::wait()
{
    if (m_reader.joinable())
        m_reader.join();
}

std::optional<QList<SkinPicture>> SkinPictureReadAhead::take(const QStringList &paths)
{
    wait();
    if (paths != m_paths || m_pictures.size() != paths.size())
        return std::nullopt;
    for (qsizetype i = 0; i < paths.size(); ++i)
        if (fileStamp(paths[i]) != m_stamps[size_t(i)])
            return std::nullopt;
    // Clearing the paths and emptying the pictures makes any later take return nothing.
    m_paths.clear();
    return std::exchange(m_pictures, {});
}

} // namespace orv
