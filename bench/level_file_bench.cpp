// Saving and loading all 100 levels against the plain cost of moving the same bytes to and
// from a file, in the same run and the same temporary folder.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <memory>

#include "filled_store.h"
#include "level/LevelFile.h"
#include "level/LevelFileFormat.h"
#include "level/LevelStore.h"

using namespace LevelEditor;

namespace {

const qint64 kFullFileBytes = static_cast<qint64>(LevelFileSize(kLevelCount));  // 20,251,208

void SetBytesProcessed(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFullFileBytes);
}

void BM_SaveLevels100(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(kLevelFileName);
    const auto store = FilledStore();
    for (auto _ : state) {
        if (!SaveLevelFile(path, *store, kLevelCount)) {
            state.SkipWithError("save failed");
            break;
        }
    }
    SetBytesProcessed(state);
}
BENCHMARK(BM_SaveLevels100)->Unit(benchmark::kMillisecond);

void BM_LoadLevels100(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(kLevelFileName);
    auto store = FilledStore();
    if (!SaveLevelFile(path, *store, kLevelCount)) {
        state.SkipWithError("save failed");
        return;
    }
    for (auto _ : state) {
        if (LoadLevelFile(path, *store).outcome != LoadOutcome::Loaded) {
            state.SkipWithError("load refused");
            break;
        }
        benchmark::DoNotOptimize(store->cells[99][89][89]);
    }
    SetBytesProcessed(state);
}
BENCHMARK(BM_LoadLevels100)->Unit(benchmark::kMillisecond);

// The floor of a save: the same number of bytes, already in memory, through the same kind of
// atomic write (QSaveFile, one write call, commit) that a save uses.
void BM_WriteFloor(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(kLevelFileName);
    const QByteArray bytes(kFullFileBytes, '\x5A');
    for (auto _ : state) {
        QSaveFile file(path);
        file.setDirectWriteFallback(false);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
            !file.commit()) {
            state.SkipWithError("write failed");
            break;
        }
    }
    SetBytesProcessed(state);
}
BENCHMARK(BM_WriteFloor)->Unit(benchmark::kMillisecond);

// The floor of a load: one read call of the whole file into a buffer that is already there.
void BM_ReadFloor(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(kLevelFileName);
    if (!SaveLevelFile(path, *FilledStore(), kLevelCount)) {
        state.SkipWithError("save failed");
        return;
    }
    QByteArray bytes(kFullFileBytes, Qt::Uninitialized);
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ||
            file.read(bytes.data(), bytes.size()) != bytes.size()) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(bytes.data());
    }
    SetBytesProcessed(state);
}
BENCHMARK(BM_ReadFloor)->Unit(benchmark::kMillisecond);

}  // namespace
