// What the pack's commands cost on two or three full files of 100 levels, in memory (reading
// 20 MB from disk comes on top): diff, merge, and replace across every level.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <memory>

#include "filled_store.h"
#include "level/ByteView.h"
#include "level/LevelCodec.h"
#include "level/LevelFileFormat.h"
#include "pack/CellReplacement.h"
#include "pack/LevelBlocks.h"
#include "pack/LevelDiff.h"
#include "pack/LevelMerge.h"

using namespace LevelEditor;

namespace {

// A file of 100 levels with something in every field of every cell.
QByteArray FilledFile() {
    const auto store = FilledStore();
    QByteArray file(static_cast<qsizetype>(EncodedLevelFileSize(kLevelCount)), Qt::Uninitialized);
    EncodeLevelFileInto(*store, kLevelCount, BytesOf(file));
    return file;
}

// Changes `cells` cells of every level, spread over the level from a starting cell on; each
// changed cell gets another tile and, every third one, another enemy kind.
QByteArray Edited(const QByteArray& file, int cells, int first, std::uint8_t tile) {
    QByteArray edited = file;
    for (int level = 0; level < kLevelCount; ++level) {
        for (int i = 0; i < cells; ++i) {
            const int cell = (first + i * 37) % (kGridSize * kGridSize);
            std::uint8_t* record = BytesOf(edited).data() +
                                   CellRecordOffset(level, cell / kGridSize, cell % kGridSize);
            record[kRecordTile] = tile;
            if (i % 3 == 0) {
                PutInt32(record + kRecordEnemyKind, 6 - TakeInt32(record + kRecordEnemyKind) % 6);
            }
        }
    }
    return edited;
}

void Diff(benchmark::State& state, const QByteArray& before, const QByteArray& after) {
    for (auto _ : state) {
        const LevelFileDiff diff =
            DiffLevelFiles(LevelBlocks(BytesOf(before)), LevelBlocks(BytesOf(after)));
        benchmark::DoNotOptimize(diff.lines.size());
        state.counters["lines"] = static_cast<double>(diff.lines.size());
    }
}

// A designer's edits: 200 cells changed in each of the 100 levels.
void BM_DiffLevelFiles100(benchmark::State& state) {
    const QByteArray before = FilledFile();
    Diff(state, before, Edited(before, static_cast<int>(state.range(0)), 11, '0'));
}
BENCHMARK(BM_DiffLevelFiles100)->Arg(200)->Unit(benchmark::kMillisecond);

// Every cell of every level different: the most a diff can list.
void BM_DiffEveryCell100(benchmark::State& state) {
    const QByteArray before = FilledFile();
    QByteArray after = before;
    for (int level = 0; level < kLevelCount; ++level) {
        for (int cell = 0; cell < kGridSize * kGridSize; ++cell) {
            std::uint8_t* record = BytesOf(after).data() + LevelFileSize(level) +
                                   kLevelHeaderBytes + cell * kCellRecordBytes;
            record[kRecordTile] ^= 0x20;
            PutInt32(record + kRecordBonusKind, TakeInt32(record + kRecordBonusKind) + 1);
        }
    }
    Diff(state, before, after);
}
BENCHMARK(BM_DiffEveryCell100)->Unit(benchmark::kMillisecond);

// Ours and theirs each changed cells of every level, other cells on each side, and 10 cells of
// every level both changed differently: 1,000 conflicts.
void BM_MergeLevelFiles100(benchmark::State& state) {
    const QByteArray base = FilledFile();
    const int cells = static_cast<int>(state.range(0));
    QByteArray ours = Edited(base, cells, 0, '0');
    QByteArray theirs = Edited(Edited(base, cells, 1, 'G'), 10, 0, 'E');
    for (auto _ : state) {
        const MergeOutcome outcome = MergeLevelFiles(
            LevelBlocks(BytesOf(base)), LevelBlocks(BytesOf(ours)), LevelBlocks(BytesOf(theirs)));
        benchmark::DoNotOptimize(outcome.bytes.constData());
        state.counters["conflicts"] = static_cast<double>(outcome.conflicts.size());
    }
}
BENCHMARK(BM_MergeLevelFiles100)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// A tile code across the 100 levels (one cell in 26 holds it), and enemies of a kind removed,
// their counters following; a fresh copy of the file each time, as the command reads one.
void ReplaceAcross(benchmark::State& state, ReplaceTerm from, ReplaceTerm to) {
    const QByteArray file = FilledFile();
    for (auto _ : state) {
        state.PauseTiming();
        QByteArray copy = file;
        copy.detach();
        state.ResumeTiming();
        const ReplaceOutcome outcome = ReplaceInLevels(copy, 0, kLevelCount - 1, from, to, true);
        benchmark::DoNotOptimize(outcome.cells);
        state.counters["cells"] = static_cast<double>(outcome.cells);
    }
}

void BM_ReplaceTileAcross100(benchmark::State& state) {
    ReplaceAcross(state, {ReplacedThing::Tile, 'A'}, {ReplacedThing::Tile, '0'});
}
BENCHMARK(BM_ReplaceTileAcross100)->Unit(benchmark::kMillisecond);

void BM_RemoveEnemiesAcross100(benchmark::State& state) {
    ReplaceAcross(state, {ReplacedThing::EnemyKind, 3}, {ReplacedThing::EnemyKind, 0});
}
BENCHMARK(BM_RemoveEnemiesAcross100)->Unit(benchmark::kMillisecond);

}  // namespace
