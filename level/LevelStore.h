#pragma once

#include <cstdint>

#include "level/GameRules.h"
#include "level/LevelCell.h"

namespace LevelEditor {

// The cells of one level, indexed [row][column].
using LevelGrid = LevelCell[kGridSize][kGridSize];

// All levels the editor holds, in one fixed block for the whole run: cells are indexed
// [level][row][column]; the three counters are kept per level by the commands that put and
// remove the counted things and are never recomputed from the cells.
struct LevelStore {
    LevelCell cells[kLevelCount][kGridSize][kGridSize];
    std::int32_t platformCount[kLevelCount];
    std::int32_t bonusCount[kLevelCount];
    std::int32_t enemyCount[kLevelCount];
};

// The one store of the program.
extern LevelStore levelStore;

// Every cell of every level back to its reset values, every counter to 0.
void ResetLevelStore();
void ResetLevelStore(LevelStore& store);

// The same for the levels firstLevel .. endLevel - 1 only.
void ResetLevels(LevelStore& store, int firstLevel, int endLevel);

// One level's cells and counters from one store into another.
void CopyLevel(const LevelStore& from, LevelStore& to, int level);
// Level source of one store, cells and counters, as level of another (or of the same one).
void CopyLevel(const LevelStore& from, int source, LevelStore& to, int level);

// Whether a level has the same cells and counters in two stores (cells compared field by
// field: the padding of a cell is no part of it).
bool SameLevel(const LevelStore& a, const LevelStore& b, int level);

// The cell at a place; the caller keeps level within 0..99 and row, column within 0..89.
inline LevelCell& CellAt(int level, int row, int column) {
    return levelStore.cells[level][row][column];
}

}  // namespace LevelEditor
