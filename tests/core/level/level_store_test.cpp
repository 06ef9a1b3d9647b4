/*
 * Fills a few cells and counters of the global levelStore, resets it in place and then reads every
 * cell and counter back, the cells through CellAt.
 */
#include <gtest/gtest.h>

#include "level/LevelStore.h"

using namespace LevelEditor;

namespace {

TEST(LevelStore, ResetGivesEveryCellItsResetValuesAndZeroCounters) {
    // The counters are spoiled in the last level, the first and one in the middle, so a reset that
    // stops early or skips a counter array is caught.
    levelStore.cells[7][3][4] = LevelCell{'x', 5, true, 9, 3, true, true};
    levelStore.platformCount[99] = 12;
    levelStore.bonusCount[0] = -3;
    levelStore.enemyCount[50] = 200;
    ResetLevelStore();
    for (int level = 0; level < kLevelCount; ++level) {
        for (int row = 0; row < kGridSize; ++row) {
            for (int column = 0; column < kGridSize; ++column) {
                const LevelCell& cell = CellAt(level, row, column);
                ASSERT_EQ(cell.tile, 'S');
                ASSERT_EQ(cell.enemyKind, 0);
                ASSERT_FALSE(cell.enemyDirection);
                ASSERT_EQ(cell.enemySpeed, 1);
                ASSERT_EQ(cell.bonusKind, 0);
                ASSERT_FALSE(cell.platformMark);
                ASSERT_FALSE(cell.babyMark);
            }
        }
        ASSERT_EQ(levelStore.platformCount[level], 0);
        ASSERT_EQ(levelStore.bonusCount[level], 0);
        ASSERT_EQ(levelStore.enemyCount[level], 0);
    }
}

}  // namespace
