#include "session/KeptCopies.h"

#include <QDir>
#include <QFileInfo>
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

// The first most of names (in folder, newest first), as copies of kind not yet read.
std::vector<KeptCopy> CopiesOf(KeptCopy::Kind kind, const QString& folder, const QStringList& names,
                               int most) {
    std::vector<KeptCopy> copies;
    for (const QString& name : names.mid(0, most)) {
        copies.push_back({kind, QDir(folder).filePath(name), {}, {}, {}});
    }
    return copies;
}

// Reads copy into read and notes how it differs from store, or why it cannot be read.
void Compare(KeptCopy& copy, LevelStore& read, const LevelStore& store) {
    copy.written = QFileInfo(copy.path).lastModified();
    RecoveryState state;
    if (const Result readable = ReadKeptCopy(copy, read, state); !readable) {
        copy.problem = readable.Message();
        return;
    }
    copy.differingLevels = DifferingLevels(read, store);
}

// Whether a was written after b, as far as the clock can tell: a time still in the future was
// given by a clock that was wrong, and counts as older than any time past.
bool WrittenAfter(const KeptCopy& a, const KeptCopy& b, const QDateTime& now) {
    const bool aPast = a.written <= now;
    const bool bPast = b.written <= now;
    return aPast != bPast ? aPast : a.written > b.written;
}

// Both kinds in one list, each in its own order (newest first, as pruning goes), the one
// written later first where they meet.
std::vector<KeptCopy> Merged(const std::vector<KeptCopy>& setAside,
                             const std::vector<KeptCopy>& backups) {
    const QDateTime now = QDateTime::currentDateTime();
    std::vector<KeptCopy> copies;
    auto a = setAside.begin();
    auto b = backups.begin();
    while (a != setAside.end() || b != backups.end()) {
        const bool takeBackup =
            a == setAside.end() || (b != backups.end() && WrittenAfter(*b, *a, now));
        copies.push_back(takeBackup ? *b++ : *a++);
    }
    return copies;
}

}  // namespace

std::vector<KeptCopy> ListKeptCopies(const QString& folder, const LevelFileNames& names,
                                     const LevelStore& store) {
    // Only the copies pruning keeps are listed and read: a folder may hold a thousand more,
    // put there by hand or by an editor that kept them all, and each takes a read and a
    // decompression of 20 MB.
    const DatedFiles backups = LevelBackups(folder, names);
    std::vector<KeptCopy> setAside = CopiesOf(KeptCopy::Kind::SetAside, folder,
                                              SetAsideCopies(folder, names), kSetAsideCopiesKept);
    std::vector<KeptCopy> backedUp =
        CopiesOf(KeptCopy::Kind::Backup, backups.folder, backups.Newest(), kLevelBackupsKept);
    // One store for all of them, read one after the other: each is 19 MB in memory.
    const auto read = std::make_unique<LevelStore>();
    for (std::vector<KeptCopy>* copies : {&setAside, &backedUp}) {
        for (KeptCopy& copy : *copies) {
            Compare(copy, *read, store);
        }
    }
    return Merged(setAside, backedUp);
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
