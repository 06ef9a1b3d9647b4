#pragma once

#include <memory>
#include <string>

#include "level/LevelStore.h"

namespace LevelEditor {

// Stores for tests; a store is 19 MB, so tests keep theirs on the heap.

// Every cell reset, every counter 0.
std::unique_ptr<LevelStore> ResetStore();

// Values the editor itself never writes but a file may hold: every tile byte from 0x00 to
// 0xFF, negative kinds, speed 9, extreme integers, and counters that disagree with the cells.
std::unique_ptr<LevelStore> OddStore();

// Where levels firstLevel .. endLevel - 1 of two stores first differ; empty when they agree.
std::string FirstDifference(const LevelStore& a, const LevelStore& b, int firstLevel = 0,
                            int endLevel = kLevelCount);

}  // namespace LevelEditor
