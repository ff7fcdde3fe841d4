// The game's cues through the real sound layer (SDL's disk driver).
#include "cuesynth.h"
#include "defaultskin.h"
#include "gamepanel.h"
#include "mainwindow.h"
#include "qsetfile.h"
#include "sdlsoundcues.h"
#include "setlibrary.h"
#include "settingsstore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace orv;

class TestShellSound : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Returns Key_A to Key_D for the first of the four choices of question n whose text equals the
    // set's "correct" entry (right true) or differs from it (right false), else Key_unknown; e.g.
    // if choice "c" is correct and right is true, it returns Key_A + 2, that is Key_C.
    static Qt::Key answerKey(const MainWindow &w, int n, bool right)
    {
        const QSetFile &f = w.library()->file();
        const QString correct = f.ReadQSetKey(n, "correct");
        const char *keys = "abcd";
        for (int i = 0; i < 4; ++i)
            if ((f.ReadQSetKey(n, QString(QLatin1Char(keys[i]))) == correct) == right)
                return Qt::Key(Qt::Key_A + i);
        return Qt::Key_unknown;
    }
    // The name must begin with a slash, since it is appended to the folder path as it stands.
    QString cue(const char *name) const { return m_dir.path() + QLatin1String(name); }
    // Waits until the device has played the given number of frames beyond its count at the call,
    // failing the check after 60 seconds.
    static void runFor(SdlSoundCues *s, uint64_t frames)
    {
        const uint64_t until = s->framesPlayed() + frames;
        QVERIFY(QTest::qWaitFor([&] { return s->framesPlayed() >= until; }, 60000));
    }
    // Reads the file that SDL's disk driver writes to, named by SDL_DISKAUDIOFILE; a missing or
    // empty file, or one of only zero bytes, counts as no sound.
    static bool rawHasSound()
    {
        QFile f(qEnvironmentVariable("SDL_DISKAUDIOFILE"));
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const QByteArray b = f.readAll();
        // True when at least one byte is non-zero; for an empty file both counts are 0, so it
        // gives false.
        return b.count('\0') != b.size();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(writeDefaultSkin(m_dir.path()));
        // Each synthesized cue is written as a WAV file into the program folder, where the game's
        // cue paths point.
        for (const auto &c : cuesynth::makeCues()) {
            QFile f(m_dir.filePath(c.file));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(cuesynth::waveFile(c.samples));
        }
        QVERIFY(!WriteDefaultQSet(m_dir.filePath("Default.oqf")));
    }
    void init()
    {
        // The disk driver sleeps this many milliseconds between buffers, so 0 lets played frames
        // advance as fast as they are mixed.
        qputenv("SDL_DISKAUDIODELAY", "0");
        // With the store empty, Questions/Sound is unset and the cues stay off unless a test
        // writes it.
        SettingsStore().deleteAll();
    }

    // First of the games here: nothing before it has loaded SDL.
    void soundsOffPlaysNothing()
    {
        // Not even an open device (its mixing thread would cost CPU while
        // idle), nor the cues read ahead, nor SDL loaded at all.
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents(); // past the first paint, when cues are read ahead
        // Waiting for the read-ahead to finish makes the checks below see whatever it loaded.
        w.sounds()->waitForReadAhead();
        w.gamePanel()->StartGame();
        QTest::keyRelease(&w, answerKey(w, 1, true));
        QTest::keyRelease(&w, Qt::Key_Y);
        QVERIFY(!w.sounds()->isOpen());
        QCOMPARE(w.sounds()->lastCue(), QString());
        // On Linux this lists every shared library mapped into the process, so the absence of
        // libSDL2 means SDL was never loaded.
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY(!maps.readAll().contains("libSDL2"));
    }

    void cueSequenceOfAGame()
    {
        SettingsStore settings;
        // Turns the cues on for this game.
        settings.write("Questions", "Sound", "1");
        {
            // The window lives only in this block, so it is destroyed before the disk file is
            // checked below.
            MainWindow w(m_dir.path(), &settings);
            SdlSoundCues *s = w.sounds();
            QVERIFY(!s->isOpen()); // opened by the first cue, after the window shows
            QVERIFY(w.Load());
            QCOMPARE(s->driverName(), QStringLiteral("disk"));
            // Load itself plays the start cue.
            QCOMPARE(s->lastCue(), cue("/start.wav"));

            w.gamePanel()->StartGame();
            // The question cue has played out; the loop holds on.
            QCOMPARE(s->lastCue(), cue("/loop.wav"));
            // Plays on for 3 × 4 × cuesynth::Rate frames, after which the loop must still be the
            // file playing.
            runFor(s, 3 * cuesynth::Rate * 4);
            QCOMPARE(s->playingFile(), cue("/loop.wav"));

            QTest::keyRelease(&w, answerKey(w, 1, true));
            QCOMPARE(s->lastCue(), cue("/ansq.wav"));
            QTest::keyRelease(&w, Qt::Key_N); // not final: back to the loop
            QCOMPARE(s->lastCue(), cue("/loop.wav"));
            QTest::keyRelease(&w, answerKey(w, 1, true));
            QCOMPARE(s->lastCue(), cue("/ansq.wav"));
            QTest::keyRelease(&w, Qt::Key_Y);
            QCOMPARE(s->lastCue(), cue("/correct.wav"));

            QTest::keyRelease(&w, Qt::Key_N); // the next question
            QCOMPARE(s->lastCue(), cue("/loop.wav"));
            // Question 2 is answered with a wrong choice, and Y confirms it.
            QTest::keyRelease(&w, answerKey(w, 2, false));
            QTest::keyRelease(&w, Qt::Key_Y);
            QCOMPARE(s->lastCue(), cue("/wrong.wav"));
            runFor(s, 3 * cuesynth::Rate);
            QCOMPARE(s->playingFile(), QString()); // a cue that ends stays ended

            w.gamePanel()->StartGame();
            QCOMPARE(s->playingFile(), cue("/loop.wav"));
            w.gamePanel()->StopGame();
            QCOMPARE(s->playingFile(), QString());
            // StopGame clears the last cue as well as stopping playback.
            QCOMPARE(s->lastCue(), QString());
        }
        QVERIFY(rawHasSound());
    }

    void useSoundsClickSilencesTheLoop_data()
    {
        // One row per value passed to Check1Click; the loop must stop in both.
        QTest::addColumn<bool>("turnedOn");
        QTest::newRow("turned off") << false;
        QTest::newRow("turned on") << true;
    }
    void useSoundsClickSilencesTheLoop()
    {
        QFETCH(bool, turnedOn);
        SettingsStore settings;
        settings.write("Questions", "Sound", "1");
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        w.gamePanel()->StartGame();
        QCOMPARE(w.sounds()->playingFile(), cue("/loop.wav"));
        w.Check1Click(turnedOn);
        // The click sets the option to the value passed.
        QCOMPARE(w.options().sounds, turnedOn);
        QCOMPARE(w.sounds()->playingFile(), QString());
        // The loop does not come back by itself; the next cue point plays.
        runFor(w.sounds(), 2000);
        QCOMPARE(w.sounds()->playingFile(), QString());
        QTest::keyRelease(&w, answerKey(w, 1, true));
        // With sounds turned off, the answer plays no cue and leaves the last cue empty.
        QCOMPARE(w.sounds()->lastCue(), turnedOn ? cue("/ansq.wav") : QString());
    }

    void closingStopsTheSound()
    {
        SettingsStore settings;
        settings.write("Questions", "Sound", "1");
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        w.gamePanel()->StartGame();
        QCOMPARE(w.sounds()->playingFile(), cue("/loop.wav"));
        // Closing the window must stop the loop that StartGame began.
        w.close();
        QCOMPARE(w.sounds()->playingFile(), QString());
    }
};

QTEST_MAIN(TestShellSound)
#include "tst_shell_sound.moc"
