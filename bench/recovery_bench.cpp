// The recovery copy: the block copy the window's tick makes, and what the worker thread does
// with it (encode, checksum, atomic write), with the checksum algorithms Qt offers side by side.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QMetaEnum>
#include <QTemporaryDir>
#include <memory>

#include "level/LevelFile.h"
#include "level/LevelStore.h"
#include "level/RecoveryFile.h"

using namespace LevelEditor;

namespace {

// Levels with something in every field, so that nothing is cheaper than in real use.
std::unique_ptr<LevelStore> BusyStore() {
    auto store = std::make_unique<LevelStore>();
    for (int level = 0; level < kLevelCount; ++level) {
        for (int row = 0; row < kGridSize; ++row) {
            for (int column = 0; column < kGridSize; ++column) {
                const int i = row * kGridSize + column + level;
                store->cells[level][row][column] =
                    LevelCell{static_cast<std::uint8_t>('A' + i % 26),
                              i % 7,
                              i % 2 == 0,
                              i % 4 + 1,
                              i % 5,
                              i % 3 == 0,
                              i % 11 == 0};
            }
        }
        store->platformCount[level] = level;
        store->bonusCount[level] = 2 * level;
        store->enemyCount[level] = 3 * level;
    }
    return store;
}

void SetBytesProcessed(benchmark::State& state, std::size_t bytesPerIteration) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytesPerIteration));
}

// What the tick does before it hands the snapshot over: one assignment of the whole store
// into a buffer that already exists.
void BM_RecoverySnapshot(benchmark::State& state) {
    const auto store = BusyStore();
    auto buffer = std::make_unique<LevelStore>();
    for (auto _ : state) {
        *buffer = *store;
        benchmark::ClobberMemory();
    }
    SetBytesProcessed(state, sizeof(LevelStore));
}
BENCHMARK(BM_RecoverySnapshot)->Unit(benchmark::kMillisecond);

void BM_EncodeRecoveryFile(benchmark::State& state) {
    const auto store = BusyStore();
    for (auto _ : state) {
        benchmark::DoNotOptimize(EncodeRecoveryFile(*store, 50));
    }
    SetBytesProcessed(state, kRecoveryFileBytes);
}
BENCHMARK(BM_EncodeRecoveryFile)->Unit(benchmark::kMillisecond);

// What the worker thread does for each snapshot.
void BM_WriteRecoveryFile(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(kRecoveryFileName);
    const auto store = BusyStore();
    for (auto _ : state) {
        if (!WriteRecoveryFile(path, *store, 50)) {
            state.SkipWithError("write failed");
            break;
        }
    }
    SetBytesProcessed(state, kRecoveryFileBytes);
}
BENCHMARK(BM_WriteRecoveryFile)->Unit(benchmark::kMillisecond);

// What the editor does at start when it finds a copy.
void BM_ReadRecoveryFile(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(kRecoveryFileName);
    auto store = BusyStore();
    if (!WriteRecoveryFile(path, *store, 50)) {
        state.SkipWithError("write failed");
        return;
    }
    std::int32_t levelsToSave = 0;
    for (auto _ : state) {
        if (ReadRecoveryFile(path, *store, levelsToSave) != RecoveryFileProblem::Usable) {
            state.SkipWithError("read refused");
            break;
        }
        benchmark::DoNotOptimize(store->cells[99][89][89]);
    }
    SetBytesProcessed(state, kRecoveryFileBytes);
}
BENCHMARK(BM_ReadRecoveryFile)->Unit(benchmark::kMillisecond);

// The checksum over the bytes of a copy, by algorithm: the measure its choice was made by.
void BM_RecoveryChecksum(benchmark::State& state) {
    const auto algorithm = static_cast<QCryptographicHash::Algorithm>(state.range(0));
    const QByteArray bytes = EncodeRecoveryFile(*BusyStore(), 50);
    for (auto _ : state) {
        benchmark::DoNotOptimize(QCryptographicHash::hash(bytes, algorithm));
    }
    state.SetLabel(QMetaEnum::fromType<QCryptographicHash::Algorithm>().valueToKey(algorithm));
    SetBytesProcessed(state, kRecoveryFileBytes);
}
BENCHMARK(BM_RecoveryChecksum)
    ->Arg(QCryptographicHash::Md5)
    ->Arg(QCryptographicHash::Sha1)
    ->Arg(QCryptographicHash::Sha256)
    ->Arg(QCryptographicHash::Blake2b_160)
    ->Arg(QCryptographicHash::Blake2s_128)
    ->Arg(QCryptographicHash::RealSha3_256)
    ->Unit(benchmark::kMillisecond);

}  // namespace
