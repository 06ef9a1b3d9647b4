/*
 * Resets, copies and compares whole levels, treating a level's cells and its three counters as one
 * unit. Both ResetLevelStore forms end in ResetLevels, and the same-index copy ends in the general
 * CopyLevel. Level indexes are used as given, so callers keep them below kLevelCount.
 */
#include "level/LevelStore.h"

#include <algorithm>

namespace LevelEditor {

LevelStore levelStore;

void ResetLevels(LevelStore& store, int firstLevel, int endLevel) {
    constexpr int kCellsPerLevel = kGridSize * kGridSize;
    // An empty range changes nothing, as when RearrangeLevels has a source for every level.
    for (int level = firstLevel; level < endLevel; ++level) {
        LevelCell* const cells = &store.cells[level][0][0];
        // Later levels copy the first one block-wise, which is quicker than filling each.
        if (level == firstLevel) {
            std::fill(cells, cells + kCellsPerLevel, kResetCell);
        } else {
            const LevelCell* const reset = &store.cells[firstLevel][0][0];
            std::copy(reset, reset + kCellsPerLevel, cells);
        }
        store.platformCount[level] = 0;
        store.bonusCount[level] = 0;
        store.enemyCount[level] = 0;
    }
}

void CopyLevel(const LevelStore& from, LevelStore& to, int level) {
    CopyLevel(from, level, to, level);
}

void CopyLevel(const LevelStore& from, int source, LevelStore& to, int level) {
    const LevelCell* cells = &from.cells[source][0][0];
    // Within one store, source and level must differ: std::copy may not start writing inside the
    // range it reads.
    std::copy(cells, cells + kGridSize * kGridSize, &to.cells[level][0][0]);
    to.platformCount[level] = from.platformCount[source];
    to.bonusCount[level] = from.bonusCount[source];
    to.enemyCount[level] = from.enemyCount[source];
}

bool SameLevel(const LevelStore& a, const LevelStore& b, int level) {
    // Differing counters settle the answer before the 8100 cells are compared.
    if (a.platformCount[level] != b.platformCount[level] ||
        a.bonusCount[level] != b.bonusCount[level] || a.enemyCount[level] != b.enemyCount[level]) {
        return false;
    }
    const LevelCell* cells = &a.cells[level][0][0];
    return std::equal(cells, cells + kGridSize * kGridSize, &b.cells[level][0][0]);
}

void ResetLevelStore(LevelStore& store) {
    ResetLevels(store, 0, kLevelCount);
}

void ResetLevelStore() {
    ResetLevelStore(levelStore);
}

}  // namespace LevelEditor
