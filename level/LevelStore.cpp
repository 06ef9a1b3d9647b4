#include "level/LevelStore.h"

#include <algorithm>
#include <iterator>

LevelStore levelStore;

void ResetLevelStore(LevelStore& store) {
    LevelCell* first = &store.cells[0][0][0];
    std::fill(first, first + kLevelCount * kGridSize * kGridSize, kResetCell);
    std::fill(std::begin(store.platformCount), std::end(store.platformCount), 0);
    std::fill(std::begin(store.bonusCount), std::end(store.bonusCount), 0);
    std::fill(std::begin(store.enemyCount), std::end(store.enemyCount), 0);
}

void ResetLevelStore() { ResetLevelStore(levelStore); }
