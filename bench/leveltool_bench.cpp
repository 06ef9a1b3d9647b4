// What leveltool render costs: one whole level drawn and encoded as PNG, for the demo level and
// for a level of random tiles, against the floor of an RGB encoding: QImage saving the demo
// level's RGB picture as PNG with its default settings. What leveltool thumbnail costs past
// reading the file, at a file manager's sizes. And what the sheet of 100 designed levels costs,
// drawn at its own size against scaled down from whole pictures.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "bench_application.h"
#include "filled_store.h"
#include "level/ByteView.h"
#include "level/LevelCodec.h"
#include "level/LevelFile.h"
#include "level/LevelStore.h"
#include "render/LevelPicture.h"
#include "render/LevelPictureFiles.h"
#include "render/LevelSheet.h"
#include "render/LevelThumbnail.h"
#include "render/SpriteAtlas.h"
#include "render/SpriteSet.h"
#include "render/TileCellTable.h"

using namespace LevelEditor;

namespace {

// The demo level, as examples/Levels.dat holds it.
bool LoadDemoLevel(LevelGrid& grid) {
    QFile file(QStringLiteral(BENCH_SOURCE_DIR "/../examples/Levels.dat"));
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray bytes = file.readAll();
    const auto store = std::make_unique<LevelStore>();
    LevelFileHeader header;
    if (CheckLevelFile(BytesOf(bytes), header) != LevelFileProblem::Usable) {
        return false;
    }
    DecodeLevelFile(BytesOf(bytes), *store);
    std::copy(&store->cells[0][0][0], &store->cells[0][0][0] + kGridSize * kGridSize, &grid[0][0]);
    return true;
}

// Random tiles from the codes with a picture, from a fixed seed, nothing else.
void FillRandomLevel(LevelGrid& grid) {
    std::mt19937 random(20261217);
    std::uniform_int_distribution<std::size_t> code(0, kTileCells.size() - 1);
    for (auto& row : grid) {
        for (LevelCell& cell : row) {
            cell = kResetCell;
            cell.tile = kTileCells[code(random)].code;
        }
    }
}

struct RenderSetup {
    PixelBitmap atlas;
    SpriteSet sprites;
    LevelGrid demo;
    LevelGrid random;
    bool ready = false;

    RenderSetup() {
        ready = LoadSpriteAtlas(atlas) && LoadDemoLevel(demo);
        if (ready) {
            PrepareSprites(sprites, atlas.Canvas());
            FillRandomLevel(random);
        }
    }
};

// Made once: the atlas must outlive the sprites prepared from it.
RenderSetup& Setup() {
    static const auto setup = std::make_unique<RenderSetup>();
    return *setup;
}

// leveltool render of one level: drawn and encoded.
void RenderPng(benchmark::State& state, const LevelGrid RenderSetup::*level) {
    RenderSetup& setup = Setup();
    if (!setup.ready) {
        state.SkipWithError("the built-in atlas or the demo level cannot be read");
        return;
    }
    for (auto _ : state) {
        const LevelPictureMaker maker(setup.sprites);
        const QByteArray png = EncodePng(maker.Draw(setup.*level));
        benchmark::DoNotOptimize(png.constData());
        state.counters["png_bytes"] = static_cast<double>(png.size());
    }
}

void BM_RenderLevelPng(benchmark::State& state) {
    RenderPng(state, &RenderSetup::demo);
}
BENCHMARK(BM_RenderLevelPng)->Unit(benchmark::kMillisecond);

void BM_RenderRandomLevelPng(benchmark::State& state) {
    RenderPng(state, &RenderSetup::random);
}
BENCHMARK(BM_RenderRandomLevelPng)->Unit(benchmark::kMillisecond);

// The floor of the RGB way: the demo level's picture, already drawn in RGB, saved by QImage as
// PNG with its default settings.
void BM_PngFloor(benchmark::State& state) {
    RenderSetup& setup = Setup();
    if (!setup.ready) {
        state.SkipWithError("the built-in atlas or the demo level cannot be read");
        return;
    }
    PixelBitmap picture;
    DrawLevelPicture(setup.demo, setup.sprites, picture);
    const QImage image = PictureImage(picture);
    for (auto _ : state) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        benchmark::DoNotOptimize(png.constData());
        state.counters["png_bytes"] = static_cast<double>(png.size());
    }
}
BENCHMARK(BM_PngFloor)->Iterations(2)->Unit(benchmark::kMillisecond);

// The indexed pictures of the demo and the random level encoded at each zlib level, for
// choosing one by size against time.
void BM_IndexedPngByZlibLevel(benchmark::State& state) {
    RenderSetup& setup = Setup();
    if (!setup.ready) {
        state.SkipWithError("the built-in atlas or the demo level cannot be read");
        return;
    }
    const QImage picture =
        LevelPictureMaker(setup.sprites).Draw(state.range(1) == 0 ? setup.demo : setup.random);
    const int zlibLevel = static_cast<int>(state.range(0));
    for (auto _ : state) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        // Qt's PNG writer takes zlib's level from a quality: (100 - quality) * 9 / 91.
        writer.setQuality(100 - (zlibLevel * 91 + 8) / 9);
        writer.write(picture);
        benchmark::DoNotOptimize(png.constData());
        state.counters["png_bytes"] = static_cast<double>(png.size());
    }
}
BENCHMARK(BM_IndexedPngByZlibLevel)
    ->ArgsProduct({{1, 2, 3, 4, 6, 9}, {0, 1}})
    ->ArgNames({"zlib", "random"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// leveltool render --all of a file of 100 levels, with one job and with one per core: the
// pictures written into a folder, as the command does (the speed-up is the ratio of the two).
void BM_RenderAllLevels(benchmark::State& state) {
    RenderSetup& setup = Setup();
    if (!setup.ready) {
        state.SkipWithError("the built-in atlas or the demo level cannot be read");
        return;
    }
    const auto store = FilledStore();
    const LevelPictureMaker maker(setup.sprites);
    const int jobs = static_cast<int>(state.range(0));
    // The one-job run comes first; the runs with more jobs report their speed-up over it.
    static double oneJobSeconds = 0;
    double seconds = 0;
    for (auto _ : state) {
        QTemporaryDir folder;
        const auto start = std::chrono::steady_clock::now();
        const auto failures =
            WriteLevelPictures(*store, kLevelCount, folder.path(), jobs,
                               [&maker](const LevelGrid& grid) { return maker.Draw(grid); });
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(failures.data());
    }
    state.counters["jobs"] = jobs;
    if (jobs == 1) {
        oneJobSeconds = seconds;
    } else if (oneJobSeconds > 0) {
        state.counters["speed_up"] = oneJobSeconds / seconds;
    }
}
BENCHMARK(BM_RenderAllLevels)
    ->Arg(1)
    ->Arg(QThread::idealThreadCount())
    ->ArgName("jobs")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

namespace {

// leveltool thumbnail -s SIDE of the demo level (random: of the level of random tiles, which
// has the most looks of a cell to scale): the atlas loaded, the thumbnail drawn, encoded as PNG.
void BM_ThumbnailPng(benchmark::State& state) {
    RenderSetup& setup = Setup();
    if (!setup.ready) {
        state.SkipWithError("the built-in atlas or the demo level cannot be read");
        return;
    }
    const int side = static_cast<int>(state.range(0));
    const LevelGrid& grid = state.range(1) == 0 ? setup.demo : setup.random;
    for (auto _ : state) {
        PixelBitmap atlas;
        if (!LoadSpriteAtlas(atlas)) {
            state.SkipWithError("the built-in atlas cannot be read");
            return;
        }
        SpriteSet sprites;
        PrepareSprites(sprites, atlas.Canvas());
        const QByteArray png = EncodePng(DrawLevelThumbnail(grid, sprites, side));
        benchmark::DoNotOptimize(png.constData());
        state.counters["png_bytes"] = static_cast<double>(png.size());
    }
}
BENCHMARK(BM_ThumbnailPng)
    ->ArgsProduct({{128, 256, 512}, {0, 1}})
    ->ArgNames({"side", "random"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The sheet's pictures the way they were drawn before the sheet drew levels at its own size:
// each level's whole 5400 x 5400 picture, scaled down smoothly to 270 x 270, on jobs threads.
// Kept here only, to show what drawing at the sheet's size saves.
std::vector<QImage> ScaledDownThumbnails(const LevelStore& store, int jobs,
                                         const LevelPictureMaker& maker) {
    std::vector<QImage> thumbnails(kLevelCount);
    QThreadPool pool;
    pool.setMaxThreadCount(jobs);
    for (int level = 0; level < kLevelCount; ++level) {
        pool.start([&, level] {
            thumbnails[static_cast<std::size_t>(level)] = ScaledPicture(
                maker.Draw(store.cells[level]), double(kSheetThumbnailSize) / kLevelPictureSize);
        });
    }
    pool.waitForDone();
    return thumbnails;
}

// leveltool render --sheet of 100 designed levels past reading the file: the sheet drawn and
// encoded as PNG (encode_ms of it the encoding), each level drawn at 3 pixels a cell, with one
// job and with one per core; and with scaled_down, each level's whole picture drawn and scaled
// down as before, with one job per core only (a run takes half a minute).
void BM_RenderSheet(benchmark::State& state) {
    RenderSetup& setup = Setup();
    const auto store = DesignedStore();
    if (!setup.ready || store == nullptr) {
        state.SkipWithError("the built-in atlas or the example levels cannot be read");
        return;
    }
    EnsureBenchApplication();
    const int jobs = static_cast<int>(state.range(0));
    const bool scaledDown = state.range(1) != 0;
    const LevelPictureMaker maker(setup.sprites);
    double encodeSeconds = 0;
    for (auto _ : state) {
        const QImage sheet = ArrangeLevelSheet(
            scaledDown ? ScaledDownThumbnails(*store, jobs, maker)
                       : DrawSheetThumbnails(*store, kLevelCount, jobs, setup.sprites));
        const auto start = std::chrono::steady_clock::now();
        const QByteArray png = EncodePng(sheet);
        encodeSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(png.constData());
        state.counters["png_bytes"] = static_cast<double>(png.size());
    }
    state.counters["encode_ms"] =
        benchmark::Counter(encodeSeconds * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RenderSheet)
    ->Args({1, 0})
    ->Args({QThread::idealThreadCount(), 0})
    ->Args({QThread::idealThreadCount(), 1})
    ->ArgNames({"jobs", "scaled_down"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
