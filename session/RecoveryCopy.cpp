#include "session/RecoveryCopy.h"

#include <QDir>
#include <QTextStream>
#include <limits>
#include <utility>

#include "level/RecoveryFile.h"
#include "session/RecoveryWriter.h"

namespace LevelEditor {

namespace {

// The copy is never more than this far behind the levels.
constexpr qint64 kMostMillisecondsBehind = 10'000;

// No revision of the history: the copy on disk stands for none.
constexpr std::uint64_t kNoRevision = std::numeric_limits<std::uint64_t>::max();

}  // namespace

RecoveryCopy::RecoveryCopy(const QString& folder)
    : warn([](const QString& text) { QTextStream(stderr) << "editor: " << text << Qt::endl; }),
      folder_(folder),
      lock_(QDir(folder).filePath(QStringLiteral("Levels.recovery.lock"))) {
    // The lock is held for the whole run: it must never be taken for a stale one while this
    // editor lives, only once its process is gone.
    lock_.setStaleLockTime(0);
}

RecoveryCopy::~RecoveryCopy() = default;

bool RecoveryCopy::Start(LevelStore& store, std::int32_t& levelsToSave, std::uint64_t revision) {
    if (!lock_.tryLock(0)) {
        if (lock_.error() == QLockFile::LockFailedError) {
            tell(kFolderOpenElsewhere);
        } else {
            warn(QStringLiteral("no recovery copy is kept: the folder %1 cannot be written")
                     .arg(QDir::toNativeSeparators(folder_)));
        }
        return false;
    }
    keepsCopy_ = true;
    writer_ = std::make_unique<RecoveryWriter>(QDir(folder_).filePath(kRecoveryFileName));
    const bool restored = OfferCopy(store, levelsToSave);
    keptRevision_ = revision;
    return restored;
}

bool RecoveryCopy::OfferCopy(LevelStore& store, std::int32_t& levelsToSave) {
    auto copy = std::make_unique<LevelStore>();
    std::int32_t copyLevelsToSave = 0;
    QDateTime writtenAt;
    const RecoveryFileProblem problem = ReadRecoveryFile(QDir(folder_).filePath(kRecoveryFileName),
                                                         *copy, copyLevelsToSave, &writtenAt);
    if (problem == RecoveryFileProblem::Missing) {
        return false;
    }
    if (problem == RecoveryFileProblem::Usable &&
        ask(kRecoveryQuestion.arg(writtenAt.toString(QStringLiteral("dd.MM.yyyy HH:mm"))))) {
        // Into memory only: "Levels.dat" is as it was, so every restored change is unsaved,
        // and the copy on disk goes on holding them.
        store = *copy;
        levelsToSave = copyLevelsToSave;
        return true;
    }
    if (const Result aside = SetRecoveryFileAside(folder_); !aside) {
        // Writing a copy of our own would replace the one nobody took.
        warn(aside.Message());
        keepsCopy_ = false;
        tell(kCannotSetCopyAside);
        return false;
    }
    if (problem != RecoveryFileProblem::Usable) {
        tell(kRecoveryDamaged);
    }
    return false;
}

void RecoveryCopy::AfterTick(const LevelStore& store, std::int32_t levelsToSave,
                             std::uint64_t revision) {
    if (!keepsCopy_ || writer_->Busy()) {
        return;
    }
    if (std::exchange(writing_, false) && !writer_->LastOutcome().written) {
        // The copy on disk is not the one handed over: it is written again when it is due.
        warn(writer_->LastOutcome().error);
        keptRevision_ = kNoRevision;
    }
    if (revision == keptRevision_ ||
        (sinceLastWrite_.isValid() && sinceLastWrite_.elapsed() < kMostMillisecondsBehind)) {
        return;
    }
    keptRevision_ = revision;
    if (!saved_.AnyUnsaved(store)) {
        RemoveCopy();
        return;
    }
    // One block copy here; the encoding and the writing happen on the writer's thread.
    writer_->SnapshotBuffer() = store;
    writing_ = writer_->WriteSnapshot(levelsToSave);
    sinceLastWrite_.start();
}

void RecoveryCopy::AfterSave(const LevelStore& store, std::int32_t levelCount,
                             std::uint64_t revision) {
    saved_.Saved(store, levelCount);
    if (keepsCopy_ && !saved_.AnyUnsaved(store)) {
        RemoveCopy();
        keptRevision_ = revision;
    }
}

void RecoveryCopy::AfterLoad(const LevelStore& store, std::uint64_t revision) {
    saved_.Loaded(store);
    if (keepsCopy_) {
        RemoveCopy();
        keptRevision_ = revision;
    }
}

void RecoveryCopy::KeepNow(const LevelStore& store, std::int32_t levelsToSave,
                           std::uint64_t revision) {
    if (!keepsCopy_) {
        return;
    }
    keptRevision_ = revision;
    if (!saved_.AnyUnsaved(store)) {
        RemoveCopy();
        return;
    }
    if (!writer_->WriteNow(store, levelsToSave)) {
        warn(writer_->LastOutcome().error);
        tell(kCannotKeepCopy);
    }
}

void RecoveryCopy::RemoveCopy() {
    if (!writer_->RemoveCopy()) {
        warn(QStringLiteral("the recovery copy in %1 cannot be removed")
                 .arg(QDir::toNativeSeparators(folder_)));
    }
}

}  // namespace LevelEditor
