// Skins: InitSkins with the default skin, and where its time goes; a full
// skin save.
#include "defaultskin.h"
#include "gameoptions.h"
#include "gamepanel.h"
#include "qsetfile.h"
#include "randomsource.h"
#include "setlibrary.h"
#include "settingsstore.h"
#include "skinapplier.h"
#include "skinfile.h"
#include "soundcues.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace orv;

namespace {

// Member order matters: members are built in declaration order, so dir exists before file takes
// its path, and file before library takes its address. The line edit named skin holds the path
// that SkinApplier reads, and the applier works on host.
struct Fixture
{
    QTemporaryDir dir;
    SettingsStore settings;
    QSetFile file{dir.path(), &settings};
    SetLibrary library{&file};
    SilentSoundCues sounds;
    SeededRandomSource random{1};
    GameOptions options;
    QWidget host;
    QLineEdit *skin = nullptr;
    std::unique_ptr<SkinApplier> applier;

    Fixture()
    {
        writeDefaultSkin(dir.path());
        host.resize(800, 600);
        // The panel is parented to host, which owns it, so it needs no pointer of its own.
        new GamePanel(&library, &settings, &sounds, &random, &options, &host);
        ensureSkinControls(&host);
        skin = new QLineEdit(&host);
        skin->hide();
        // The applier is made last, after the panel, the skin controls and the line edit are on
        // host.
        applier = std::make_unique<SkinApplier>(&host, skin, nullptr);
    }
};

Fixture &fixture()
{
    // Built on the first call, from within a benchmark, so after main has made the QApplication
    // that its widgets need.
    static Fixture f;
    return f;
}

void BM_InitSkinsDefault(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        // Each pass sets the line edit to the default skin's path before InitSkins, so every
        // iteration applies the same skin from the same starting text.
        f.skin->setText(defaultSkinPath(f.dir.path()));
        if (!f.applier->InitSkins())
            state.SkipWithError("the default skin did not apply");
    }
}
// Five runs, reported as mean, median and deviation only, to even out the noise of a single run.
BENCHMARK(BM_InitSkinsDefault)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Its parts: the 26 picture loads, of which two decode the JPEG background.
void BM_InitSkinsPictureLoads(benchmark::State &state)
{
    // Calling fixture() first writes the default skin into dir, so the path and its base exist
    // before the picture paths are built from them.
    const QString base = *skinBase(defaultSkinPath(fixture().dir.path()));
    // Twenty-six loads in the order listed: Back twice, then Five, Aud, Phone, their Roll slots
    // and Money twice, then one load each for the Restart, Next, GotoGame, Yes and No slots and
    // their Roll variants.
    const SkinSlot loads[] = {SkinSlot::Back, SkinSlot::Back, SkinSlot::Five, SkinSlot::Aud, SkinSlot::Phone,
                              SkinSlot::FiveRoll, SkinSlot::AudRoll, SkinSlot::PhoneRoll, SkinSlot::Money,
                              SkinSlot::Five, SkinSlot::Aud, SkinSlot::Phone, SkinSlot::FiveRoll, SkinSlot::AudRoll,
                              SkinSlot::PhoneRoll, SkinSlot::Money, SkinSlot::Restart, SkinSlot::RestartRoll,
                              SkinSlot::Next, SkinSlot::NextRoll, SkinSlot::GotoGame, SkinSlot::GotoGameRoll,
                              SkinSlot::Yes, SkinSlot::YesRoll, SkinSlot::No, SkinSlot::NoRoll};
    for (auto _ : state)
        for (SkinSlot s : loads)
            benchmark::DoNotOptimize(loadSkinPicture(skinPicturePath(base, s)));
}
BENCHMARK(BM_InitSkinsPictureLoads)->Unit(benchmark::kMillisecond);

void BM_BackgroundDecode(benchmark::State &state)
{
    const QString back = skinPicturePath(*skinBase(defaultSkinPath(fixture().dir.path())), SkinSlot::Back);
    for (auto _ : state)
        benchmark::DoNotOptimize(loadSkinPicture(back));
}
BENCHMARK(BM_BackgroundDecode)->Unit(benchmark::kMillisecond);

void BM_SaveSkin(benchmark::State &state)
{
    // The layout is built once, outside the loop, so only writeSkin is timed; each pass overwrites
    // the same file.
    const SkinLayout layout = defaultSkinLayout();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Saved.osf"));
    for (auto _ : state)
        if (!writeSkin(layout, path))
            state.SkipWithError("save failed");
}
BENCHMARK(BM_SaveSkin)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BackgroundEncode(benchmark::State &state)
{
    // The encoding counterpart of BM_BackgroundDecode: the default layout's background, encoded
    // without any file write.
    const QImage back = defaultSkinLayout().picture(SkinSlot::Back);
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeSkinPicture(SkinSlot::Back, back));
}
BENCHMARK(BM_BackgroundEncode)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform is set unless one is given, and before QApplication reads it, so the
    // benchmark runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
