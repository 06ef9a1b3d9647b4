#pragma once

#include <QByteArrayView>
#include <QString>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "files/AtomicFileWriter.h"
#include "files/Result.h"
#include "level/LevelStore.h"
#include "level/RecoveryFile.h"

namespace LevelEditor {

// Keeps the recovery copy (see RecoveryFile.h) up to date without holding up the window: the
// window copies the levels that changed into SnapshotBuffer() in its tick, and a worker thread
// takes every other level from the saved levels, encodes the 20 MB, compresses them and writes
// the copy to disk.
//
// One thread, the window's, calls every member. The worker only reads the buffer, and only
// while Busy(); the caller fills it only while not Busy().
class RecoveryWriter {
public:
    // How the bytes reach the disk: WriteFileAtomically, unless a test wants to hold a write
    // up or make it fail.
    using FileWriter = RecoveryFileWriter;

    struct Outcome {
        bool written = false;  // false also before the first write
        QString error;         // why the last write failed, one line naming the file
        // How long the write took, from the snapshot handed over to the file on disk (or the
        // failure): how far behind the work the copy on disk falls while it is written.
        qint64 milliseconds = 0;
    };

    explicit RecoveryWriter(QString path, FileWriter writeFile = WriteFileAtomically);
    // Finishes a write that is under way, then stops the worker.
    ~RecoveryWriter();

    RecoveryWriter(const RecoveryWriter&) = delete;
    RecoveryWriter& operator=(const RecoveryWriter&) = delete;

    const QString& Path() const { return path_; }

    // Whether the worker is still writing the snapshot last handed over.
    bool Busy() const;

    // The store the next background write takes its levels from: allocated once and left
    // unfilled (20 MB are not written at start), filled by the caller (CopyLevel for the levels
    // that changed) only while not Busy(); every level WriteSnapshot lists must have been filled.
    LevelStore& SnapshotBuffer() { return *snapshot_; }

    // Starts writing the buffer with state in the background and returns at once: the levels
    // listed (in order) from the buffer, every other level from rest, which the caller leaves
    // alone until the write has finished (WaitUntilDone). While Busy() it starts nothing and
    // gives false; the caller tries again at a later tick.
    bool WriteSnapshot(const RecoveryState& state, std::vector<int> levelsInBuffer,
                       const LevelStore& rest);

    // Blocks until a write under way has finished; gives whether the last write succeeded.
    bool WaitUntilDone();

    // For the ways out: waits for a write under way, then writes store on the calling thread,
    // so the copy on disk is this one. Gives whether it was written.
    bool WriteNow(const LevelStore& store, const RecoveryState& state);

    // Waits for a write under way, then removes the copy, so that no write still running can
    // bring it back after a save. True when there is no copy left.
    bool RemoveCopy();

    // The result of the last write that finished, in the background or through WriteNow.
    Outcome LastOutcome() const;

private:
    void RunWorker();
    void FillFromRest(const std::vector<int>& levelsInBuffer, const LevelStore& rest);
    Outcome Write(const LevelStore& store, const RecoveryState& state) const;
    void WaitForWorker(std::unique_lock<std::mutex>& lock);

    const QString path_;
    const FileWriter writeFile_;
    const std::unique_ptr<LevelStore> snapshot_;  // 19 MB: on the heap

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    // Guarded by mutex_:
    bool snapshotPending_ = false;  // WriteSnapshot was called and its write has not finished
    RecoveryState snapshotState_;
    std::vector<int> levelsInBuffer_;
    const LevelStore* rest_ = nullptr;
    bool stopping_ = false;
    Outcome lastOutcome_;

    std::thread worker_;  // last, so that it starts once everything it uses is there
};

}  // namespace LevelEditor
