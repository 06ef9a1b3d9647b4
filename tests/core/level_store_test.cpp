/*
 * Checks the starting values and basic operations of the level store and the editor state. The
 * first two tests write to the globals levelStore and editorState and leave them reset; the others
 * work on local EditorState objects. The palette test runs once for each of four palettes,
 * stepping over both ends.
 */
#include <gtest/gtest.h>

#include "level/EditorState.h"
#include "level/LevelStore.h"

using namespace LevelEditor;

namespace {

TEST(LevelStore, ResetGivesEveryCellItsResetValuesAndZeroCounters) {
    // Each value here differs from the one asserted below, so a field or counter that the reset
    // skipped would show up.
    levelStore.cells[7][3][4] = LevelCell{'x', 5, true, 9, 3, true, true};
    levelStore.platformCount[99] = 12;
    levelStore.bonusCount[0] = -3;
    levelStore.enemyCount[50] = 200;
    ResetLevelStore();
    for (int level = 0; level < kLevelCount; ++level) {
        for (int row = 0; row < kGridSize; ++row) {
            for (int column = 0; column < kGridSize; ++column) {
                // ASSERT ends the test at the first wrong cell instead of reporting a failure for
                // each one.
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

TEST(LevelStore, CursorCellIsTheCellAtCurrentLevelRowAndColumn) {
    editorState = EditorState{};
    editorState.currentLevel = 3;
    editorState.cursorX = 10;  // column
    editorState.cursorY = 70;  // row
    // Comparing addresses proves that CursorCell refers into the store and gives no copy. Row 70
    // and column 10 differ, so swapped indexes would fail.
    EXPECT_EQ(&CursorCell(), &levelStore.cells[3][70][10]);
    // The global outlives this test, so it goes back to its starting values.
    editorState = EditorState{};
}

TEST(EditorState, StartsWhereTheProgramStarts) {
    const EditorState state;
    EXPECT_EQ(state.currentLevel, 0);
    EXPECT_EQ(state.levelsToSave, 1);
    EXPECT_EQ(state.cursorX, 45);
    EXPECT_EQ(state.cursorY, 45);
    EXPECT_FALSE(state.mouseDown);
    EXPECT_EQ(EditorState::minimapScale, 3);
}

struct PaletteCase {
    // A pointer to member lets one test body reach whichever palette the case names.
    TilePalette EditorState::*palette;
    char firstForward;
    char firstBack;
    int count;
};

class PaletteSteps : public testing::TestWithParam<PaletteCase> {};

TEST_P(PaletteSteps, StepFromStartAndWrapAtBothEnds) {
    const PaletteCase& c = GetParam();
    EditorState state;
    TilePalette& palette = state.*c.palette;
    EXPECT_EQ(palette.StepForward(), c.firstForward);
    EXPECT_EQ(palette.index, 1);
    // Starting from 0 makes the step back cross the lower end: with 3 codes the index goes from 0
    // to 2.
    palette.index = 0;
    EXPECT_EQ(palette.StepBack(), c.firstBack);
    EXPECT_EQ(palette.index, c.count - 1);
    // Forward from the last code gives the first; a whole round comes back to the start.
    EXPECT_EQ(palette.StepForward(), palette.codes[0]);
    EXPECT_EQ(palette.index, 0);
    for (int i = 0; i < c.count; ++i) {
        palette.StepForward();
    }
    EXPECT_EQ(palette.index, 0);
}

INSTANTIATE_TEST_SUITE_P(AllFour, PaletteSteps,
                         testing::Values(PaletteCase{&EditorState::paletteTR, '2', 'K', 15},
                                         PaletteCase{&EditorState::paletteUY, '8', '9', 3},
                                         PaletteCase{&EditorState::paletteOI, 'L', 'm', 8},
                                         PaletteCase{&EditorState::paletteLK, 'w', 'u', 7}));

}  // namespace
