/*
 * Exercises ShowOpenDialog, the nameFilter helper and the shared openDialogRecord. run() queues a
 * ModalScript step before the dialog blocks; the step receives the modal widget, checks that it is
 * a QFileDialog, and lets the test read it and then accept or reject it. ShowOpenDialog then
 * returns an OpenDialogResult whose cancelled, count, folder and file(n) fields the tests check.
 * init resets the record before each test and gives it a skin filter and a title, so no test sees
 * another test's folder or file name.
 */
#include "modalscript.h"
#include "opendialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace orv;

// m_dir is a temporary folder shared by every test in this object and removed when the object is
// destroyed.
class TestOpenDialog : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Runs the dialog, answering it with step, and returns what it gave.
    OpenDialogResult run(QWidget *owner, int centre, std::function<void(QFileDialog *)> step)
    {
        // The step must be queued before ShowOpenDialog, because the dialog runs modally and only
        // the script can close it.
        ModalScript script;
        script.then([&](QWidget *w) {
            auto *d = qobject_cast<QFileDialog *>(w);
            QVERIFY(d);
            step(d);
        });
        OpenDialogResult r = ShowOpenDialog(owner, centre);
        // QVERIFY returns with no value on failure, which a function returning OpenDialogResult
        // cannot do, so the check runs inside a void lambda.
        [&] { QVERIFY(script.done()); }();
        return r;
    }

private slots:
    // Runs before every test: the record goes back to its defaults, and then a (label, pattern)
    // filter pair and the title are set.
    void init()
    {
        openDialogRecord() = {};
        openDialogRecord().filter = {{QStringLiteral("Orvanta Skin File (*.osf)"), QStringLiteral("*.osf")}};
        openDialogRecord().title = QStringLiteral("Look for skin file...");
    }

    // A label that already ends with its patterns in parentheses is kept as it is. Otherwise the
    // patterns are joined with spaces and appended: "Pictures" with "*.bmp;*.jpg" becomes
    // "Pictures (*.bmp *.jpg)". The third case shows that a semicolon list inside the label is
    // rewritten the same way.
    void filters()
    {
        QCOMPARE(nameFilter(QStringLiteral("Orvanta Skin File (*.osf)"), QStringLiteral("*.osf")),
                 QStringLiteral("Orvanta Skin File (*.osf)"));
        QCOMPARE(nameFilter(QStringLiteral("Pictures"), QStringLiteral("*.bmp;*.jpg")),
                 QStringLiteral("Pictures (*.bmp *.jpg)"));
        QCOMPARE(nameFilter(QStringLiteral("JPEG Image (*.jpg;*.jpeg)"), QStringLiteral("*.jpg;*.jpeg")),
                 QStringLiteral("JPEG Image (*.jpg *.jpeg)"));
    }

    void cancel()
    {
        // A rejected dialog gives no folder and a count of 0, and file(1) returns an empty string
        // rather than failing.
        const OpenDialogResult r = run(nullptr, 0, [](QFileDialog *d) { d->reject(); });
        QVERIFY(r.cancelled);
        QCOMPARE(r.count, int16_t(0));
        QVERIFY(r.folder.isEmpty());
        QVERIFY(r.files.isEmpty());
        QVERIFY(r.file(1).isEmpty());
    }

    void chooseAFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("Green.osf"));
        // Creates an empty file so the dialog has something real to select.
        QFile(path).open(QIODevice::WriteOnly);
        openDialogRecord().initialFolder = m_dir.path();
        QString title, startDir;
        const OpenDialogResult r = run(nullptr, 0, [&](QFileDialog *d) {
            title = d->windowTitle();
            startDir = d->directory().absolutePath();
            // The dialog must be Qt's own widget rather than a native one, since the script drives
            // it through QFileDialog calls.
            QVERIFY(d->testOption(QFileDialog::DontUseNativeDialog));
            d->selectFile(path);
            static_cast<QDialog *>(d)->accept();
        });
        QCOMPARE(title, QStringLiteral("Look for skin file..."));
        QCOMPARE(startDir, QDir(m_dir.path()).absolutePath());
        QVERIFY(!r.cancelled);
        QCOMPARE(r.count, int16_t(1));
        // The folder ends with '/' and file() is numbered from 1, so folder + file(1) gives the
        // full path.
        QCOMPARE(r.folder, QDir(m_dir.path()).absolutePath() + QLatin1Char('/'));
        QCOMPARE(r.file(1), QStringLiteral("Green.osf"));
        QCOMPARE(r.folder + r.file(1), QDir(m_dir.path()).absoluteFilePath(QStringLiteral("Green.osf")));
        // After the dialog is accepted, the record's fileName holds the same full path.
        QCOMPARE(openDialogRecord().fileName, r.folder + r.file(1));
    }

    // A file path given as the initial folder starts in its folder.
    void initialFolderFromAFilePath()
    {
        // Only the folder is created; none.osf does not exist, so the dialog must start in the
        // file's parent folder.
        QDir(m_dir.path()).mkpath(QStringLiteral("sub"));
        openDialogRecord().initialFolder = m_dir.filePath(QStringLiteral("sub/none.osf"));
        QString startDir;
        run(nullptr, 0, [&](QFileDialog *d) {
            startDir = d->directory().absolutePath();
            d->reject();
        });
        QCOMPARE(startDir, QDir(m_dir.filePath(QStringLiteral("sub"))).absolutePath());
    }

    void centredOnItsOwner_data()
    {
        QTest::addColumn<int>("centre");
        QTest::newRow("owner") << -1;
        QTest::newRow("screen") << 0;
    }
    // A centre of -1 places the dialog over its owner, and 0 places it at the centre of the
    // primary screen's available area. A Manhattan distance of up to 2 pixels allows for rounding.
    void centredOnItsOwner()
    {
        QFETCH(int, centre);
        QWidget owner;
        owner.setGeometry(40, 30, 500, 400);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        QPoint centreSeen;
        run(&owner, centre, [&](QFileDialog *d) {
            centreSeen = d->frameGeometry().center();
            d->reject();
        });
        const QPoint wanted = centre == -1 ? owner.frameGeometry().center()
                                           : QGuiApplication::primaryScreen()->availableGeometry().center();
        // The message shows the centre that was actually seen when the check fails.
        QVERIFY2((centreSeen - wanted).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(centreSeen.x()).arg(centreSeen.y())));
    }
};

QTEST_MAIN(TestOpenDialog)
#include "tst_common_opendialog.moc"
