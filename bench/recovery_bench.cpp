// The recovery copy: the block copy the window's tick makes, and what the worker thread does
// with it (encode, compress, checksum, atomic write), for the example file (twelve designed
// levels and 88 reset ones, arg 0) and for levels with something in every field (arg 1), with
// the copy's size as a counter; how far the copy on disk falls behind the work at worst; and
// the checksum algorithms Qt offers side by side.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMetaEnum>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "files/AtomicFileWriter.h"
#include "filled_store.h"
#include "level/ByteView.h"
#include "level/LevelFile.h"
#include "level/LevelStore.h"
#include "level/RecoveryFile.h"
#include "session/RecoveryCopy.h"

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

// How much work a kill loses at worst while the editor keeps its copy of 100 designed levels:
// the copy keeper itself with its writer thread, the pace the editor uses (at most 3 s behind,
// a tick every 25 ms) and an edit in every tick. Killed just before a write ends, every edit
// since the tick that handed over the copy before it is lost. worstLostMs is that at its worst
// over the run, writeMs the longest write (encode, compress, write).
// Prompts that say nothing and answer every question "Нет".
class SilentPrompts : public DesignerPrompts {
public:
    void Tell(const QString&) override {}
    bool Ask(const QString&) override { return false; }
    bool AskNoDefault(const QString&) override { return false; }
    void Note(const QString&) override {}
    std::optional<std::size_t> PickKeptCopy(const std::vector<KeptCopy>&) override { return {}; }
    void Warn(const QString&) override {}
};

void BM_RecoveryCopyWorstLoss(benchmark::State& state) {
    QTemporaryDir folder;
    const auto store = FilledStore();
    std::mutex mutex;
    QElapsedTimer clock;
    std::vector<std::pair<QByteArray, qint64>> written;  // each copy, and when it was on disk
    qint64 worstLost = 0;
    qint64 longestWrite = 0;
    for (auto _ : state) {
        clock.start();
        {
            SilentPrompts prompts;
            RecoveryCopy copy(folder.path(), prompts, {},
                              [&](const QString& path, QByteArrayView bytes) {
                                  const Result result = WriteFileAtomically(path, bytes);
                                  const std::lock_guard lock(mutex);
                                  written.emplace_back(bytes.toByteArray(), clock.elapsed());
                                  return result;
                              });
            LevelStore& levels = *store;
            RecoveryState at;
            copy.Start(levels, at, 0);
            std::array<std::uint64_t, kLevelCount> levelRevisions{};
            std::vector<qint64> editedAt{0};
            for (std::uint64_t revision = 1; clock.elapsed() < 12'000; ++revision) {
                levels.cells[0][45][45].enemyKind = static_cast<std::int32_t>(revision);
                levelRevisions[0] = revision;
                editedAt.push_back(clock.elapsed());
                copy.AfterTick({levels, at, revision, &levelRevisions});
                QThread::msleep(25);
            }
            copy.WaitUntilWritten();
            auto read = std::make_unique_for_overwrite<LevelStore>();
            qint64 handedOver = 0;  // when the copy on disk was handed over
            const std::lock_guard lock(mutex);
            for (const auto& [bytes, onDisk] : written) {
                RecoveryState readState;
                if (DecodeRecoveryFile(BytesOf(bytes), *read, readState) !=
                    RecoveryFileProblem::Usable) {
                    state.SkipWithError("a copy cannot be read");
                    return;
                }
                const auto revision = static_cast<std::size_t>(read->cells[0][45][45].enemyKind);
                worstLost = std::max(worstLost, onDisk - handedOver);
                longestWrite = std::max(longestWrite, onDisk - editedAt[revision]);
                handedOver = editedAt[revision];
            }
            written.clear();
        }
        QFile::remove(QDir(folder.path()).filePath(kRecoveryFileName));
    }
    state.counters["worstLostMs"] = static_cast<double>(worstLost);
    state.counters["writeMs"] = static_cast<double>(longestWrite);
}
BENCHMARK(BM_RecoveryCopyWorstLoss)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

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
