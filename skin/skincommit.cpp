#include "skincommit.h"

#include "commitrecord.h"
#include "filereplace.h"
#include "tempfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <future>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace {

using commitrecord::Entry;
using commitrecord::systemText;
using commitrecord::folderOf;
using commitrecord::syncFolder;

QByteArray native(const QString &path) { return QFile::encodeName(path); }

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    for (qsizetype left = bytes.size(); left > 0;) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

// The new content in a temporary beside target, flushed, still open and
// locked by us; fd -1 and the error on failure.
TempFile writeTemporary(const QString &target, const QByteArray &bytes, bool keepTimes)
{
    TempFile t = createTempFor(target);
    if (t.fd < 0)
        return t;
    const auto fail = [&] {
        t.error = errno;
        ::unlink(native(t.path).constData());
        ::close(t.fd);
        t.fd = -1;
        return t;
    };
    struct stat old{};
    const bool existed = ::stat(native(target).constData(), &old) == 0 && S_ISREG(old.st_mode);
    if (existed)
        ::fchmod(t.fd, old.st_mode & 07777);
    if (!writeAll(t.fd, bytes))
        return fail();
    if (keepTimes && existed) {
        const timespec times[2] = {old.st_atim, old.st_mtim};
        ::futimens(t.fd, times);
    }
    if (::fsync(t.fd) != 0)
        return fail();
    return t;
}

} // namespace

SkinTransaction::SkinTransaction(const QString &skinPath, const QString &programFolder)
    : m_skinPath(skinPath), m_programFolder(programFolder)
{
    // What a killed save left goes in first, before anything is staged from
    // the files as they are (the skin file's other lines).
    m_completed = completeSkinSave(m_skinPath, &m_completionError);
}

SkinTransaction::~SkinTransaction() = default;

std::optional<SkinTransaction::Failure> SkinTransaction::write(const QString &file, const QByteArray &bytes,
                                                               bool keepTimes)
{
    if (auto refused = refusal(file))
        return refused;
    struct stat st{};
    if (::lstat(native(file).constData(), &st) != 0) {
        if (errno != ENOENT)
            return Failure{file, systemText(errno), false};
    } else if (S_ISDIR(st.st_mode)) {
        return Failure{file, systemText(EISDIR), false};
    }
    m_steps.append({file, bytes, false, keepTimes});
    return std::nullopt;
}

std::optional<SkinTransaction::Failure> SkinTransaction::refusal(const QString &file) const
{
    // The commit renames over a link that may stay; one out of the program
    // folder is refused as every write of a set or skin refuses it.
    QString why;
    if (!writeTarget(file, m_programFolder, &why))
        return Failure{file, why, false};
    return std::nullopt;
}

std::optional<SkinTransaction::Failure> SkinTransaction::remove(const QString &file)
{
    struct stat st{};
    if (::lstat(native(file).constData(), &st) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        return Failure{file, systemText(errno), true};
    }
    if (S_ISDIR(st.st_mode))
        return Failure{file, systemText(EISDIR), true};
    m_steps.append({file, {}, true, false});
    return std::nullopt;
}

std::optional<SkinTransaction::Failure> SkinTransaction::commit()
{
    const QString recordPath = skinCommitRecordPath(m_skinPath);
    // What a killed save left goes in first: completed later, it would put
    // its files over ours.
    QString why;
    if (!m_completed)
        return Failure{recordPath, m_completionError, false};
    if (!completeSkinSave(m_skinPath, &why))
        return Failure{recordPath, why, false};
    if (m_steps.isEmpty())
        return std::nullopt;

    // Every new file written and flushed; side by side, the flushes overlap
    // instead of adding up (a skin has up to nineteen files).
    std::vector<TempFile> staged(size_t(m_steps.size()));
    {
        std::vector<std::future<void>> jobs;
        for (qsizetype i = 0; i < m_steps.size(); ++i)
            if (!m_steps[i].remove)
                jobs.push_back(std::async(std::launch::async, [this, &staged, i] {
                    const Step &s = m_steps[i];
                    staged[size_t(i)] = writeTemporary(s.target, s.bytes, s.keepTimes);
                }));
        for (auto &job : jobs)
            job.get();
    }
    const auto closeAll = [&](bool discard) {
        for (TempFile &t : staged)
            if (t.fd >= 0) {
                if (discard)
                    ::unlink(native(t.path).constData());
                ::close(t.fd);
                t.fd = -1;
            }
    };
    for (qsizetype i = 0; i < m_steps.size(); ++i)
        if (!m_steps[i].remove && staged[size_t(i)].fd < 0) {
            closeAll(true);
            return Failure{m_steps[i].target, systemText(staged[size_t(i)].error), false};
        }

    // The record, whole: written under a temporary, flushed, then linked into
    // place, which (unlike a rename) never replaces the record of another
    // save in progress. Held locked until it is removed.
    QList<Entry> entries;
    for (qsizetype i = 0; i < m_steps.size(); ++i) {
        const QString target = QFileInfo(m_steps[i].target).fileName();
        entries.append({m_steps[i].remove ? QString() : QFileInfo(staged[size_t(i)].path).fileName(), target});
    }
    const QByteArray record = commitrecord::encode(entries);
    TempFile held = createTempFor(recordPath);
    const auto recordFailed = [&](int code) {
        if (held.fd >= 0) {
            ::unlink(native(held.path).constData());
            ::close(held.fd);
        }
        closeAll(true);
        return Failure{recordPath, systemText(code), false};
    };
    if (held.fd < 0)
        return recordFailed(held.error);
    if (!writeAll(held.fd, record) || ::fsync(held.fd) != 0)
        return recordFailed(errno);
    const QByteArray recordName = native(recordPath), heldName = native(held.path);
    bool placed = false;
    for (int attempt = 0; attempt < 10 && !placed; ++attempt) {
        if (::link(heldName.constData(), recordName.constData()) == 0) {
            ::unlink(heldName.constData());
            placed = true;
        } else if (errno == EEXIST) {
            // Another save of this skin got its record in first: let it finish.
            if (!completeSkinSave(m_skinPath, &why))
                return recordFailed(EEXIST);
        } else if (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS || errno == EMLINK) {
            // A file system without hard links.
            if (::rename(heldName.constData(), recordName.constData()) != 0)
                return recordFailed(errno);
            placed = true;
        } else {
            return recordFailed(errno);
        }
    }
    if (!placed)
        return recordFailed(EEXIST);
    const QDir folder(folderOf(m_skinPath));
    syncFolder(folder.path());

    // Decided: from here on the new skin is what every reader gets.
    const std::optional<Failure> failed = commitrecord::apply(folder.path(), entries);
    if (!failed) {
        syncFolder(folder.path());
        ::unlink(recordName.constData());
        syncFolder(folder.path());
    }
    ::close(held.fd);
    closeAll(false);
    m_steps.clear();
    return failed;
}

} // namespace orv
