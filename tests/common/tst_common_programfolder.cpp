/*
 * Checks how the program folder is chosen and prepared. placeProgramFolder picks a folder and an
 * optional source to copy from, based on what sits beside the executable and on ORVANTA_HOME.
 * userDataHome reads XDG_DATA_HOME. openProgramFolder seeds an installed program's folder, reports
 * a folder it cannot make in a message box and still returns its path, and removes leftover write
 * temporaries. EnvGuard sets or unsets one variable for a test and restores it afterwards, and
 * touch makes empty files together with their parent folders.
 */
#include "programfolder.h"

#include "messagebox.h"
#include "modalscript.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace orv;

namespace {

// QVERIFY in a void helper fails the current test and returns early, so the file is not created if
// its folder could not be made.
void touch(const QString &path)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

// Sets an environment variable for one test and puts the old value back.
class EnvGuard
{
public:
    // m_had keeps "unset" apart from "set to empty", so the destructor can restore exactly the
    // state it found.
    EnvGuard(const char *name, const QString &value) : m_name(name), m_had(qEnvironmentVariableIsSet(name)),
        m_old(qgetenv(name))
    {
        // A null QString unsets the variable; an empty but non-null string, as in the "empty" row
        // of dataHome, sets it to empty.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, QFile::encodeName(value));
    }
    ~EnvGuard()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept; the callers here pass string literals, which outlive the guard.
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

class TestProgramFolder : public QObject
{
    Q_OBJECT
private slots:
    // With nothing marking a build tree, the folder is data/Orvanta and is seeded from
    // share/orvanta beside bin. Any one of Default.oqf, skin/default.osf or start.wav beside the
    // executable makes bin itself the folder, with nothing to seed. ORVANTA_HOME wins over both
    // and is normalised: "home/./x/.." gives "home".
    void placement_data()
    {
        QTest::addColumn<QStringList>("besideExecutable"); // files in the executable's folder
        QTest::addColumn<QString>("orvantaHome");
        QTest::addColumn<QString>("folder");      // relative to the temporary folder
        QTest::addColumn<QString>("shippedFrom"); // likewise; empty: no seeding

        const QString installed = "data/Orvanta";
        QTest::newRow("installed") << QStringList{} << QString() << installed << "share/orvanta";
        // Unrelated files beside the executable do not turn an install into a build tree.
        QTest::newRow("installed, other programs beside")
            << QStringList{"ls", "notes.txt"} << QString() << installed << "share/orvanta";
        QTest::newRow("build tree: a set") << QStringList{"Default.oqf"} << QString() << "bin" << QString();
        QTest::newRow("build tree: the skin folder")
            << QStringList{"skin/default.osf"} << QString() << "bin" << QString();
        QTest::newRow("build tree: the cues") << QStringList{"start.wav"} << QString() << "bin" << QString();
        QTest::newRow("ORVANTA_HOME over an install") << QStringList{} << "home" << "home" << QString();
        QTest::newRow("ORVANTA_HOME over a build tree")
            << QStringList{"Default.oqf"} << "home/./x/.." << "home" << QString();
    }

    void placement()
    {
        QFETCH(QStringList, besideExecutable);
        QFETCH(QString, orvantaHome);
        QFETCH(QString, folder);
        QFETCH(QString, shippedFrom);
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("bin")));
        for (const QString &f : besideExecutable)
            touch(dir.filePath("bin/" + f));
        // An empty orvantaHome is passed as a null QString; otherwise it becomes a path under the
        // temporary folder. The third argument stands for the user data home.
        const ProgramFolderPlace place = placeProgramFolder(
            dir.filePath("bin"), orvantaHome.isEmpty() ? QString() : dir.filePath(orvantaHome), dir.filePath("data"));
        QCOMPARE(place.folder, dir.filePath(folder));
        QCOMPARE(place.shippedFrom, shippedFrom.isEmpty() ? QString() : dir.filePath(shippedFrom));
    }

    // A trailing slash is dropped. An unset, empty or relative value falls back to ~/.local/share.
    void dataHome_data()
    {
        QTest::addColumn<QString>("xdgDataHome");
        QTest::addColumn<QString>("expected");
        QTest::newRow("given") << "/srv/user data/" << "/srv/user data";
        QTest::newRow("unset") << QString() << QDir::homePath() + "/.local/share";
        QTest::newRow("empty") << "" << QDir::homePath() + "/.local/share";
        QTest::newRow("relative is invalid") << "relative/data" << QDir::homePath() + "/.local/share";
    }

    void dataHome()
    {
        QFETCH(QString, xdgDataHome);
        QFETCH(QString, expected);
        // The guard puts XDG_DATA_HOME back when the test ends, whether it passes or fails.
        EnvGuard guard("XDG_DATA_HOME", xdgDataHome);
        QCOMPARE(userDataHome(), expected);
    }

    // In an installed layout the first open copies the shipped skin into the new data folder.
    void openingSeedsAnInstalledProgramsFolder()
    {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("bin")));
        touch(dir.filePath("share/orvanta/skin/default.osf"));
        // Unsetting ORVANTA_HOME stops an outside value from overriding the layout under test.
        EnvGuard home("ORVANTA_HOME", QString());
        EnvGuard data("XDG_DATA_HOME", dir.filePath("data"));
        QCOMPARE(openProgramFolder(dir.filePath("bin")), dir.filePath("data/Orvanta"));
        QVERIFY(QFileInfo::exists(dir.filePath("data/Orvanta/skin/default.osf")));
    }

    // The data home lies under a regular file, so making the folder fails with ENOTDIR. The
    // failure is reported in a message box, and the path is still returned.
    void folderThatCannotBeMadeIsReportedAndStartGoesOn()
    {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("bin")));
        touch(dir.filePath("share/orvanta/Default.oqf"));
        touch(dir.filePath("file"));
        EnvGuard home("ORVANTA_HOME", QString());
        EnvGuard data("XDG_DATA_HOME", dir.filePath("file/data"));
        setDefaultBoxTitle("Orvanta 2001");
        ModalScript script;
        QString title;
        script.then([&](QWidget *w) {
            title = w->windowTitle();
            // press() returns a step, which is called at once on the same box to close it with Ok.
            script.press(QMessageBox::Ok)(w);
        });
        QCOMPARE(openProgramFolder(dir.filePath("bin")), dir.filePath("file/data/Orvanta"));
        QVERIFY(script.done());
        QCOMPARE(title, QString("Orvanta 2001"));
        // The report carries error number 75, the folder, the system's error text and then the
        // numeric errno.
        QCOMPARE(script.seenTexts,
                 QStringList{QString("Sub Main Error Handle:\nNumber: 75\nDescription: The program folder %1 could "
                                     "not be created: Not a directory.\n%2\nSub Main")
                                 .arg(dir.filePath("file/data/Orvanta"))
                                 .arg(ENOTDIR)});
    }

    // A start clears the folder and its folders of the temporaries killed
    // writes left behind, and of nothing else.
    void startRemovesLeftoverTemporaries()
    {
        // Leftovers are hidden names ending in ".orvtmp-" plus six characters, found in bin or one
        // folder below it. A five-character suffix, a name without the leading dot, or a file two
        // folders down is kept.
        QTemporaryDir dir;
        touch(dir.filePath("bin/Default.oqf"));
        const QStringList leftovers = {"bin/.Default.oqf.orvtmp-Ab12Cd", "bin/skin/.defaultback.jpg.orvtmp-x0x0x0"};
        const QStringList kept = {"bin/skin/default.osf", "bin/.Default.oqf.orvtmp-Ab12C", "bin/Default.oqf.Ab12Cd",
                                  "bin/skin/deep/.a.osf.orvtmp-Ab12Cd"};
        for (const QString &f : leftovers + kept)
            touch(dir.filePath(f));
        EnvGuard home("ORVANTA_HOME", QString());
        EnvGuard data("XDG_DATA_HOME", dir.filePath("data"));
        QCOMPARE(openProgramFolder(dir.filePath("bin")), dir.filePath("bin"));
        for (const QString &f : leftovers)
            QVERIFY2(!QFileInfo::exists(dir.filePath(f)), qPrintable(f));
        for (const QString &f : kept)
            QVERIFY2(QFileInfo::exists(dir.filePath(f)), qPrintable(f));
    }

    // A build tree is used in place: nothing is copied from share/orvanta and no data folder is
    // created.
    void buildTreeIsNeitherSeededNorReported()
    {
        QTemporaryDir dir;
        touch(dir.filePath("bin/Default.oqf"));
        touch(dir.filePath("share/orvanta/start.wav"));
        EnvGuard home("ORVANTA_HOME", QString());
        EnvGuard data("XDG_DATA_HOME", dir.filePath("data"));
        QCOMPARE(openProgramFolder(dir.filePath("bin")), dir.filePath("bin"));
        QVERIFY(!QFileInfo::exists(dir.filePath("bin/start.wav")));
        QVERIFY(!QFileInfo::exists(dir.filePath("data")));
    }
};

QTEST_MAIN(TestProgramFolder)
#include "tst_common_programfolder.moc"
