#include "session/RecoveryCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryFile>
#include <QTextStream>
#include <algorithm>
#include <limits>
#include <utility>

#include "files/AtomicFileWriter.h"
#include "files/MessageText.h"
#include "level/ByteView.h"
#include "level/LevelCodec.h"
#include "level/LevelFile.h"
#include "session/LockRecord.h"

namespace LevelEditor {

namespace {

// No revision of the history: the copy on disk stands for none.
constexpr std::uint64_t kNoRevision = std::numeric_limits<std::uint64_t>::max();

// Who holds a lock, as the designer reads it: "компьютер pc-12, процесс 4711, с 17.12.2026 10:06";
// a computer of this one's host name but another machine id says so.
QString LockOwner(const LockRecord& record, const QString& lockPath) {
    if (record.kind != LockRecord::Kind::Recorded) {
        return QStringLiteral("кто, неизвестно");
    }
    QString computer = QStringLiteral("компьютер %1").arg(Quoted(record.host));
    if (!record.OnThisComputer() && record.host == QSysInfo::machineHostName()) {
        computer += QStringLiteral(" с другим идентификатором машины (%1)")
                        .arg(Quoted(QString::fromLatin1(record.machineId), 12));
    }
    const QDateTime since = QFileInfo(lockPath).lastModified();
    return QStringLiteral("%1, процесс %2, с %3")
        .arg(computer)
        .arg(record.processId)
        .arg(since.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
}

// Why no file can be made in folder, in the system's own words, or otherwise when one can. A
// file is made and written to: on a full disk an empty file can still be made.
QString WhyNoFileCanBeMade(const QString& folder, const LevelFileNames& names,
                           const QString& otherwise) {
    QTemporaryFile probe(
        QDir(folder).filePath(names.setAsidePrefix + QStringLiteral("XXXXXX.probe")));
    if (!probe.open()) {
        return probe.errorString();
    }
    // A page's worth: a file system that has no block left refuses the first byte already.
    const QByteArray lockSized(4096, '\n');
    if (probe.write(lockSized) != lockSized.size() || !probe.flush()) {
        return probe.errorString();
    }
    return otherwise;
}

}  // namespace

RecoveryCopy::RecoveryCopy(const QString& folder, DesignerPrompts& prompts, RecoveryPace pace,
                           RecoveryWriter::FileWriter writeFile, const LevelFileNames& names)
    : prompts_(prompts),
      folder_(folder),
      names_(names),
      pace_(pace),
      writeFile_(std::move(writeFile)),
      lock_(QDir(folder).filePath(names.lock)) {
    // The lock is held for the whole run: it must never be taken for a stale one while this
    // editor lives, only once its process is gone.
    lock_.setStaleLockTime(0);
    levelLookedAt_.fill(kNotLookedAt);
}

RecoveryCopy::~RecoveryCopy() = default;

QString RecoveryCopy::LockPath() const {
    return QDir(folder_).filePath(names_.lock);
}

QString RecoveryCopy::LevelFilePath() const {
    return QDir(folder_).filePath(names_.levelFile);
}

bool RecoveryCopy::Start(LevelStore& store, RecoveryState& state, std::uint64_t revision) {
    // Until a copy is restored, nothing is unsaved and no copy stands for it.
    keptRevision_ = handedRevision_ = writtenRevision_ = revision;
    sinceLastLockTry_.start();
    if (const QString why = WhyNoLockCanBeTried(LockPath()); !why.isEmpty()) {
        return StartWhereNothingCanBeWritten(store, state, why);
    }
    if (lock_.tryLock(0)) {
        StartKeeping();
        return OfferCopy(store, state);
    }
    if (lock_.error() == QLockFile::LockFailedError) {
        return StartBesideLock(store, state);
    }
    // A folder where no file can be made (read-only, a full disk): the copy that is there is
    // still offered, into memory.
    return StartWhereNothingCanBeWritten(store, state, QStringLiteral("the lock cannot be taken"));
}

// QLockFile took the lock for no stale one: whose it is, as its file records it, decides.
bool RecoveryCopy::StartBesideLock(LevelStore& store, RecoveryState& state) {
    const LockRecord record = ReadLockRecord(LockPath());
    const QString owner = LockOwner(record, LockPath());
    if (record.kind == LockRecord::Kind::Missing) {
        // Gone since (its editor has just closed), or unreadable: taken now, or when it can be.
        if (lock_.tryLock(0)) {
            StartKeeping();
            return OfferCopy(store, state);
        }
        SetStanding(CopyStanding::Kind::OtherEditor, owner);
        return false;
    }
    if (record.kind == LockRecord::Kind::Recorded && record.OnThisComputer()) {
        if (record.HolderHasEnded()) {
            // Stale, yet QLockFile could not remove it: nothing can be written here.
            return StartWhereNothingCanBeWritten(
                store, state,
                QStringLiteral("the lock of an editor that has ended cannot be removed"));
        }
        prompts_.Tell(kFolderOpenElsewhere.arg(owner));
        SetStanding(CopyStanding::Kind::OtherEditor, owner);
        return false;
    }
    // One from another computer, or one that records no owner, cannot be proved stale: the
    // designer may know better.
    const QString question =
        record.kind == LockRecord::Kind::Recorded
            ? kTakeOverQuestion.arg(owner)
            : kUnrecordedLockQuestion.arg(names_.lock, record.kind == LockRecord::Kind::Unrecorded
                                                           ? kUnrecordedLock
                                                           : kEmptyLock);
    if (prompts_.AskNoDefault(question)) {
        if (lock_.removeStaleLockFile() && lock_.tryLock(0)) {
            StartKeeping();
            return OfferCopy(store, state);
        }
        if (const QString reason = WhyNoFileCanBeMade(folder_, names_, {}); !reason.isEmpty()) {
            return StartWhereNothingCanBeWritten(store, state, reason);
        }
    }
    SetStanding(CopyStanding::Kind::OtherEditor, owner);
    return false;
}

// otherwise: the reason when a file can be made after all.
bool RecoveryCopy::StartWhereNothingCanBeWritten(LevelStore& store, RecoveryState& state,
                                                 const QString& otherwise) {
    const QString reason = WhyNoFileCanBeMade(folder_, names_, otherwise);
    prompts_.Tell(kCannotKeepCopyHere.arg(reason));
    SetStanding(CopyStanding::Kind::NotHere, reason);
    return OfferCopy(store, state);
}

void RecoveryCopy::StartKeeping() {
    keepsCopy_ = true;
    writer_ = std::make_unique<RecoveryWriter>(QDir(folder_).filePath(names_.recovery), writeFile_);
    SetStanding(CopyStanding::Kind::Kept);
}

bool RecoveryCopy::OfferCopy(LevelStore& store, RecoveryState& state) {
    // Left unset: only a usable file fills it, all of it, and without a copy to offer (the
    // usual start) the 19 MB are never touched.
    auto copy = std::make_unique_for_overwrite<LevelStore>();
    RecoveryState copyState;
    QDateTime writtenAt;
    const RecoveryFileProblem problem =
        ReadRecoveryFile(QDir(folder_).filePath(names_.recovery), *copy, copyState, &writtenAt);
    if (problem == RecoveryFileProblem::Missing) {
        return false;
    }
    if (problem == RecoveryFileProblem::Usable &&
        prompts_.Ask(
            kRecoveryQuestion.arg(writtenAt.toString(QStringLiteral("dd.MM.yyyy HH:mm"))))) {
        // Into memory only: the level file is as it was, and the copy on disk goes on holding
        // the restored work.
        store = *copy;
        state = copyState;
        TakeBaselineOf(copyState);
        return true;
    }
    SetCopyAside(problem == RecoveryFileProblem::Usable ? kCopySetAside : kRecoveryDamaged);
    return false;
}

// A restored copy made over a level file that is still the same, to the nanosecond and the
// byte: that file's levels are the saved ones again, as after a Load of it. Any other file
// (changed, replaced, gone), or a copy that records none, leaves every level unsaved.
void RecoveryCopy::TakeBaselineOf(const RecoveryState& copyState) {
    if (!copyState.baseline.Known()) {
        return;
    }
    QByteArray bytes;
    const LevelFileStamp stamp = StampLevelFile(LevelFilePath(), &bytes);
    const auto levels = std::make_unique_for_overwrite<LevelStore>();
    if (stamp != copyState.baseline ||
        LoadLevelBytes(BytesOf(std::as_const(bytes)), LevelFilePath(), *levels).outcome !=
            LoadOutcome::Loaded) {
        return;
    }
    saved_.Loaded(*levels);
    baseline_ = stamp;
    restoredOverLevelFile_ = true;
}

// told says where the copy went ("%1": its name).
void RecoveryCopy::SetCopyAside(const QString& told) {
    QString name;
    if (const Result aside = SetRecoveryFileAside(folder_, name, names_); !aside) {
        prompts_.Warn(aside.Message());
        if (keepsCopy_) {
            // Writing a copy of our own would replace the one nobody took.
            keepsCopy_ = false;
            SetStanding(CopyStanding::Kind::NotHere, aside.Message());
            prompts_.Tell(kCannotSetCopyAside.arg(aside.Message()));
        }
        return;
    }
    if (told == kRecoveryDamaged) {
        prompts_.Tell(told.arg(name));
    } else {
        prompts_.Note(told.arg(name));
    }
}

// Due once the copy on disk would otherwise fall more than the most allowed behind the work
// while the next write is under way: a write takes a while (a tenth of a second for a dozen
// designed levels, a fifth for a hundred, more on a busy machine), and until it ends the copy on
// disk is the one handed over before. So the next is handed over that much sooner, with room
// for a write twice as long and for a tick or two late.
bool RecoveryCopy::WriteIsDue() const {
    if (!sinceLastWrite_.isValid()) {
        return true;
    }
    const qint64 allowance = 2 * writeMilliseconds_ + 2 * pace_.tickMilliseconds;
    return sinceLastWrite_.elapsed() >= pace_.mostMillisecondsBehind - allowance;
}

void RecoveryCopy::AfterTick(const SessionWork& work) {
    if (!keepsCopy_) {
        TryToTakeOver(work);
        return;
    }
    if (writer_->Busy()) {
        return;
    }
    LookAtLastWrite();
    if (work.revision == keptRevision_ || !WriteIsDue()) {
        return;
    }
    const std::vector<int>& unsaved = UnsavedLevels(work);
    if (unsaved.empty()) {
        RemoveCopy(work.revision);
        return;
    }
    // Only the unsaved levels are copied here (a level is 0.2 MB, the store 20 MB); the writer's
    // thread takes the others from the saved levels, encodes, compresses and writes.
    for (const int level : unsaved) {
        CopyLevel(work.store, writer_->SnapshotBuffer(), level);
    }
    writing_ = writer_->WriteSnapshot(StateToKeep(work.state), unsaved, saved_.Levels());
    if (writing_) {
        keptRevision_ = handedRevision_ = work.revision;
    }
    sinceLastWrite_.start();
}

// A level is compared with the saved one again only when it changed since it was last looked
// at: painting one level costs one level's comparison, not the store's.
const std::vector<int>& RecoveryCopy::UnsavedLevels(const SessionWork& work) {
    if (work.revision == unsavedRevision_) {
        return unsaved_;
    }
    unsaved_.clear();
    for (int level = 0; level < kLevelCount; ++level) {
        const auto at = static_cast<std::size_t>(level);
        const std::uint64_t changed =
            work.levelRevisions != nullptr ? (*work.levelRevisions)[at] : work.revision;
        if (levelLookedAt_[at] != changed || work.levelRevisions == nullptr) {
            levelUnsaved_[at] = saved_.IsUnsaved(work.store, level);
            levelLookedAt_[at] = changed;
        }
        if (levelUnsaved_[at]) {
            unsaved_.push_back(level);
        }
    }
    unsavedRevision_ = work.revision;
    return unsaved_;
}

void RecoveryCopy::BeforeSavedLevelsChange() {
    WaitUntilWritten();
    unsavedRevision_ = kNotLookedAt;
    levelLookedAt_.fill(kNotLookedAt);
}

// An editor that keeps no copy (another had the folder, or nothing could be written there)
// takes the folder over as soon as it can, and then keeps the copy of its own work. A copy left
// there is not this editor's work, or only what it restored at start: it is set aside first.
void RecoveryCopy::TryToTakeOver(const SessionWork& work) {
    if (sinceLastLockTry_.isValid() && sinceLastLockTry_.elapsed() < pace_.lockRetryMilliseconds) {
        return;
    }
    sinceLastLockTry_.start();
    if (!WhyNoLockCanBeTried(LockPath()).isEmpty() || !lock_.tryLock(0)) {
        return;
    }
    // Say what changed: the other editor has closed, or this folder can be written again.
    const bool otherEditorClosed = standing_.kind == CopyStanding::Kind::OtherEditor;
    StartKeeping();
    QString told = otherEditorClosed ? kTookOverFolder : kCopyKeptHereAgain;
    if (QFile::exists(QDir(folder_).filePath(names_.recovery))) {
        QString name;
        if (const Result aside = SetRecoveryFileAside(folder_, name, names_); !aside) {
            prompts_.Warn(aside.Message());
            keepsCopy_ = false;
            SetStanding(CopyStanding::Kind::NotHere, aside.Message());
            prompts_.Tell(kCannotSetCopyAside.arg(aside.Message()));
            return;
        }
        told += (otherEditorClosed ? kOtherCopySetAside : kFoundCopySetAside).arg(name);
    }
    prompts_.Note(told);
    keptRevision_ = writtenRevision_ = kNoRevision;  // the work is written at once
    sinceLastWrite_.invalidate();
    AfterTick(work);
}

// The outcome of the background write handed over last, once it is known.
void RecoveryCopy::LookAtLastWrite() {
    if (!std::exchange(writing_, false)) {
        return;
    }
    const RecoveryWriter::Outcome outcome = writer_->LastOutcome();
    // The longest write lately, forgotten slowly.
    writeMilliseconds_ = std::max(outcome.milliseconds, writeMilliseconds_ * 7 / 8);
    if (outcome.written) {
        writtenRevision_ = handedRevision_;
        SetStanding(CopyStanding::Kind::Kept);
        return;
    }
    // The copy on disk is not the one handed over: it is written again when it is due, with or
    // without a new edit.
    prompts_.Warn(outcome.error);
    keptRevision_ = kNoRevision;
    SetStanding(CopyStanding::Kind::CannotWrite, outcome.error);
}

bool RecoveryCopy::CopyOnDiskHolds(const SessionWork& work) {
    if (!keepsCopy_) {
        return false;
    }
    WaitUntilWritten();
    LookAtLastWrite();
    return writtenRevision_ == work.revision;
}

void RecoveryCopy::AfterSave(const SessionWork& work, std::int32_t levelCount) {
    BeforeSavedLevelsChange();
    saved_.Saved(work.store, levelCount);
    baseline_ = StampLevelFile(LevelFilePath());
    if (!keepsCopy_) {
        return;
    }
    if (!saved_.AnyUnsaved(work.store)) {
        RemoveCopy(work.revision);
    } else {
        keptRevision_ = kNoRevision;  // the copy records the file just written as its baseline
    }
}

bool RecoveryCopy::BeforeLoad(const SessionWork& replaced, Replacement by) {
    if (!saved_.AnyUnsaved(replaced.store)) {
        return true;
    }
    QString name;
    const Result aside = WriteSetAsideCopy(folder_, replaced.store, StateToKeep(replaced.state),
                                           name, names_, writeFile_);
    if (!name.isEmpty()) {
        if (!aside) {
            prompts_.Warn(aside.Message());  // written, but older copies were not pruned
        }
        prompts_.Note(kWorkSetAside.arg(name));
        return true;
    }
    prompts_.Warn(aside.Message());
    // No room for a new file: the copy this editor keeps, when it holds this very work, is
    // moved aside instead, which takes none. One behind the work (the writes have been failing)
    // would be set aside for work it does not hold.
    if (CopyOnDiskHolds(replaced) && SetRecoveryFileAside(folder_, name, names_)) {
        prompts_.Note(kWorkSetAside.arg(name));
        return true;
    }
    return prompts_.AskNoDefault(by == Replacement::Load
                                     ? kLoadWithoutSetAside.arg(aside.Message(), names_.levelFile)
                                     : kReplaceWithoutSetAside.arg(aside.Message()));
}

void RecoveryCopy::AfterLoad(const SessionWork& work) {
    BeforeSavedLevelsChange();
    saved_.Loaded(work.store);
    baseline_ = StampLevelFile(LevelFilePath());
    if (keepsCopy_) {
        RemoveCopy(work.revision);
    }
}

Result RecoveryCopy::KeepNow(const SessionWork& work) {
    if (!saved_.AnyUnsaved(work.store)) {
        if (keepsCopy_) {
            RemoveCopy(work.revision);
        }
        return {};
    }
    if (!keepsCopy_) {
        return Result::Failure(
            standing_.kind == CopyStanding::Kind::OtherEditor
                ? QStringLiteral("её ведёт другой редактор: %1").arg(standing_.reason)
                : standing_.reason);
    }
    writing_ = false;  // WriteNow waits for a write under way; its outcome is replaced
    if (!writer_->WriteNow(work.store, StateToKeep(work.state))) {
        const QString error = writer_->LastOutcome().error;
        prompts_.Warn(error);
        SetStanding(CopyStanding::Kind::CannotWrite, error);
        // The editor may go on (the designer kept it open, or an error was shown): the copy is
        // tried again when it is due, without a new edit.
        keptRevision_ = kNoRevision;
        sinceLastWrite_.start();
        return Result::Failure(error);
    }
    keptRevision_ = handedRevision_ = writtenRevision_ = work.revision;
    SetStanding(CopyStanding::Kind::Kept);
    return {};
}

Result RecoveryCopy::KeepWithoutAsking(const SessionWork& work) {
    const Result kept = KeepNow(work);
    if (kept) {
        return kept;
    }
    QString name;
    const Result aside =
        WriteSetAsideCopy(folder_, work.store, StateToKeep(work.state), name, names_, writeFile_);
    if (name.isEmpty()) {
        return Result::Failure(kept.Message() + QStringLiteral("; ") + aside.Message());
    }
    prompts_.Warn(QStringLiteral("the unsaved work is set aside in %1").arg(Quoted(name, -1)));
    return {};
}

void RecoveryCopy::ReleaseLock() {
    if (keepsCopy_) {
        writer_->WaitUntilDone();
        keepsCopy_ = false;
        lock_.unlock();
    }
}

// Nothing is unsaved at revision: no copy stands for that.
void RecoveryCopy::RemoveCopy(std::uint64_t revision) {
    writing_ = false;  // RemoveCopy waits for a write under way; the copy goes anyway
    if (!writer_->RemoveCopy()) {
        prompts_.Warn(QStringLiteral("the recovery copy in %1 cannot be removed")
                          .arg(Quoted(QDir::toNativeSeparators(folder_), -1)));
        keptRevision_ = kNoRevision;
        return;
    }
    keptRevision_ = handedRevision_ = writtenRevision_ = revision;
    SetStanding(CopyStanding::Kind::Kept);
}

RecoveryState RecoveryCopy::StateToKeep(const RecoveryState& state) const {
    RecoveryState kept = state;
    kept.baseline = baseline_;
    return kept;
}

void RecoveryCopy::SetStanding(CopyStanding::Kind kind, const QString& reason) {
    standing_ = {kind, reason};
}

}  // namespace LevelEditor
