// The scaled game area: one frame of the welcome screen drawn at the shown
// size (1920 × 1080, and a 1000 × 750 window), the whole area and a small
// change. Run under the offscreen platform or any display:
// `build/tests-bin/bench_display`.
#include "defaultskin.h"
#include "designareahost.h"
#include "mainwindow.h"
#include "qsetfile.h"
#include "settingsstore.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <sys/resource.h>

using namespace orv;

namespace {

struct Fixture
{
    QTemporaryDir dir;
    QTemporaryDir config;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<MainWindow> main;
    std::unique_ptr<DesignAreaHost> host;

    Fixture()
    {
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        writeDefaultSkin(dir.path());
        WriteDefaultQSet(dir.filePath(QStringLiteral("Default.oqf")));
        settings = std::make_unique<SettingsStore>();
        main = std::make_unique<MainWindow>(dir.path(), settings.get());
        host = std::make_unique<DesignAreaHost>(main.get());
        MainWindow::LoadHooks hooks;
        hooks.showWindow = [this] { host->show(); };
        loaded = main->Load(hooks) && host->isVisible();
    }
    bool loaded = false;
    void showAt(const QSize &size)
    {
        host->resize(size);
        QApplication::processEvents();
    }
};

// Made on first use and left to the end of the process: its widgets must
// not outlive the application object, which main ends first.
double processCpuMs()
{
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return (use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1000.0
           + (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1000.0;
}

Fixture &fixture()
{
    static Fixture *f = new Fixture;
    return *f;
}

void BM_WholeFrame(benchmark::State &state)
{
    Fixture &f = fixture();
    if (!f.loaded) {
        state.SkipWithError("the game did not load");
        return;
    }
    f.showAt(QSize(int(state.range(0)), int(state.range(1))));
    QImage screen(f.host->viewport()->size(), QImage::Format_RGB32);
    const double cpuBefore = processCpuMs();
    for (auto _ : state) {
        // Everything changed: the whole area drawn anew at the shown size,
        // as the view paints it into the window's backing store.
        f.host->viewport()->render(&screen);
    }
    // All threads' CPU per frame: what the frame costs on an idle machine
    // with one core, whatever the load of this one.
    state.counters["cpu_ms_all_threads"] = (processCpuMs() - cpuBefore) / double(state.iterations());
}
// The painting spreads large fills over the thread pool: the time that
// counts is the wall time, the CPU time is the main thread's share.
BENCHMARK(BM_WholeFrame)
    ->Args({1920, 1080})
    ->Args({1000, 750})
    ->Args({800, 600})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_SmallChange(benchmark::State &state)
{
    Fixture &f = fixture();
    f.showAt(QSize(1920, 1080));
    QWidget *part = f.main->findChild<QWidget *>(QStringLiteral("Picture1"));
    if (!part) {
        state.SkipWithError("no menu strip");
        return;
    }
    for (auto _ : state) {
        part->update();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_SmallChange)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    QApplication::setOrganizationName(QStringLiteral("Orvanta"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::_Exit(0); // the fixture's windows are not taken down after the application

}
