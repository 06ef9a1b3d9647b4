/*
 * Tells untouched levels from designed ones by comparing counters with zero and cells with
 * kResetCell.
 */
#include "level/EmptyLevels.h"

#include <algorithm>

namespace LevelEditor {

bool StoreLevelHoldsAnything(const LevelStore& store, int level) {
    if (store.platformCount[level] != 0 || store.bonusCount[level] != 0 ||
        store.enemyCount[level] != 0) {
        return true;
    }
    const LevelCell* cells = &store.cells[level][0][0];
    return std::any_of(cells, cells + kGridSize * kGridSize,
                       [](const LevelCell& cell) { return cell != kResetCell; });
}

int EmptyLevelsAmong(const LevelStore& store, int first, int end) {
    int empty = 0;
    // Clipped to the store: first -3 and end 200 look at levels 0 to 99, and an end not above
    // first gives 0.
    for (int level = std::max(first, 0); level < end && level < kLevelCount; ++level) {
        empty += StoreLevelHoldsAnything(store, level) ? 0 : 1;
    }
    return empty;
}

}  // namespace LevelEditor
