#pragma once

#include <QElapsedTimer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "level/SavedLevels.h"

namespace LevelEditor {

class RecoveryWriter;
class TFGame;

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

// Keeps what the designer has not saved in "Levels.recovery.dat" in the working folder, so
// that nothing is lost whatever ends the editor: while there are unsaved changes that the copy
// does not hold yet, the window's tick hands a snapshot of the levels to a background writer,
// at most every 10 seconds; every way out writes the copy at once (or removes it when nothing
// is unsaved); a Save that covers every change, a Load, or undoing back to what was saved
// removes it. At start it offers a copy left by an earlier run.
//
// One folder, one copy: the keeper holds "Levels.recovery.lock" while it runs, and a second
// editor started in the same folder keeps no copy of its own.
class RecoveryKeeper : public QObject {
    Q_OBJECT

public:
    // Keeps the copy of window's levels in folder.
    RecoveryKeeper(TFGame& window, const QString& folder, QObject* parent = nullptr);
    ~RecoveryKeeper() override;

    // Asks a question with the answers "Да" (the default) and "Нет"; true for "Да". A message
    // box unless a test puts something else here; so is tell, a message with one OK button.
    std::function<bool(const QString& question)> ask;
    std::function<void(const QString& text)> tell;

    // Before the first tick: takes the folder's lock, or says that another editor has it, and
    // offers a copy found there: "Да" restores its levels and save count into memory, all of
    // them unsaved; "Нет", or a damaged copy, sets it aside as "Levels.recovery.old.dat".
    void Start();

    // Writes the copy now when there are unsaved changes, and removes it otherwise: the ways
    // out, and after an exception has been shown.
    void KeepNow();

    // Whether this editor keeps a copy (it holds the folder's lock).
    bool KeepsCopy() const { return keepsCopy_; }

private:
    void OfferCopy();
    void AfterTick();
    void AfterSave(std::int32_t levelCount);
    void AfterLoad();
    void RemoveCopy();

    TFGame& window_;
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
