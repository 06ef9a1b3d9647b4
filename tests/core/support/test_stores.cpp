/*
 * Supplies level stores with known contents, compares them, and sets up file conditions that are
 * hard to meet by chance. The stores are filled by fixed formulas, so two calls give equal ones
 * and a difference found by FirstDifference can be repeated. The last two functions isolate the
 * code under test, one in a child process and one on a thread, so that a file size limit or a
 * blocked open does not stop the test program.
 */
#include "support/test_stores.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <QtEndian>
#include <chrono>
#include <climits>
#include <future>
#include <vector>

#include "level/LevelCodec.h"

namespace LevelEditor {

QByteArray FirstVersionRecoveryFile(const LevelStore& store, std::int32_t levelsToSave) {
    const std::vector<std::uint8_t> levelFile = EncodeLevelFile(store, kLevelCount);
    QByteArray bytes(reinterpret_cast<const char*>(levelFile.data()),
                     static_cast<qsizetype>(levelFile.size()));
    bytes += "LVLRECOV";
    char number[4];
    qToLittleEndian<std::int32_t>(1, number);
    bytes.append(number, 4);
    qToLittleEndian<std::int32_t>(levelsToSave, number);
    bytes.append(number, 4);
    // The hash is taken before anything is appended, so it covers the levels, tag, version and
    // count but not itself; it must stay the last step.
    bytes += QCryptographicHash::hash(bytes, QCryptographicHash::Blake2b_160);
    return bytes;
}

std::unique_ptr<LevelStore> ResetStore() {
    auto store = std::make_unique<LevelStore>();
    ResetLevelStore(*store);
    return store;
}

std::unique_ptr<LevelStore> OddStore() {
    auto store = std::make_unique<LevelStore>();
    for (int level = 0; level < kLevelCount; ++level) {
        for (int row = 0; row < kGridSize; ++row) {
            for (int column = 0; column < kGridSize; ++column) {
                // Numbers the cells through the whole store, and the fields repeat with different
                // periods. Cell 7 gets tile 7, enemy kind 1 and bonus kind -1.
                const int i = (level * kGridSize + row) * kGridSize + column;
                LevelCell& cell = store->cells[level][row][column];
                cell.tile = static_cast<std::uint8_t>(i % 256);
                cell.enemyKind = i % 13 - 6;
                cell.enemyDirection = i % 2 == 1;
                // The test for 5 comes first, so cell 35 gets 9 although 7 divides it too; cell 7
                // gets INT_MIN and cell 6 gets 2.
                cell.enemySpeed = i % 5 == 0 ? 9 : (i % 7 == 0 ? INT_MIN : i % 4);
                cell.bonusKind = i % 11 == 0 ? INT_MAX : -(i % 3);
                cell.platformMark = i % 3 == 0;
                cell.babyMark = i % 5 == 1;
            }
        }
        store->platformCount[level] = 7 * level - 300;
        store->bonusCount[level] = 200 + level;
        store->enemyCount[level] = -level;
    }
    // These come after the loop, which would otherwise overwrite the extremes with its own values.
    store->platformCount[0] = INT_MIN;
    store->bonusCount[0] = INT_MAX;
    store->enemyCount[99] = INT_MIN;
    store->platformCount[99] = INT_MAX;
    return store;
}

std::string FirstDifference(const LevelStore& a, const LevelStore& b, int firstLevel,
                            int endLevel) {
    for (int level = firstLevel; level < endLevel; ++level) {
        // Counters are compared before cells, so a level that differs in both is reported by its
        // counters.
        if (a.platformCount[level] != b.platformCount[level] ||
            a.bonusCount[level] != b.bonusCount[level] ||
            a.enemyCount[level] != b.enemyCount[level]) {
            return "counters of level " + std::to_string(level);
        }
        for (int row = 0; row < kGridSize; ++row) {
            for (int column = 0; column < kGridSize; ++column) {
                if (a.cells[level][row][column] != b.cells[level][row][column]) {
                    return "level " + std::to_string(level) + " row " + std::to_string(row) +
                           " column " + std::to_string(column);
                }
            }
        }
    }
    return {};
}

QByteArray FileContents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool PutFileContents(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

int WriteUnderFileSizeLimit(std::uint64_t limit, const std::function<bool()>& write) {
    // The limit binds a whole process, and a lowered hard limit cannot be raised again without
    // privilege, so a child takes it. What write changes in memory stays in the child; only files
    // and the exit code reach the caller.
    const pid_t child = fork();
    if (child == -1) {
        return -1;
    }
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit fileSizeLimit{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &fileSizeLimit) != 0) {
            _exit(2);
        }
        // _exit skips the exit handlers and the flushing of stdio buffers copied from the parent,
        // which could print the same output twice.
        _exit(write() ? 0 : 1);
    }
    int status = 0;
    // A child killed by a signal, as by a crash inside write, also gives -1.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

bool EndsWithoutAWriter(const QString& fifo, const std::function<void()>& read) {
    // The async policy forces a thread; a deferred task would not run during wait_for, which would
    // then never report ready.
    std::future<void> reading = std::async(std::launch::async, read);
    if (reading.wait_for(std::chrono::seconds(10)) == std::future_status::ready) {
        return true;
    }
    // Opening the other end lets a reader that waits in open go on, and closing it gives that
    // reader the end of the file.
    const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
    // With O_NONBLOCK, opening for writing fails at once when nobody has the FIFO open for
    // reading, and there is nothing to close.
    if (writer >= 0) {
        ::close(writer);
    }
    // read may use the caller's objects, so it must end before this returns.
    reading.wait();
    return false;
}

}  // namespace LevelEditor
