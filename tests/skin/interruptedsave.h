#pragma once
// What a skin save killed after its commit record leaves behind, made on
// purpose, for the readers' tests.
#include "skincommit.h"
#include "skinfile.h"
#include "tempfiles.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace kit {

inline QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every entry of a folder with its bytes, hidden ones included.
inline QMap<QString, QByteArray> folderContents(const QString &folder)
{
    QMap<QString, QByteArray> all;
    for (const QString &name :
         QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        all[name] = bytesOf(QDir(folder).filePath(name));
    return all;
}

// The files a skin named fileName is saved as, by name.
inline QMap<QString, QByteArray> savedAs(const orv::SkinLayout &layout, const QString &fileName)
{
    QTemporaryDir dir;
    if (!orv::writeSkin(layout, dir.filePath(fileName)))
        return {};
    return folderContents(dir.path());
}

// What a save of the files `next` (by name) over the skin at path leaves when
// it is killed after its record: the new content in our temporaries, no
// longer locked, the record naming them and the deletions of the skin's
// other files, and the first `done` of its steps already taken.
inline void leaveInterruptedSave(const QString &path, const QMap<QString, QByteArray> &next, int done = 0)
{
    const QDir dir = QFileInfo(path).absoluteDir();
    const QString base = QFileInfo(*orv::skinBase(path)).fileName();
    struct Step
    {
        QString temp, target;
    };
    QList<Step> steps;
    for (auto it = next.cbegin(); it != next.cend(); ++it) {
        const orv::TempFile t = orv::createTempFor(dir.filePath(it.key()));
        QVERIFY(t.fd >= 0);
        QCOMPARE(::write(t.fd, it.value().constData(), size_t(it.value().size())), ssize_t(it.value().size()));
        ::close(t.fd); // the lock goes with the killed writer
        steps.append({QFileInfo(t.path).fileName(), it.key()});
    }
    QStringList own{QFileInfo(path).fileName()};
    for (int i = 0; i < orv::SkinSlotCount; ++i)
        own << base + orv::skinSlotSuffix(orv::SkinSlot(i));
    for (const QString &name : own)
        if (!next.contains(name) && QFile::exists(dir.filePath(name)))
            steps.append({{}, name});
    QByteArray record = QByteArray("orvcommit 1") + '\0';
    for (const Step &s : steps)
        record += s.temp.isEmpty() ? QByteArray("D") + '\0' + QFile::encodeName(s.target) + '\0'
                                   : QByteArray("R") + '\0' + QFile::encodeName(s.temp) + '\0'
                                         + QFile::encodeName(s.target) + '\0';
    record += QByteArray("end") + '\0';
    QFile f(orv::skinCommitRecordPath(path));
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(record), record.size());
    f.close();
    for (int i = 0; i < done && i < steps.size(); ++i) {
        const Step &s = steps[i];
        if (s.temp.isEmpty())
            QVERIFY(QFile::remove(dir.filePath(s.target)));
        else
            QCOMPARE(::rename(QFile::encodeName(dir.filePath(s.temp)).constData(),
                              QFile::encodeName(dir.filePath(s.target)).constData()),
                     0);
    }
}

} // namespace kit
