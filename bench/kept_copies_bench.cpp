// Ctrl+Shift+O: what the editor does before the list of kept copies shows, reading every copy
// the folder keeps and comparing it with the levels in the editor, at the most the folder holds:
// ten set-aside copies and ten backups of 100 levels with something in every field.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "filled_store.h"
#include "level/LevelFile.h"
#include "level/LevelFileBackups.h"
#include "level/LevelStore.h"
#include "level/RecoveryFile.h"
#include "session/KeptCopies.h"

using namespace LevelEditor;

namespace {

void BM_ListKeptCopies(benchmark::State& state) {
    QTemporaryDir folder;
    const QDir dir(folder.path());
    const auto store = FilledStore();
    if (!dir.mkdir(kLevelBackupFolder)) {
        state.SkipWithError("no folder for the backups");
        return;
    }
    for (int second = 0; second < 10; ++second) {
        const QString time = QStringLiteral("2026-12-17_10-00-%1").arg(second, 2, 10, QChar('0'));
        if (!WriteRecoveryFile(dir.filePath("Levels.recovery." + time + ".dat"), *store,
                               {100, 0, 45, 45}) ||
            !SaveLevelFile(dir.filePath("Levels.backup/Levels." + time + ".dat"), *store, 100)) {
            state.SkipWithError("the copies cannot be written");
            return;
        }
    }
    const auto editor = std::make_unique<LevelStore>();
    ResetLevelStore(*editor);
    for (auto _ : state) {
        const std::vector<KeptCopy> copies =
            ListKeptCopies(folder.path(), LevelFileNames(), *editor);
        if (copies.size() != 20) {
            state.SkipWithError("not every copy was listed");
            break;
        }
        benchmark::DoNotOptimize(copies.data());
    }
}
BENCHMARK(BM_ListKeptCopies)->Unit(benchmark::kMillisecond);

// Ctrl+Shift+O in a folder that holds a thousand copies of one kind (put there by hand, or by an
// editor that kept them all): only the ten that pruning keeps are listed and read. The copies
// are hard links to one file, so that the folder takes the space of one.
void BM_ListKeptCopiesAmongAThousand(benchmark::State& state) {
    const bool backups = state.range(0) != 0;
    QTemporaryDir folder;
    const QDir dir(folder.path());
    if (!dir.mkdir(kLevelBackupFolder)) {
        state.SkipWithError("no folder for the backups");
        return;
    }
    const QString first = dir.filePath("first");
    const auto store = FilledStore();
    if (backups ? !SaveLevelFile(first, *store, 100)
                : !WriteRecoveryFile(first, *store, {100, 0, 45, 45})) {
        state.SkipWithError("the copy cannot be written");
        return;
    }
    for (int copy = 1; copy <= 1000; ++copy) {
        const QString name = QStringLiteral("2026-12-17_10-00-00.%1.dat").arg(copy);
        const QString path = backups ? dir.filePath("Levels.backup/Levels." + name)
                                     : dir.filePath("Levels.recovery." + name);
        if (::link(QFile::encodeName(first).constData(), QFile::encodeName(path).constData()) !=
            0) {
            state.SkipWithError("the copies cannot be made");
            return;
        }
    }
    const auto editor = std::make_unique<LevelStore>();
    ResetLevelStore(*editor);
    for (auto _ : state) {
        const std::vector<KeptCopy> copies =
            ListKeptCopies(folder.path(), LevelFileNames(), *editor);
        benchmark::DoNotOptimize(copies.data());
    }
}
BENCHMARK(BM_ListKeptCopiesAmongAThousand)
    ->ArgName("backups")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
