#include "session/KeptCopies.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <memory>

#include "files/DatedFiles.h"
#include "level/LevelFile.h"
#include "level/LevelFileBackups.h"

namespace LevelEditor {

namespace {

QString CopyProblem(RecoveryFileProblem problem) {
    switch (problem) {
        case RecoveryFileProblem::Usable:
            return {};
        case RecoveryFileProblem::NotACopy:
            return QStringLiteral("это не копия правок");
        case RecoveryFileProblem::Damaged:
            return QStringLiteral("копия повреждена");
        case RecoveryFileProblem::Missing:
            return QStringLiteral("файла больше нет");
        case RecoveryFileProblem::Unreadable:
            return QStringLiteral("файл не прочесть");
    }
    return QStringLiteral("файл не прочесть");
}

std::vector<int> DifferingLevels(const LevelStore& a, const LevelStore& b) {
    std::vector<int> levels;
    for (int level = 0; level < kLevelCount; ++level) {
        if (!SameLevel(a, b, level)) {
            levels.push_back(level);
        }
    }
    return levels;
}

}  // namespace

std::vector<KeptCopy> ListKeptCopies(const QString& folder, const LevelFileNames& names,
                                     const LevelStore& store) {
    std::vector<KeptCopy> copies;
    for (const QString& name : SetAsideCopies(folder, names)) {
        copies.push_back({KeptCopy::Kind::SetAside, QDir(folder).filePath(name), {}, {}, {}});
    }
    const DatedFiles backups = LevelBackups(folder, names);
    for (const QString& name : backups.Newest()) {
        copies.push_back({KeptCopy::Kind::Backup, QDir(backups.folder).filePath(name), {}, {}, {}});
    }
    // One store for all of them, read one after the other: each is 19 MB in memory.
    const auto read = std::make_unique<LevelStore>();
    for (KeptCopy& copy : copies) {
        copy.written = QFileInfo(copy.path).lastModified();
        RecoveryState state;
        if (const Result readable = ReadKeptCopy(copy, *read, state); !readable) {
            copy.problem = readable.Message();
            continue;
        }
        copy.differingLevels = DifferingLevels(*read, store);
    }
    std::stable_sort(copies.begin(), copies.end(),
                     [](const KeptCopy& a, const KeptCopy& b) { return a.written > b.written; });
    return copies;
}

Result ReadKeptCopy(const KeptCopy& copy, LevelStore& store, RecoveryState& state) {
    if (copy.kind == KeptCopy::Kind::SetAside) {
        const RecoveryFileProblem problem = ReadRecoveryFile(copy.path, store, state);
        return problem == RecoveryFileProblem::Usable ? Result()
                                                      : Result::Failure(CopyProblem(problem));
    }
    if (!QFileInfo::exists(copy.path)) {
        return Result::Failure(CopyProblem(RecoveryFileProblem::Missing));
    }
    // A magic number that asks the editor to close means nothing here: the file is not loaded
    // as the document's file, its levels are only brought back.
    const LoadResult loaded = LoadLevelFile(copy.path, store);
    if (loaded.outcome == LoadOutcome::Refused) {
        return Result::Failure(QStringLiteral("файл не удается открыть"));
    }
    state.levelsToSave = loaded.levelsToSave;
    return {};
}

QString KeptCopyName(const KeptCopy& copy) {
    const QFileInfo file(copy.path);
    return copy.kind == KeptCopy::Kind::Backup ? file.dir().dirName() + '/' + file.fileName()
                                               : file.fileName();
}

}  // namespace LevelEditor
