// Question set access: one key read, one old-set upgrade, one folder listing,
// and the start with a 50 MB set selected, each shape in a process of its own
// so that its peak memory is its own.
#include "enc2.h"
#include "inifile.h"
#include "qsetfile.h"
#include "setlibrary.h"
#include "settingsstore.h"
#include "substcipher.h"
#include "upgrade.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

using namespace orv;

namespace {

QByteArray legacyContent(bool numeric)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath("x.oqf"));
    const auto enc = [&](const QString &t) {
        return numeric ? Enc2::EncodeNumeric(t, Enc2::SetKey) : SubstCipher::SubstEncode(t);
    };
    for (int n = 1; n <= 15; ++n)
        for (const char *k : {"question", "a", "b", "c", "d", "correct", "ll"})
            ini.write(QString::number(n), k, enc(QStringLiteral("Question %1 key %2 of an old set").arg(n).arg(k)));
    if (numeric)
        ini.write("Main", "Ver", ".447.#447");
    QFile f(ini.path());
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void putFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

void BM_ReadQSetKey4K(benchmark::State &state)
{
    QTemporaryDir dir;
    SettingsStore settings;
    QSetFile file(dir.path(), &settings);
    QByteArray content(DefaultQSetText);
    while (content.size() < 4096)
        content += "[Extra" + QByteArray::number(content.size()) + "]\r\nkey=some value\r\n";
    content += "[Main]\r\nTime=45\r\n";
    putFile(file.pathOf("four"), content);
    file.setSelectedName("four");
    for (auto _ : state)
        benchmark::DoNotOptimize(file.ReadQSetKey("Main", "Time"));
}
BENCHMARK(BM_ReadQSetKey4K)->Unit(benchmark::kMicrosecond);

// A 50 MB set: the first read after a change parses it once; the reads
// "Goto Game" then makes (the question, its answers, the behaviour keys)
// cost lookups. Target: Goto Game shows question 1 within 300 ms.
// Two shapes: one section repeated after the set, and 358,155 small
// sections (another tool's export, a damaged file) before it.
enum Shape { Repeated, ManySections };

QByteArray largeSet(Shape shape = Repeated)
{
    constexpr qsizetype size = 50 * 1024 * 1024;
    const QByteArray set = "[Main]\r\nVer=2b\r\nTime=45\r\n" + QByteArray(DefaultQSetText) + "\r\n";
    QByteArray content;
    content.reserve(size + 4096);
    if (shape == Repeated) {
        content = set;
        const QByteArray filler = "[Notes]\r\n" + QByteArray(1000, 'n') + "=x\r\n";
        while (content.size() < size)
            content += filler;
        return content;
    }
    // 146 bytes a section on average, as in the file that showed the fault.
    constexpr int sections = 358155;
    const qsizetype each = (size - set.size()) / sections;
    for (int n = 0; n < sections; ++n) {
        const qsizetype start = content.size();
        content += '[' + QByteArray::number(16 + n) + "]\r\nnote=";
        content += QByteArray(each - (content.size() - start) - 2, 'x');
        content += "\r\n";
    }
    content += set;
    return content;
}

void BM_LargeSetFirstRead(benchmark::State &state)
{
    QTemporaryDir dir;
    SettingsStore settings;
    QSetFile file(dir.path(), &settings);
    const QByteArray content = largeSet(Shape(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(file.pathOf("big"));
        putFile(file.pathOf("big"), content);
        file.setSelectedName("big");
        state.ResumeTiming();
        benchmark::DoNotOptimize(file.ReadQSetKey("Main", "Ver"));
    }
}
BENCHMARK(BM_LargeSetFirstRead)->ArgName("shape")->Arg(Repeated)->Arg(ManySections)->Unit(benchmark::kMillisecond);

void BM_LargeSetGotoGameReads(benchmark::State &state)
{
    QTemporaryDir dir;
    SettingsStore settings;
    QSetFile file(dir.path(), &settings);
    putFile(file.pathOf("big"), largeSet(Shape(state.range(0))));
    file.setSelectedName("big");
    file.ReadQSetKey("Main", "Ver"); // the selection read it
    for (auto _ : state) {
        for (const char *key : {"5050", "Phone", "Aud", "Time"})
            benchmark::DoNotOptimize(file.ReadQSetKey("Main", key));
        benchmark::DoNotOptimize(file.question(1));
    }
}
BENCHMARK(BM_LargeSetGotoGameReads)->ArgName("shape")->Arg(Repeated)->Arg(ManySections)->Unit(benchmark::kMicrosecond);

void BM_UpgradeQSet(benchmark::State &state)
{
    const QByteArray legacy = legacyContent(state.range(0) != 0);
    QTemporaryDir dir;
    SettingsStore settings;
    QSetFile file(dir.path(), &settings);
    file.setSelectedName("old");
    for (auto _ : state) {
        state.PauseTiming();
        putFile(file.QSetPath(), legacy);
        state.ResumeTiming();
        UpgradeQSet(file);
    }
}
BENCHMARK(BM_UpgradeQSet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A large file that is no set chosen as one: the upgrade reads it once and
// writes it once. Target for 8 MB: under 300 ms, and linear in the size.
void BM_UpgradeLargeNonSet(benchmark::State &state)
{
    QByteArray content;
    const qsizetype size = state.range(0) << 20;
    content.reserve(size + 64);
    for (int n = 0; content.size() < size; ++n)
        content += "Some line of a text that is not a question set, number " + QByteArray::number(n) + "\r\n";
    QTemporaryDir dir;
    SettingsStore settings;
    QSetFile file(dir.path(), &settings);
    file.setSelectedName("large");
    for (auto _ : state) {
        state.PauseTiming();
        putFile(file.QSetPath(), content);
        state.ResumeTiming();
        UpgradeQSet(file);
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_UpgradeLargeNonSet)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);

void BM_QSetDiver10000(benchmark::State &state)
{
    QTemporaryDir dir;
    SettingsStore settings;
    for (int i = 0; i < 10000; ++i)
        putFile(dir.filePath(QStringLiteral("set%1.oqf").arg(i, 5, 10, QLatin1Char('0'))), "[Main]\r\nVer=2b\r\n");
    QSetFile file(dir.path(), &settings);
    SetLibrary library(&file);
    for (auto _ : state)
        library.QSetDiver();
}
BENCHMARK(BM_QSetDiver10000)->Unit(benchmark::kMillisecond);

// The game's start with the set selected, in a child process: the set
// list's step (listing, selecting, reading [Main]), then the reads of Goto
// Game. The child prints both times and its peak resident set.
int startChild(const QString &folder)
{
    SettingsStore settings;
    QSetFile file(folder, &settings);
    SetLibrary library(&file);
    QElapsedTimer clock;
    clock.start();
    library.QSetDiver();
    benchmark::DoNotOptimize(file.questionSet());
    const qint64 startNs = clock.nsecsElapsed();
    clock.restart();
    for (const char *key : {"5050", "Phone", "Aud", "Time", "UseMoney"})
        benchmark::DoNotOptimize(file.ReadQSetKey("Main", key));
    benchmark::DoNotOptimize(file.question(1));
    const qint64 gotoNs = clock.nsecsElapsed();
    long peakKb = -1;
    if (FILE *f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, "VmHWM:", 6) == 0) {
                const char *p = line + 6;
                while (*p == ' ' || *p == '\t')
                    ++p;
                std::from_chars(p, line + std::strlen(line), peakKb);
            }
        std::fclose(f);
    }
    std::printf("%lld %lld %ld\n", static_cast<long long>(startNs), static_cast<long long>(gotoNs), peakKb);
    return library.count() == 0 ? 1 : 0;
}

// Shape 0: the built-in set alone, the start without a big set; 1 and 2:
// the big set alone, one section repeated or many sections.
void BM_StartWithLargeSet(benchmark::State &state)
{
    QTemporaryDir dir;
    if (state.range(0) == 0)
        putFile(dir.filePath("Default.oqf"), QByteArray("[Main]\r\nVer=2b\r\n") + DefaultQSetText + "\r\n");
    else
        putFile(dir.filePath("big.oqf"), largeSet(state.range(0) == 1 ? Repeated : ManySections));
    double peakMb = 0, gotoMs = 0;
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--start-child", dir.path()});
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            state.SkipWithError("the start in the child process failed");
            return;
        }
        const std::string out = child.readAllStandardOutput().toStdString();
        long long startNs = 0, gotoNs = 0;
        long peakKb = 0;
        const char *p = out.data(), *end = out.data() + out.size();
        for (auto *field : {&startNs, &gotoNs}) {
            p = std::from_chars(p, end, *field).ptr;
            while (p < end && *p == ' ')
                ++p;
        }
        std::from_chars(p, end, peakKb);
        state.SetIterationTime(double(startNs) / 1e9);
        peakMb = std::max(peakMb, peakKb / 1024.0);
        gotoMs = std::max(gotoMs, double(gotoNs) / 1e6);
    }
    state.counters["peak_MB"] = peakMb;
    state.counters["goto_game_ms"] = gotoMs;
}
// Targets: the start within 300 ms of the start without the big set, peak
// memory under 100 MB, Goto Game under 50 ms, for both shapes.
BENCHMARK(BM_StartWithLargeSet)
    ->ArgName("shape")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir config; // keep the user's settings out
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    if (argc == 3 && std::strcmp(argv[1], "--start-child") == 0) {
        QCoreApplication app(argc, argv);
        return startChild(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
