// A skin save as one commit: what a save killed at any point leaves is
// completed by the next reader, whole, and the start sweep never takes the
// new files away from it.
#include "filesizelimit.h"
#include "interruptedsave.h"
#include "skincommit.h"
#include "skinfile.h"
#include "tempfiles.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace orv;
using S = SkinSlot;

namespace {

QImage filled(QSize size, QRgb colour)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

// Two skins that differ in every file: other pictures at other sizes, other
// values; the second has no money ladder and no "Next Question" pictures.
SkinLayout skinA()
{
    SkinLayout s = SkinLayout::newSkin();
    for (int i = 0; i < SkinSlotCount; ++i)
        s.pictures[size_t(i)] = filled(QSize(20 + i, 10 + i), qRgb(10 * i, 200, 77));
    s.rect(SkinElement::L5050) = {855, 240, 30 * 15, 20 * 15};
    s.rect(SkinElement::LAud) = {855, 1200, 31 * 15, 21 * 15};
    s.rect(SkinElement::LPhone) = {855, 2200, 32 * 15, 22 * 15};
    s.rect(SkinElement::Money) = {9000, 1200, 40 * 15, 60 * 15};
    s.backColor = 4210752;
    return s;
}

SkinLayout skinB()
{
    SkinLayout s = SkinLayout::newSkin();
    for (int i = 0; i < SkinSlotCount; ++i)
        s.pictures[size_t(i)] = filled(QSize(40 + i, 25 + i), qRgb(255 - 10 * i, 30, 150));
    for (S gone : {S::Money, S::Next, S::NextRoll})
        s.picture(gone) = QImage();
    s.rect(SkinElement::L5050) = {600, 300, 50 * 15, 35 * 15};
    s.rect(SkinElement::LAud) = {600, 1300, 51 * 15, 36 * 15};
    s.rect(SkinElement::LPhone) = {600, 2300, 52 * 15, 37 * 15};
    s.backColor = 255;
    s.foreColor = 0;
    return s;
}

using kit::leaveInterruptedSave;
using kit::savedAs;

QMap<QString, QByteArray> contents(const QString &folder) { return kit::folderContents(folder); }

} // namespace

class TestSkinCommit : public QObject
{
    Q_OBJECT

private slots:
    void commitReplacesEveryFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Blue.osf");
        QVERIFY(writeSkin(skinA(), path));
        QVERIFY(writeSkin(skinB(), path));
        // Exactly the files of the new skin: no record, no temporary.
        QCOMPARE(contents(dir.path()), savedAs(skinB(), "Blue.osf"));
        QVERIFY(!QFile::exists(skinCommitRecordPath(path)));
    }

    // Killed after its record, at any step: the next reader finds the new
    // skin whole; completing again changes nothing.
    void interruptedSaveIsCompleted_data()
    {
        QTest::addColumn<int>("done");
        QTest::addColumn<QString>("reader");
        for (const char *reader : {"complete", "readSkin", "writeSkin"})
            for (int done : {0, 1, 9, 17, 20})
                QTest::addRow("%s, %d steps done", reader, done) << done << reader;
    }
    void interruptedSaveIsCompleted()
    {
        QFETCH(int, done);
        QFETCH(QString, reader);
        QTemporaryDir dir;
        const QString path = dir.filePath("Blue.osf");
        QVERIFY(writeSkin(skinA(), path));
        const QMap<QString, QByteArray> b = savedAs(skinB(), "Blue.osf");
        leaveInterruptedSave(path, b, done);
        QVERIFY(QFile::exists(skinCommitRecordPath(path)));

        if (reader == "complete") {
            QString error;
            QVERIFY2(completeSkinSave(path, &error), qPrintable(error));
            QCOMPARE(contents(dir.path()), b);
            QVERIFY(completeSkinSave(path));
            QCOMPARE(contents(dir.path()), b);
        } else if (reader == "readSkin") {
            SkinLayout read;
            SkinReadError error;
            QVERIFY2(readSkin(path, &read, &error), qPrintable(error.description));
            QCOMPARE(read.rects, skinB().rects);
            QCOMPARE(read.backColor, 255);
            QCOMPARE(read.picture(S::Five).size(), QSize(50, 35));
            QVERIFY(read.picture(S::Money).isNull());
            QCOMPARE(contents(dir.path()), b);
        } else {
            // A save over it comes after it: never the old record's files
            // over the newer ones.
            QVERIFY(writeSkin(skinA(), path));
            QCOMPARE(contents(dir.path()), savedAs(skinA(), "Blue.osf"));
        }
    }

    // The start sweep removes what killed writes left, but not the files a
    // record still has to put in place.
    void startSweepLeavesWhatARecordNames()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Blue.osf");
        QVERIFY(writeSkin(skinA(), path));
        const QMap<QString, QByteArray> b = savedAs(skinB(), "Blue.osf");
        leaveInterruptedSave(path, b, 3);
        // Leftovers of killed writes that no record names.
        for (const QString &of : {QStringLiteral("Blue5050.jpg"), QStringLiteral("Other.oqf")}) {
            const TempFile t = createTempFor(dir.filePath(of));
            QVERIFY(t.fd >= 0);
            ::close(t.fd);
        }
        QCOMPARE(removeLeftoverTemps(dir.path()), 2);
        QCOMPARE(removeLeftoverTemps(dir.path(), "Blueaud.jpg"), 0);
        QVERIFY(completeSkinSave(path));
        QCOMPARE(contents(dir.path()), b);
    }

    // A record is acted on only when it is a whole list of the skin's own
    // files and temporaries; any other is removed and nothing else touched.
    void foreignRecordIsNotActedOn_data()
    {
        QTest::addColumn<QByteArray>("record");
        const QByteArray z(1, '\0');
        QTest::newRow("another file") << "orvcommit 1" + z + "D" + z + "notes.txt" + z + "end" + z;
        QTest::newRow("a file of another skin") << "orvcommit 1" + z + "D" + z + "Greenback.jpg" + z + "end" + z;
        QTest::newRow("through a folder") << "orvcommit 1" + z + "D" + z + "Blue/../keep.txt" + z + "end" + z;
        QTest::newRow("a temporary of another file")
            << "orvcommit 1" + z + "R" + z + ".keep.txt.orvtmp-abcdef" + z + "Blueback.jpg" + z + "end" + z;
        QTest::newRow("no end") << "orvcommit 1" + z + "D" + z + "Blueback.jpg" + z;
        QTest::newRow("another header") << "orvcommit 2" + z + "D" + z + "Blueback.jpg" + z + "end" + z;
        QTest::newRow("empty") << QByteArray();
    }
    void foreignRecordIsNotActedOn()
    {
        QFETCH(QByteArray, record);
        QTemporaryDir dir;
        const QString path = dir.filePath("Blue.osf");
        QVERIFY(writeSkin(skinA(), path));
        QVERIFY(QDir(dir.path()).mkdir("Blue"));
        QFile keep(dir.filePath("keep.txt")), temp(dir.filePath(".keep.txt.orvtmp-abcdef")), notes(dir.filePath("notes.txt"));
        for (QFile *f : {&keep, &temp, &notes}) {
            QVERIFY(f->open(QIODevice::WriteOnly));
            f->write("mine");
            f->close();
        }
        const QMap<QString, QByteArray> before = contents(dir.path());
        QFile r(skinCommitRecordPath(path));
        QVERIFY(r.open(QIODevice::WriteOnly));
        r.write(record);
        r.close();
        QVERIFY(completeSkinSave(path));
        QCOMPARE(contents(dir.path()), before);
    }

    // A pipe under the record's name is no record: neither the reader nor the
    // start sweep waits on it.
    void pipeNamedLikeARecordIsNoRecord()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Blue.osf");
        QVERIFY(writeSkin(skinA(), path));
        QCOMPARE(::mkfifo(QFile::encodeName(skinCommitRecordPath(path)).constData(), 0600), 0);
        const TempFile left = createTempFor(dir.filePath("Blueaud.jpg"));
        QVERIFY(left.fd >= 0);
        ::close(left.fd);
        QCOMPARE(removeLeftoverTemps(dir.path()), 1);
        QVERIFY(completeSkinSave(path));
        QStringList names = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QStringList expected = savedAs(skinA(), "Blue.osf").keys() << QFileInfo(skinCommitRecordPath(path)).fileName();
        names.sort();
        expected.sort();
        QCOMPARE(names, expected);
    }

    // A file that cannot be written fails the save before anything is in
    // place, and its temporaries go.
    void failedWriteLeavesTheOldSkin()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Blue.osf");
        QVERIFY(writeSkin(skinA(), path));
        const QMap<QString, QByteArray> before = contents(dir.path());
        SkinLayout big = skinB();
        big.picture(S::Yes) = filled(QSize(300, 300), qRgb(1, 2, 3)); // larger than the limit
        SkinSaveError error;
        {
            FileSizeLimit limit(100000);
            QVERIFY(limit.active());
            QVERIFY(!writeSkin(big, path, nullptr, &error));
        }
        QCOMPARE(error.kind, SkinSaveError::WriteFailed);
        QVERIFY2(error.message.contains("Blueyes.jpg"), qPrintable(error.message));
        QCOMPARE(contents(dir.path()), before);
    }

    // The record is named after the skin base: a reader of Blue.OSF finds
    // the record of a save of Blue.osf's pictures.
    void recordIsNamedAfterTheBase()
    {
        QCOMPARE(skinCommitRecordPath("/s/Blue.OSF"), "/s/.Blue.osf.orvcommit");
        QCOMPARE(skinCommitRecordPath("/s/Blue.osf"), "/s/.Blue.osf.orvcommit");
    }
};

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TestSkinCommit t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_skin_commit.moc"
