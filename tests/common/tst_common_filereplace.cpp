#include "filereplace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <dlfcn.h>
#include <unistd.h>

namespace {

// Every fsync of this process, with what its descriptor names and whether
// the replaced file already held its new content at that moment.
struct Synced
{
    QString path;
    bool newContentInPlace;
};
QList<Synced> g_synced;
QString g_watched;
QByteArray g_newContent;

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Stands in for the C library's fsync in this test program, records the
// call, then does the real one.
extern "C" int fsync(int fd)
{
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    const QString target = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd));
    if (!g_watched.isEmpty())
        g_synced.append({target, contentOf(g_watched) == g_newContent});
    return real(fd);
}

class TestFileReplace : public QObject
{
    Q_OBJECT
private slots:
    void folderFlushedAfterTheRename()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("set.oqf");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("[Main]\r\nVer=1\r\n");
        old.close();
        g_watched = path;
        g_newContent = "[Main]\r\nVer=2b\r\n";
        g_synced.clear();
        QString error;
        QVERIFY2(orv::replaceFile(path, g_newContent, &error), qPrintable(error));
        g_watched.clear();
        const QString folder = QDir(dir.path()).canonicalPath();
        const auto it = std::find_if(g_synced.cbegin(), g_synced.cend(),
                                     [&](const Synced &s) { return s.path == folder; });
        QVERIFY2(it != g_synced.cend(), "the folder was not flushed");
        QVERIFY2(it->newContentInPlace, "the folder was flushed before the rename");
        QCOMPARE(contentOf(path), g_newContent);
    }
};

QTEST_GUILESS_MAIN(TestFileReplace)
#include "tst_common_filereplace.moc"
