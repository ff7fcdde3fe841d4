// The volume control: its creation from the device volume, the balance table,
// failures, and the gains it gives the real sound layer.
#include "fonts.h"
#include "modalscript.h"
#include "sdlsoundcues.h"
#include "settingsstore.h"
#include "sliderpic.h"
#include "soundtestkit.h"
#include "volume.h"
#include "volumebalance.h"
#include "wavevolume.h"

#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace orv;

namespace {

// Records every SetVolume in sets, even one that fails, and counts KeepVolume calls. Each of the
// three flags makes its call return false.
class FakeVolume : public WaveVolume
{
public:
    bool GetVolume(uint32_t &v) override
    {
        if (failGet)
            return false;
        v = stored;
        return true;
    }
    bool SetVolume(uint32_t v) override
    {
        sets.append(v);
        if (failSet)
            return false;
        stored = v;
        return true;
    }
    bool KeepVolume() override
    {
        ++keeps;
        return !failKeep;
    }
    // Both channels full, as the device reports on a first start.
    uint32_t stored = 0xFFFFFFFFu;
    bool failGet = false, failSet = false, failKeep = false;
    QList<uint32_t> sets;
    int keeps = 0;
};

// For example, pack(5, 9) = 5 + 9 × 65536 = 589829.
uint32_t pack(uint32_t l, uint32_t r) { return l | (r << 16); }

// x of a slider position's place (track from x0, 136 wide).
int xFor(const SliderPic *s, int position)
{
    // Adds the slider's offset for that position to the x where its track starts.
    return s->geometryPx().x0() + s->geometryPx().offsetFor(position, s->min(), s->max());
}
// y 5 lies inside the sliders' 10-pixel height.
void click(SliderPic *s, int x) { QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(x, 5)); }
void drag(SliderPic *s, int x)
{
    // A move with the left button held and no press of its own, sent straight to the slider, so it
    // counts only as part of a drag already started.
    QMouseEvent e(QEvent::MouseMove, QPointF(x, 5), s->mapToGlobal(QPointF(x, 5)), Qt::NoButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(s, &e);
}
// The balance to a position: its pointer sits at the centre at first, so
// clicks go beside it (a click on the pointer only starts a drag).
void balanceTo(SliderPic *bal, int position)
{
    // Already at the centre: a click there would land on the pointer and only start a drag.
    if (position == 1 && bal->curPosition() == 1)
        return;
    // The ends are clicked 2 px left of position 0 and 3 px right of position 2. At position 1 the
    // click is exact, because the pointer is elsewhere by then.
    click(bal, xFor(bal, position) + (position == 0 ? -2 : position == 2 ? 3 : 0));
}

} // namespace

// Uses FakeVolume wherever only the calls matter, and the real SdlSoundCues where settings or
// samples are checked.
class TestVolume : public QObject
{
    Q_OBJECT

    static SliderPic *vol(Volume &v) { return v.findChild<SliderPic *>("sldVolume"); }
    // The balance slider has three positions: 0 is L, 1 is CENTER and 2 is R.
    static SliderPic *bal(Volume &v) { return v.findChild<SliderPic *>("sldBal"); }

private slots:
    void balanceLogic_data()
    {
        QTest::addColumn<uint32_t>("device");
        // Columns: the device's packed volume, a balance position with the volume slider's place,
        // a later volume move, and the packed result.
        QTest::addColumn<int>("balance"); // -1: none
        QTest::addColumn<int>("sliderAt");
        QTest::addColumn<int>("volumeTo");
        QTest::addColumn<uint32_t>("result");
        // With no balance move, the volume goes to both channels, whatever the device held.
        QTest::newRow("volume, both") << pack(5, 9) << -1 << 7 << 1000 << pack(1000, 1000);
        // Balance at L keeps the slider's value on the left and silences the right.
        QTest::newRow("L keeps v left") << pack(5, 9) << 0 << 30000 << -1 << pack(30000, 0);
        QTest::newRow("R keeps v right") << pack(5, 9) << 2 << 30000 << -1 << pack(0, 30000);
        QTest::newRow("CENTER both v") << pack(5, 9) << 1 << 30000 << -1 << pack(30000, 30000);
        // After L, a volume move changes only the left channel.
        QTest::newRow("L then volume") << pack(5, 9) << 0 << 30000 << 20000 << pack(20000, 0);
        QTest::newRow("R then volume") << pack(5, 9) << 2 << 30000 << 65535 << pack(0, 65535);
        QTest::newRow("CENTER then volume") << pack(5, 9) << 1 << 30000 << 1 << pack(1, 1);
    }
    void balanceLogic()
    {
        QFETCH(uint32_t, device);
        QFETCH(int, balance);
        QFETCH(int, sliderAt);
        QFETCH(int, volumeTo);
        VolumeBalance b;
        b.load(device);
        // load splits the device value: low word left, high word right.
        QCOMPARE(b.left(), uint16_t(device & 0xFFFF));
        QCOMPARE(b.right(), uint16_t(device >> 16));
        uint32_t r = 0;
        if (balance >= 0)
            r = b.balanceMoved(balance, sliderAt);
        if (volumeTo >= 0)
            r = b.volumeMoved(volumeTo);
        QTEST(r, "result");
    }

    void layout()
    {
        FakeVolume dev;
        Volume v(&dev);
        // The panel has a fixed size with a black background; labels are white.
        QCOMPARE(v.size(), QSize(213, 43));
        QCOMPARE(v.palette().color(QPalette::Window), QColor(Qt::black));
        const QList<std::tuple<const char *, QString, QPoint>> labels = {
            {"Label1", "Volume:", {8, 0}}, {"Label2", "Balance:", {8, 16}}, {"Label3", "L", {64, 32}},
            {"Label5", "CENTER", {64, 32}}, {"Label4", "R", {184, 32}}};
        for (const auto &[name, text, at] : labels) {
            auto *l = v.findChild<QLabel *>(name);
            QVERIFY2(l, name);
            QCOMPARE(l->text(), text);
            QCOMPARE(l->pos(), at);
            QCOMPARE(l->palette().color(QPalette::WindowText), QColor(Qt::white));
        }
        QCOMPARE(v.findChild<QLabel *>("Label5")->width(), 129);
        QVERIFY(v.findChild<QLabel *>("Label5")->alignment() & Qt::AlignHCenter);
        QCOMPARE(vol(v)->geometry(), QRect(56, 2, 144, 10));
        // The same 144-px width for both sliders.
        QCOMPARE(bal(v)->geometry(), QRect(56, 18, 144, 10));
        QCOMPARE(vol(v)->max(), 65535);
        QVERIFY(vol(v)->isSliderLeftPicSet());
        QCOMPARE(bal(v)->max(), 2);
        QCOMPARE(bal(v)->style(), int16_t(1));
        for (SliderPic *s : {vol(v), bal(v)}) {
            QCOMPARE(s->min(), 0);
            QCOMPARE(s->backStyle(), int16_t(0));
            QCOMPARE(s->disabledIntense(), int16_t(80));
        }
        QVERIFY(!bal(v)->isSliderLeftPicSet());
        // Building the panel only reads the device.
        QVERIFY(dev.sets.isEmpty()); // creating it sets nothing
    }

    // The balance row's three labels show their whole letters on one line:
    // each label's ink is as tall as its text drawn freely, and all three
    // stand on the same baseline.
    void balanceLabelsShowWholeLettersOnOneLine()
    {
        // Registers the fonts so the labels draw with them.
        registerFonts();
        FakeVolume dev;
        Volume v(&dev);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        const QImage shot = v.grab().toImage();
        const auto *l = v.findChild<QLabel *>("Label3");
        const auto *center = v.findChild<QLabel *>("Label5");
        const auto *r = v.findChild<QLabel *>("Label4");
        // Rows with ink inside area: first and last.
        const auto inkRows = [](const QImage &img, const QRect &area) {
            int first = -1, last = -1;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (qGray(img.pixel(x, y)) > 60) {
                        if (first < 0)
                            first = y;
                        last = y;
                        break;
                    }
            return std::pair{first, last};
        };
        // Draws the label's text in its own font at baseline y 40 on a black image and measures
        // its ink height. A clipped label would show fewer rows.
        const auto freeHeight = [&](const QLabel *label) {
            QImage free(200, 60, QImage::Format_RGB32);
            free.fill(Qt::black);
            QPainter p(&free);
            p.setFont(label->font());
            p.setPen(Qt::white);
            p.drawText(10, 40, label->text());
            p.end();
            const auto [top, bottom] = inkRows(free, free.rect());
            return bottom - top + 1;
        };
        // CENTER shares its row with L and R: only its own columns count.
        const QRect centerOnly(l->geometry().right() + 1, center->y(), r->x() - l->geometry().right() - 1,
                               center->height());
        const auto [lTop, lBottom] = inkRows(shot, l->geometry());
        const auto [cTop, cBottom] = inkRows(shot, centerOnly);
        const auto [rTop, rBottom] = inkRows(shot, r->geometry());
        QVERIFY(lTop >= 0 && cTop >= 0 && rTop >= 0);
        QCOMPARE(lBottom - lTop + 1, freeHeight(l));
        QCOMPARE(cBottom - cTop + 1, freeHeight(center));
        QCOMPARE(rBottom - rTop + 1, freeHeight(r));
        // L, CENTER and R have no descenders, so equal lowest ink rows mean a shared baseline.
        QCOMPARE(cBottom, lBottom);
        QCOMPARE(rBottom, lBottom);
    }

    void creation_data()
    {
        QTest::addColumn<uint32_t>("device");
        QTest::addColumn<int>("slider");
        // The slider starts at the mean of the two channels, rounded down.
        QTest::newRow("first start: right end") << pack(65535, 65535) << 65535;
        QTest::newRow("silent") << pack(0, 0) << 0;
        QTest::newRow("mean") << pack(40000, 30000) << 35000;
        // 40000 + 30001 = 70001, and halved that gives 35000.
        QTest::newRow("odd sum rounds down") << pack(40000, 30001) << 35000;
        // The words are read unsigned: 65535 + 1 = 65536, halved to 32768.
        QTest::newRow("unsigned words") << pack(65535, 1) << 32768;
        // 65535 / 2 = 32767, rounded down.
        QTest::newRow("one channel") << pack(0, 65535) << 32767;
    }
    void creation()
    {
        QFETCH(uint32_t, device);
        FakeVolume dev;
        dev.stored = device;
        Volume v(&dev);
        QTEST(vol(v)->curPosition(), "slider");
        // The balance always starts at CENTER in speaker mode 0, whatever the channels hold.
        QCOMPARE(bal(v)->curPosition(), 1);
        QCOMPARE(v.speaker(), 0);
        QVERIFY(v.isEnabled());
        if (device == pack(65535, 65535))
            QCOMPARE(vol(v)->pointerOffset(), 136);
    }

    void balanceTable_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("speaker");
        QTest::addColumn<uint32_t>("afterBalance");
        QTest::addColumn<bool>("leftFollows");
        QTest::addColumn<bool>("rightFollows");
        // Speaker modes don't follow slider order: position 0 (L) is mode 1 and position 2 (R) is
        // mode 2.
        QTest::newRow("CENTER") << 1 << 0 << pack(30000, 30000) << true << true;
        QTest::newRow("R") << 2 << 2 << pack(0, 30000) << false << true;
        QTest::newRow("L") << 0 << 1 << pack(30000, 0) << true << false;
    }
    void balanceTable()
    {
        QFETCH(int, position);
        QFETCH(uint32_t, afterBalance);
        QFETCH(bool, leftFollows);
        QFETCH(bool, rightFollows);
        FakeVolume dev;
        Volume v(&dev);
        QSignalSpy changes(&v, &Volume::Change);
        vol(v)->setCurPosition(30000);
        // The balance starts at CENTER, so it moves away first; otherwise it would not change.
        if (position == 1)
            balanceTo(bal(v), 0); // away first, to come back
        balanceTo(bal(v), position);
        QCOMPARE(bal(v)->curPosition(), position);
        QTEST(v.speaker(), "speaker");
        QCOMPARE(dev.sets.last(), afterBalance);
        // Each device set comes with one Change signal.
        QCOMPARE(changes.size(), dev.sets.size());

        // The volume slider now moves only the channels the balance left on.
        click(vol(v), 40);
        const int32_t moved = vol(v)->curPosition();
        QCOMPARE(moved, 17348); // 65535 × 36 / 136 = 17347.5, to even
        const uint32_t keepL = afterBalance & 0xFFFF, keepR = afterBalance >> 16;
        // Channels that don't follow the volume keep what the balance gave them.
        QCOMPARE(dev.sets.last(), pack(leftFollows ? moved : keepL, rightFollows ? moved : keepR));
        QCOMPARE(changes.size(), dev.sets.size());
    }

    void volumeSliderSetsBothChannels()
    {
        FakeVolume dev;
        dev.stored = pack(100, 300);
        Volume v(&dev);
        // The mean of 100 and 300.
        QCOMPARE(vol(v)->curPosition(), 200);
        click(vol(v), 0); // beside the pointer's edge, held to the track's start
        // One set only, and for both channels.
        QCOMPARE(dev.sets, QList<uint32_t>{pack(0, 0)});
        // x 140 lies past the track's end, so the value is held at the maximum.
        click(vol(v), 140);
        QCOMPARE(dev.sets.last(), pack(65535, 65535));
    }

    void draggingTheBalanceSetsEveryMove()
    {
        FakeVolume dev;
        Volume v(&dev);
        SliderPic *b = bal(v);
        // A press on the pointer only starts a drag and sets nothing.
        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(xFor(b, 1), 5)); // on the pointer
        QVERIFY(dev.sets.isEmpty());
        drag(b, xFor(b, 1) + 5);
        // A move to the same place still sets the device again.
        drag(b, xFor(b, 1) + 5);
        drag(b, xFor(b, 2));
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(xFor(b, 2), 5));
        // Full volume: two sets at CENTER, then R silences the left.
        QCOMPARE(dev.sets, (QList<uint32_t>{pack(65535, 65535), pack(65535, 65535), pack(0, 65535)}));
        QCOMPARE(v.speaker(), 2);
    }

    // A drag is heard at every move and kept once, when it is let go; a
    // failure to keep it is reported like any volume failure.
    void dragKeepsTheVolumeOnceLetGo()
    {
        SettingsStore settings;
        settings.deleteAll();
        // Opening on the first cue means no device is needed, since no cue is played.
        SdlSoundCues layer(&settings, SdlSoundCues::Open::OnFirstCue);
        Volume v(&layer);
        SliderPic *s = vol(v);
        QTest::mousePress(s, Qt::LeftButton, {}, QPoint(xFor(s, s->curPosition()) + 3, 5)); // on the pointer
        // The same file QSettings uses for these names. Its time stamp shows whether anything was
        // written during the drag.
        QFile file(QSettings(QSettings::IniFormat, QSettings::UserScope, "Orvanta", "Orvanta").fileName());
        const QDateTime before = QFileInfo(file).lastModified();
        // Moves left from x 130 to 69, away from the maximum.
        for (int x = 130; x > 68; --x)
            drag(s, x);
        QVERIFY(s->curPosition() < 65535);
        QCOMPARE(settings.read("Options", "Volume"), QString());
        // Nothing was written to the file while dragging.
        QCOMPARE(QFileInfo(file).lastModified(), before);
        QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(69, 5));
        uint32_t heard = 0;
        QVERIFY(layer.GetVolume(heard));
        // At CENTER, both channels carry the slider's value.
        QCOMPARE(heard, pack(uint32_t(s->curPosition()), uint32_t(s->curPosition())));
        // Written once, on release.
        QCOMPARE(settings.read("Options", "Volume"), QString::number(heard));
    }

    void keepFailureDisables()
    {
        FakeVolume dev;
        dev.failKeep = true;
        Volume v(&dev);
        // Presses OK on the next message box and records its text.
        ModalScript script;
        script.then(script.press(QMessageBox::Ok));
        // The click's set succeeds, and keeping it then fails.
        click(vol(v), 40);
        QVERIFY(script.done());
        QCOMPARE(script.seenTexts, QStringList{"Cant get vol device"});
        QVERIFY(!v.isEnabled());
        // One click keeps once.
        QCOMPARE(dev.keeps, 1);
    }

    void readFailureDisables()
    {
        FakeVolume dev;
        dev.failGet = true;
        ModalScript script;
        // Set up before construction, because the failing read happens in the constructor.
        script.then(script.press(QMessageBox::Ok));
        Volume v(&dev);
        QVERIFY(script.done());
        QCOMPARE(script.seenTexts, QStringList{"Cant get vol device"});
        QVERIFY(!v.isEnabled());
        QVERIFY(!vol(v)->isEnabled() && !bal(v)->isEnabled());
        // A failed read sends nothing to the device.
        QVERIFY(dev.sets.isEmpty());
    }

    void writeFailureDisablesAndKeepsPlaces()
    {
        FakeVolume dev;
        dev.failSet = true;
        Volume v(&dev);
        QSignalSpy changes(&v, &Volume::Change);
        ModalScript script;
        script.then(script.press(QMessageBox::Ok));
        click(vol(v), 40);
        QVERIFY(script.done());
        QCOMPARE(script.seenTexts, QStringList{"Cant get vol device"});
        QVERIFY(!v.isEnabled());
        // The slider stays where the click put it even though the device refused.
        QCOMPARE(vol(v)->curPosition(), 17348); // where the mouse put it
        QCOMPARE(bal(v)->curPosition(), 1);
        // Change is emitted for the attempt even though the set failed.
        QCOMPARE(changes.size(), 1);
        // The disabled look, from intensity 80.
        const QImage look = vol(v)->picture();
        QVERIFY(look != QImage());
        click(vol(v), 100); // a disabled control takes no clicks
        // The one set is still the failed one.
        QCOMPARE(dev.sets.size(), 1);
    }

    void savedSpeakerMode()
    {
        FakeVolume dev;
        dev.stored = pack(30000, 30000);
        Volume v(&dev);
        // Mode 1 follows the left channel only, as L does in balanceTable.
        v.setSpeaker(1);
        click(vol(v), 140);
        // The left goes to the maximum and the right keeps its stored 30000.
        QCOMPARE(dev.sets.last(), pack(65535, 30000));
        v.setSpeaker(7); // not a mode: both channels
        QCOMPARE(v.speaker(), 0);
    }

    // Balance and volume reach the samples the real layer plays.
    void gainsThroughTheSoundLayer_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("gainL");
        QTest::addColumn<int>("gainR");
        // 17348 is the value a click at x 40 gives the volume slider.
        QTest::newRow("L") << 0 << 17348 << 0;
        QTest::newRow("CENTER") << 1 << 17348 << 17348;
        QTest::newRow("R") << 2 << 0 << 17348;
    }
    void gainsThroughTheSoundLayer()
    {
        QFETCH(int, position);
        QFETCH(int, gainL);
        QFETCH(int, gainR);
        // Writes without pacing, so the synchronous cue returns quickly.
        qputenv("SDL_DISKAUDIODELAY", "0");
        SettingsStore settings;
        settings.deleteAll();
        QTemporaryDir dir;
        QList<soundkit::Frame> source;
        for (int i = 0; i < 800; ++i)
            source.append({3000 + i * 31, -(2000 + i * 17)});
        const QString file = dir.filePath("cue.wav");
        QVERIFY(soundkit::writeWav(file, soundkit::interleave(source), 2, SdlSoundCues::Rate));
        {
            // Opens at once. With the settings empty, it starts at full volume.
            SdlSoundCues layer(&settings);
            Volume v(&layer);
            QCOMPARE(vol(v)->curPosition(), 65535);
            if (position == 1)
                balanceTo(bal(v), 0);
            balanceTo(bal(v), position);
            click(vol(v), 40);
            // A click keeps the volume, so the settings hold the packed gains in decimal.
            QCOMPARE(settings.read("Options", "Volume"), QString::number(pack(gainL, gainR)));
            layer.PlayCue(file, SoundCues::NoDefault); // returns when played out
        }
        const QList<soundkit::Frame> out = soundkit::readRaw(qEnvironmentVariable("SDL_DISKAUDIOFILE"));
        qsizetype start = soundkit::firstSound(out);
        QVERIFY(start >= 0);
        if (gainL == 0)
            QVERIFY(out[start].l == 0);
        for (qsizetype i = 0; i < source.size(); ++i) {
            // The same truncating scale that scaled() uses in the other test.
            const soundkit::Frame want{source[i].l * gainL / 65535, source[i].r * gainR / 65535};
            QVERIFY2(soundkit::near(out[start + i], want), qPrintable(QString::number(i)));
        }
        // Nothing sounds after the cue.
        QCOMPARE(soundkit::firstSound(out, start + source.size()), qsizetype(-1));
    }
};

QTEST_MAIN(TestVolume)
#include "tst_play_volume.moc"
