// Builds the Debian package with cpack and reads its control data and contents.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Runs a program with output and errors merged, waiting up to ten minutes. *ok becomes true only
// for a normal exit with status 0. The output is returned in every case, so a failed check can
// print the log. ok must not be null.
QByteArray runOk(const QString &program, const QStringList &arguments, bool *ok)
{
    QProcess p;
    // Merged channels keep error lines in order with the rest of the log.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    *ok = p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return p.readAll();
}

} // namespace

// m_out holds the package built once in initTestCase, and m_deb is its path for every later slot.
class TestPackage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_out;
    QString m_deb;

private slots:
    void initTestCase()
    {
        bool ok = false;
        // ORV_CPACK_COMMAND and ORV_BUILD_DIR are string literals from the build, and
        // ORV_BUILD_DIR "/CPackConfig.cmake" joins them at compile time. The DEB generator writes
        // into the temporary folder.
        const QByteArray log = runOk(ORV_CPACK_COMMAND, {"-G", "DEB", "--config", ORV_BUILD_DIR "/CPackConfig.cmake",
                                                         "-B", m_out.path()}, &ok);
        QVERIFY2(ok, log.constData());
        const QStringList debs = QDir(m_out.path()).entryList({"orvanta_*.deb"}, QDir::Files);
        // Exactly one matching package must appear; a second one would leave it unclear which one
        // m_deb should name.
        QCOMPARE(debs.size(), 1);
        m_deb = m_out.filePath(debs.first());
    }

    void controlFile_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("names");
        // Each row names a control field and package names that must all appear in it; other names
        // in the field are allowed.
        QTest::newRow("package") << "Package" << QStringList{"orvanta"};
        QTest::newRow("section") << "Section" << QStringList{"games"};
        QTest::newRow("dependencies") << "Depends"
                                      << QStringList{"libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6network6",
                                                     "libsdl2-2.0-0", "libxrandr2", "libcsv3", "libzip4", "fonts-wine",
                                                     "fonts-dejavu-core"};
    }

    void controlFile()
    {
        QFETCH(QString, field);
        QFETCH(QStringList, names);
        bool ok = false;
        // dpkg-deb --field prints the value of one control field, and it is trimmed of its final
        // newline.
        const QString value = QString::fromUtf8(runOk("dpkg-deb", {"--field", m_deb, field}, &ok)).trimmed();
        QVERIFY2(ok, qPrintable(value));
        // "a (>= 1), b | c": the package names alone.
        QStringList given;
        // Splitting at commas and bars counts each alternative. The first word drops a version
        // constraint, and the part before ':' drops an architecture. For example "libzip4 (>=
        // 1.7), fonts-wine | x:any" gives libzip4, fonts-wine and x.
        for (const QString &entry : value.split(QRegularExpression("[,|]"), Qt::SkipEmptyParts))
            given << entry.trimmed().section(' ', 0, 0).section(':', 0, 0);
        for (const QString &name : names)
            QVERIFY2(given.contains(name), qPrintable(name + " not in: " + value));
    }

    void contents()
    {
        bool ok = false;
        const QString listing = QString::fromUtf8(runOk("dpkg-deb", {"--contents", m_deb}, &ok));
        QVERIFY2(ok, qPrintable(listing));
        // Each path must end a listing line after a space. Escaping makes the dots literal, and
        // MultilineOption lets $ match at each line end, so "./usr/bin/Orvgame" does not match
        // "./usr/bin/Orvgame2".
        for (const QString path :
             {"./usr/bin/Orvgame", "./usr/bin/Orvskin", "./usr/bin/Orvfeed", "./usr/bin/orvsets",
              "./usr/share/orvanta/Default.oqf",
              "./usr/share/orvanta/skin/default.osf", "./usr/share/orvanta/start.wav",
              "./usr/share/applications/org.orvanta.Orvgame.desktop",
              "./usr/share/applications/org.orvanta.Orvskin.desktop",
              "./usr/share/applications/org.orvanta.Orvfeed.desktop",
              "./usr/share/icons/hicolor/48x48/apps/org.orvanta.Orvgame.png",
              "./usr/share/icons/hicolor/128x128/apps/org.orvanta.Orvskin.png",
              "./usr/share/icons/hicolor/256x256/apps/org.orvanta.Orvfeed.png",
              "./usr/share/metainfo/org.orvanta.Orvgame.metainfo.xml", "./usr/share/man/man6/Orvgame.6",
              "./usr/share/man/man1/Orvskin.1", "./usr/share/man/man1/Orvfeed.1", "./usr/share/man/man1/orvsets.1"})
            QVERIFY2(listing.contains(QRegularExpression(" " + QRegularExpression::escape(path) + "$",
                                                         QRegularExpression::MultilineOption)),
                     qPrintable(path));
        // Nothing of the build tree or the tests.
        QVERIFY(!listing.contains("tst_"));
        // A path containing /build/ would mean files from the build tree were packaged.
        QVERIFY(!listing.contains("/build/"));
    }
};

QTEST_GUILESS_MAIN(TestPackage)
#include "tst_install_package.moc"
