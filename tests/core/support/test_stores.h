#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "level/LevelStore.h"

namespace LevelEditor {

// Stores for tests; a store is 19 MB, so tests keep theirs on the heap.

// Every cell reset, every counter 0.
std::unique_ptr<LevelStore> ResetStore();

// Values the editor itself never writes but a file may hold: every tile byte from 0x00 to
// 0xFF, negative kinds, speed 9, INT_MIN and INT_MAX in cells and counters, and counters that
// disagree with the cells.
std::unique_ptr<LevelStore> OddStore();

// Where levels firstLevel .. endLevel - 1 of two stores first differ; empty when they agree.
std::string FirstDifference(const LevelStore& a, const LevelStore& b, int firstLevel = 0,
                            int endLevel = kLevelCount);

// A recovery copy of the first form, which earlier editors wrote and the editor still reads:
// the level file of all 100 levels of store, then the tag "LVLRECOV", version 1, the save count
// and the BLAKE2b-160 checksum of every byte before it. Written out here so that the tests hold
// the old form fast.
QByteArray FirstVersionRecoveryFile(const LevelStore& store, std::int32_t levelsToSave);

// The whole file at path; empty when it cannot be read.
QByteArray FileContents(const QString& path);

// Writes bytes to path, replacing what is there; false when that fails.
bool PutFileContents(const QString& path, const QByteArray& bytes);

// A real write failure part-way through: runs write in a child process that may only write
// files up to limit bytes, with the signal that would kill it ignored, so that a write beyond
// fails with an error. 0 when write reported success, 1 when it reported failure, 2 when no
// limit could be set, -1 when the child could not be run.
int WriteUnderFileSizeLimit(std::uint64_t limit, const std::function<bool()>& write);

// Runs read, which is handed the FIFO at fifo, on a thread of its own: true when it ended by
// itself; false when it was still waiting for a writer after a few seconds, which it is then
// given (with nothing to read), so that a test of a reader that hangs fails rather than hangs.
bool EndsWithoutAWriter(const QString& fifo, const std::function<void()>& read);

}  // namespace LevelEditor
