#pragma once

#include <QElapsedTimer>
#include <QLockFile>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "level/LevelStore.h"
#include "session/SavedLevels.h"

namespace LevelEditor {

class RecoveryWriter;

// The texts the editor shows about its recovery copy.
inline const QString kRecoveryQuestion =
    QStringLiteral("Найдены несохранённые правки от %1. Восстановить их?");
inline const QString kRecoveryDamaged =
    QStringLiteral("Копия несохранённых правок повреждена и отложена в Levels.recovery.old.dat");
inline const QString kFolderOpenElsewhere = QStringLiteral(
    "Эта папка уже открыта в другом редакторе. Копию несохранённых правок ведёт он, этот "
    "редактор своей копии не ведёт.");
inline const QString kCannotSetCopyAside = QStringLiteral(
    "Копию несохранённых правок не удается отложить в Levels.recovery.old.dat: она остаётся на "
    "месте, и этот редактор своей копии не ведёт.");
inline const QString kCannotKeepCopy =
    QStringLiteral("Не удается записать копию несохранённых правок... :(");

// Keeps what the designer has not saved in "Levels.recovery.dat" in a folder, so that nothing is
// lost whatever ends the editor: while there are unsaved changes that the copy does not hold yet,
// each tick hands a snapshot of the levels to a background writer, at most every 10 seconds;
// every way out writes the copy at once (or removes it when nothing is unsaved); a Save that
// covers every change, a Load, or undoing back to what was saved removes it. At start it offers a
// copy left by an earlier run.
//
// One folder, one copy: it holds "Levels.recovery.lock" while it lives, and a second editor
// started in the same folder keeps no copy of its own.
//
// It knows nothing of the window: the caller hands it the levels, the save count and the
// history's revision (which tells whether the levels changed), and says how to ask and tell.
class RecoveryCopy {
public:
    explicit RecoveryCopy(const QString& folder);
    ~RecoveryCopy();
    RecoveryCopy(const RecoveryCopy&) = delete;
    RecoveryCopy& operator=(const RecoveryCopy&) = delete;

    // Asks a question with the answers "Да" (the default) and "Нет"; true for "Да". tell shows
    // a message with one OK button; warn says something on standard error unless replaced.
    std::function<bool(const QString& question)> ask;
    std::function<void(const QString& text)> tell;
    std::function<void(const QString& text)> warn;

    // Before the first tick: takes the folder's lock, or says that another editor has it, and
    // offers a copy found there: "Да" restores its levels and save count into store and
    // levelsToSave, all of them unsaved (and gives true); "Нет", or a damaged copy, sets it aside
    // as "Levels.recovery.old.dat". revision is the history's revision at start.
    bool Start(LevelStore& store, std::int32_t& levelsToSave, std::uint64_t revision);

    // After each tick: hands a snapshot to the background writer when the copy is due.
    void AfterTick(const LevelStore& store, std::int32_t levelsToSave, std::uint64_t revision);
    // A Save wrote the first levelCount levels of store; a Load read store from the file.
    void AfterSave(const LevelStore& store, std::int32_t levelCount, std::uint64_t revision);
    void AfterLoad(const LevelStore& store, std::uint64_t revision);

    // Writes the copy now when there are unsaved changes, and removes it otherwise: the ways
    // out, and after an exception has been shown.
    void KeepNow(const LevelStore& store, std::int32_t levelsToSave, std::uint64_t revision);

    // Whether this editor keeps a copy (it holds the folder's lock).
    bool KeepsCopy() const { return keepsCopy_; }

private:
    bool OfferCopy(LevelStore& store, std::int32_t& levelsToSave);
    void RemoveCopy();

    QString folder_;
    QLockFile lock_;
    bool keepsCopy_ = false;
    SavedLevels saved_;
    std::unique_ptr<RecoveryWriter> writer_;
    // The history's revision that the copy on disk (or its absence) stands for.
    std::uint64_t keptRevision_ = 0;
    QElapsedTimer sinceLastWrite_;
    bool writing_ = false;  // a background write was handed over and not looked at since
};

}  // namespace LevelEditor
