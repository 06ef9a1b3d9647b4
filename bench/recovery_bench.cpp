// The recovery copy: the block copy the window's tick makes, and what the worker thread does
// with it (encode, checksum, atomic write), with the checksum algorithms Qt offers side by side.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QMetaEnum>
#include <QTemporaryDir>
#include <memory>

#include "filled_store.h"
#include "level/LevelFile.h"
#include "level/LevelStore.h"
#include "level/RecoveryFile.h"

using namespace LevelEditor;

namespace {

void SetBytesProcessed(benchmark::State& state, std::size_t bytesPerIteration) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytesPerIteration));
}

// What the tick does before it hands the snapshot over: one assignment of the whole store
// into a buffer that already exists.
void BM_RecoverySnapshot(benchmark::State& state) {
    const auto store = FilledStore();
    auto buffer = std::make_unique<LevelStore>();
    for (auto _ : state) {
        *buffer = *store;
        benchmark::ClobberMemory();
    }
    SetBytesProcessed(state, sizeof(LevelStore));
}
BENCHMARK(BM_RecoverySnapshot)->Unit(benchmark::kMillisecond);

void BM_EncodeRecoveryFile(benchmark::State& state) {
    const auto store = FilledStore();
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
    const auto store = FilledStore();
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
    auto store = FilledStore();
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
    const QByteArray bytes = EncodeRecoveryFile(*FilledStore(), 50);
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
