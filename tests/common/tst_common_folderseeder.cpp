/*
 * Checks that FolderSeeder copies each shipped file into a program folder only where no entry of
 * that name exists yet, and that its Result reports what it copied and what failed. Each test
 * builds a shipped tree and sometimes a partly filled folder inside a temporary directory with
 * writeFiles, runs seed(), then compares Result.copied, Result.failures and snapshots of both
 * trees taken by readFiles. The table-driven case seeds twice, so the second start must copy
 * nothing and change nothing. Other cases cover symbolic links, paths blocked by regular files and
 * a missing shipped folder.
 */
#include "folderseeder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using orv::FolderSeeder;

namespace {

using Files = QMap<QString, QByteArray>; // relative path → content

// Creates each parent folder before writing, so keys may be nested paths such as skin/default.osf.
// A failed QVERIFY here returns from this helper only, but the running test is already marked as
// failed.
void writeFiles(const QString &root, const Files &files)
{
    for (auto it = files.begin(); it != files.end(); ++it) {
        // The relative key is joined to the root with '/', so the same Files map can describe
        // either tree.
        const QString path = root + '/' + it.key();
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(it.value()), it.value().size());
    }
}

// Every regular file and symbolic link under root, hidden ones too.
Files readFiles(const QString &root)
{
    Files files;
    // Hidden is needed so dot-named leftovers, such as the interrupted-copy temporary, show up in
    // the snapshot and take part in the comparison.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        // A link is recorded as an arrow to its target and its target is never opened, so
        // comparisons show the entry stayed a link and was not read or written through.
        if (it.fileInfo().isSymLink()) {
            files[relative] = "-> " + QFile::encodeName(it.fileInfo().symLinkTarget());
            continue;
        }
        QFile f(path);
        // A file that cannot be opened still gets an entry, so its presence is compared even when
        // its bytes cannot be.
        files[relative] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    return files;
}

// The reference tree written into every shipped folder. The copied lists the tests expect follow
// this map's key order: Default.oqf, then the skin entries, then start.wav.
const Files Shipped = {
    {"Default.oqf", "[Main]\r\nTitle=Default\r\n"},
    {"start.wav", QByteArray(70000, 'w')}, // more than one read buffer
    {"skin/default.osf", "[Skin]\r\n"},
    {"skin/defaultback.jpg", "jpeg"},
};

} // namespace

class TestFolderSeeder : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the files already in the program folder, the folder's full expected contents
    // after seeding, and the relative paths seed() must report as copied.
    void seeding_data()
    {
        QTest::addColumn<Files>("present");
        QTest::addColumn<Files>("expected");
        QTest::addColumn<QStringList>("copied");

        QTest::newRow("empty folder gets everything")
            << Files{} << Shipped
            << QStringList{"Default.oqf", "skin/default.osf", "skin/defaultback.jpg", "start.wav"};

        // The present files differ from the shipped ones, and expected keeps the user's bytes, so
        // an existing file is never overwritten, whatever its content.
        Files edited = Shipped;
        edited["Default.oqf"] = "[Main]\r\nTitle=My own questions\r\n";
        edited["skin/default.osf"] = "[Skin]\r\nBackColor=255\r\n";
        QTest::newRow("edited files kept byte for byte")
            << Files{{"Default.oqf", edited["Default.oqf"]}, {"skin/default.osf", edited["skin/default.osf"]}}
            << edited << QStringList{"skin/defaultback.jpg", "start.wav"};

        Files emptied = Shipped;
        emptied["start.wav"] = QByteArray();
        // A zero-byte start.wav is still an existing entry, so it is neither refilled nor listed
        // as copied.
        QTest::newRow("an empty file counts as present")
            << Files{{"start.wav", QByteArray()}} << emptied
            << QStringList{"Default.oqf", "skin/default.osf", "skin/defaultback.jpg"};

        // Files with names not shipped stay as they are, and the existing skin subfolder still
        // receives both shipped skin files.
        Files withOwn = Shipped;
        withOwn["Quiz night.oqf"] = "own";
        withOwn["skin/mine.osf"] = "own skin";
        QTest::newRow("the user's own files untouched, subfolder filled")
            << Files{{"Quiz night.oqf", "own"}, {"skin/mine.osf", "own skin"}} << withOwn
            << QStringList{"Default.oqf", "skin/default.osf", "skin/defaultback.jpg", "start.wav"};

        // A start killed in the middle of a copy leaves only its hidden temporary.
        Files interrupted = Shipped;
        // The hidden temporary stays in the folder as it was found, and Default.oqf is still
        // copied next to it.
        interrupted[".Default.oqf.seed-0badf00d"] = "[Ma";
        QTest::newRow("a leftover temporary does not block the copy")
            << Files{{".Default.oqf.seed-0badf00d", "[Ma"}} << interrupted
            << QStringList{"Default.oqf", "skin/default.osf", "skin/defaultback.jpg", "start.wav"};

        // When every shipped name already exists, copied is empty and the folder keeps exactly its
        // contents.
        QTest::newRow("all there: nothing copied") << Shipped << Shipped << QStringList{};
    }

    // After seeding, the shipped tree must be byte for byte unchanged and the copied Default.oqf
    // readable by its owner.
    void seeding()
    {
        QFETCH(Files, present);
        QFETCH(Files, expected);
        QFETCH(QStringList, copied);
        QTemporaryDir dir;
        const QString shipped = dir.filePath("share/orvanta");
        const QString folder = dir.filePath("data/Orvanta");
        writeFiles(shipped, Shipped);
        // The folder is created only when a row gives present files, so the empty-folder row
        // starts with no folder at all and seed() must make it.
        if (!present.isEmpty())
            writeFiles(folder, present);

        const FolderSeeder::Result result = FolderSeeder(shipped, folder).seed();
        QVERIFY2(result.ok(), qPrintable(result.failures.join('\n')));
        QCOMPARE(result.copied, copied);
        QCOMPARE(readFiles(folder), expected);
        QCOMPARE(readFiles(shipped), Shipped);
        QCOMPARE(QFileInfo(folder + "/Default.oqf").permissions() & QFileDevice::ReadOwner,
                 QFileDevice::ReadOwner);

        // The next start finds everything there.
        const FolderSeeder::Result again = FolderSeeder(shipped, folder).seed();
        QVERIFY(again.ok());
        QCOMPARE(again.copied, QStringList());
        QCOMPARE(readFiles(folder), expected);
    }

    // Default.oqf and start.wav are links in the folder, one to a file outside it and one to a
    // target that does not exist. Both count as present, so only the two skin files are copied.
    void symbolicLinksAreNeverFollowed()
    {
        QTemporaryDir dir;
        const QString shipped = dir.filePath("share");
        const QString folder = dir.filePath("data");
        writeFiles(shipped, Shipped);
        // The file outside the program folder whose bytes must survive seeding.
        writeFiles(dir.path(), {{"elsewhere/victim.txt", "precious"}});
        QVERIFY(QDir().mkpath(folder + "/skin"));
        // A link to a file elsewhere, and a dangling one whose target must not appear.
        QVERIFY(QFile::link(dir.filePath("elsewhere/victim.txt"), folder + "/Default.oqf"));
        QVERIFY(QFile::link(dir.filePath("elsewhere/created.wav"), folder + "/start.wav"));

        const FolderSeeder::Result result = FolderSeeder(shipped, folder).seed();
        QVERIFY(result.ok());
        QCOMPARE(result.copied, (QStringList{"skin/default.osf", "skin/defaultback.jpg"}));
        // Only victim.txt is listed, so nothing was written through the dangling link and its
        // target was never created.
        QCOMPARE(readFiles(dir.filePath("elsewhere")), (Files{{"victim.txt", "precious"}}));
        QVERIFY(QFileInfo(folder + "/Default.oqf").isSymLink());
        QVERIFY(QFileInfo(folder + "/start.wav").isSymLink());
    }

    // Each row blocks a path with a regular file holding "not a folder". message is the expected
    // start of the first failure, with %1 standing for the temporary directory; the rows that end
    // at ": " leave the system's wording open.
    void failures_data()
    {
        QTest::addColumn<QString>("folderUnder");  // relative to the temporary folder
        QTest::addColumn<QString>("regularFile");  // made a regular file before seeding
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("copied");

        QTest::newRow("folder through a regular file")
            << "data/file/Orvanta" << "data/file"
            << "The program folder %1/data/file/Orvanta could not be created: Not a directory."
            << QStringList{};
        QTest::newRow("folder is a regular file")
            << "data/Orvanta" << "data/Orvanta"
            << "The program folder %1/data/Orvanta could not be created: " << QStringList{};
        // start.wav sorts after the skin entries yet is listed as copied, so a failure on one
        // entry does not stop the entries after it.
        QTest::newRow("a subfolder's name taken by a file")
            << "data/Orvanta" << "data/Orvanta/skin"
            << "skin/default.osf could not be copied into the program folder: " << QStringList{"Default.oqf", "start.wav"};
    }

    void failures()
    {
        QFETCH(QString, folderUnder);
        QFETCH(QString, regularFile);
        QFETCH(QString, message);
        QFETCH(QStringList, copied);
        QTemporaryDir dir;
        writeFiles(dir.filePath("share"), Shipped);
        // The blocking file's relative path is written under the temporary directory itself, so it
        // sits exactly where the folder or subfolder would go.
        writeFiles(dir.path(), {{regularFile, "not a folder"}});

        const FolderSeeder::Result result = FolderSeeder(dir.filePath("share"), dir.filePath(folderUnder)).seed();
        QVERIFY(!result.ok());
        QVERIFY2(result.failures.first().startsWith(message.arg(dir.path())), qPrintable(result.failures.first()));
        // Either error number is accepted, because which one a blocked path yields depends on
        // whether the file is the folder itself or lies in front of it.
        QVERIFY(result.systemError == ENOTDIR || result.systemError == EEXIST);
        QCOMPARE(result.copied, copied);
        // The blocking file must keep its bytes: seeding never replaces or removes it.
        QFile kept(dir.filePath(regularFile));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("not a folder"));
    }

    // With no shipped folder, seeding still succeeds and creates an empty program folder.
    void missingShippedFolderGivesAnEmptyFolder()
    {
        QTemporaryDir dir;
        const FolderSeeder::Result result = FolderSeeder(dir.filePath("nothing"), dir.filePath("data/Orvanta")).seed();
        QVERIFY(result.ok());
        QVERIFY(result.copied.isEmpty());
        QVERIFY(QFileInfo(dir.filePath("data/Orvanta")).isDir());
    }
};

QTEST_GUILESS_MAIN(TestFolderSeeder)
#include "tst_common_folderseeder.moc"
