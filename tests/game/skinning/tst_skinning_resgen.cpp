// The build's writer of the default skin (orv_resgen) completes a save of
// the default skin that was killed half way instead of writing over it.
#include "defaultskin.h"
#include "interruptedsave.h"

#include <QGuiApplication>
#include <QProcess>

using namespace orv;

class TestSkinningResgen : public QObject
{
    Q_OBJECT

private slots:
    void interruptedDefaultSkinSaveIsCompleted_data()
    {
        QTest::addColumn<int>("done"); // steps of the save taken before the kill
        QTest::newRow("no step") << 0;
        QTest::newRow("some steps") << 5;
    }
    void interruptedDefaultSkinSaveIsCompleted()
    {
        QFETCH(int, done);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("skin"));
        const QString path = defaultSkinPath(dir.path());
        // Somebody's own skin saved as the default one, for the first time.
        SkinLayout own = SkinLayout::newSkin();
        for (SkinSlot slot : {SkinSlot::Five, SkinSlot::Aud, SkinSlot::Phone}) {
            own.picture(slot) = QImage(33, 22, QImage::Format_RGB32);
            own.picture(slot).fill(qRgb(9, 99, 199));
            own.rect(*skinElementSizedBy(slot)) = {150, 150, 33 * 15, 22 * 15};
        }
        own.backColor = 255;
        const QMap<QString, QByteArray> saved = kit::savedAs(own, "default.osf");
        kit::leaveInterruptedSave(path, saved, done);

        QProcess resgen;
        resgen.start(QStringLiteral(RESGEN), {dir.path()});
        QVERIFY(resgen.waitForFinished(-1));
        QCOMPARE(resgen.exitCode(), 0);
        QCOMPARE(kit::folderContents(dir.filePath("skin")), saved);
    }
};

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TestSkinningResgen t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_skinning_resgen.moc"
