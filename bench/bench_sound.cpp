// Starting a cue: the call itself (cached and first load) and the time until
// the mixer hands its first samples to the device.
#include "cuesynth.h"
#include "sdlsoundcues.h"
#include "settingsstore.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>

using namespace orv;

namespace {

struct Folder
{
    QTemporaryDir dir;
    Folder()
    {
        for (const auto &c : cuesynth::makeCues()) {
            QFile f(dir.filePath(c.file));
            f.open(QIODevice::WriteOnly);
            f.write(cuesynth::waveFile(c.samples));
        }
    }
    QString cue(const char *name) const { return dir.path() + QLatin1String(name); }
};

void BM_PlayCueCall(benchmark::State &state)
{
    Folder folder;
    SettingsStore settings;
    SdlSoundCues layer(&settings);
    const QString files[2] = {folder.cue(cues::Loop), folder.cue(cues::FinalAnswer)};
    layer.PlayCue(files[0], cues::Looping);
    layer.PlayCue(files[1], cues::OnceAsync); // both decoded once
    int i = 0;
    for (auto _ : state)
        layer.PlayCue(files[++i & 1], cues::OnceAsync);
    state.SetLabel(layer.driverName().toStdString());
}
BENCHMARK(BM_PlayCueCall)->Unit(benchmark::kMicrosecond);

// A cue not yet decoded: the file is read and converted during the call.
void BM_PlayCueFirstLoad(benchmark::State &state)
{
    Folder folder;
    SettingsStore settings;
    SdlSoundCues layer(&settings);
    const QString loop = folder.cue(cues::Loop);
    QFile f(loop);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    f.close();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString copy = folder.dir.filePath(QStringLiteral("copy%1.wav").arg(n++));
        QFile c(copy);
        c.open(QIODevice::WriteOnly);
        c.write(bytes);
        c.close();
        state.ResumeTiming();
        layer.PlayCue(copy, cues::Looping);
    }
}
BENCHMARK(BM_PlayCueFirstLoad)->Unit(benchmark::kMicrosecond);

// From the call until the device has taken the cue's first samples.
void BM_CueStartLatency(benchmark::State &state)
{
    Folder folder;
    SettingsStore settings;
    SdlSoundCues layer(&settings);
    const QString file = folder.cue(cues::Correct);
    layer.PlayCue(file, cues::OnceAsync);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        layer.PlayCue(file, cues::OnceAsync);
        while (layer.framesPlayed() <= layer.lastSwitch()) {
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    state.SetLabel(layer.driverName().toStdString());
}
BENCHMARK(BM_CueStartLatency)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char **argv)
{
    // A scratch settings folder: the volume must not touch the user's store.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
