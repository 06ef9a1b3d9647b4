#include "session/RecoveryWriter.h"

#include <QElapsedTimer>
#include <QFile>
#include <new>
#include <utility>

#include "level/RecoveryFile.h"

namespace LevelEditor {

RecoveryWriter::RecoveryWriter(QString path, FileWriter writeFile)
    : path_(std::move(path)),
      writeFile_(std::move(writeFile)),
      // Left unset: every level is written into the buffer before a write reads it, and 19 MB
      // that nobody touches cost no time at start.
      snapshot_(std::make_unique_for_overwrite<LevelStore>()),
      worker_([this] { RunWorker(); }) {}

RecoveryWriter::~RecoveryWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

bool RecoveryWriter::Busy() const {
    const std::lock_guard lock(mutex_);
    return snapshotPending_;
}

bool RecoveryWriter::WriteSnapshot(const RecoveryState& state, std::vector<int> levelsInBuffer,
                                   const LevelStore& rest) {
    {
        const std::lock_guard lock(mutex_);
        if (snapshotPending_) {
            return false;
        }
        snapshotPending_ = true;
        snapshotState_ = state;
        levelsInBuffer_ = std::move(levelsInBuffer);
        rest_ = &rest;
    }
    changed_.notify_all();
    return true;
}

bool RecoveryWriter::WaitUntilDone() {
    std::unique_lock lock(mutex_);
    WaitForWorker(lock);
    return lastOutcome_.written;
}

bool RecoveryWriter::WriteNow(const LevelStore& store, const RecoveryState& state) {
    std::unique_lock lock(mutex_);
    WaitForWorker(lock);
    // Only this thread starts writes, so none can start while the lock is let go.
    lock.unlock();
    QElapsedTimer writing;
    writing.start();
    Outcome outcome = Write(store, state);
    outcome.milliseconds = writing.elapsed();
    lock.lock();
    lastOutcome_ = std::move(outcome);
    return lastOutcome_.written;
}

bool RecoveryWriter::RemoveCopy() {
    std::unique_lock lock(mutex_);
    WaitForWorker(lock);
    return QFile::remove(path_) || !QFile::exists(path_);
}

RecoveryWriter::Outcome RecoveryWriter::LastOutcome() const {
    const std::lock_guard lock(mutex_);
    return lastOutcome_;
}

void RecoveryWriter::WaitForWorker(std::unique_lock<std::mutex>& lock) {
    changed_.wait(lock, [this] { return !snapshotPending_; });
}

RecoveryWriter::Outcome RecoveryWriter::Write(const LevelStore& store,
                                              const RecoveryState& state) const {
    Outcome outcome;
    try {
        const Result result = writeFile_(path_, EncodeRecoveryFile(store, state));
        outcome.written = result.Ok();
        outcome.error = result.Message();
    } catch (const std::bad_alloc&) {
        // Uncaught on the worker thread it would end the editor, and the levels with it.
        outcome.error = path_ + ": cannot write: out of memory";
    }
    return outcome;
}

// Every level of the buffer that the caller did not fill, from rest.
void RecoveryWriter::FillFromRest(const std::vector<int>& levelsInBuffer, const LevelStore& rest) {
    auto listed = levelsInBuffer.begin();
    for (int level = 0; level < kLevelCount; ++level) {
        if (listed != levelsInBuffer.end() && *listed == level) {
            ++listed;
        } else {
            CopyLevel(rest, *snapshot_, level);
        }
    }
}

// Waits for a snapshot, writes it with the lock let go, so that Busy() and the window's tick
// never wait for the disk, and reports back. A snapshot handed over before the destructor
// asked to stop is still written.
void RecoveryWriter::RunWorker() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return snapshotPending_ || stopping_; });
        if (!snapshotPending_) {
            return;
        }
        const RecoveryState state = snapshotState_;
        const std::vector<int> levelsInBuffer = levelsInBuffer_;
        const LevelStore* rest = rest_;
        lock.unlock();
        QElapsedTimer writing;
        writing.start();
        FillFromRest(levelsInBuffer, *rest);
        Outcome outcome = Write(*snapshot_, state);
        outcome.milliseconds = writing.elapsed();
        lock.lock();
        lastOutcome_ = std::move(outcome);
        snapshotPending_ = false;
        changed_.notify_all();
    }
}

}  // namespace LevelEditor
