#include "filereplace.h"
#include "tempfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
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

    // A writer killed after flushing its temporary leaves it behind; the
    // next write of the same file removes it, and nothing but our own
    // unheld temporaries of that file.
    void nextWriteRemovesLeftoversOfItsFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("set.oqf");
        QVERIFY(orv::replaceFile(path, "old"));
        // What a kill leaves: the temporary complete, its lock gone with the process.
        orv::TempFile killed = orv::createTempFor(path);
        QVERIFY(killed.fd >= 0);
        QVERIFY(::write(killed.fd, "new", 3) == 3);
        ::close(killed.fd);
        QVERIFY(QFileInfo(killed.path).fileName().startsWith(".set.oqf.orvtmp-"));
        // A write of the same file in progress elsewhere holds its lock.
        const orv::TempFile busy = orv::createTempFor(path);
        QVERIFY(busy.fd >= 0);
        const QStringList others = {".other.oqf.orvtmp-abcdef", "set.oqf.Ab12Cd", ".set.oqf.orvtmp-abc",
                                    ".set.oqf.orvtmp-abcdefg", ".set.oqf.orvtmp-ab_def", "set.oqf"};
        for (const QString &name : others.first(others.size() - 1)) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(QDir(dir.path()).mkdir(".set.oqf.orvtmp-folder"));
        QVERIFY(QFile::link(path, dir.filePath(".set.oqf.orvtmp-linked")));

        QVERIFY(orv::replaceFile(path, "newer"));
        QCOMPARE(contentOf(path), QByteArray("newer"));
        QVERIFY(!QFileInfo::exists(killed.path));
        QVERIFY(QFileInfo::exists(busy.path));
        QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        left.removeOne(QFileInfo(busy.path).fileName());
        QStringList expected = others + QStringList{".set.oqf.orvtmp-folder", ".set.oqf.orvtmp-linked"};
        left.sort();
        expected.sort();
        QCOMPARE(left, expected);
        ::close(busy.fd);
        QVERIFY(::unlink(QFile::encodeName(busy.path).constData()) == 0);
    }

    // Writers killed at random moments: the file is always whole, old or
    // new, and the next write leaves no temporary behind.
    void killedWritersLeaveWholeFiles()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("set.oqf");
        const QByteArray old(256 * 1024, 'o'), fresh(256 * 1024, 'n');
        QVERIFY(orv::replaceFile(path, old));
        for (int trial = 0; trial < 20; ++trial) {
            const pid_t child = ::fork();
            if (child == 0) {
                for (;;)
                    orv::replaceFile(path, trial % 2 ? old : fresh);
            }
            ::usleep(200 + 397 * trial % 3000);
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            const QByteArray now = contentOf(path);
            QVERIFY(now == old || now == fresh);
        }
        QVERIFY(orv::replaceFile(path, old));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"set.oqf"});
    }

    // Any name that fits a file name can be written: its temporary's name
    // is cut to fit too, on a character boundary, and a leftover of it is
    // still found and removed by the next write and by a start, while a
    // write in progress keeps its own.
    void longNames_data()
    {
        QTest::addColumn<QString>("name");
        for (int bytes : {1, 200, 240, 241, 245, 251, 255})
            QTest::addRow("%d bytes", bytes) << QString(bytes, u'n');
        // Byte 240, where the cut falls, is inside a character.
        QTest::newRow("two-byte letters") << u'x' + QString(127, QChar(0xe9));
        QTest::newRow("wildcard characters") << QString("Quiz [2] *?.oqf");
        QTest::newRow("four-byte letters") << "ab" + QString::fromUtf8("\xf0\x9f\x98\x80").repeated(63) + u'c';
    }
    void longNames()
    {
        QFETCH(QString, name);
        QVERIFY(QFile::encodeName(name).size() <= 255);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QString error;
        QVERIFY2(orv::replaceFile(path, "old", &error), qPrintable(error));
        QCOMPARE(contentOf(path), QByteArray("old"));

        orv::TempFile killed = orv::createTempFor(path);
        QVERIFY2(killed.fd >= 0, std::strerror(killed.error));
        ::close(killed.fd);
        const QByteArray tempName = QFile::encodeName(QFileInfo(killed.path).fileName());
        QVERIFY(tempName.size() <= 255);
        QCOMPARE(QString::fromUtf8(tempName).toUtf8(), tempName); // whole characters only
        QVERIFY(orv::isTempFor(QFileInfo(killed.path).fileName(), name));
        const orv::TempFile busy = orv::createTempFor(path);
        QVERIFY(busy.fd >= 0);

        QVERIFY2(orv::replaceFile(path, "new", &error), qPrintable(error));
        QCOMPARE(contentOf(path), QByteArray("new"));
        QVERIFY(!QFileInfo::exists(killed.path));
        QVERIFY(QFileInfo::exists(busy.path));
        ::close(busy.fd);
        QCOMPARE(orv::removeLeftoverTemps(dir.path()), 1);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    }

    void tempNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("target"); // empty: not ours
        QTest::newRow("ours") << ".set.oqf.orvtmp-a1B2c3" << "set.oqf";
        QTest::newRow("of a picture") << ".Blueback.jpg.orvtmp-zzzzzz" << "Blueback.jpg";
        QTest::newRow("not hidden") << "set.oqf.orvtmp-a1B2c3" << "";
        QTest::newRow("short") << ".set.oqf.orvtmp-a1B2c" << "";
        QTest::newRow("long") << ".set.oqf.orvtmp-a1B2c34" << "";
        QTest::newRow("odd character") << ".set.oqf.orvtmp-a1B2c." << "";
        QTest::newRow("no name") << "..orvtmp-a1B2c3" << "";
        QTest::newRow("another writer's") << ".set.oqf.seed-a1B2c3d4" << "";
    }
    void tempNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, target);
        QString of;
        QCOMPARE(orv::isTempName(name, &of), !target.isEmpty());
        QCOMPARE(of, target);
    }
};

QTEST_GUILESS_MAIN(TestFileReplace)
#include "tst_common_filereplace.moc"
