#include "session/RecoveryCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryFile>
#include <QTextStream>
#include <limits>
#include <utility>

#include "level/AtomicFileWriter.h"
#include "level/MessageText.h"

namespace LevelEditor {

namespace {

// No revision of the history: the copy on disk stands for none.
constexpr std::uint64_t kNoRevision = std::numeric_limits<std::uint64_t>::max();

constexpr char kLockFileName[] = "Levels.recovery.lock";

// Who holds a lock, as the designer reads it: "компьютер pc-12, процесс 4711, с 17.12.2026 10:06".
QString LockOwner(const QLockFile& lock, const QString& lockPath, QString* host = nullptr) {
    qint64 pid = 0;
    QString hostName;
    QString application;
    if (!lock.getLockInfo(&pid, &hostName, &application)) {
        return QStringLiteral("кто, неизвестно");
    }
    if (host != nullptr) {
        *host = hostName;
    }
    const QDateTime since = QFileInfo(lockPath).lastModified();
    return QStringLiteral("компьютер %1, процесс %2, с %3")
        .arg(Quoted(hostName))
        .arg(pid)
        .arg(since.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
}

// Why no file can be made in folder, in the system's own words.
QString WhyNoFileCanBeMade(const QString& folder) {
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("Levels.recovery.XXXXXX.probe")));
    if (probe.open()) {
        return QStringLiteral("the lock cannot be taken");
    }
    return probe.errorString();
}

}  // namespace

RecoveryCopy::RecoveryCopy(const QString& folder, RecoveryPace pace,
                           RecoveryWriter::FileWriter writeFile)
    : warn([](const QString& text) { QTextStream(stderr) << "editor: " << text << Qt::endl; }),
      folder_(folder),
      pace_(pace),
      writeFile_(std::move(writeFile)),
      lock_(QDir(folder).filePath(QLatin1String(kLockFileName))) {
    // The lock is held for the whole run: it must never be taken for a stale one while this
    // editor lives, only once its process is gone.
    lock_.setStaleLockTime(0);
    levelLookedAt_.fill(kNotLookedAt);
}

RecoveryCopy::~RecoveryCopy() = default;

bool RecoveryCopy::Start(LevelStore& store, RecoveryState& state, std::uint64_t revision) {
    keptRevision_ = revision;
    sinceLastLockTry_.start();
    if (lock_.tryLock(0)) {
        StartKeeping();
        return OfferCopy(store, state);
    }
    const QString lockPath = QDir(folder_).filePath(QLatin1String(kLockFileName));
    if (lock_.error() == QLockFile::LockFailedError) {
        QString host;
        const QString owner = LockOwner(lock_, lockPath, &host);
        // On this computer the lock of an editor that has ended is taken over by itself; one
        // from another computer cannot be proved stale, and the designer may know better.
        if (host != QSysInfo::machineHostName() && askNoDefault(kTakeOverQuestion.arg(owner)) &&
            lock_.removeStaleLockFile() && lock_.tryLock(0)) {
            StartKeeping();
            return OfferCopy(store, state);
        }
        if (host == QSysInfo::machineHostName()) {
            tell(kFolderOpenElsewhere.arg(owner));
        }
        SetStanding(CopyStanding::Kind::OtherEditor, owner);
        return false;
    }
    // A folder where no file can be made: the copy that is there is still offered, into memory.
    const QString reason = WhyNoFileCanBeMade(folder_);
    tell(kCannotKeepCopyHere.arg(reason));
    SetStanding(CopyStanding::Kind::NotHere, reason);
    return OfferCopy(store, state);
}

void RecoveryCopy::StartKeeping() {
    keepsCopy_ = true;
    writer_ =
        std::make_unique<RecoveryWriter>(QDir(folder_).filePath(kRecoveryFileName), writeFile_);
    SetStanding(CopyStanding::Kind::Kept);
}

bool RecoveryCopy::OfferCopy(LevelStore& store, RecoveryState& state) {
    // Left unset: only a usable file fills it, all of it, and without a copy to offer (the
    // usual start) the 19 MB are never touched.
    auto copy = std::make_unique_for_overwrite<LevelStore>();
    RecoveryState copyState;
    QDateTime writtenAt;
    const RecoveryFileProblem problem =
        ReadRecoveryFile(QDir(folder_).filePath(kRecoveryFileName), *copy, copyState, &writtenAt);
    if (problem == RecoveryFileProblem::Missing) {
        return false;
    }
    if (problem == RecoveryFileProblem::Usable &&
        ask(kRecoveryQuestion.arg(writtenAt.toString(QStringLiteral("dd.MM.yyyy HH:mm"))))) {
        // Into memory only: "Levels.dat" is as it was, so every restored change is unsaved,
        // and the copy on disk goes on holding them.
        store = *copy;
        state = copyState;
        return true;
    }
    SetCopyAside(problem == RecoveryFileProblem::Usable ? kCopySetAside : kRecoveryDamaged);
    return false;
}

// told says where the copy went ("%1": its name).
void RecoveryCopy::SetCopyAside(const QString& told) {
    QString name;
    if (const Result aside = SetRecoveryFileAside(folder_, name); !aside) {
        warn(aside.Message());
        if (keepsCopy_) {
            // Writing a copy of our own would replace the one nobody took.
            keepsCopy_ = false;
            SetStanding(CopyStanding::Kind::NotHere, aside.Message());
            tell(kCannotSetCopyAside.arg(aside.Message()));
        }
        return;
    }
    if (told == kRecoveryDamaged) {
        tell(told.arg(name));
    } else {
        note(told.arg(name));
    }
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
    if (work.revision == keptRevision_ ||
        (sinceLastWrite_.isValid() && sinceLastWrite_.elapsed() < pace_.mostMillisecondsBehind)) {
        return;
    }
    keptRevision_ = work.revision;
    const std::vector<int>& unsaved = UnsavedLevels(work);
    if (unsaved.empty()) {
        RemoveCopy();
        return;
    }
    // Only the unsaved levels are copied here (a level is 0.2 MB, the store 20 MB); the writer's
    // thread takes the others from the saved levels, encodes, compresses and writes.
    for (const int level : unsaved) {
        CopyLevel(work.store, writer_->SnapshotBuffer(), level);
    }
    writing_ = writer_->WriteSnapshot(work.state, unsaved, saved_.Levels());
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
// there is not this editor's work: it is set aside first.
void RecoveryCopy::TryToTakeOver(const SessionWork& work) {
    if (sinceLastLockTry_.isValid() && sinceLastLockTry_.elapsed() < pace_.lockRetryMilliseconds) {
        return;
    }
    sinceLastLockTry_.start();
    if (!lock_.tryLock(0)) {
        return;
    }
    StartKeeping();
    QString told = kTookOverFolder;
    if (QFile::exists(QDir(folder_).filePath(kRecoveryFileName))) {
        QString name;
        if (const Result aside = SetRecoveryFileAside(folder_, name); !aside) {
            warn(aside.Message());
            keepsCopy_ = false;
            SetStanding(CopyStanding::Kind::NotHere, aside.Message());
            tell(kCannotSetCopyAside.arg(aside.Message()));
            return;
        }
        told += kOtherCopySetAside.arg(name);
    }
    note(told);
    keptRevision_ = kNoRevision;  // the work is written at once
    AfterTick(work);
}

// The outcome of the background write handed over last, once it is known.
void RecoveryCopy::LookAtLastWrite() {
    if (!std::exchange(writing_, false)) {
        return;
    }
    const RecoveryWriter::Outcome outcome = writer_->LastOutcome();
    if (outcome.written) {
        SetStanding(CopyStanding::Kind::Kept);
        return;
    }
    // The copy on disk is not the one handed over: it is written again when it is due, with or
    // without a new edit.
    warn(outcome.error);
    keptRevision_ = kNoRevision;
    SetStanding(CopyStanding::Kind::CannotWrite, outcome.error);
}

void RecoveryCopy::AfterSave(const SessionWork& work, std::int32_t levelCount) {
    BeforeSavedLevelsChange();
    saved_.Saved(work.store, levelCount);
    if (keepsCopy_ && !saved_.AnyUnsaved(work.store)) {
        RemoveCopy();
        keptRevision_ = work.revision;
    }
}

void RecoveryCopy::AfterLoad(const SessionWork& work, const LevelStore& replaced,
                             const RecoveryState& replacedState) {
    if (saved_.AnyUnsaved(replaced)) {
        QString name;
        if (const Result aside = WriteSetAsideCopy(folder_, replaced, replacedState, name)) {
            note(kWorkSetAside.arg(name));
        } else if (keepsCopy_ && SetRecoveryFileAside(folder_, name)) {
            // No room for a new file: the copy kept so far holds the work, at most a few
            // seconds behind, and moving it aside takes none.
            warn(aside.Message());
            note(kWorkSetAside.arg(name));
        } else {
            warn(aside.Message());
            tell(kCannotSetWorkAside.arg(aside.Message()));
        }
    }
    BeforeSavedLevelsChange();
    saved_.Loaded(work.store);
    if (keepsCopy_) {
        RemoveCopy();
        keptRevision_ = work.revision;
    }
}

Result RecoveryCopy::KeepNow(const SessionWork& work) {
    if (!saved_.AnyUnsaved(work.store)) {
        if (keepsCopy_) {
            keptRevision_ = work.revision;
            RemoveCopy();
        }
        return {};
    }
    if (!keepsCopy_) {
        return Result::Failure(
            standing_.kind == CopyStanding::Kind::OtherEditor
                ? QStringLiteral("её ведёт другой редактор: %1").arg(standing_.reason)
                : standing_.reason);
    }
    keptRevision_ = work.revision;
    if (!writer_->WriteNow(work.store, work.state)) {
        const QString error = writer_->LastOutcome().error;
        warn(error);
        SetStanding(CopyStanding::Kind::CannotWrite, error);
        return Result::Failure(error);
    }
    SetStanding(CopyStanding::Kind::Kept);
    return {};
}

void RecoveryCopy::ReleaseLock() {
    if (keepsCopy_) {
        writer_->WaitUntilDone();
        keepsCopy_ = false;
        lock_.unlock();
    }
}

void RecoveryCopy::RemoveCopy() {
    if (!writer_->RemoveCopy()) {
        warn(QStringLiteral("the recovery copy in %1 cannot be removed")
                 .arg(Quoted(QDir::toNativeSeparators(folder_), -1)));
    }
}

void RecoveryCopy::SetStanding(CopyStanding::Kind kind, const QString& reason) {
    standing_ = {kind, reason};
}

}  // namespace LevelEditor
