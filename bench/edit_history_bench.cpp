#include <benchmark/benchmark.h>

#include <memory>

#include "level/LevelStore.h"
#include "session/EditHistory.h"

using namespace LevelEditor;

namespace {

// Undo of a stroke that changed every one of the 8,100 cells of a level, and its redo.
void BM_UndoFullLevelStroke(benchmark::State& state) {
    auto store = std::make_unique<LevelStore>();
    ResetLevelStore(*store);
    std::int32_t levelsToSave = 1;
    EditHistory history;
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            history.Watch(*store, 0, row, column);
            LevelCell& cell = store->cells[0][row][column];
            cell.tile = '0';
            cell.enemyKind = 3;
            history.Record(*store);
        }
    }
    history.EndStroke(*store);
    for (auto _ : state) {
        benchmark::DoNotOptimize(history.Undo(*store, levelsToSave));
        state.PauseTiming();
        history.Redo(*store, levelsToSave);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoFullLevelStroke)->Unit(benchmark::kMicrosecond);

// Recording one command's change into an open stroke: a cell watched, changed and recorded.
void BM_RecordChange(benchmark::State& state) {
    auto store = std::make_unique<LevelStore>();
    ResetLevelStore(*store);
    EditHistory history;
    int place = 0;
    for (auto _ : state) {
        const int row = place / kGridSize % kGridSize;
        const int column = place % kGridSize;
        history.Watch(*store, 0, row, column);
        store->cells[0][row][column].tile ^= 1;
        history.Record(*store);
        ++place;
    }
    history.EndStroke(*store);
}
BENCHMARK(BM_RecordChange);

}  // namespace
