// Question set access: one key read, one old-set upgrade, one folder listing.
#include "enc2.h"
#include "inifile.h"
#include "qsetfile.h"
#include "setlibrary.h"
#include "settingsstore.h"
#include "substcipher.h"
#include "upgrade.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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
QByteArray largeSet()
{
    QByteArray content = "[Main]\r\nVer=2b\r\nTime=45\r\n" + QByteArray(DefaultQSetText);
    const QByteArray filler = "[Notes]\r\n" + QByteArray(1000, 'n') + "=x\r\n";
    while (content.size() < 50 * 1024 * 1024)
        content += filler;
    return content;
}

void BM_LargeSetFirstRead(benchmark::State &state)
{
    QTemporaryDir dir;
    SettingsStore settings;
    QSetFile file(dir.path(), &settings);
    const QByteArray content = largeSet();
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(file.pathOf("big"));
        putFile(file.pathOf("big"), content);
        file.setSelectedName("big");
        state.ResumeTiming();
        benchmark::DoNotOptimize(file.ReadQSetKey("Main", "Ver"));
    }
}
BENCHMARK(BM_LargeSetFirstRead)->Unit(benchmark::kMillisecond);

void BM_LargeSetGotoGameReads(benchmark::State &state)
{
    QTemporaryDir dir;
    SettingsStore settings;
    QSetFile file(dir.path(), &settings);
    putFile(file.pathOf("big"), largeSet());
    file.setSelectedName("big");
    file.ReadQSetKey("Main", "Ver"); // the selection read it
    for (auto _ : state) {
        for (const char *key : {"5050", "Phone", "Aud", "Time"})
            benchmark::DoNotOptimize(file.ReadQSetKey("Main", key));
        benchmark::DoNotOptimize(file.question(1));
    }
}
BENCHMARK(BM_LargeSetGotoGameReads)->Unit(benchmark::kMicrosecond);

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

} // namespace

int main(int argc, char **argv)
{
    qputenv("XDG_CONFIG_HOME", QTemporaryDir().path().toLocal8Bit()); // keep the user's settings out
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
