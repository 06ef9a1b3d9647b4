#pragma once

#include <QElapsedTimer>
#include <QLockFile>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "files/LevelFileStamp.h"
#include "files/Result.h"
#include "level/LevelStore.h"
#include "level/RecoveryFile.h"
#include "session/DesignerPrompts.h"
#include "session/RecoveryWriter.h"
#include "session/SavedLevels.h"

namespace LevelEditor {

// The texts the editor shows about its recovery copy.
inline const QString kRecoveryQuestion =
    QStringLiteral("Найдены несохранённые правки от %1. Восстановить их?");
inline const QString kRecoveryDamaged =
    QStringLiteral("Копия несохранённых правок повреждена и отложена в %1");
inline const QString kCopySetAside = QStringLiteral("Копия несохранённых правок отложена в %1");
inline const QString kFolderOpenElsewhere = QStringLiteral(
    "Эта папка уже открыта в другом редакторе (%1). Копию несохранённых правок ведёт он, этот "
    "редактор своей копии не ведёт.");
inline const QString kTakeOverQuestion = QStringLiteral(
    "Эту папку занимает редактор на другом компьютере (%1). Если он уже закрыт, забрать папку "
    "этому редактору?");
// %1: the lock file's name ("Levels.recovery.lock"); %2: "пуст" or "не записан редактором".
inline const QString kUnrecordedLockQuestion = QStringLiteral(
    "Файл блокировки этой папки (%1) %2, и чей он, не узнать: его мог оставить "
    "редактор, прерванный, когда занимал папку. Если в этой папке не открыт другой редактор, "
    "забрать папку этому редактору?");
inline const QString kEmptyLock = QStringLiteral("пуст");
inline const QString kUnrecordedLock = QStringLiteral("не записан редактором");
inline const QString kCannotKeepCopyHere = QStringLiteral(
    "В этой папке нельзя вести копию несохранённых правок (%1): сохраняйте работу почаще.");
inline const QString kTookOverFolder = QStringLiteral(
    "Другой редактор закрыт: копию несохранённых правок теперь ведёт этот редактор.");
inline const QString kOtherCopySetAside = QStringLiteral(" Его копия отложена в %1.");
inline const QString kCopyKeptHereAgain = QStringLiteral(
    "В этой папке снова можно вести копию несохранённых правок: её ведёт этот редактор.");
inline const QString kFoundCopySetAside =
    QStringLiteral(" Копия, что была в папке, отложена в %1.");
inline const QString kCannotSetCopyAside = QStringLiteral(
    "Копию несохранённых правок не удается отложить (%1): она остаётся на месте, и этот "
    "редактор своей копии не ведёт.");
inline const QString kCloseWithoutCopy = QStringLiteral(
    "Не удается записать копию несохранённых правок (%1). Закрыть редактор без неё?");
inline const QString kWorkSetAside = QStringLiteral("Несохранённые правки отложены в %1");
// %1: why; %2: the level file's name.
inline const QString kLoadWithoutSetAside = QStringLiteral(
    "Не удается отложить несохранённые правки (%1). Загрузить %2 без их копии? Вернуть "
    "их можно будет только отменой (Ctrl+Z), пока редактор открыт.");
inline const QString kReplaceWithoutSetAside = QStringLiteral(
    "Не удается отложить несохранённые правки (%1). Заменить их всё равно? Вернуть их тогда "
    "можно будет только отменой (Ctrl+Z).");
inline const QString kCannotKeepCopy =
    QStringLiteral("Не удается записать копию несохранённых правок... :(");

// What replaces the work when a copy of it cannot be set aside, which the designer is asked
// about: a Load of the level file (kLoadWithoutSetAside), or a kept copy brought back
// (kReplaceWithoutSetAside).
enum class Replacement { Load, KeptCopy };

// The work in memory that the copy is about: the levels, what the copy keeps besides them, and
// the history's revision, which tells whether the levels changed, with the revision of each
// level's last change when known (else every level is looked at again).
struct SessionWork {
    const LevelStore& store;
    RecoveryState state;
    std::uint64_t revision;
    const std::array<std::uint64_t, kLevelCount>* levelRevisions = nullptr;
};

// How the copy stands, to be shown while the editor runs.
struct CopyStanding {
    enum class Kind {
        Kept,         // the copy holds the unsaved work, or there is none
        CannotWrite,  // the last write failed (reason); it is tried again
        OtherEditor,  // another editor keeps the folder's copy (reason: who)
        NotHere,      // no copy can be kept in this folder (reason)
    };
    Kind kind = Kind::Kept;
    QString reason;

    friend bool operator==(const CopyStanding&, const CopyStanding&) = default;
};

// Keeps what the designer has not saved in a copy beside the level file, named after it
// ("Levels.recovery.dat" beside "Levels.dat", LevelFileNames.h), so that nothing is
// lost whatever ends the editor: while there are unsaved changes that the copy does not hold yet,
// each tick hands a snapshot of the levels to a background writer, so that the copy on disk is
// never more than 3 seconds behind the work, the time a write takes included (a failed write,
// in the background or on a way out the designer called off, is tried again in the same way,
// without a new edit, and the standing says why it failed until a write succeeds); every way
// out writes the copy at once, or removes it when nothing is unsaved; a Save that covers every
// change, a Load, or undoing back to what was saved removes it. Work that a Load replaces is
// first set aside as a copy of its own, and the Load asks first when it cannot be. At start it
// offers a copy left by an earlier run; a copy not taken is set aside under a name with its
// time, the newest ten kept. The copy records which "Levels.dat" the work's saved levels were:
// restored over that same file, unchanged, only what differs from it is unsaved.
//
// One level file, one copy: it holds "Levels.recovery.lock" while it keeps the copy. An editor
// started where another on this computer keeps it keeps none, says who has it, and takes the
// folder over once that editor has closed; until then a way out that cannot ask sets its own
// work aside as a copy of its own. A lock left by another computer, or one that records no
// owner, cannot be proved stale: the designer may take it over.
//
// It knows nothing of the window: the caller hands it the work, and the prompts through which it
// asks, tells and notes.
// How far the copy may fall behind the work (and how soon a failed write is tried again), and
// how often an editor that keeps no copy tries to take the folder over.
struct RecoveryPace {
    qint64 mostMillisecondsBehind = 3'000;
    qint64 lockRetryMilliseconds = 3'000;
    // How often AfterTick is called: a write falls due up to one call late.
    qint64 tickMilliseconds = 25;
};

class RecoveryCopy {
public:
    // It speaks to the designer through prompts. writeFile is how the copy reaches the disk:
    // WriteFileAtomically, unless a test wants a write to fail. names: the level file in folder
    // whose copy it keeps, and the names of the copy and its lock.
    RecoveryCopy(const QString& folder, DesignerPrompts& prompts, RecoveryPace pace = {},
                 RecoveryWriter::FileWriter writeFile = WriteFileAtomically,
                 const LevelFileNames& names = {});
    ~RecoveryCopy();
    RecoveryCopy(const RecoveryCopy&) = delete;
    RecoveryCopy& operator=(const RecoveryCopy&) = delete;

    // Before the first tick: takes the folder's lock (or says who has it, or that no copy can be
    // kept here) and offers a copy found there: "Да" restores its levels into store and what it
    // kept into state (and gives true), unsaved as far as they differ from the level file the
    // copy was made over when that file is still the same, else all of them; "Нет", or a damaged
    // copy, sets it aside. revision is the history's revision at start.
    bool Start(LevelStore& store, RecoveryState& state, std::uint64_t revision);
    // Whether Start restored a copy over the very level file it was made over: that file is
    // what the editor holds as saved, as after a Load of it.
    bool RestoredOverLevelFile() const { return restoredOverLevelFile_; }

    // After each tick: hands a snapshot to the background writer when the copy is due, and
    // tries to take the folder over while another editor has it.
    void AfterTick(const SessionWork& work);
    // A Save wrote the first levelCount levels of the work's store.
    void AfterSave(const SessionWork& work, std::int32_t levelCount);
    // A Load has read the level file (or a kept copy is brought back) and is about to replace
    // the work: its unsaved levels are set aside first, as a copy of their own. When they
    // cannot be, the designer is asked whether to replace them anyway ("Нет" the default), as
    // fits what replaces them; false: the work must not be replaced.
    bool BeforeLoad(const SessionWork& replaced, Replacement by = Replacement::Load);
    // A Load read the work's store from the level file.
    void AfterLoad(const SessionWork& work);

    // Writes the copy now when there are unsaved changes, and removes it otherwise: the ways
    // out, and after an exception. Fails, saying why, when unsaved work is in no copy.
    Result KeepNow(const SessionWork& work);
    // For the ways out that cannot ask (signals, the display gone): KeepNow, and where the work
    // is in no copy that way (another editor has the folder, the copy cannot be written), it is
    // set aside as a copy of its own, which needs no lock. Fails, saying why, when the work is in
    // no file; warn says where it went.
    Result KeepWithoutAsking(const SessionWork& work);

    // Lets the folder's lock go, for a program that ends without its destructors; no copy is
    // kept afterwards.
    void ReleaseLock();

    // Waits until a background write under way has finished.
    void WaitUntilWritten() {
        if (writer_ != nullptr) {
            (void)writer_->WaitUntilDone();
        }
    }

    // Whether this editor keeps the folder's copy (it holds the folder's lock).
    bool KeepsCopy() const { return keepsCopy_; }
    CopyStanding Standing() const { return standing_; }
    // The levels (0..99) of the work that differ from what the level file holds, in order;
    // looked at again only when the revision changed.
    const std::vector<int>& UnsavedLevels(const SessionWork& work);

private:
    QString LockPath() const;
    QString LevelFilePath() const;
    bool StartBesideLock(LevelStore& store, RecoveryState& state);
    bool StartWhereNothingCanBeWritten(LevelStore& store, RecoveryState& state,
                                       const QString& otherwise);
    void StartKeeping();
    bool OfferCopy(LevelStore& store, RecoveryState& state);
    void TakeBaselineOf(const RecoveryState& copyState);
    void SetCopyAside(const QString& told);
    void TryToTakeOver(const SessionWork& work);
    bool WriteIsDue() const;
    void LookAtLastWrite();
    // Whether the copy on disk is this editor's and holds the work exactly.
    bool CopyOnDiskHolds(const SessionWork& work);
    void RemoveCopy(std::uint64_t revision);
    // The work's state with the baseline the copy records.
    RecoveryState StateToKeep(const RecoveryState& state) const;
    void SetStanding(CopyStanding::Kind kind, const QString& reason = {});
    // The saved levels change: a write under way, which reads them, is waited for first.
    void BeforeSavedLevelsChange();

    DesignerPrompts& prompts_;
    QString folder_;
    LevelFileNames names_;
    RecoveryPace pace_;
    RecoveryWriter::FileWriter writeFile_;
    QLockFile lock_;
    bool keepsCopy_ = false;
    CopyStanding standing_;
    SavedLevels saved_;
    std::unique_ptr<RecoveryWriter> writer_;
    // The level file the saved levels are (see RecoveryState::baseline).
    LevelFileStamp baseline_;
    bool restoredOverLevelFile_ = false;
    // The history's revision that the copy on disk (or its absence) stands for, or is being
    // written for; kNoRevision when it is to be written.
    std::uint64_t keptRevision_ = 0;
    // The revision handed over last, and the one the copy on disk is known to hold.
    std::uint64_t handedRevision_ = 0;
    std::uint64_t writtenRevision_ = 0;
    QElapsedTimer sinceLastWrite_;
    // How long a write takes lately: the copy is handed over that much sooner.
    qint64 writeMilliseconds_ = 0;
    QElapsedTimer sinceLastLockTry_;
    bool writing_ = false;  // a background write was handed over and not looked at since
    // The unsaved levels of the revision last looked at, and for each level the revision of
    // its change that was looked at (kNotLookedAt: to be looked at).
    static constexpr std::uint64_t kNotLookedAt = std::numeric_limits<std::uint64_t>::max();
    std::vector<int> unsaved_;
    std::uint64_t unsavedRevision_ = kNotLookedAt;
    std::array<bool, kLevelCount> levelUnsaved_{};
    std::array<std::uint64_t, kLevelCount> levelLookedAt_{};
};

}  // namespace LevelEditor
