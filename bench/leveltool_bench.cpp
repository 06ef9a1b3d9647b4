// What leveltool render costs beside the PNG encoding it cannot avoid: one whole level drawn
// and encoded, against encoding the same picture, already drawn, the same way.
#include <benchmark/benchmark.h>

#include <QImage>
#include <cstdlib>
#include <memory>

#include "level/LevelStore.h"
#include "render/LevelPicture.h"
#include "render/SpriteAtlas.h"
#include "render/SpriteSet.h"
#include "render/TileCellTable.h"

using namespace LevelEditor;

namespace {

// A busy level: every tile code with a picture in turn, a few codes without one, and the
// overlays spread over it, so that neither the drawing nor the compression has it easy.
void FillBusyLevel(LevelGrid& grid) {
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            LevelCell& cell = grid[row][column];
            cell = kResetCell;
            const int n = row * 7 + column * 3;
            cell.tile = n % 17 == 0 ? 'D' : kTileCells[n % kTileCells.size()].code;
            cell.platformMark = n % 11 == 0;
            cell.bonusKind = n % 13 == 0 ? 1 + n % 4 : 0;
            cell.enemyKind = n % 9 == 0 ? 1 + n % 6 : 0;
            cell.babyMark = n % 97 == 0;
        }
    }
}

struct RenderSetup {
    PixelBitmap atlas;
    SpriteSet sprites;
    LevelGrid grid;
    bool ready = false;

    RenderSetup() {
        ready = LoadSpriteAtlas(atlas);
        if (ready) {
            PrepareSprites(sprites, atlas.Canvas());
            FillBusyLevel(grid);
        }
    }
};

// Made once: the atlas must outlive the sprites prepared from it.
RenderSetup& Setup() {
    static const auto setup = std::make_unique<RenderSetup>();
    return *setup;
}

// The picture is drawn into a bitmap made before the loop, as for the floor's image: what is
// timed is the drawing and the encoding.
void BM_RenderLevelPng(benchmark::State& state) {
    RenderSetup& setup = Setup();
    if (!setup.ready) {
        state.SkipWithError("the built-in atlas cannot be read");
        return;
    }
    PixelBitmap picture(kLevelPictureSize, kLevelPictureSize);
    for (auto _ : state) {
        DrawLevelPicture(setup.grid, setup.sprites, picture);
        const QByteArray png = EncodePng(PictureImage(picture));
        benchmark::DoNotOptimize(png.constData());
        state.counters["png_bytes"] = static_cast<double>(png.size());
    }
}
BENCHMARK(BM_RenderLevelPng)->Iterations(2)->Unit(benchmark::kMillisecond);

// As leveltool render does it once: with a new 116 MB bitmap, whose first touch of every page
// is part of the cost.
void BM_RenderLevelPngFreshPicture(benchmark::State& state) {
    RenderSetup& setup = Setup();
    if (!setup.ready) {
        state.SkipWithError("the built-in atlas cannot be read");
        return;
    }
    for (auto _ : state) {
        PixelBitmap picture;
        DrawLevelPicture(setup.grid, setup.sprites, picture);
        const QByteArray png = EncodePng(PictureImage(picture));
        benchmark::DoNotOptimize(png.constData());
    }
}
BENCHMARK(BM_RenderLevelPngFreshPicture)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_PngFloor(benchmark::State& state) {
    RenderSetup& setup = Setup();
    if (!setup.ready) {
        state.SkipWithError("the built-in atlas cannot be read");
        return;
    }
    PixelBitmap picture;
    DrawLevelPicture(setup.grid, setup.sprites, picture);
    const QImage image = PictureImage(picture);
    for (auto _ : state) {
        const QByteArray png = EncodePng(image);
        benchmark::DoNotOptimize(png.constData());
        state.counters["png_bytes"] = static_cast<double>(png.size());
    }
}
BENCHMARK(BM_PngFloor)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
