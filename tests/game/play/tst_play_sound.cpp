// The sound layer on SDL's disk driver: what reaches the device, sample by sample.
#include "sdlsoundcues.h"
#include "settingsstore.h"
#include "soundtestkit.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace orv;
using namespace soundkit;

namespace {

// Never silent, so a cue shows where it lies in the output.
QList<Frame> pattern(int frames, int base)
{
    QList<Frame> f;
    // Each frame pairs a positive left sample with a negative right one, both offset by base, so
    // no frame is zero. With base 1000, frame 0 is {1000, -1000} and frame 1 is {1097, -1053}.
    for (int i = 0; i < frames; ++i)
        f.append({base + (i * 97) % 9000, -(base + (i * 53) % 7000)});
    return f;
}

// Gets the frame the device should receive at a packed volume: the low 16 bits are the left gain
// and the high 16 bits the right, with 65535 as unity. Integer division truncates toward zero, so
// at a left gain of 32768 a left sample of 1000 becomes 32768000 / 65535 = 500.
Frame scaled(const Frame &f, uint32_t volume)
{
    const int gl = int(volume & 0xFFFF), gr = int(volume >> 16);
    return {f.l * gl / 65535, f.r * gr / 65535};
}

} // namespace

// Every test builds its own SdlSoundCues on the shared settings, writes its cues into the
// temporary folder, and reads back the raw frames that SDL's disk driver wrote to the file named
// by SDL_DISKAUDIOFILE.
class TestSound : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The disk driver's output file, read from the environment once in initTestCase.
    QString m_raw;
    // Shared by all tests; init empties it, so a volume stored by one test never reaches the next.
    SettingsStore m_settings;
    // Resetting it closes the device, which is the only point at which the output file is known to
    // be complete.
    std::unique_ptr<SdlSoundCues> m_layer;

    // Writes a stereo cue at the device rate, so loading needs no conversion. A later call with
    // the same name overwrites the file and returns the same path.
    QString cue(const char *name, const QList<Frame> &frames)
    {
        const QString path = m_dir.filePath(QLatin1String(name));
        writeWav(path, interleave(frames), 2, SdlSoundCues::Rate);
        return path;
    }
    // The default open mode must open the device at once. The driver check makes sure the output
    // lands in m_raw rather than on a fallback driver.
    void open()
    {
        m_layer = std::make_unique<SdlSoundCues>(&m_settings);
        QVERIFY(m_layer->isOpen());
        QCOMPARE(m_layer->driverName(), QStringLiteral("disk"));
    }
    void runFor(uint64_t frames)
    {
        // The target is relative to the frames already played, so a call made mid-stream still
        // waits the full count.
        const uint64_t until = m_layer->framesPlayed() + frames;
        QVERIFY(QTest::qWaitFor([&] { return m_layer->framesPlayed() >= until; }, 60000));
    }
    // Closes the device, which flushes the file, and reads what was played.
    // SDL writes silence of its own while the device starts and stops, so a
    // test places the mixer's frames in the file by where its first cue began.
    QList<Frame> played()
    {
        // The device must be closed before the file is read, or the last buffers may not be on
        // disk yet.
        m_layer.reset();
        return readRaw(m_raw);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The runner has to set this before the process starts; the disk driver needs it to know
        // where to write.
        m_raw = qEnvironmentVariable("SDL_DISKAUDIOFILE");
        QVERIFY(!m_raw.isEmpty());
    }
    // First of all: nothing before has loaded SDL into this process.
    void sdlLoadedWithTheFirstCue()
    {
        // Looks for the SDL library among the mappings of this process's memory, which works only
        // where /proc exists.
        const auto loaded = [] {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libSDL2");
        };
        const QString file = cue("first.wav", pattern(300, 1000));
        {
            // A layer that opens on its first cue, created and destroyed without a cue, must not
            // load SDL.
            SdlSoundCues quiet(&m_settings, SdlSoundCues::Open::OnFirstCue);
            QVERIFY(!quiet.isOpen());
        }
        QVERIFY(!loaded());
        m_layer = std::make_unique<SdlSoundCues>(&m_settings, SdlSoundCues::Open::OnFirstCue);
        // Without Async the call returns only after the cue has played, so by then SDL is loaded
        // and the device is open.
        m_layer->PlayCue(file, SoundCues::NoDefault);
        QVERIFY(loaded());
        QVERIFY(m_layer->isOpen());
        QCOMPARE(m_layer->driverName(), QStringLiteral("disk"));
        const QList<Frame> out = played();
        // Any nonzero frame in the file shows that the first cue reached the device.
        QVERIFY(firstSound(out) >= 0);
    }

    void init()
    {
        // Without a delay the disk driver writes as fast as it can, so tests don't run in real
        // time. syncCueTakesItsLength sets its own value after this.
        qputenv("SDL_DISKAUDIODELAY", "0");
        // The layer reads its volume from these settings when it starts, so each test begins at
        // full volume.
        m_settings.deleteAll();
    }
    void cleanup() { m_layer.reset(); }

    void gains_data()
    {
        QTest::addColumn<uint32_t>("volume");
        // Each value packs the left gain in its low word and the right gain in its high word.
        // "half left" is left 32768 with right 65535.
        QTest::newRow("full") << 0xFFFFFFFFu;
        QTest::newRow("half left") << (32768u | (65535u << 16));
        QTest::newRow("left only") << 65535u;
        QTest::newRow("right only, 30000") << (30000u << 16);
        QTest::newRow("odd gains") << (12345u | (54321u << 16));
        // At zero gain every frame is silent, so the test expects no sound at all.
        QTest::newRow("silent") << 0u;
    }
    void gains()
    {
        QFETCH(uint32_t, volume);
        // 1500 frames, well under the 4000 that are waited for, so the whole cue and some silence
        // after it are in the file.
        const QList<Frame> source = pattern(1500, 1000);
        const QString file = cue("gain.wav", source);
        open();
        // The volume is set after the device opens, so this checks that the change is applied
        // while the device is running.
        QVERIFY(m_layer->SetVolume(volume));
        m_layer->PlayCue(file, SoundCues::NoDefault | SoundCues::Async);
        runFor(4000);
        const QList<Frame> out = played();
        const qsizetype start = firstSound(out);
        if (volume == 0) {
            QCOMPARE(start, qsizetype(-1));
            return;
        }
        QVERIFY(start >= 0);
        // At least 256 frames must follow the cue, so the silence check at the end covers real
        // output.
        QVERIFY(out.size() >= start + source.size() + 256);
        for (qsizetype i = 0; i < source.size(); ++i)
            QVERIFY2(near(out[start + i], scaled(source[i], volume)), qPrintable(QString::number(i)));
        // Nothing may sound after the cue's last frame.
        QCOMPARE(firstSound(out, start + source.size()), qsizetype(-1));
    }

    void storedVolumeAppliesAtStart()
    {
        // The stored value is the decimal form of the packed gains: 20000 + 40000 × 65536 =
        // 2621460000.
        m_settings.write("Options", "Volume", QString::number(20000u | (40000u << 16)));
        const QList<Frame> source = pattern(600, 3000);
        const QString file = cue("stored.wav", source);
        open();
        m_layer->PlayCue(file, 3);
        // 2000 frames is more than the cue's 600, so the cue has finished before the file is read.
        runFor(2000);
        const QList<Frame> out = played();
        const qsizetype start = firstSound(out);
        QVERIFY(start >= 0);
        for (qsizetype i = 0; i < source.size(); ++i)
            QVERIFY(near(out[start + i], scaled(source[i], 20000u | (40000u << 16))));
    }

    // Cues read ahead on their own thread play as read, whether the read
    // finished first or not; a cue changed since is read again.
    void readAheadCuesPlayAsRead()
    {
        // Different bases give the two cues different samples, so each can be told apart in the
        // output.
        const QList<Frame> first = pattern(600, 2000), second = pattern(700, 1200);
        const QString a = cue("ahead.wav", first), b = cue("other.wav", second);
        open();
        // The list includes a path that doesn't exist, which preload has to accept without
        // stopping the other reads.
        m_layer->preload({a, b, a + ".missing"});
        m_layer->PlayCue(a, SoundCues::NoDefault);
        // b is replaced on disk after it was handed to preload. The test then expects the new
        // content, not the preloaded one.
        QFile::remove(b);
        const QList<Frame> changed = pattern(500, 900);
        // Same path with new content, so the layer can't tell the cues apart by name.
        QCOMPARE(cue("other.wav", changed), b);
        m_layer->PlayCue(b, SoundCues::NoDefault);
        const QList<Frame> out = played();
        const qsizetype start = firstSound(out);
        QVERIFY(start >= 0);
        for (qsizetype i = 0; i < first.size(); ++i)
            QVERIFY2(near(out[start + i], scaled(first[i], 0xFFFFFFFFu)), qPrintable(QString::number(i)));
        // The second cue is searched for after the end of the first, so any gap between the two is
        // allowed.
        const qsizetype next = firstSound(out, start + first.size());
        QVERIFY(next >= 0);
        for (qsizetype i = 0; i < changed.size(); ++i)
            QVERIFY2(near(out[next + i], scaled(changed[i], 0xFFFFFFFFu)), qPrintable(QString::number(i)));
        // Ended while a read-ahead may still run.
        open();
        m_layer->preload({a, b});
        // Nothing is checked here: the test passes only if destruction returns while preloads may
        // be running.
        m_layer.reset();
    }

    // Idle, the device closes (its thread ends); the next cue opens it again
    // and plays from its first sample. The disk driver starts a new file on
    // each open, so what the second open played holds only the second cue.
    void silentDeviceClosesAndTheNextCueReopensIt()
    {
        const QList<Frame> first = pattern(400, 800), second = pattern(500, 1500);
        const QString a = cue("pa.wav", first), b = cue("pb.wav", second);
        open();
        // A short idle limit, so the device rests soon after the cue ends.
        m_layer->setIdleClose(20);
        m_layer->PlayCue(a, SoundCues::NoDefault | SoundCues::Async);
        // Async returns while the cue is still playing, so the layer can't be resting yet.
        QVERIFY(!m_layer->isResting());
        QTRY_VERIFY_WITH_TIMEOUT(m_layer->isResting(), 20000);
        // While resting, the layer still reports itself open, even though its device has closed.
        QVERIFY(m_layer->isOpen());
        QVERIFY(m_layer->playingFile().isEmpty());
        // The file is read without resetting the layer: the resting device has already closed, so
        // the file is complete.
        QList<Frame> out = readRaw(m_raw);
        qsizetype start = firstSound(out);
        QVERIFY(start >= 0);
        for (qsizetype i = 0; i < first.size(); ++i)
            QVERIFY(near(out[start + i], first[i]));

        // A synchronous cue on a resting layer has to reopen the device and return only after
        // playing.
        m_layer->PlayCue(b, SoundCues::NoDefault);
        QVERIFY(!m_layer->isResting());
        QCOMPARE(m_layer->driverName(), QStringLiteral("disk"));
        out = played();
        start = firstSound(out);
        QVERIFY(start >= 0);
        for (qsizetype i = 0; i < second.size(); ++i)
            QVERIFY2(near(out[start + i], second[i]), qPrintable(QString::number(i)));
        QCOMPARE(firstSound(out, start + second.size()), qsizetype(-1));
    }

    void volumeStore()
    {
        open();
        // Starting at 1 makes the comparison fail if GetVolume didn't write the value.
        uint32_t v = 1;
        QVERIFY(m_layer->GetVolume(v));
        QCOMPARE(v, 0xFFFFFFFFu); // first start: both channels full
        // The low word 0x5678 is the left gain and the high word 0x1234 the right.
        QVERIFY(m_layer->SetVolume(0x12345678u));
        // Heard at once, stored only when kept.
        QVERIFY(m_layer->GetVolume(v));
        QCOMPARE(v, 0x12345678u);
        // Setting a volume doesn't store it; the empty string shows nothing was written.
        QCOMPARE(m_settings.read("Options", "Volume"), QString());
        QVERIFY(m_layer->KeepVolume());
        // 0x12345678 is stored as its decimal form, 305419896.
        QCOMPARE(m_settings.read("Options", "Volume"), QStringLiteral("305419896"));
        m_layer.reset();
        // A new layer reads the kept value back from the settings.
        open();
        QVERIFY(m_layer->GetVolume(v));
        QCOMPARE(v, 0x12345678u);
    }

    void volumeReadFails_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("text") << "loud";
        QTest::newRow("trailing text") << "65535x";
        QTest::newRow("negative") << "-1";
        // 4294967296 is one more than the largest 32-bit value, so it must be refused rather than
        // wrap around.
        QTest::newRow("too large") << "4294967296";
    }
    void volumeReadFails()
    {
        QFETCH(QString, stored);
        m_settings.write("Options", "Volume", stored);
        open();
        // A sentinel value: a failed read must leave the output untouched.
        uint32_t v = 7;
        QVERIFY(!m_layer->GetVolume(v));
        QCOMPARE(v, 7u);
    }

    void volumeWriteFails()
    {
        open();
        // The path the test expects the settings file to be written to.
        const QString ini = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                            + "/Orvanta/Orvanta.ini";
        QFile::remove(ini);
        // A folder at the file's path makes writing the file fail.
        QVERIFY(QDir().mkpath(ini)); // a folder where the file should be
        // Setting the volume doesn't write to the settings, so it still succeeds.
        QVERIFY(m_layer->SetVolume(100));
        const bool stored = m_layer->KeepVolume();
        // The folder is removed before checking, so a failed check can't leave it behind to break
        // later tests.
        QDir(ini).removeRecursively();
        QVERIFY(!stored);
    }

    void loopRepeatsSeamlessly()
    {
        const QList<Frame> source = pattern(700, 500);
        const QString file = cue("loop.wav", source);
        open();
        // A looping asynchronous cue keeps playing until the device closes.
        m_layer->PlayCue(file, SoundCues::Loop | SoundCues::NoDefault | SoundCues::Async);
        QCOMPARE(m_layer->playingFile(), file);
        runFor(6000);
        // After 6000 frames the loop is still reported as playing.
        QCOMPARE(m_layer->playingFile(), file);
        const QList<Frame> out = played();
        const qsizetype start = firstSound(out);
        QVERIFY(start >= 0);
        qsizetype end = start;
        // Pattern frames are never zero, so the run of nonzero frames is exactly the loop's
        // output, which ends when played() closes the device.
        while (end < out.size() && (out[end].l || out[end].r))
            ++end;
        // At least five passes of 700 frames (3500) out of the 6000 that were waited for.
        QVERIFY(end - start >= 5 * source.size());
        for (qsizetype i = start; i < end; ++i)
            QVERIFY2(near(out[i], source[(i - start) % source.size()]), qPrintable(QString::number(i)));
        QCOMPARE(firstSound(out, end), qsizetype(-1));
    }

    void replacementCutsThePreviousCue()
    {
        const QList<Frame> a = pattern(900, 500);
        const QList<Frame> b = pattern(400, 20000);
        const QString fa = cue("a.wav", a), fb = cue("b.wav", b);
        open();
        // The checks below expect a to repeat, modulo its 900 frames, until b replaces it.
        m_layer->PlayCue(fa, 11);
        // lastSwitch is a count of frames played. The difference between two readings is a
        // distance in output frames: began 5000 and replaced 7300 put the cut at start + 2300.
        const uint64_t began = m_layer->lastSwitch();
        runFor(2000);
        m_layer->PlayCue(fb, 3);
        const uint64_t replaced = m_layer->lastSwitch();
        // b has only 400 frames and may already have ended, depending on how the call returned.
        QCOMPARE(m_layer->playingFile().isEmpty() || m_layer->playingFile() == fb, true);
        runFor(2000);
        // 2000 more frames is well past b's length, so nothing is left playing.
        QVERIFY(m_layer->playingFile().isEmpty());
        const QList<Frame> out = played();
        const qsizetype start = firstSound(out);
        QVERIFY(start >= 0);
        const qsizetype i = start + qsizetype(replaced - began); // the cut
        // runFor waited 2000 frames before the switch, so the cut lies at least that far in.
        QVERIFY(i - start >= 2000);
        for (qsizetype k = start; k < i; ++k)
            QVERIFY(near(out[k], a[(k - start) % a.size()]));
        // b starts exactly at the cut, with no silence between the cues.
        QVERIFY(out.size() >= i + b.size());
        for (qsizetype k = 0; k < b.size(); ++k)
            QVERIFY(near(out[i + k], b[k]));
        // After b's last frame the output stays silent.
        QCOMPARE(firstSound(out, i + b.size()), qsizetype(-1));
    }

    void purge_data()
    {
        QTest::addColumn<bool>("viaFlag");
        QTest::newRow("StopSounds") << false;
        // The same stop made by a cue call with the Purge flag and an empty path.
        QTest::newRow("purge flag (66)") << true;
    }
    void purge()
    {
        QFETCH(bool, viaFlag);
        const QList<Frame> source = pattern(500, 700);
        const QString file = cue("purge.wav", source);
        open();
        m_layer->PlayCue(file, 11);
        const uint64_t began = m_layer->lastSwitch();
        runFor(3000);
        if (viaFlag)
            m_layer->PlayCue(QString(), SoundCues::Purge | SoundCues::NoDefault);
        else
            m_layer->StopSounds();
        // The frame count at the stop, used to place it in the output file.
        const uint64_t stopped = m_layer->lastSwitch();
        QVERIFY(m_layer->playingFile().isEmpty());
        runFor(3000);
        const QList<Frame> out = played();
        const qsizetype start = firstSound(out);
        QVERIFY(start >= 0);
        const qsizetype stop = start + qsizetype(stopped - began); // the stop's place in the file
        QVERIFY(stop - start >= 3000);
        // runFor(3000) after the stop guarantees at least 3000 frames of output after it, for the
        // silence check.
        QVERIFY(out.size() >= stop + 3000);
        for (qsizetype i = start; i < stop; ++i)
            QVERIFY(near(out[i], source[(i - start) % source.size()]));
        QCOMPARE(firstSound(out, stop), qsizetype(-1));
    }

    void syncCueReturnsAfterItsLastSample()
    {
        const QList<Frame> source = pattern(5000, 900);
        const QString file = cue("sync.wav", source);
        open();
        // Lets the device run first, so the cue starts in a stream that is already going.
        runFor(1000);
        m_layer->PlayCue(file, SoundCues::NoDefault);
        const uint64_t began = m_layer->lastSwitch();
        // Read at the moment the synchronous call returns.
        const uint64_t returnedAt = m_layer->framesPlayed();
        QVERIFY(m_layer->playingFile().isEmpty());
        const QList<Frame> out = played();
        const qsizetype start = firstSound(out);
        QVERIFY(start >= 0);
        for (qsizetype i = 0; i < source.size(); ++i)
            QVERIFY(near(out[start + i], source[i]));
        // The buffer that held the last sample had gone to the device.
        QVERIFY(returnedAt >= began + source.size() + SdlSoundCues::BufferFrames);
    }

    void syncCueTakesItsLength()
    {
        // 6 ms for each 5.8 ms buffer: the driver runs a little slower than a
        // sound card, so the call can only be longer than the cue.
        qputenv("SDL_DISKAUDIODELAY", "6");
        // Three tenths of a second at the device rate.
        const int frames = SdlSoundCues::Rate * 3 / 10;
        const QString file = cue("sync300.wav", pattern(frames, 900));
        open();
        QElapsedTimer clock;
        clock.start();
        m_layer->PlayCue(file, SoundCues::NoDefault);
        // The threshold is 300 × 95 / 100 = 285 ms.
        QVERIFY2(clock.elapsed() >= 300 * 95 / 100, qPrintable(QString::number(clock.elapsed())));
    }

    void unplayableFilesAreSilent_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<bool>("folder");
        QTest::newRow("missing") << QByteArray() << false;
        // A RIFF/WAVE header whose chunk content is junk.
        QTest::newRow("not a wave") << QByteArray("RIFF\x10\0\0\0WAVEjunkjunkjunk", 24) << false;
        // Text with no header at all.
        QTest::newRow("text") << QByteArray("hello, world\n") << false;
        // An empty content column together with folder set to true puts a directory at the cue's
        // path.
        QTest::newRow("a folder") << QByteArray() << true;
    }
    void unplayableFilesAreSilent()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, folder);
        const QString bad = m_dir.filePath("bad.wav");
        // Clears whatever an earlier row left at the path, whether a file or a folder.
        QFile::remove(bad);
        QDir(bad).removeRecursively();
        if (folder)
            QVERIFY(QDir().mkpath(bad));
        else if (!content.isEmpty()) {
            QFile f(bad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        const QList<Frame> source = pattern(400, 600);
        const QString file = cue("before.wav", source);
        open();
        // The checks below expect this cue to repeat, modulo its 400 frames, until the bad cue's
        // call.
        m_layer->PlayCue(file, 11);
        const uint64_t began = m_layer->lastSwitch();
        runFor(1500);
        QElapsedTimer clock;
        clock.start();
        m_layer->PlayCue(bad, SoundCues::NoDefault); // sync: must not wait for anything
        // 2000 ms: a bad cue must fail at once rather than wait for anything to play.
        QVERIFY(clock.elapsed() < 2000);
        const uint64_t stopped = m_layer->lastSwitch();
        // The failed cue leaves nothing playing.
        QVERIFY(m_layer->playingFile().isEmpty());
        runFor(1500);
        const QList<Frame> out = played();
        const qsizetype start = firstSound(out);
        QVERIFY(start >= 0);
        // The call ended the loop, and nothing followed.
        const qsizetype stop = start + qsizetype(stopped - began);
        for (qsizetype i = start; i < stop; ++i)
            QVERIFY(near(out[i], source[(i - start) % source.size()]));
        QCOMPARE(firstSound(out, stop), qsizetype(-1));
        // Removed so the next row and the temporary folder start clean.
        QDir(bad).removeRecursively();
    }

    void absurdRateIsRefused()
    {
        // One sample a second: conversion would want gigabytes.
        const QString file = m_dir.filePath("slow.wav");
        // 200000 mono samples at one sample a second.
        QVERIFY(writeWav(file, std::vector<int16_t>(200000, 1000), 1, 1));
        // Both the loader for a path and the loader for bytes must refuse it.
        QVERIFY(!SdlSoundCues::loadCue(file));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(!loadCueBytes(f.readAll()));
        // A sound rate still loads, from bytes as from the file.
        QVERIFY(writeWav(file, std::vector<int16_t>(2000, 1000), 1, 8000));
        QFile g(file);
        QVERIFY(g.open(QIODevice::ReadOnly));
        const auto cue = loadCueBytes(g.readAll());
        QVERIFY(cue);
        // Loading from bytes and from the file must give identical samples.
        QCOMPARE(cue->samples, SdlSoundCues::loadCue(file)->samples);
    }

    void fallsBackToTheDummyDriver_data()
    {
        QTest::addColumn<QByteArray>("driver");
        QTest::addColumn<bool>("blockedFile");
        QTest::newRow("no such driver") << QByteArray("nosuchdriver") << false;
        // A plain file used as the folder of the output path, so the disk driver can't create its
        // file.
        QTest::newRow("disk file cannot be made") << QByteArray("disk") << true;
    }
    void fallsBackToTheDummyDriver()
    {
        QFETCH(QByteArray, driver);
        QFETCH(bool, blockedFile);
        // Saved so the environment can be put back for later tests.
        const QByteArray oldDriver = qgetenv("SDL_AUDIODRIVER"), oldFile = qgetenv("SDL_DISKAUDIOFILE");
        qputenv("SDL_AUDIODRIVER", driver);
        if (blockedFile) {
            QFile plain(m_dir.filePath("plain"));
            QVERIFY(plain.open(QIODevice::WriteOnly));
            qputenv("SDL_DISKAUDIOFILE", (m_dir.filePath("plain") + "/out.raw").toLocal8Bit());
        }
        const QString file = cue("fallback.wav", pattern(2000, 100));
        auto layer = std::make_unique<SdlSoundCues>(&m_settings);
        // Restored right after construction and before any check, so a failing check can't leave
        // the wrong driver set.
        qputenv("SDL_AUDIODRIVER", oldDriver);
        qputenv("SDL_DISKAUDIOFILE", oldFile);
        QVERIFY(layer->isOpen());
        // Both rows must end on the dummy driver, with the layer still open.
        QCOMPARE(layer->driverName(), QStringLiteral("dummy"));
        // It plays on, silently, at the pace of a sound card.
        layer->PlayCue(file, SoundCues::NoDefault);
        // The synchronous cue of 2000 frames is counted as played even though nothing is heard.
        QVERIFY(layer->framesPlayed() >= 2000);
        QVERIFY(layer->playingFile().isEmpty());
    }

    void overlongChunkIsCut()
    {
        // A data chunk that claims four gigabytes but holds 300 frames.
        const QList<Frame> source = pattern(300, 1000);
        const QString file = m_dir.filePath("long.wav");
        QVERIFY(writeWav(file, interleave(source), 2, SdlSoundCues::Rate));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray b = f.readAll();
        // The four bytes after the "data" chunk id hold its size.
        const qsizetype data = b.indexOf("data");
        QVERIFY(data > 0);
        b.replace(data + 4, 4, QByteArray("\xF0\xFF\xFF\xFF", 4));
        // The RIFF size at offset 4 is raised too, so the file claims to hold the huge chunk.
        b.replace(4, 4, QByteArray("\xF0\xFF\xFF\xFF", 4));
        const auto cue = loadCueBytes(b);
        QVERIFY(cue);
        // The loader stops at the 300 frames that are really there.
        QCOMPARE(cue->frames(), std::size_t(source.size()));
        for (qsizetype i = 0; i < source.size(); ++i)
            QVERIFY(near({cue->samples[2 * i], cue->samples[2 * i + 1]}, source[i]));
    }

    void conversion_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("bits");
        QTest::newRow("mono 44100") << 1 << 44100 << 16;
        QTest::newRow("mono 22050") << 1 << 22050 << 16;
        QTest::newRow("stereo 48000") << 2 << 48000 << 16;
        QTest::newRow("8-bit mono 11025") << 1 << 11025 << 8;
    }
    void conversion()
    {
        QFETCH(int, channels);
        QFETCH(int, rate);
        QFETCH(int, bits);
        // A slow sine, so resampling keeps its shape.
        const int frames = rate / 2;
        std::vector<int16_t> s;
        for (int i = 0; i < frames; ++i)
            for (int c = 0; c < channels; ++c)
                s.push_back(int16_t(std::lround(12000 * std::sin(2 * M_PI * 220.0 * i / rate))));
        const QString file = m_dir.filePath("conv.wav");
        QVERIFY(writeWav(file, s, channels, rate, bits));
        const auto cue = SdlSoundCues::loadCue(file);
        QVERIFY(cue);
        // The whole cue, the end included, at the device's rate.
        const double expected = double(frames) * SdlSoundCues::Rate / rate;
        QVERIFY2(std::abs(double(cue->frames()) - expected) <= 2, qPrintable(QString::number(cue->frames())));
        // 8-bit steps and the resampler's filter cost some accuracy; a plain
        // channel copy costs none.
        const int tolerance = bits == 16 && rate == SdlSoundCues::Rate ? 1 : 400;
        // Checks every 97th frame and stops 64 frames before the end, clear of the resampler's
        // edge.
        for (std::size_t i = 0; i + 64 < cue->frames(); i += 97) {
            const double t = double(i) / SdlSoundCues::Rate;
            const int want = int(std::lround(12000 * std::sin(2 * M_PI * 220.0 * t)));
            QVERIFY2(std::abs(cue->samples[2 * i] - want) <= tolerance, qPrintable(QStringLiteral("%1: %2 for %3").arg(i).arg(cue->samples[2 * i]).arg(want)));
            // Left and right must match: mono is copied to both channels, and the stereo source
            // has equal channels.
            QCOMPARE(cue->samples[2 * i], cue->samples[2 * i + 1]);
        }
    }
};

QTEST_GUILESS_MAIN(TestSound)
#include "tst_play_sound.moc"
