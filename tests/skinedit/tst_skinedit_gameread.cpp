// A skin saved by the editor, dressed onto the game screen by the game's
// InitSkins: the places, the colours and the pictures arrive as saved.
#include "gametestkit.h"
#include "savetestkit.h"
#include "skinapplier.h"
#include "skinfile.h"
#include "skinsave.h"

#include <QLineEdit>

using namespace orv;
using S = SkinSlot;

namespace {

// Declines every recovery offer and records the path it was offered, so an empty shown list proves
// InitSkins read the saved skin without asking for another.
class NoRecovery : public SkinRecovery
{
public:
    std::optional<QString> chooseSkin(const QString &path) override
    {
        shown << path;
        return std::nullopt;
    }
    QStringList shown;
};

// Both sides go to RGB32 so a picture compares by its pixels, not by the format it was loaded or
// made in.
QImage asRgb(const QImage &img) { return img.convertToFormat(QImage::Format_RGB32); }

} // namespace

class TestSkinEditGameRead : public QObject
{
    Q_OBJECT

private slots:
    void savedSkinDressesTheGameScreen()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Made.osf");
        SkinLayout skin = SkinLayout::newSkin();
        // Each slot gets a pattern of its own size, 40 + i by 30 + i, so a picture landing in the
        // wrong slot fails the comparison.
        for (int i = 1; i < SkinSlotCount; ++i)
            skin.picture(S(i)) = kit::pattern(40 + i, 30 + i, i);
        skin.picture(S::Back) = kit::pattern(800, 571, 0);
        for (S slot : {S::Five, S::Aud, S::Phone, S::Money}) {
            SkinRect &r = skin.rect(*skinElementSizedBy(slot));
            r.width = int16_t(skin.picture(slot).width() * 15);
            r.height = int16_t(skin.picture(slot).height() * 15);
        }
        // Rects are in twips, 15 to a pixel: A's 300, 700, 2000, 300 arrives as 20, 47, 133, 20
        // (700 / 15 = 46.7 rounds to 47); Question's -120 left gives -8.
        skin.rect(SkinElement::A) = {300, 700, 2000, 300};
        skin.rect(SkinElement::Question) = {-120, 2100, 5000, 600};
        skin.rect(SkinElement::L5050).left = 3000;
        skin.rect(SkinElement::L5050).top = 1500;
        // The game reads red from the low byte: 255 arrives as red and 65280 as green.
        skin.backColor = 255;
        skin.foreColor = 65280;
        QCOMPARE(saveSkinPictures(skin, *skinBase(path)).kind, SaveOutcome::Saved);
        QVERIFY(!saveSkinValues(skin, path));

        kit::Rig rig;
        rig.start();
        ensureSkinControls(&rig.host);
        // The applier takes the skin's path from this hidden text box.
        auto *box = new QLineEdit(&rig.host);
        box->hide();
        box->setText(path);
        NoRecovery recovery;
        SkinApplier applier(&rig.host, box, &recovery);
        QVERIFY2(applier.InitSkins(), qPrintable(applier.lastFailure()));
        QVERIFY(recovery.shown.isEmpty());

        auto w = [&](const char *name) { return rig.host.findChild<QWidget *>(QString::fromLatin1(name)); };
        QCOMPARE(w("a")->geometry(), QRect(20, 47, 133, 20));
        QCOMPARE(w("Question")->geometry(), QRect(-8, 140, 333, 40));
        QCOMPARE(w("Five")->pos(), QPoint(200, 100));
        QCOMPARE(w("famOrva")->palette().color(QPalette::Window), QColor(255, 0, 0));
        QCOMPARE(w("Talker")->palette().color(QPalette::WindowText), QColor(0, 255, 0));
        auto picture = [&](const char *name) { return asRgb(static_cast<UsrPicBox *>(w(name))->picture()); };
        QCOMPARE(picture("FiveOn"), asRgb(skin.picture(S::FiveRoll)));
        QCOMPARE(picture("Yes"), asRgb(skin.picture(S::Yes)));
        QCOMPARE(picture("noon"), asRgb(skin.picture(S::NoRoll)));
    }
};

QTEST_MAIN(TestSkinEditGameRead)
#include "tst_skinedit_gameread.moc"
