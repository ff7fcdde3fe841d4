// The synthesised sound cues: names, loudness, clean edges, a seamless loop, pitch.
#include "cuesynth.h"
#include "sdlsoundcues.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>

using namespace orv;

namespace {

// Synthesises the cues once, on first call. Every test reads the same vector, so pointers returned
// by find stay valid for the whole run.
const std::vector<cuesynth::Cue> &allCues()
{
    static const std::vector<cuesynth::Cue> c = cuesynth::makeCues();
    return c;
}

// Looks up a cue by its exact file name and returns null when none matches.
const cuesynth::Cue *find(const QString &name)
{
    for (const auto &c : allCues())
        if (c.file == name)
            return &c;
    return nullptr;
}

// Widens to int before std::abs, so a sample of -32768 counts as 32768 without overflowing
// int16_t.
int peak(const std::vector<int16_t> &s)
{
    int p = 0;
    for (int16_t v : s)
        p = std::max(p, std::abs(int(v)));
    return p;
}

// The strongest period (in samples) between lo and hi, by autocorrelation.
double period(const std::vector<int16_t> &s, std::size_t from, std::size_t len, int lo, int hi)
{
    // Starts below any possible sum, so the first lag is taken even for silence.
    double best = -1;
    int bestLag = 0;
    for (int lag = lo; lag <= hi; ++lag) {
        double acc = 0;
        for (std::size_t i = from; i < from + len; ++i)
            acc += double(s[i]) * s[i + std::size_t(lag)];
        if (acc > best) {
            best = acc;
            bestLag = lag;
        }
    }
    // Always a whole lag. On a tie the smaller lag is kept, because only a strictly larger sum
    // replaces the best.
    return bestLag;
}

} // namespace

class TestCues : public QObject
{
    Q_OBJECT
private slots:
    void theSixFiles()
    {
        QStringList names;
        for (const auto &c : allCues())
            names << c.file;
        QCOMPARE(names, QStringList({"start.wav", "startq.wav", "loop.wav", "ansq.wav", "correct.wav", "wrong.wav"}));
    }

    // One row per cue, named by its file, so each runs once for every synthesised cue.
    void each_data()
    {
        QTest::addColumn<QString>("name");
        for (const auto &c : allCues())
            QTest::newRow(qPrintable(c.file)) << c.file;
    }
    void each()
    {
        QFETCH(QString, name);
        const cuesynth::Cue *c = find(name);
        QVERIFY(c);
        QVERIFY(c->samples.size() > std::size_t(cuesynth::Rate / 2));
        // Modest: loud enough to hear, far from full scale, so never clipped.
        const int p = peak(c->samples);
        // With integer division the accepted peak runs from 8191 to 16383.
        QVERIFY2(p >= 32767 / 4 && p <= 32767 / 2, qPrintable(QString::number(p)));
        if (!c->loops) {
            // Starts and stops at rest: no click.
            QCOMPARE(c->samples.front(), int16_t(0));
            QVERIFY(std::abs(c->samples.back()) <= 2);
            QVERIFY(c->samples.size() <= std::size_t(3 * cuesynth::Rate));
        }
    }

    void questionStartIsShort()
    {
        // It holds the player's input while it plays.
        QVERIFY(find("startq.wav")->samples.size() <= std::size_t(cuesynth::Rate));
    }

    void loopHasNoSeam()
    {
        const auto &s = find("loop.wav")->samples;
        QVERIFY(find("loop.wav")->loops);
        int largestStep = 0;
        // The int16_t operands are promoted to int, so differences of up to 65535 cannot wrap.
        for (std::size_t i = 1; i < s.size(); ++i)
            largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        // Played back to back, the loop jumps from its last sample to its first. That jump may be
        // at most half the largest step inside the cue.
        const int seam = std::abs(s.front() - s.back());
        QVERIFY2(seam <= largestStep / 2, qPrintable(QStringLiteral("%1 %2").arg(seam).arg(largestStep)));
        // Whole beats at 120 a minute, so the pulse keeps time across the seam.
        QCOMPARE(s.size() % (cuesynth::Rate / 2), std::size_t(0));
    }

    void inTune()
    {
        QCOMPARE(cuesynth::noteFrequency(69), 440.0);
        QVERIFY(std::abs(cuesynth::noteFrequency(60) - 261.6256) < 0.001);
        // The wrong cue opens on G3 (196 Hz): 225 samples a cycle.
        const auto &s = find("wrong.wav")->samples;
        // Analyses 0.15 s starting 0.05 s in, over lags 150 to 300, which brackets the expected
        // 225.
        const double p = period(s, std::size_t(0.05 * cuesynth::Rate), std::size_t(0.15 * cuesynth::Rate), 150, 300);
        QVERIFY2(std::abs(p - cuesynth::Rate / cuesynth::noteFrequency(55)) <= 1.0, qPrintable(QString::number(p)));
    }

    void filesPlayAsWritten()
    {
        QTemporaryDir dir;
        const auto &c = *find("correct.wav");
        const QString path = dir.filePath(c.file);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(cuesynth::waveFile(c.samples));
        f.close();
        const auto cue = SdlSoundCues::loadCue(path);
        QVERIFY(cue);
        QCOMPARE(cue->frames(), c.samples.size());
        // The loaded cue interleaves two channels per frame. Every 101st frame must carry the mono
        // value in both channels.
        for (std::size_t i = 0; i < c.samples.size(); i += 101) {
            QCOMPARE(cue->samples[2 * i], c.samples[i]);
            QCOMPARE(cue->samples[2 * i + 1], c.samples[i]);
        }
    }
};

QTEST_GUILESS_MAIN(TestCues)
#include "tst_res_cues.moc"
