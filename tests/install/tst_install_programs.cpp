// Installs the build into a temporary prefix, as a user would, and starts
// the installed programs with a home of their own.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Files = QMap<QString, QByteArray>;

// Maps every file below root, hidden ones and those in subfolders included, from its path relative
// to root to its bytes. The map is sorted, so comparisons do not depend on walk order. A file that
// cannot be opened gets a marker that shows up in a failed comparison.
Files readFiles(const QString &root)
{
    Files files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        files[QDir(root).relativeFilePath(path)] = f.open(QIODevice::ReadOnly) ? f.readAll() : "<unreadable>";
    }
    return files;
}

// Returns empty bytes when the file cannot be opened, the same as for an empty file.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// exitCode stays -1 for a crash or for a program that had to be killed.
struct Run
{
    int exitCode = -1;
    QByteArray output;
};

// Runs a program to its end; the programs end by themselves when told so.
Run run(const QString &program, const QStringList &arguments, const QProcessEnvironment &env = {})
{
    QProcess p;
    if (!env.isEmpty())
        p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    // After four minutes the program is killed and waited for, and the output gathered so far is
    // returned after "did not end: ".
    if (!p.waitForFinished(240000)) {
        p.kill();
        p.waitForFinished();
        return {-1, "did not end: " + p.readAll()};
    }
    // A crash gives -1, because the exit code of an abnormal exit carries no result.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAll()};
}

// Programs have windows, icons and desktop files; Tools are only checked for being installed and
// executable.
const QStringList Programs = {"Orvgame", "Orvskin", "Orvfeed"};
const QStringList Tools = {"orvsets"};

} // namespace

// m_prefix receives one install in initTestCase, and every slot reads the installed tree from it.
class TestInstall : public QObject
{
    Q_OBJECT

    QTemporaryDir m_prefix;
    // The shared data folder of the install, which holds the files copied into a user's folder.
    QString shared() const { return m_prefix.filePath("share/orvanta"); }

    // An environment for one start: its own data and settings folders, no
    // ORVANTA_HOME unless given, and the order to end once a window shows.
    QProcessEnvironment startEnvironment(const QString &home, const QString &orvantaHome = QString()) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Dropping any inherited value means only the test decides whether ORVANTA_HOME is set.
        env.remove("ORVANTA_HOME");
        if (!orvantaHome.isEmpty())
            env.insert("ORVANTA_HOME", orvantaHome);
        // The tests expect the user's folder at home/data/Orvanta, so an untouched home shows that
        // nothing was seeded.
        env.insert("XDG_DATA_HOME", home + "/data");
        env.insert("XDG_CONFIG_HOME", home + "/config");
        // The offscreen platform and the dummy audio driver let the programs run with no display
        // or sound device.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("SDL_AUDIODRIVER", "dummy");
        env.insert("ORVANTA_QUIT_WHEN_SHOWN", "1");
        return env;
    }

    // Starts program and checks that it showed its first window and ended.
    void start(const QString &program, const QString &window, const QProcessEnvironment &env)
    {
        const Run r = run(program, {}, env);
        QVERIFY2(r.exitCode == 0, r.output.constData());
        // The program must print "shown: ", the object name of its first window and a newline, so
        // a test can tell which window came up.
        QVERIFY2(r.output.contains("shown: " + window.toUtf8() + "\n"), r.output.constData());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_prefix.isValid());
        // Installs the build tree into the temporary prefix; every slot depends on it.
        const Run r = run(ORV_CMAKE_COMMAND, {"--install", ORV_BUILD_DIR, "--prefix", m_prefix.path()});
        QVERIFY2(r.exitCode == 0, r.output.constData());
    }

    void installedFiles()
    {
        // Covers both lists; only programs in Programs get icons and desktop files below.
        for (const QString &program : Programs + Tools)
            QVERIFY2(QFileInfo(m_prefix.filePath("bin/" + program)).isExecutable(), qPrintable(program));
        const Files shipped = readFiles(shared());
        for (const char *name : {"Default.oqf", "skin/default.osf", "start.wav", "startq.wav", "loop.wav",
                                 "ansq.wav", "correct.wav", "wrong.wav"})
            QVERIFY2(shipped.contains(name), name);
        // The skin's pictures come with it.
        QVERIFY(shipped.keys().filter(QRegularExpression("^skin/default.+\\.(jpg|bmp|gif)$")).size() >= 10);
        // Only what a fresh program folder holds: no build tree leftovers, no programs.
        for (const QString &name : shipped.keys())
            QVERIFY2(name.endsWith(".oqf") || name.endsWith(".wav") || name.startsWith("skin/"), qPrintable(name));
    }

    // A manual page for each program, in its section, named as the program.
    void manualPages_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("title");
        // The trailing space after the section keeps "6" from also matching a longer section such
        // as "60".
        QTest::newRow("game") << "man6/Orvgame.6" << ".TH ORVGAME 6 ";
        QTest::newRow("skin editor") << "man1/Orvskin.1" << ".TH ORVSKIN 1 ";
        QTest::newRow("feedback") << "man1/Orvfeed.1" << ".TH ORVFEED 1 ";
        QTest::newRow("orvsets") << "man1/orvsets.1" << ".TH ORVSETS 1 ";
    }
    void manualPages()
    {
        QFETCH(QString, page);
        QFETCH(QString, title);
        const QByteArray text = readAll(m_prefix.filePath("share/man/" + page));
        QVERIFY2(text.startsWith(title.toUtf8()), qPrintable(page));
        QVERIFY(text.contains("\n.SH NAME\n") && text.contains("\n.SH SYNOPSIS\n") && text.contains("\n.SH DESCRIPTION\n"));
        QVERIFY(text.contains("\n.SH EXIT STATUS\n"));
    }

    // The game's AppStream entry, valid without warnings, for the desktop file it names.
    void metainfo()
    {
        const QString appstreamcli = QStringLiteral(ORV_APPSTREAMCLI);
        // CMake leaves a tool it did not find as NAME-NOTFOUND, so the test stops with a hint
        // instead of running a path that does not exist.
        QVERIFY2(!appstreamcli.endsWith("-NOTFOUND"), "appstreamcli is missing: tools/deps.sh installs appstream");
        const QString path = m_prefix.filePath("share/metainfo/org.orvanta.Orvgame.metainfo.xml");
        QVERIFY(QFileInfo::exists(path));
        // --strict turns warnings into failures, and --no-net keeps validation off the network.
        const Run check = run(appstreamcli, {"validate", "--strict", "--no-net", path});
        QVERIFY2(check.exitCode == 0, check.output.constData());
        const QByteArray xml = readAll(path);
        QVERIFY(xml.contains("<launchable type=\"desktop-id\">org.orvanta.Orvgame.desktop</launchable>"));
        QVERIFY(QFileInfo::exists(m_prefix.filePath("share/applications/org.orvanta.Orvgame.desktop")));
        QVERIFY(xml.contains("<binary>Orvgame</binary>") && xml.contains("<binary>orvsets</binary>"));
    }

    // Installed orvsets finds the game's folder for the user as the game
    // does, filled with the shipped sets, and answers with exit codes.
    void orvsetsUsesTheGamesFolder()
    {
        QTemporaryDir home;
        QProcessEnvironment env = startEnvironment(home.path());
        const QString orvsets = m_prefix.filePath("bin/orvsets");
        // The first run in a fresh home creates the user's folder with a copy of the shipped set,
        // and then lists that set.
        Run r = run(orvsets, {"list"}, env);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.output, QByteArray("Default\n"));
        QCOMPARE(readAll(home.filePath("data/Orvanta/Default.oqf")), readAll(shared() + "/Default.oqf"));
        r = run(orvsets, {"check"}, env);
        QVERIFY2(r.exitCode == 0, r.output.constData());
        QCOMPARE(r.output, QByteArray("Default: no problems\n"));
        // Exit status 2 is expected for a set name that does not exist.
        QCOMPARE(run(orvsets, {"export", "Nothing"}, env).exitCode, 2);
        QVERIFY(run(orvsets, {"--help"}, env).output.startsWith("Usage: orvsets "));
    }

    void icons_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("size");
        // Three programs times six sizes gives eighteen rows.
        for (const QString &program : Programs)
            for (int size : {16, 32, 48, 64, 128, 256})
                QTest::addRow("%s %d", qPrintable(program), size) << program << size;
    }

    void icons()
    {
        QFETCH(QString, program);
        QFETCH(int, size);
        const QString path = m_prefix.filePath(
            QString("share/icons/hicolor/%1x%1/apps/org.orvanta.%2.png").arg(size).arg(program));
        const QImage icon(path);
        QVERIFY2(!icon.isNull(), qPrintable(path));
        QCOMPARE(icon.size(), QSize(size, size));
        QVERIFY(icon.hasAlphaChannel());
        // A picture with a see-through margin: the corner clear, the middle drawn.
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(icon.pixel(size / 2, size / 2)), 255);
    }

    void desktopFiles_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("categories");
        QTest::newRow("game") << "Orvgame" << "Game;";
        QTest::newRow("skin editor") << "Orvskin" << "Graphics;";
        QTest::newRow("feedback") << "Orvfeed" << "Utility;";
    }

    void desktopFiles()
    {
        QFETCH(QString, program);
        QFETCH(QString, categories);
        // Named as the program names itself to the desktop (setDesktopFileName).
        const QString id = "org.orvanta." + program;
        const QString path = m_prefix.filePath("share/applications/" + id + ".desktop");
        const QString validate = QStringLiteral(ORV_DESKTOP_FILE_VALIDATE);
        QVERIFY2(!validate.endsWith("-NOTFOUND"), "desktop-file-validate is missing: tools/deps.sh installs it");
        const Run check = run(validate, {path});
        QVERIFY2(check.exitCode == 0, check.output.constData());
        // Empty output from the validator means it gave no hints either, beyond passing.
        QCOMPARE(check.output, QByteArray()); // no warnings or hints either

        QMap<QString, QString> keys;
        // Keeps each key=value line; eq > 0 skips lines without '=' or with an empty key, and a
        // repeated key keeps its last value.
        for (const QByteArray &line : readAll(path).split('\n'))
            if (const int eq = line.indexOf('='); eq > 0)
                keys[QString::fromUtf8(line.left(eq))] = QString::fromUtf8(line.mid(eq + 1));
        QCOMPARE(keys.value("Categories"), categories);
        QCOMPARE(keys.value("Exec"), program);
        // Exec must name a program that is installed and executable in the prefix's bin folder.
        QVERIFY(QFileInfo(m_prefix.filePath("bin/" + keys.value("Exec"))).isExecutable());
        QCOMPARE(keys.value("Icon"), id);
        QVERIFY(QFileInfo::exists(m_prefix.filePath("share/icons/hicolor/48x48/apps/" + id + ".png")));
    }

    void startSeedsTheUsersFolder_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("window");
        QTest::newRow("game") << "Orvgame" << "frmFirst"; // the first-run notice
        QTest::newRow("skin editor") << "Orvskin" << "frmMain";
    }

    // The first start copies the shipped files. The second start keeps an edited set and a file
    // cut to 10 bytes, and restores the two removed files, so existing files are left as they are.
    void startSeedsTheUsersFolder()
    {
        QFETCH(QString, program);
        QFETCH(QString, window);
        QTemporaryDir home;
        const QString folder = home.filePath("data/Orvanta");
        const QProcessEnvironment env = startEnvironment(home.path());

        start(m_prefix.filePath("bin/" + program), window, env);
        const Files shipped = readFiles(shared());
        QCOMPARE(readFiles(folder), shipped);

        // The user's changes outlive the next start; what went missing comes back.
        QFile set(folder + "/Default.oqf");
        QVERIFY(set.open(QIODevice::Append));
        set.write("[16]\r\nQuestion=My own question\r\n");
        set.close();
        const QByteArray changedSet = readAll(folder + "/Default.oqf");
        // The damaged skin file stays 10 bytes long after the next start, which shows that a file
        // that exists is not checked against its shipped copy.
        QVERIFY(QFile::resize(folder + "/skin/default.osf", 10));
        QVERIFY(QFile::remove(folder + "/start.wav"));
        QVERIFY(QFile::remove(folder + "/skin/defaultback.jpg"));

        start(m_prefix.filePath("bin/" + program), window, env);
        Files expected = shipped;
        expected["Default.oqf"] = changedSet;
        expected["skin/default.osf"] = shipped["skin/default.osf"].left(10);
        QCOMPARE(readFiles(folder), expected);
    }

    void feedbackNeedsNoProgramFolder()
    {
        QTemporaryDir home;
        start(m_prefix.filePath("bin/Orvfeed"), "frmMain", startEnvironment(home.path()));
        // Feedback starts without creating the data folder at all.
        QVERIFY(!QFileInfo::exists(home.filePath("data")));
    }

    void orvantaHomeIsUsedAsItIs()
    {
        QTemporaryDir home;
        QVERIFY(QDir().mkpath(home.filePath("own")));
        // With ORVANTA_HOME set, the given folder is used as it is: it stays empty, and the usual
        // user folder is never created.
        start(m_prefix.filePath("bin/Orvskin"), "frmMain", startEnvironment(home.path(), home.filePath("own")));
        QCOMPARE(readFiles(home.filePath("own")), Files());
        QVERIFY(!QFileInfo::exists(home.filePath("data")));
    }

    void buildTreeStaysTheProgramFolder()
    {
        QTemporaryDir home;
        // A program started from the build tree uses that tree as its program folder and seeds
        // nothing in the user's home.
        start(ORV_BUILD_PROGRAMS "/Orvgame", "frmFirst", startEnvironment(home.path()));
        QVERIFY(!QFileInfo::exists(home.filePath("data")));
    }
};

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install_programs.moc"
