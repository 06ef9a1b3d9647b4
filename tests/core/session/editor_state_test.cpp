/*
 * Checks that the cursor's cell is found through the global editor state, what a fresh state
 * holds, and that each tile palette steps in a ring.
 */
#include <gtest/gtest.h>

#include "level/LevelStore.h"
#include "session/EditorState.h"

using namespace LevelEditor;

namespace {

TEST(LevelStore, CursorCellIsTheCellAtCurrentLevelRowAndColumn) {
    // The state is a global that outlives this test, so it is reset before and after.
    editorState = EditorState{};
    editorState.currentLevel = 3;
    // Row and column differ, so swapped indexes would give another cell.
    editorState.cursorX = 10;  // column
    editorState.cursorY = 70;  // row
    EXPECT_EQ(&CursorCell(), &levelStore.cells[3][70][10]);
    editorState = EditorState{};
}

TEST(EditorState, StartsWhereTheProgramStarts) {
    const EditorState state;
    EXPECT_EQ(state.currentLevel, 0);
    EXPECT_EQ(state.levelsToSave, 1);
    EXPECT_EQ(state.cursorX, 45);
    EXPECT_EQ(state.cursorY, 45);
    EXPECT_FALSE(state.mouseDown);
}

struct PaletteCase {
    // A member pointer, so one test body can run on a different palette of a fresh state for each
    // case.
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
    // Back to the start, so that the step back must wrap: with 15 codes, from index 0 to 14.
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
