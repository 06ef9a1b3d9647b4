#include "app/RecoveryKeeper.h"

#include <QDir>
#include <QTextStream>
#include <limits>
#include <utility>

#include "app/TFGame.h"
#include "level/EditHistory.h"
#include "level/EditorState.h"
#include "level/LevelStore.h"
#include "level/RecoveryFile.h"
#include "level/RecoveryWriter.h"
#include "platform/MessageBox.h"

namespace LevelEditor {

namespace {

// The copy is never more than this far behind the levels.
constexpr qint64 kMostMillisecondsBehind = 10'000;

// No revision of the history: the copy on disk stands for none.
constexpr std::uint64_t kNoRevision = std::numeric_limits<std::uint64_t>::max();

void Warn(const QString& text) {
    QTextStream(stderr) << "editor: " << text << Qt::endl;
}

}  // namespace

RecoveryKeeper::RecoveryKeeper(TFGame& window, const QString& folder, QObject* parent)
    : QObject(parent),
      ask([](const QString& question) { return AskYesNo(nullptr, question); }),
      tell([](const QString& text) { ShowMessage(nullptr, text); }),
      window_(window),
      folder_(folder),
      lock_(QDir(folder).filePath(QStringLiteral("Levels.recovery.lock"))) {
    // The lock is held for the whole run: it must never be taken for a stale one while this
    // editor lives, only once its process is gone.
    lock_.setStaleLockTime(0);
    connect(&window_, &TFGame::TickEnded, this, &RecoveryKeeper::AfterTick);
    connect(&window_, &TFGame::LevelsSaved, this, &RecoveryKeeper::AfterSave);
    connect(&window_, &TFGame::LevelsLoaded, this, &RecoveryKeeper::AfterLoad);
    connect(&window_, &TFGame::Closing, this, &RecoveryKeeper::KeepNow);
}

RecoveryKeeper::~RecoveryKeeper() = default;

void RecoveryKeeper::Start() {
    if (!lock_.tryLock(0)) {
        if (lock_.error() == QLockFile::LockFailedError) {
            tell(kFolderOpenElsewhere);
        } else {
            Warn(QStringLiteral("no recovery copy is kept: the folder %1 cannot be written")
                     .arg(QDir::toNativeSeparators(folder_)));
        }
        return;
    }
    keepsCopy_ = true;
    writer_ = std::make_unique<RecoveryWriter>(QDir(folder_).filePath(kRecoveryFileName));
    OfferCopy();
    keptRevision_ = window_.History().Revision();
}

void RecoveryKeeper::OfferCopy() {
    auto copy = std::make_unique<LevelStore>();
    std::int32_t levelsToSave = 0;
    QDateTime writtenAt;
    const RecoveryFileProblem problem = ReadRecoveryFile(QDir(folder_).filePath(kRecoveryFileName),
                                                         *copy, levelsToSave, &writtenAt);
    if (problem == RecoveryFileProblem::Missing) {
        return;
    }
    if (problem == RecoveryFileProblem::Usable &&
        ask(kRecoveryQuestion.arg(writtenAt.toString(QStringLiteral("dd.MM.yyyy HH:mm"))))) {
        // Into memory only: "Levels.dat" is as it was, so every restored change is unsaved,
        // and the copy on disk goes on holding them.
        levelStore = *copy;
        editorState.levelsToSave = levelsToSave;
        window_.ShowLoadedSaveCount();
        return;
    }
    QString error;
    if (!SetRecoveryFileAside(folder_, &error)) {
        // Writing a copy of our own would replace the one nobody took.
        Warn(error);
        keepsCopy_ = false;
        tell(kCannotSetCopyAside);
        return;
    }
    if (problem != RecoveryFileProblem::Usable) {
        tell(kRecoveryDamaged);
    }
}

void RecoveryKeeper::AfterTick() {
    if (!keepsCopy_ || writer_->Busy()) {
        return;
    }
    if (std::exchange(writing_, false) && !writer_->LastOutcome().written) {
        // The copy on disk is not the one handed over: it is written again when it is due.
        Warn(writer_->LastOutcome().error);
        keptRevision_ = kNoRevision;
    }
    const std::uint64_t revision = window_.History().Revision();
    if (revision == keptRevision_ ||
        (sinceLastWrite_.isValid() && sinceLastWrite_.elapsed() < kMostMillisecondsBehind)) {
        return;
    }
    keptRevision_ = revision;
    if (!saved_.AnyUnsaved(levelStore)) {
        RemoveCopy();
        return;
    }
    // One block copy here; the encoding and the writing happen on the writer's thread.
    writer_->SnapshotBuffer() = levelStore;
    writing_ = writer_->WriteSnapshot(editorState.levelsToSave);
    sinceLastWrite_.start();
}

void RecoveryKeeper::AfterSave(std::int32_t levelCount) {
    saved_.Saved(levelStore, levelCount);
    if (keepsCopy_ && !saved_.AnyUnsaved(levelStore)) {
        RemoveCopy();
        keptRevision_ = window_.History().Revision();
    }
}

void RecoveryKeeper::AfterLoad() {
    saved_.Loaded(levelStore);
    if (keepsCopy_) {
        RemoveCopy();
        keptRevision_ = window_.History().Revision();
    }
}

void RecoveryKeeper::KeepNow() {
    if (!keepsCopy_) {
        return;
    }
    keptRevision_ = window_.History().Revision();
    if (!saved_.AnyUnsaved(levelStore)) {
        RemoveCopy();
        return;
    }
    if (!writer_->WriteNow(levelStore, editorState.levelsToSave)) {
        Warn(writer_->LastOutcome().error);
        tell(kCannotKeepCopy);
    }
}

void RecoveryKeeper::RemoveCopy() {
    if (!writer_->RemoveCopy()) {
        Warn(QStringLiteral("the recovery copy in %1 cannot be removed")
                 .arg(QDir::toNativeSeparators(folder_)));
    }
}

}  // namespace LevelEditor
