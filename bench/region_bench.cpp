#include <benchmark/benchmark.h>

#include <memory>

#include "exchange/RegionFormats.h"
#include "level/LevelStore.h"
#include "regions/CellSelection.h"
#include "regions/RegionEdits.h"
#include "session/EditHistory.h"
#include "session/EditorState.h"
#include "session/RegionCommands.h"

using namespace LevelEditor;

namespace {

constexpr CellRect kWholeLevel{0, 0, kGridSize, kGridSize};

// A tile key over a selection of the whole level, as the tick does it: the level watched,
// every cell written, the change recorded and the stroke ended when the key is let go. The
// codes alternate so that every cell changes every time.
void FillWholeLevel(EditHistory& history, const CellSelection& all, std::uint8_t code) {
    history.Watch(levelStore, 0, kWholeLevel);
    static_cast<void>(WriteTiles(levelStore, 0, all, code));
    history.Record(levelStore);
    history.EndStroke(levelStore);
}

void BM_FillWholeLevel(benchmark::State& state) {
    ResetLevelStore();
    EditHistory history;
    const CellSelection all = CellSelection::Rect(kWholeLevel);
    std::uint8_t code = '0';
    for (auto _ : state) {
        FillWholeLevel(history, all, code);
        code = code == '0' ? 'E' : '0';
    }
}
BENCHMARK(BM_FillWholeLevel)->Unit(benchmark::kMillisecond);

// The undo of the history's last step, timed, and its redo, not timed.
void TimeUndo(benchmark::State& state, EditHistory& history) {
    std::int32_t levelsToSave = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(history.Undo(levelStore, levelsToSave));
        state.PauseTiming();
        static_cast<void>(history.Redo(levelStore, levelsToSave));
        state.ResumeTiming();
    }
}

void BM_UndoFillWholeLevel(benchmark::State& state) {
    ResetLevelStore();
    EditHistory history;
    FillWholeLevel(history, CellSelection::Rect(kWholeLevel), '0');
    TimeUndo(state, history);
}
BENCHMARK(BM_UndoFillWholeLevel)->Unit(benchmark::kMillisecond);

// A whole level with something in every cell: tiles, marks, enemies and bonuses.
Region BusyLevel(std::uint8_t tile) {
    Region region;
    region.width = kGridSize;
    region.height = kGridSize;
    region.cells.assign(kGridSize * kGridSize, kResetCell);
    for (std::size_t i = 0; i < region.cells.size(); ++i) {
        LevelCell& cell = region.cells[i];
        cell.tile = tile;
        cell.enemyKind = static_cast<std::int32_t>(i % 7);
        cell.enemySpeed = static_cast<std::int32_t>(i % 4 + 1);
        cell.platformMark = i % 97 == 0;
        cell.bonusKind = i % 101 == 0 ? 2 : 0;
    }
    return region;
}

// Ctrl+A, Ctrl+C on one level and Ctrl+Shift+V on another: every cell of the level replaced,
// the counters following the cells, one undo step. Two different levels take turns.
void BM_PasteWholeLevel(benchmark::State& state) {
    ResetLevelStore();
    editorState = EditorState{};
    EditHistory history;
    const Region regions[2] = {BusyLevel('0'), BusyLevel('E')};
    int turn = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PasteAtOrigin(history, regions[turn]));
        turn ^= 1;
    }
}
BENCHMARK(BM_PasteWholeLevel)->Unit(benchmark::kMillisecond);

void BM_UndoPasteWholeLevel(benchmark::State& state) {
    ResetLevelStore();
    editorState = EditorState{};
    EditHistory history;
    static_cast<void>(PasteAtOrigin(history, BusyLevel('0')));
    TimeUndo(state, history);
}
BENCHMARK(BM_UndoPasteWholeLevel)->Unit(benchmark::kMillisecond);

// Ctrl+C of a whole level: the cells copied into a region.
void BM_CopyWholeLevel(benchmark::State& state) {
    ResetLevelStore();
    for (auto _ : state) {
        benchmark::DoNotOptimize(CopyRegion(levelStore, 0, kWholeLevel));
    }
}
BENCHMARK(BM_CopyWholeLevel)->Unit(benchmark::kMillisecond);

// What Ctrl+C of a whole level puts on the clipboard, and what Ctrl+V reads back: the exact
// form, and the text form a text editor would show.
void BM_WholeLevelClipboardForms(benchmark::State& state) {
    const Region region = BusyLevel('0');
    for (auto _ : state) {
        const QByteArray exact = EncodeRegion(region);
        const QByteArray text = RegionText(region);
        Region back;
        benchmark::DoNotOptimize(DecodeRegion(exact, back));
        benchmark::DoNotOptimize(text.size());
    }
}
BENCHMARK(BM_WholeLevelClipboardForms)->Unit(benchmark::kMillisecond);

void BM_WholeLevelExactForm(benchmark::State& state) {
    const Region region = BusyLevel('0');
    for (auto _ : state) {
        Region back;
        benchmark::DoNotOptimize(DecodeRegion(EncodeRegion(region), back));
    }
}
BENCHMARK(BM_WholeLevelExactForm)->Unit(benchmark::kMillisecond);

}  // namespace
