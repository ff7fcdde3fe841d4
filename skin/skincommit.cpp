#include "skincommit.h"

#include "skinlayout.h"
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

// The record: NUL-terminated fields, file names without their folder (a name
// can hold neither a NUL nor a "/"): the header, then "R", temporary, target
// for a rename and "D", target for a deletion, then "end".
const QByteArray kHeader = QByteArrayLiteral("orvcommit 1");
const QByteArray kEnd = QByteArrayLiteral("end");
constexpr qint64 kRecordLimit = 1 << 20;

QString systemText(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

QByteArray native(const QString &path) { return QFile::encodeName(path); }

QString baseOf(const QString &skinPath) { return skinBase(skinPath).value_or(skinPath); }

QString folderOf(const QString &skinPath) { return QFileInfo(baseOf(skinPath)).absolutePath(); }

// Renames and deletions live in the folder's own data: flushed before the
// record goes (or the record could outlast what it undid) and after.
void syncFolder(const QString &folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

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

// The file names a record may touch: the skin's own, nothing else.
bool isSkinFileName(const QString &baseName, const QString &name)
{
    if (!name.startsWith(baseName))
        return false;
    const QString rest = name.mid(baseName.size());
    if (rest.compare(QLatin1String(".osf"), Qt::CaseInsensitive) == 0)
        return true;
    for (int i = 0; i < SkinSlotCount; ++i)
        if (rest == skinSlotSuffix(SkinSlot(i)))
            return true;
    return false;
}

struct Entry
{
    QString temp; // empty: a deletion
    QString target;
};

// The entries of a record, or nothing when it is not a whole list of this
// skin's own files.
std::optional<QList<Entry>> parseRecord(const QByteArray &content, const QString &baseName)
{
    QList<QByteArray> fields = content.split('\0');
    if (fields.size() < 3 || fields.takeFirst() != kHeader || !fields.takeLast().isEmpty()
        || fields.takeLast() != kEnd)
        return std::nullopt;
    QList<Entry> entries;
    for (qsizetype i = 0; i < fields.size();) {
        const QByteArray &kind = fields[i];
        if (kind == "R" && i + 2 < fields.size()) {
            const QString temp = QFile::decodeName(fields[i + 1]), target = QFile::decodeName(fields[i + 2]);
            QString of;
            if (!isTempName(temp, &of) || of != target || !isSkinFileName(baseName, target))
                return std::nullopt;
            entries.append({temp, target});
            i += 3;
        } else if (kind == "D" && i + 1 < fields.size()) {
            const QString target = QFile::decodeName(fields[i + 1]);
            if (!isSkinFileName(baseName, target))
                return std::nullopt;
            entries.append({{}, target});
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    return entries;
}

// Does what a record lists; renames whose temporary is gone and deletions
// of files that are gone were done before.
std::optional<SkinTransaction::Failure> applyEntries(const QDir &folder, const QList<Entry> &entries)
{
    for (const Entry &e : entries) {
        const QByteArray target = native(folder.filePath(e.target));
        if (e.temp.isEmpty()) {
            if (::unlink(target.constData()) != 0 && errno != ENOENT)
                return SkinTransaction::Failure{folder.filePath(e.target), systemText(errno), true};
        } else if (::rename(native(folder.filePath(e.temp)).constData(), target.constData()) != 0 && errno != ENOENT) {
            return SkinTransaction::Failure{folder.filePath(e.target), systemText(errno), false};
        }
    }
    return std::nullopt;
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

QString skinCommitRecordPath(const QString &skinPath)
{
    const QString base = baseOf(skinPath);
    return QDir(QFileInfo(base).absolutePath())
        .filePath(QLatin1Char('.') + QFileInfo(base).fileName() + QStringLiteral(".osf")
                  + QLatin1String(CommitRecordSuffix));
}

bool completeSkinSave(const QString &skinPath, QString *error)
{
    const QString recordPath = skinCommitRecordPath(skinPath);
    const QByteArray name = native(recordPath);
    const QDir folder(folderOf(skinPath));
    const QString baseName = QFileInfo(baseOf(skinPath)).fileName();
    // A record replaced while we waited for it is read again.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            // No folder, no record, or a name no record can have.
            if (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG || errno == ELOOP)
                return true;
            if (error)
                *error = QStringLiteral("%1 could not be read: %2").arg(QDir::toNativeSeparators(recordPath),
                                                                       systemText(errno));
            return false;
        }
        // A writer holds its record locked until it is done with it.
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        struct stat held{}, named{};
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            ::close(fd);
            return true;
        }
        if (::lstat(name.constData(), &named) != 0 || named.st_dev != held.st_dev || named.st_ino != held.st_ino) {
            ::close(fd);
            continue; // done by its writer, or a new one
        }
        QFile file;
        QByteArray content;
        if (file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            content = file.read(kRecordLimit);
        file.close();
        const std::optional<QList<Entry>> entries = parseRecord(content, baseName);
        if (entries) {
            if (const auto failed = applyEntries(folder, *entries)) {
                ::close(fd);
                if (error)
                    *error = QStringLiteral("%1 could not be %2: %3")
                                 .arg(QDir::toNativeSeparators(failed->file),
                                      failed->deleting ? QStringLiteral("deleted") : QStringLiteral("replaced"),
                                      failed->cause);
                return false;
            }
            syncFolder(folder.path());
        }
        // Not ours to act on, or done: the record goes.
        ::unlink(name.constData());
        syncFolder(folder.path());
        ::close(fd);
        return true;
    }
    if (error)
        *error = QStringLiteral("%1 keeps changing").arg(QDir::toNativeSeparators(recordPath));
    return false;
}

SkinTransaction::SkinTransaction(const QString &skinPath) : m_skinPath(skinPath)
{
    // What a killed save left goes in first, before anything is staged from
    // the files as they are (the skin file's other lines).
    m_completed = completeSkinSave(m_skinPath, &m_completionError);
}

SkinTransaction::~SkinTransaction() = default;

std::optional<SkinTransaction::Failure> SkinTransaction::write(const QString &file, const QByteArray &bytes,
                                                               bool keepTimes)
{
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
    QByteArray record = kHeader + '\0';
    QList<Entry> entries;
    for (qsizetype i = 0; i < m_steps.size(); ++i) {
        const QString target = QFileInfo(m_steps[i].target).fileName();
        if (m_steps[i].remove) {
            record += QByteArrayLiteral("D") + '\0' + native(target) + '\0';
            entries.append({{}, target});
        } else {
            const QString temp = QFileInfo(staged[size_t(i)].path).fileName();
            record += QByteArrayLiteral("R") + '\0' + native(temp) + '\0' + native(target) + '\0';
            entries.append({temp, target});
        }
    }
    record += kEnd + '\0';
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
    const std::optional<Failure> failed = applyEntries(folder, entries);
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
