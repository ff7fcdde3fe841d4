// The skin editor's save of a full skin: an 800 × 571 background as a JPEG
// and all seventeen other slots as bitmaps, then the 42 values.
#include "jpegexport.h"
#include "skinsave.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace orv;

namespace {

// A fixed gradient, so every run saves the same pixels. The seed shifts the red channel and the
// blue pattern, so slots differ: at x = 0, w = 120 and seed 1, red is 40 × 255 / 320 = 31.
QImage picture(int w, int h, int seed)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((x + seed * 40) * 255 / (w + 200), y * 255 / h, (x * y + seed) % 256));
    return img;
}

SkinLayout fullSkin()
{
    SkinLayout s = SkinLayout::newSkin();
    // Starts at slot 1, so slot 0 keeps what newSkin gave it; Money and Back are then given their
    // own sizes.
    for (int i = 1; i < SkinSlotCount; ++i)
        s.picture(SkinSlot(i)) = picture(120, 60, i);
    s.picture(SkinSlot::Money) = picture(105, 328, 18);
    s.picture(SkinSlot::Back) = picture(800, 571, 0);
    for (SkinSlot slot : {SkinSlot::Five, SkinSlot::Aud, SkinSlot::Phone, SkinSlot::Money}) {
        SkinRect &r = s.rect(*skinElementSizedBy(slot));
        // The element's size is the picture's size times 15. Money at 105 × 328 gives 1575 × 4920,
        // well inside int16_t.
        r.width = int16_t(s.picture(slot).width() * 15);
        r.height = int16_t(s.picture(slot).height() * 15);
    }
    return s;
}

void BM_EditorSaveFullSkin(benchmark::State &state)
{
    const SkinLayout layout = fullSkin();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Saved.osf"));
    for (auto _ : state) {
        // Any non-zero return from saveSkinValues counts as a failure here, as does any outcome
        // other than Saved.
        if (saveSkinPictures(layout, *skinBase(path)).kind != SaveOutcome::Saved || saveSkinValues(layout, path))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_EditorSaveFullSkin)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Its largest part: the background through the 24-bit bitmap into a JPEG.
void BM_EditorBackgroundExport(benchmark::State &state)
{
    const QImage back = picture(800, 571, 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("back.jpg"));
    for (auto _ : state)
        if (SavePictureAsJpeg(back, path))
            state.SkipWithError("export failed");
}
BENCHMARK(BM_EditorBackgroundExport)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // A QGuiApplication with no widgets is enough for the images; it exists before any benchmark
    // runs.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
