#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "level/LevelStore.h"
#include "platform/PixelCanvas.h"
#include "regions/CellSelection.h"
#include "regions/Region.h"
#include "render/FrameComposition.h"
#include "render/SpriteAtlas.h"
#include "render/SpriteSet.h"
#include "session/EditorState.h"

using namespace LevelEditor;

namespace {

// The costliest frame there is: every cell carries a platform mark, a bonus, an enemy and a
// baby mark, so the viewport makes 99 x 4 masked draws plus the cursor frame.
void FillLevelWithEveryOverlay(int level) {
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            LevelCell& cell = CellAt(level, row, column);
            cell.tile = "S0s12"[(row + column) % 5];
            cell.platformMark = true;
            cell.bonusKind = 1 + (row + column) % 4;
            cell.enemyKind = 1 + (row * 3 + column) % 6;
            cell.babyMark = true;
        }
    }
}

// A fresh picture and store, with the costliest level shown at a zoom, the selection and paste
// target given.
FrameView CostliestFrameView(const CellSelection* selection, CellRect pasteTarget,
                             PictureZoom zoom) {
    ClearBackBuffer();
    ResetLevelStore();
    editorState = EditorState{};
    FillLevelWithEveryOverlay(editorState.currentLevel);
    return {levelStore,
            editorState.currentLevel,
            editorState.cursorX,
            editorState.cursorY,
            selection,
            pasteTarget,
            true,
            zoom};
}

// The built-in atlas, or the benchmark skipped with why.
bool LoadAtlas(benchmark::State& state, PixelBitmap& atlas) {
    if (!LoadSpriteAtlas(atlas)) {
        state.SkipWithError("the built-in sprite atlas cannot be read");
        return false;
    }
    return true;
}

// Composes the costliest frame over and over at a zoom, with the selection and paste target
// given.
void ComposeFrames(benchmark::State& state, const CellSelection* selection, CellRect pasteTarget,
                   PictureZoom zoom = PictureZoom::Full) {
    PixelBitmap atlas;
    if (!LoadAtlas(state, atlas)) {
        return;
    }
    SpriteSet sprites;
    PrepareSprites(sprites, atlas.Canvas());
    const FrameView view = CostliestFrameView(selection, pasteTarget, zoom);
    for (auto _ : state) {
        DrawViewport(view, sprites);
        DrawOverviewMap(view);
        benchmark::DoNotOptimize(backBuffer.Bits());
        benchmark::ClobberMemory();
    }
    ResetLevelStore();
}

void BM_ComposeFrame(benchmark::State& state) {
    ComposeFrames(state, nullptr, {});
}
BENCHMARK(BM_ComposeFrame)->Unit(benchmark::kMicrosecond);

// The same with a 40 x 30 selection whose corner lies in the viewport (two of its sides cross
// the view) and a paste target inside the view, both framed in the viewport and on the map.
// The editor never shows both at once; together they are the most a frame draws of them.
void BM_ComposeFrameWithRegions(benchmark::State& state) {
    const CellSelection selection =
        CellSelection::Rect({kCursorStartX - 2, kCursorStartY - 2, 40, 30});
    ComposeFrames(state, &selection, {kCursorStartX - 4, kCursorStartY - 3, 10, 8});
}
BENCHMARK(BM_ComposeFrameWithRegions)->Unit(benchmark::kMicrosecond);

// The costliest frame at each zoom, by the pixels a cell takes (60 is BM_ComposeFrame's): at 30
// and 15 pixels a cell 4 and 16 times the cells, at 6 the whole level, 8,100 cells, each with
// its four overlays.
void BM_ComposeFrameAtZoom(benchmark::State& state) {
    ComposeFrames(state, nullptr, {}, *ZoomOfCellPixels(state.range(0)));
}
BENCHMARK(BM_ComposeFrameAtZoom)->Arg(60)->Arg(30)->Arg(15)->Arg(6)->Unit(benchmark::kMicrosecond);

// The same with the regions of BM_ComposeFrameWithRegions.
void BM_ComposeFrameWithRegionsAtZoom(benchmark::State& state) {
    const CellSelection selection =
        CellSelection::Rect({kCursorStartX - 2, kCursorStartY - 2, 40, 30});
    ComposeFrames(state, &selection, {kCursorStartX - 4, kCursorStartY - 3, 10, 8},
                  *ZoomOfCellPixels(state.range(0)));
}
BENCHMARK(BM_ComposeFrameWithRegionsAtZoom)
    ->Arg(30)
    ->Arg(15)
    ->Arg(6)
    ->Unit(benchmark::kMicrosecond);

// Preparing the sprites when the atlas loads, which makes the tiles and sprites smaller for the
// three smaller zooms: a cost of every start.
void BM_PrepareSprites(benchmark::State& state) {
    PixelBitmap atlas;
    if (!LoadAtlas(state, atlas)) {
        return;
    }
    for (auto _ : state) {
        SpriteSet sprites;
        PrepareSprites(sprites, atlas.Canvas());
        benchmark::DoNotOptimize(sprites.zoomed);
    }
}
BENCHMARK(BM_PrepareSprites)->Unit(benchmark::kMillisecond);

// The first frame of the costliest level at a zoom, with sprites just prepared: every look its
// cells show (120 here) is composed before it is copied.
void BM_ComposeFirstFrameAtZoom(benchmark::State& state) {
    PixelBitmap atlas;
    if (!LoadAtlas(state, atlas)) {
        return;
    }
    const FrameView view = CostliestFrameView(nullptr, {}, *ZoomOfCellPixels(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        SpriteSet sprites;
        PrepareSprites(sprites, atlas.Canvas());
        state.ResumeTiming();
        DrawViewport(view, sprites);
        DrawOverviewMap(view);
        benchmark::DoNotOptimize(backBuffer.Bits());
        benchmark::ClobberMemory();
    }
    ResetLevelStore();
}
BENCHMARK(BM_ComposeFirstFrameAtZoom)->Arg(30)->Arg(15)->Arg(6)->Unit(benchmark::kMicrosecond);

// The least any frame costs: one fill of an 800 x 600 x 4-byte picture and one copy of it,
// both by the C library's own block routines, the fastest there are.
void BM_FrameFloor(benchmark::State& state) {
    constexpr std::size_t kPixels = std::size_t{kFrameWidth} * kFrameHeight;
    std::vector<std::uint32_t> frame(kPixels);
    std::vector<std::uint32_t> screen(kPixels);
    for (auto _ : state) {
        std::memset(frame.data(), 0, kPixels * sizeof(std::uint32_t));
        benchmark::ClobberMemory();
        std::memcpy(screen.data(), frame.data(), kPixels * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
