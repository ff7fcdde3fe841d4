// Wave bytes in each form the audio library reads: a damaged chunk size must
// never make it ask for more memory than the file could fill. The library's
// allocator is replaced by one that records every request and refuses large
// ones, so a failing case costs no gigabytes.
#include "cueloader.h"

#include <QTest>
#include <SDL.h>
#include <algorithm>
#include <atomic>

using namespace orv;

namespace {

SDL_malloc_func realMalloc;
SDL_calloc_func realCalloc;
SDL_realloc_func realRealloc;
SDL_free_func realFree;
std::atomic<std::size_t> largest{0};
std::atomic<int> requests{0};
constexpr std::size_t Refused = 64 * 1024 * 1024;

bool allow(std::size_t bytes)
{
    ++requests;
    std::size_t seen = largest.load();
    while (bytes > seen && !largest.compare_exchange_weak(seen, bytes)) {
    }
    return bytes <= Refused;
}
void *countedMalloc(std::size_t n) { return allow(n) ? realMalloc(n) : nullptr; }
void *countedCalloc(std::size_t n, std::size_t size)
{
    const std::size_t bytes = size && n > SIZE_MAX / size ? SIZE_MAX : n * size;
    return allow(bytes) ? realCalloc(n, size) : nullptr;
}
void *countedRealloc(void *p, std::size_t n) { return allow(n) ? realRealloc(p, n) : nullptr; }
void countedFree(void *p) { realFree(p); }

QByteArray le32(uint32_t v)
{
    QByteArray b;
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
    return b;
}

QByteArray le16(uint16_t v) { return le32(v).left(2); }

// A chunk whose header declares `declared` bytes whatever it holds.
QByteArray chunk(const char *id, const QByteArray &body, uint32_t declared)
{
    return QByteArray(id, 4) + le32(declared) + body;
}
QByteArray chunk(const char *id, const QByteArray &body) { return chunk(id, body, uint32_t(body.size())); }

// A PCM format chunk of that many channels, rate and bits per sample.
QByteArray fmtPcm(uint16_t channels, uint32_t rate, uint16_t bits)
{
    const uint16_t frame = uint16_t(channels * bits / 8);
    return chunk("fmt ", le16(1) + le16(channels) + le32(rate) + le32(rate * frame) + le16(frame) + le16(bits));
}
// 8-bit mono PCM at the mixer's rate: each byte becomes one frame.
QByteArray fmt8Mono() { return fmtPcm(1, CueRate, 8); }

// Three frames: a quarter up, a quarter down, silence.
const QByteArray Samples("\xa0\x60\x80", 3);
const int Want[3] = {8192, -8192, 0};

constexpr uint32_t Huge = 2600000000u;

QByteArray riff(const QByteArray &chunks, uint32_t declared) { return "RIFF" + le32(declared) + "WAVE" + chunks; }
QByteArray riff(const QByteArray &chunks) { return riff(chunks, uint32_t(4 + chunks.size())); }

} // namespace

class TestCueLoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        SDL_GetMemoryFunctions(&realMalloc, &realCalloc, &realRealloc, &realFree);
        QCOMPARE(SDL_SetMemoryFunctions(countedMalloc, countedCalloc, countedRealloc, countedFree), 0);
    }
    void cleanupTestCase() { SDL_SetMemoryFunctions(realMalloc, realCalloc, realRealloc, realFree); }

    void declaredSizesBeyondTheFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("frames"); // -1: no cue
        QTest::addColumn<bool>("reachesLibrary");
        const QByteArray data = chunk("data", Samples, Huge);
        const QByteArray waveForm = "WAVE" + fmt8Mono() + data;
        QCOMPARE(waveForm.size(), 39);
        QTest::newRow("no RIFF header, 2.6 GB data") << waveForm << 3 << true;
        QTest::newRow("no RIFF header, huge chunk before fmt")
            << "WAVE" + chunk("LIST", "INFO", 0xFFFFFFF0u) + fmt8Mono() + data << -1 << true;
        QTest::newRow("no RIFF header, huge fmt") << "WAVE" + chunk("fmt ", fmt8Mono().mid(8), Huge) + data << -1 << true;
        QTest::newRow("RIFF, 2.6 GB data") << riff(fmt8Mono() + data) << 3 << true;
        QTest::newRow("RIFF, every size 4 GB") << riff(fmt8Mono() + chunk("data", Samples, 0xFFFFFFFFu), 0xFFFFFFFFu) << 3
                                               << true;
        QTest::newRow("RIFF, data after another chunk")
            << riff(fmt8Mono() + chunk("LIST", "INFOab") + data) << 3 << true;
        QTest::newRow("RIFF size 0, 2.6 GB data") << riff(fmt8Mono() + data, 0) << 3 << true;
        // Forms the library refuses never reach it.
        QTest::newRow("big-endian RIFX") << "RIFX" + le32(Huge) + "WAVE" + fmt8Mono() + data << -1 << false;
        QTest::newRow("RIFF of another form") << "RIFF" + le32(Huge) + "AVI " + fmt8Mono() + data << -1 << false;
        QTest::newRow("RIFF header cut short") << QByteArray("RIFF\xff\xff\xff\xffWA", 10) << -1 << false;
        QTest::newRow("data chunk alone") << data << -1 << false;
    }
    void declaredSizesBeyondTheFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, frames);
        QFETCH(bool, reachesLibrary);
        largest = 0;
        requests = 0;
        const auto cue = loadCueBytes(bytes);
        // A few kilobytes at most for the library's own state.
        QVERIFY2(largest <= 64 * 1024, qPrintable(QStringLiteral("asked for %1 bytes").arg(largest.load())));
        QCOMPARE(requests > 0, reachesLibrary);
        if (frames < 0) {
            QVERIFY(!cue);
            return;
        }
        QVERIFY(cue);
        QCOMPARE(cue->frames(), std::size_t(frames));
        for (int i = 0; i < frames; ++i) {
            QVERIFY2(std::abs(cue->samples[2 * i] - Want[i]) <= 2, qPrintable(QString::number(cue->samples[2 * i])));
            QCOMPARE(cue->samples[2 * i + 1], cue->samples[2 * i]);
        }
    }

    // A wave with less sound than one frame is a cue that ends as it
    // begins, whether or not it needs converting.
    void lessThanAFrame_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty data, the mixer's format") << riff(fmtPcm(2, CueRate, 16) + chunk("data", {}));
        QTest::newRow("empty data, 8-bit mono") << riff(fmt8Mono() + chunk("data", {}));
        QTest::newRow("empty data, 16-bit mono at 8000 Hz") << riff(fmtPcm(1, 8000, 16) + chunk("data", {}));
        QTest::newRow("half a frame, the mixer's format") << riff(fmtPcm(2, CueRate, 16) + chunk("data", "\x10\x20"));
        QTest::newRow("empty data without a RIFF header") << "WAVE" + fmtPcm(2, CueRate, 16) + chunk("data", {});
        QTest::newRow("three mu-law samples at 2.1 MHz")
            << riff(chunk("fmt ", le16(7) + le16(1) + le32(2105152) + le32(2105152) + le16(1) + le16(8)) +
                    chunk("fact", le32(3)) + chunk("data", "\x4e\xea\xf7"));
    }
    void lessThanAFrame()
    {
        QFETCH(QByteArray, bytes);
        const auto cue = loadCueBytes(bytes);
        QVERIFY(cue);
        QCOMPARE(cue->frames(), std::size_t(0));
        QVERIFY(cue->samples.empty());
    }
};

QTEST_GUILESS_MAIN(TestCueLoad)
#include "tst_play_cueload.moc"
