#include "skincommit.h"

#include "commitrecord.h"
#include "inifile.h"
#include "skinfile.h"
#include "skinlayout.h"
#include "tempfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cmath>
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

QImage atElementSize(const SkinLayout &layout, SkinSlot sizeSlot, const QImage &image)
{
    const auto element = skinElementSizedBy(sizeSlot);
    if (!element || image.isNull())
        return image;
    const SkinRect &r = layout.rect(*element);
    const int w = int(std::nearbyint(r.width / 15.0));
    const int h = int(std::nearbyint(r.height / 15.0));
    if (w < 1 || h < 1 || QSize(w, h) == image.size())
        return image;
    // No smoothing: magenta must stay exactly magenta.
    return image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

bool stageFailed(const SkinTransaction::Failure &f, SkinSaveError *error)
{
    if (error)
        *error = {SkinSaveError::WriteFailed, QStringLiteral("Could not %1 %2: %3")
                                                  .arg(f.deleting ? QStringLiteral("delete") : QStringLiteral("write"),
                                                       f.file, f.cause)};
    return false;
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

// The shared writer of skinfile.h: a whole skin in one commit.
std::optional<SkinTransaction::Failure> stageSkinValues(SkinTransaction &transaction, const SkinLayout &layout,
                                                        const QString &path)
{
    QList<IniFile::Write> writes;
    for (const SkinValueRef &v : skinGeometryOrder())
        writes.append({skinSection(v.element), skinKeyName(v.key),
                       QString::number(layout.rect(v.element).value(v.key))});
    writes.append({QStringLiteral("Main"), QStringLiteral("BackColor"), QString::number(layout.backColor)});
    writes.append({QStringLiteral("Main"), QStringLiteral("ForeColor"), QString::number(layout.foreColor)});
    // The file is rewritten where its keys stand, keeping all else in it.
    QByteArray old;
    QFile in(path);
    const bool existed = in.exists();
    if (existed) {
        if (!in.open(QIODevice::ReadOnly))
            return SkinTransaction::Failure{path, in.errorString(), false};
        old = in.readAll();
    }
    IniText text(old);
    QString why;
    QByteArray next;
    if (!text.apply(writes, &why) || !text.fileBytes(&next, &why))
        return SkinTransaction::Failure{path, why, false};
    if (existed && !text.changed())
        return std::nullopt;
    return transaction.write(path, next);
}

bool writeSkin(const SkinLayout &layout, const QString &path, QString *savedPath, SkinSaveError *error)
{
    const QString file = withSkinExtension(path);
    if (savedPath)
        *savedPath = file;
    const QString base = *skinBase(file);
    using S = SkinSlot;

    // What each slot becomes, by the rule for an empty slot where it is
    // empty. A missing lifeline refuses the save: nothing is written.
    SkinTransaction transaction(file);
    for (int i = 0; i < SkinSlotCount; ++i) {
        const S slot = S(i);
        QImage image = atElementSize(layout, slot, layout.picture(slot));
        if (image.isNull()) {
            const char *missing = nullptr;
            std::optional<S> fallback;
            switch (slot) {
            case S::Five: missing = "Must have a 50/50 Life Line Image"; break;
            case S::Aud: missing = "Must have a Aud. Life Line Image"; break;
            case S::Phone: missing = "Must have a Phone a Friend Life Line Image"; break;
            case S::FiveRoll: fallback = S::Five; break;
            case S::AudRoll: fallback = S::Aud; break;
            case S::PhoneRoll: fallback = S::Phone; break;
            case S::RestartRoll: fallback = S::Restart; break;
            case S::NextRoll: fallback = S::Next; break;
            case S::GotoGameRoll: fallback = S::GotoGame; break;
            case S::YesRoll: fallback = S::Yes; break;
            case S::NoRoll: fallback = S::No; break;
            default: break;
            }
            if (missing) {
                if (error)
                    *error = {SkinSaveError::MissingLifeline, QString::fromLatin1(missing)};
                return false;
            }
            if (fallback)
                image = atElementSize(layout, *fallback, layout.picture(*fallback));
        }
        const QString target = skinPicturePath(base, slot);
        std::optional<SkinTransaction::Failure> failed;
        if (image.isNull()) {
            failed = transaction.remove(target);
        } else {
            const QByteArray bytes = encodeSkinPicture(slot, image);
            if (bytes.isEmpty())
                failed = SkinTransaction::Failure{target, QStringLiteral("the picture could not be encoded"), false};
            else
                failed = transaction.write(target, bytes);
        }
        if (failed)
            return stageFailed(*failed, error);
    }
    if (const auto failed = stageSkinValues(transaction, layout, file))
        return stageFailed(*failed, error);
    if (const auto failed = transaction.commit())
        return stageFailed(*failed, error);
    return true;
}

} // namespace orv
