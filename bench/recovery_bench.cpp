// The recovery copy: the block copy the window's tick makes, and what the worker thread does
// with it (encode, compress, checksum, atomic write), for the example file (twelve designed
// levels and 88 reset ones, arg 0) and for levels with something in every field (arg 1), with
// the copy's size as a counter; and the checksum algorithms Qt offers side by side.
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

// The levels the copy is taken of: the example file padded to 100 levels, or filled ones.
std::unique_ptr<LevelStore> StoreFor(const benchmark::State& state) {
    if (state.range(0) == 1) {
        return FilledStore();
    }
    auto store = std::make_unique<LevelStore>();
    ResetLevelStore(*store);
    if (LoadLevelFile(BENCH_SOURCE_DIR "/../examples/Example-Levels.dat", *store).outcome !=
        LoadOutcome::Loaded) {
        return nullptr;
    }
    return store;
}

const RecoveryState kState{12, 3, 45, 45};

// The whole level file a copy holds, before compression.
constexpr std::size_t kLevelFileBytes = LevelFileSize(kLevelCount);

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
    const auto store = StoreFor(state);
    if (store == nullptr) {
        state.SkipWithError("the example file cannot be read");
        return;
    }
    std::size_t size = 0;
    for (auto _ : state) {
        size = static_cast<std::size_t>(EncodeRecoveryFile(*store, kState).size());
    }
    state.counters["copyBytes"] = static_cast<double>(size);
    SetBytesProcessed(state, kLevelFileBytes);
}
BENCHMARK(BM_EncodeRecoveryFile)->Arg(0)->Arg(1)->ArgName("filled")->Unit(benchmark::kMillisecond);

// What the worker thread does for each snapshot.
void BM_WriteRecoveryFile(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(kRecoveryFileName);
    const auto store = StoreFor(state);
    if (store == nullptr) {
        state.SkipWithError("the example file cannot be read");
        return;
    }
    for (auto _ : state) {
        if (!WriteRecoveryFile(path, *store, kState)) {
            state.SkipWithError("write failed");
            break;
        }
    }
    SetBytesProcessed(state, kLevelFileBytes);
}
BENCHMARK(BM_WriteRecoveryFile)->Arg(0)->Arg(1)->ArgName("filled")->Unit(benchmark::kMillisecond);

// What the editor does at start when it finds a copy.
void BM_ReadRecoveryFile(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(kRecoveryFileName);
    auto store = StoreFor(state);
    if (store == nullptr || !WriteRecoveryFile(path, *store, kState)) {
        state.SkipWithError("the copy cannot be written");
        return;
    }
    RecoveryState read;
    for (auto _ : state) {
        if (ReadRecoveryFile(path, *store, read) != RecoveryFileProblem::Usable) {
            state.SkipWithError("read refused");
            break;
        }
        benchmark::DoNotOptimize(store->cells[99][89][89]);
    }
    SetBytesProcessed(state, kLevelFileBytes);
}
BENCHMARK(BM_ReadRecoveryFile)->Arg(0)->Arg(1)->ArgName("filled")->Unit(benchmark::kMillisecond);

// The checksum over the bytes of a copy, by algorithm: the measure its choice was made by.
void BM_RecoveryChecksum(benchmark::State& state) {
    const auto algorithm = static_cast<QCryptographicHash::Algorithm>(state.range(0));
    const QByteArray bytes = EncodeRecoveryFile(*FilledStore(), kState);
    for (auto _ : state) {
        benchmark::DoNotOptimize(QCryptographicHash::hash(bytes, algorithm));
    }
    state.SetLabel(QMetaEnum::fromType<QCryptographicHash::Algorithm>().valueToKey(algorithm));
    SetBytesProcessed(state, static_cast<std::size_t>(bytes.size()));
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
