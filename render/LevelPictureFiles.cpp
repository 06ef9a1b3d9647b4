/*
 * Draws levels on a pool of worker threads and writes each as its own PNG file, while the calling
 * thread passes on how many are done. A task returns nothing: its outcome goes into one shared
 * Progress under a mutex, and the caller sleeps on the condition variable until the count moves.
 * The failures are collected once the pool is idle.
 */
#include "render/LevelPictureFiles.h"

#include <QDir>
#include <QThreadPool>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <new>

#include "files/AtomicFileWriter.h"
#include "render/LevelPicture.h"

namespace LevelEditor {

namespace {

// What the workers report back to the calling thread.
class Progress {
public:
    void Finished(int level, const Result& written) {
        {
            const std::lock_guard lock(mutex_);
            ++done_;
            if (!written) {
                failures_.push_back({level, written.Message()});
            }
        }
        changed_.notify_all();
    }

    // Waits until more are done than `seen`; gives how many are.
    int WaitForMoreThan(int seen) {
        std::unique_lock lock(mutex_);
        // Comparing with seen catches pictures finished before the wait began. Several may finish
        // before the caller wakes: with seen 3 and done_ 6 it returns 6 at once.
        changed_.wait(lock, [this, seen] { return done_ > seen; });
        return done_;
    }

    std::vector<LevelPictureFailure> Failures() {
        const std::lock_guard lock(mutex_);
        // Workers finish in no fixed order; sorting gives the failures by level.
        std::sort(failures_.begin(), failures_.end(),
                  [](const auto& a, const auto& b) { return a.level < b.level; });
        return failures_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int done_ = 0;
    std::vector<LevelPictureFailure> failures_;
};

Result WritePicture(const std::function<QImage(const LevelGrid&)>& draw, const LevelGrid& grid,
                    const QString& path) {
    QByteArray png;
    try {
        png = EncodePng(draw(grid));
    } catch (const std::bad_alloc&) {
        // On a worker thread an uncaught exception would end the program, and every picture
        // with it.
        return Result::Failure(path + QStringLiteral(": out of memory"));
    }
    // EncodePng reports no error of its own, so empty bytes are the sign that nothing was encoded.
    if (png.isEmpty()) {
        return Result::Failure(path + QStringLiteral(": the picture could not be encoded as PNG"));
    }
    return WriteFileAtomically(path, png);
}

}  // namespace

QString LevelPictureFileName(int level) {
    return QStringLiteral("level-%1.png").arg(level, 3, 10, QLatin1Char('0'));
}

std::vector<LevelPictureFailure> WriteLevelPictures(
    const LevelStore& store, int levelCount, const QString& folder, int jobs,
    const std::function<QImage(const LevelGrid&)>& picture,
    const std::function<void(int done, int total)>& progress) {
    Progress report;
    QThreadPool pool;
    pool.setMaxThreadCount(std::max(jobs, 1));
    const QDir dir(folder);
    for (int level = 0; level < levelCount; ++level) {
        // level is copied because the loop moves on before the task runs. Cells count from 0, file
        // names and reports from 1.
        pool.start([&, level] {
            const QString path = dir.filePath(LevelPictureFileName(level + 1));
            report.Finished(level + 1, WritePicture(picture, store.cells[level], path));
        });
    }
    // Ends only when each task has called Finished, so a failed picture must be reported too.
    for (int done = 0; done < levelCount;) {
        done = report.WaitForMoreThan(done);
        if (progress) {
            progress(done, levelCount);
        }
    }
    // The last task may still be inside Finished when the count is full; report and dir must
    // outlive it.
    pool.waitForDone();
    return report.Failures();
}

}  // namespace LevelEditor
