#include "tempfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {
namespace {

constexpr char kMarkerText[] = ".orvtmp-";
const QString kMarker = QLatin1String(kMarkerText);
constexpr int kSuffixLength = 6;
constexpr qsizetype kNameMax = 255; // bytes, as every Linux file system takes them

bool isSuffixChar(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

QString randomSuffix()
{
    static const char chars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString s;
    for (int i = 0; i < kSuffixLength; ++i)
        s += QLatin1Char(chars[QRandomGenerator::global()->bounded(int(sizeof chars - 1))]);
    return s;
}

// Removes path if it is a regular file that no writer holds locked, and
// still the same file once the lock is ours.
bool removeIfLeftover(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool removed = false;
    struct stat held{}, named{};
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
        && ::lstat(name.constData(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
        removed = ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
}

// The temporaries the commit records in folder name (see CommitRecordSuffix).
QSet<QString> namedByCommitRecords(const QDir &folder)
{
    QSet<QString> named;
    // Regular files only: a pipe under that name would keep the read waiting.
    const QStringList records =
        folder.entryList({QStringLiteral(".*") + QLatin1String(CommitRecordSuffix)}, QDir::Files | QDir::Hidden);
    for (const QString &record : records) {
        QFile f(folder.filePath(record));
        if (!QFileInfo(f).isFile() || !f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &field : f.read(1 << 20).split('\0')) {
            const QString name = QFile::decodeName(field);
            if (isTempName(name))
                named.insert(name);
        }
    }
    return named;
}

} // namespace

bool isTempName(const QString &fileName, QString *target)
{
    const qsizetype marker = fileName.lastIndexOf(kMarker);
    if (!fileName.startsWith(u'.') || marker < 2 || fileName.size() != marker + kMarker.size() + kSuffixLength)
        return false;
    for (qsizetype i = marker + kMarker.size(); i < fileName.size(); ++i)
        if (!isSuffixChar(fileName.at(i)))
            return false;
    if (target)
        *target = fileName.mid(1, marker - 1);
    return true;
}

QString tempStemOf(const QString &fileName)
{
    constexpr qsizetype room = kNameMax - 1 - qsizetype(sizeof kMarkerText - 1) - kSuffixLength;
    const QByteArray bytes = QFile::encodeName(fileName);
    if (bytes.size() <= room)
        return fileName;
    qsizetype cut = room;
    while (cut > 0 && (uchar(bytes.at(cut)) & 0xC0) == 0x80) // never inside a UTF-8 character
        --cut;
    return QFile::decodeName(bytes.left(cut));
}

bool isTempFor(const QString &tempName, const QString &target)
{
    QString of;
    return isTempName(tempName, &of) && of == tempStemOf(target);
}

int removeLeftoverTemps(const QString &folder, const QString &target)
{
    // Matched by name below, not by a pattern: a name may hold "[" or "*".
    const QString pattern = QStringLiteral(".*") + kMarker + QLatin1Char('*');
    const QDir dir(folder);
    const QStringList names = dir.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (names.isEmpty())
        return 0;
    // A commit cut short by a kill is completed by the next reader of its
    // files, from these temporaries: they are not leftovers.
    const QSet<QString> committed = namedByCommitRecords(dir);
    int removed = 0;
    for (const QString &name : names) {
        if ((target.isEmpty() ? isTempName(name) : isTempFor(name, target)) && !committed.contains(name)
            && removeIfLeftover(dir.filePath(name)))
            ++removed;
    }
    return removed;
}

TempFile createTempFor(const QString &target)
{
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    removeLeftoverTemps(folder, info.fileName());
    TempFile t;
    for (int attempt = 0; attempt < 100; ++attempt) {
        t.path = QDir(folder).filePath(QLatin1Char('.') + tempStemOf(info.fileName()) + kMarker + randomSuffix());
        t.fd = ::open(QFile::encodeName(t.path).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (t.fd >= 0)
            break;
        if (errno != EEXIST) {
            t.error = errno;
            return t;
        }
    }
    if (t.fd < 0) {
        t.error = EEXIST;
        return t;
    }
    // Held until the writer closes it: after the rename, or never (a kill).
    ::flock(t.fd, LOCK_EX);
    return t;
}

} // namespace orv
