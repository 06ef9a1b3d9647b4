/*
 * Exercises edits on one level of a LevelStore: selecting cells, writing tiles, setting and
 * clearing marks, resetting, copying and pasting. A selection names the cells; an edit function
 * changes them in the store and returns a RegionEdit telling how many changed, how many fell
 * outside, or that it was refused. The store keeps platform, bonus and enemy totals beside the
 * cells, and an edit has to move both together. Several tests put marks into cells directly and
 * set the totals by hand to suit. Rectangles are written column, row, width, height, whereas
 * single cells are addressed row, column.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "level/LevelCheck.h"
#include "regions/CellSelection.h"
#include "regions/RegionEdits.h"
#include "support/test_stores.h"

using namespace LevelEditor;

namespace {

// Not the first level, so OnlyInside has earlier levels to compare as well.
constexpr int kLevel = 4;

// A cell holding something in every field, none of them the reset value.
constexpr LevelCell kFullCell{'x', 9, true, -3, 77, true, true};

class RegionEditsTest : public testing::Test {
protected:
    // Hands out the cell itself. Writing through it leaves the level's totals alone, so a test
    // that needs them to agree must set them too.
    LevelCell& Cell(int row, int column) { return store->cells[kLevel][row][column]; }
    // Recounts from the cells, independently of the stored totals that the next three methods
    // read.
    LevelCellCounts Counted() const { return CountLevelCells(*store, kLevel); }
    std::int32_t Platforms() const { return store->platformCount[kLevel]; }
    std::int32_t Bonuses() const { return store->bonusCount[kLevel]; }
    std::int32_t Enemies() const { return store->enemyCount[kLevel]; }
    // Every cell of the level outside rect is as it was.
    bool OnlyInside(const CellRect& rect, const LevelStore& before) const {
        for (int row = 0; row < kGridSize; ++row) {
            for (int column = 0; column < kGridSize; ++column) {
                if (!rect.Contains(row, column) &&
                    store->cells[kLevel][row][column] != before.cells[kLevel][row][column]) {
                    return false;
                }
            }
        }
        // The loop covered the edited level; these two ranges cover the levels before and after
        // it. The edited level is left out here because its cells inside rect may differ. An empty
        // string means no difference.
        return FirstDifference(*store, before, 0, kLevel) == "" &&
               FirstDifference(*store, before, kLevel + 1, kLevelCount) == "";
    }

    // GoogleTest builds a new fixture object for each test, so each starts from its own reset
    // store and no edit carries over.
    std::unique_ptr<LevelStore> store = ResetStore();
};

// ---- selections ----

TEST(CellSelection, ARectangleIsClippedToTheGrid) {
    // Columns 85 to 94 are cut to 85 to 89 by the 90-column grid, and rows -3 to 1 are cut to 0
    // and 1, leaving 5 x 2 = 10 cells.
    const CellSelection selection = CellSelection::Rect({85, -3, 10, 5});
    EXPECT_EQ(selection.Bounds(), (CellRect{85, 0, 5, 2}));
    EXPECT_EQ(selection.Count(), 10);
    EXPECT_TRUE(selection.IsRectangle());
    EXPECT_TRUE(selection.Contains(1, 89));
    EXPECT_FALSE(selection.Contains(2, 89));
    EXPECT_TRUE(CellSelection::Rect({95, 0, 3, 3}).IsEmpty());
}

TEST_F(RegionEditsTest, TheCursorsCodeConnectedStopsAtOtherCodesAndGoesRoundCorners) {
    // An "L" of "0" cells, a "0" that only touches it at a corner, and one far away.
    for (const auto& [row, column] :
         {std::pair{10, 10}, {11, 10}, {12, 10}, {12, 11}, {12, 12}, {13, 13}, {40, 40}}) {
        Cell(row, column).tile = '0';
    }
    // Cells join through their four sides only. (13, 13) meets (12, 12) at a corner and stays out,
    // which leaves the five cells of the "L".
    const CellSelection connected = CellSelection::Connected(store->cells[kLevel], 10, 10);
    EXPECT_EQ(connected.Count(), 5);
    EXPECT_EQ(connected.Bounds(), (CellRect{10, 10, 3, 3}));
    // The bounds hold nine cells and the selection five, so bounds alone do not describe a
    // selection.
    EXPECT_FALSE(connected.IsRectangle());
    EXPECT_FALSE(connected.Contains(13, 13));
    const CellSelection same = CellSelection::SameTile(store->cells[kLevel], '0');
    EXPECT_EQ(same.Count(), 7);
    // Rows and columns both run from 10 to 40, which makes 31 each way.
    EXPECT_EQ(same.Bounds(), (CellRect{10, 10, 31, 31}));
    // The reset brick all round, joined over the whole level but for those seven.
    EXPECT_EQ(CellSelection::Connected(store->cells[kLevel], 0, 0).Count(), 8100 - 7);
}

// ---- changes over a selection ----

TEST_F(RegionEditsTest, ATileGoesIntoEverySelectedCellAndNothingElseChanges) {
    Cell(20, 20) = kFullCell;
    // Taken after the full cell is placed, so the snapshot differs from the store only by what the
    // edit does.
    const auto before = std::make_unique<LevelStore>(*store);
    // Columns 18 to 37 and rows 19 to 28, so the full cell at (20, 20) is inside and (28, 37) is
    // the last corner.
    const CellRect rect{18, 19, 20, 10};
    const RegionEdit edit = WriteTiles(*store, kLevel, CellSelection::Rect(rect), 'G');
    // 20 x 10 cells, none of which held 'G' before, so each counts as changed.
    EXPECT_EQ(edit.changedCells, 200);
    EXPECT_TRUE(OnlyInside(rect, *before));
    EXPECT_EQ(Cell(28, 37).tile, 'G');
    LevelCell full = kFullCell;
    full.tile = 'G';
    EXPECT_EQ(Cell(20, 20), full) << "only the tile changes";
}

TEST_F(RegionEditsTest, AConnectedSelectionIsFilledAndNoOtherCell) {
    Cell(10, 10).tile = '0';
    Cell(10, 11).tile = '0';
    Cell(11, 12).tile = '0';  // not connected
    WriteTiles(*store, kLevel, CellSelection::Connected(store->cells[kLevel], 10, 10), 'E');
    EXPECT_EQ(Cell(10, 10).tile, 'E');
    EXPECT_EQ(Cell(10, 11).tile, 'E');
    // It touches (10, 11) at a corner only, so the fill must not reach it.
    EXPECT_EQ(Cell(11, 12).tile, '0');
}

struct MarkCase {
    const char* name;
    CellMark mark;
    std::function<bool(const LevelCell&)> has;
    // A pointer to one of the store's total arrays, so a single test body can serve marks with
    // different totals.
    std::int32_t (LevelStore::*counter)[kLevelCount];  // nullptr: a mark that is not counted
};

// GoogleTest finds this overload by argument type and prints the name in messages instead of the
// raw bytes of the case.
void PrintTo(const MarkCase& c, std::ostream* os) {
    *os << c.name;
}

class MarksOverASelection : public RegionEditsTest, public testing::WithParamInterface<MarkCase> {
protected:
    // Goes through the raw pointer because unique_ptr has no ->* operator. The parentheses pick
    // the array first, then the entry of this level. A mark without a total reads as 0.
    std::int32_t Counter() const {
        return GetParam().counter == nullptr ? 0 : (store.get()->*GetParam().counter)[kLevel];
    }
};

// Set where missing and taken where present; the counter follows each cell that changed.
TEST_P(MarksOverASelection, AreSetAndTakenWithTheirCounters) {
    const MarkCase& c = GetParam();
    const CellRect rect{40, 40, 5, 4};
    // Two cells hold the mark already.
    SetMarks(*store, kLevel, CellSelection::Rect({40, 40, 2, 1}), c.mark, true);
    // Read after the first two marks are placed, so a counted mark starts at 2, rises to 20 and
    // ends at 0.
    const std::int32_t start = Counter();

    const RegionEdit on = SetMarks(*store, kLevel, CellSelection::Rect(rect), c.mark, true);
    EXPECT_FALSE(on.Refused());
    // The 5 x 4 rectangle has 20 cells, and the two already marked do not count as changed.
    EXPECT_EQ(on.changedCells, 18);
    for (int row = 40; row < 44; ++row) {
        for (int column = 40; column < 45; ++column) {
            EXPECT_TRUE(c.has(Cell(row, column)));
        }
    }
    if (c.counter != nullptr) {
        EXPECT_EQ(Counter(), start + 18);
    }
    const RegionEdit off = SetMarks(*store, kLevel, CellSelection::Rect(rect), c.mark, false);
    // By now all 20 cells hold the mark. Two of them were already in start, hence start - 2 below.
    EXPECT_EQ(off.changedCells, 20);
    EXPECT_FALSE(c.has(Cell(40, 40)));
    if (c.counter != nullptr) {
        EXPECT_EQ(Counter(), start - 2);
    }
}

// Placing a bonus or an enemy on a cell without one writes kind 1, which is what these checks look
// for.
INSTANTIATE_TEST_SUITE_P(
    Marks, MarksOverASelection,
    testing::Values(
        MarkCase{"Baby", CellMark::Baby, [](const LevelCell& c) { return c.babyMark; }, nullptr},
        MarkCase{"Platform", CellMark::Platform, [](const LevelCell& c) { return c.platformMark; },
                 &LevelStore::platformCount},
        MarkCase{"Bonus", CellMark::Bonus, [](const LevelCell& c) { return c.bonusKind == 1; },
                 &LevelStore::bonusCount},
        MarkCase{"Enemy", CellMark::Enemy, [](const LevelCell& c) { return c.enemyKind == 1; },
                 &LevelStore::enemyCount}),
    [](const testing::TestParamInfo<MarkCase>& info) { return info.param.name; });

TEST_F(RegionEditsTest, AnEnemyPlacedOverASelectionKeepsItsCellsSpeedAndDirection) {
    Cell(5, 5).enemySpeed = 3;
    Cell(5, 5).enemyDirection = true;
    // Written directly, past the edit functions, so the total is set by hand on the next line.
    Cell(5, 6).enemyKind = 4;
    store->enemyCount[kLevel] = 1;
    SetMarks(*store, kLevel, CellSelection::Rect({5, 5, 2, 1}), CellMark::Enemy, true);
    // Placing the enemy sets the kind to 1 and leaves the speed of 3 and the direction that the
    // cell held before.
    EXPECT_EQ(Cell(5, 5), (LevelCell{'S', 1, true, 3, 0, false, false}));
    EXPECT_EQ(Cell(5, 6).enemyKind, 4) << "an enemy there keeps its kind";
    EXPECT_EQ(Enemies(), 2);
}

struct LimitCase {
    const char* name;
    CellMark mark;
    std::int32_t (LevelStore::*counter)[kLevelCount];
    // Goes straight into the total with no marks in the cells, so these cases show the limit being
    // judged by the stored total and not by a recount.
    std::int32_t start;  // the counter before
    int cells;           // cells selected, none with the mark
    bool refused;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

class PlacementLimit : public RegionEditsTest, public testing::WithParamInterface<LimitCase> {};

// Past 200 platform marks or bonuses a change is refused whole; enemies have no limit.
TEST_P(PlacementLimit, RefusesWholeWhatWouldGoPast200) {
    const LimitCase& c = GetParam();
    (store.get()->*c.counter)[kLevel] = c.start;
    const auto before = std::make_unique<LevelStore>(*store);
    // The longest accepted row, 80 cells from column 10, ends at column 89, the last one. A longer
    // row would be clipped and the total would fall short of start + cells.
    const RegionEdit edit =
        SetMarks(*store, kLevel, CellSelection::Rect({10, 10, c.cells, 1}), c.mark, true);
    EXPECT_EQ(edit.Refused(), c.refused);
    if (c.refused) {
        EXPECT_EQ(FirstDifference(*store, *before), "");
    } else {
        EXPECT_EQ((store.get()->*c.counter)[kLevel], c.start + c.cells);
    }
}

// The limit itself is allowed: 190 + 10 = 200 passes, 190 + 11 = 201 does not. On refusal none of
// the 11 marks is placed, not even the ten that would fit.
INSTANTIATE_TEST_SUITE_P(
    Limits, PlacementLimit,
    testing::Values(
        LimitCase{"PlatformsUpTo200", CellMark::Platform, &LevelStore::platformCount, 190, 10,
                  false},
        LimitCase{"PlatformsTo201", CellMark::Platform, &LevelStore::platformCount, 190, 11, true},
        LimitCase{"BonusesTo201", CellMark::Bonus, &LevelStore::bonusCount, 200, 1, true},
        LimitCase{"BonusesUpTo200", CellMark::Bonus, &LevelStore::bonusCount, 120, 80, false},
        LimitCase{"EnemiesHaveNoLimit", CellMark::Enemy, &LevelStore::enemyCount, 400, 50, false}),
    [](const testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

TEST_F(RegionEditsTest, ALevelAlreadyPastTheLimitMayLoseButNotGain) {
    store->platformCount[kLevel] = 250;
    SetMarks(*store, kLevel, CellSelection::Rect({10, 10, 5, 1}), CellMark::Platform, true);
    EXPECT_EQ(Platforms(), 250) << "refused";
    SetMarks(*store, kLevel, CellSelection::Rect({10, 10, 1, 1}), CellMark::Platform, false);
    EXPECT_EQ(Platforms(), 250) << "no mark there: nothing counted off";
    // Marked directly so that the reset has one mark to count off. The total goes from 250 to 249,
    // which is accepted though still past 200, because the limit holds back only gains.
    Cell(10, 10).platformMark = true;
    EXPECT_FALSE(ResetCells(*store, kLevel, CellSelection::Rect({10, 10, 1, 1})).Refused());
    EXPECT_EQ(Platforms(), 249);
}

TEST_F(RegionEditsTest, ResetTakesEverythingAndCountsItOff) {
    for (int column = 30; column < 34; ++column) {
        Cell(30, column) = kFullCell;
    }
    store->platformCount[kLevel] = 4;
    store->bonusCount[kLevel] = 4;
    store->enemyCount[kLevel] = 4;
    // Selects 100 cells, but just the four full ones differ from a reset cell, so the count of
    // changes is 4.
    const RegionEdit edit = ResetCells(*store, kLevel, CellSelection::Rect({29, 29, 10, 10}));
    EXPECT_EQ(edit.changedCells, 4);
    EXPECT_EQ(FirstDifference(*store, *ResetStore()), "");
}

// ---- copy and paste ----

TEST_F(RegionEditsTest, ACopyCarriesEveryFieldAndItsOrigin) {
    Cell(50, 60) = kFullCell;
    Cell(51, 61) = LevelCell{0xFF, 0, false, 1, -8, false, false};
    const Region region = CopyRegion(*store, kLevel, {60, 50, 3, 2});
    // ASSERT ends the test here on a wrong size, before At is used on a region of another shape.
    ASSERT_EQ(region.width, 3);
    ASSERT_EQ(region.height, 2);
    EXPECT_EQ(region.originColumn, 60);
    EXPECT_EQ(region.originRow, 50);
    EXPECT_EQ(region.At(0, 0), kFullCell);
    // At takes row and column within the region, so (1, 1) is level cell (50 + 1, 60 + 1).
    EXPECT_EQ(region.At(1, 1), Cell(51, 61));
    // Level cell (51, 62) was not written, and the copy carries it as the reset cell it is.
    EXPECT_EQ(region.At(1, 2), kResetCell);
}

struct PasteCase {
    const char* name;
    int row;
    int column;
    int outside;  // cells of the 12 x 8 region that fall outside
};

void PrintTo(const PasteCase& c, std::ostream* os) {
    *os << c.name;
}

class PasteAt : public RegionEditsTest, public testing::WithParamInterface<PasteCase> {};

// A 12 x 8 room with an enemy, a bonus and a platform in its corners; what fits is pasted
// exactly, what does not is counted, and the counters follow what came.
TEST_P(PasteAt, KeepsWhatFitsAndCountsTheRest) {
    const PasteCase& c = GetParam();
    Region room;
    room.width = 12;
    room.height = 8;
    room.cells.assign(96, LevelCell{'0', 0, false, 1, 0, false, false});
    // The special cells sit in corners so that some places cut them off. At column -3 this enemy
    // falls outside and must not be counted.
    room.At(0, 0) = LevelCell{'E', 2, true, 4, 0, false, false};
    room.At(7, 11) = LevelCell{'G', 0, false, 1, 3, true, false};
    room.At(0, 11) = LevelCell{'3', 0, true, 7, 0, false, true};  // hidden speed and direction

    const RegionEdit edit = PasteRegion(*store, kLevel, room, c.row, c.column);

    EXPECT_FALSE(edit.Refused());
    EXPECT_EQ(edit.outsideCells, c.outside);
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 12; ++column) {
            const int r = c.row + row;
            const int col = c.column + column;
            // Cells that fell outside have no counterpart in the level; outsideCells has accounted
            // for them above.
            if (r >= 0 && r < kGridSize && col >= 0 && col < kGridSize) {
                ASSERT_EQ(Cell(r, col), room.At(row, column)) << row << "," << column;
            }
        }
    }
    // A recount of the level catches a total that was raised for a cell cut off by the edge.
    const LevelCellCounts counted = Counted();
    EXPECT_EQ(Platforms(), counted.platforms);
    EXPECT_EQ(Bonuses(), counted.bonuses);
    EXPECT_EQ(Enemies(), counted.enemies);
}

// At column 85 the region ends at 97, so 7 columns of 8 rows are lost. At row 85, column 84 just 5
// rows and 6 columns fit, so 96 - 30 = 66 cells are outside.
INSTANTIATE_TEST_SUITE_P(Places, PasteAt,
                         testing::Values(PasteCase{"Inside", 40, 40, 0},
                                         PasteCase{"PastTheRightEdge", 40, 85, 7 * 8},
                                         PasteCase{"PastTheBottomEdge", 86, 40, 4 * 12},
                                         PasteCase{"BeforeTheLeftEdge", 40, -3, 3 * 8},
                                         PasteCase{"AboveTheTopEdge", -5, 40, 5 * 12},
                                         PasteCase{"PastTheCorner", 85, 84, 96 - 5 * 6}),
                         [](const testing::TestParamInfo<PasteCase>& info) {
                             return info.param.name;
                         });

TEST_F(RegionEditsTest, APasteReplacesWhatWasThereAndCountsItOff) {
    for (int column = 0; column < 5; ++column) {
        Cell(10, column) = kFullCell;
    }
    store->platformCount[kLevel] = 5;
    store->bonusCount[kLevel] = 5;
    store->enemyCount[kLevel] = 5;
    Region empty;
    empty.width = 5;
    empty.height = 1;
    // Reset cells are pasted like others. They overwrite what is there instead of letting it show
    // through, so the full cells vanish and their totals drop to 0.
    empty.cells.assign(5, kResetCell);
    PasteRegion(*store, kLevel, empty, 10, 0);
    EXPECT_EQ(FirstDifference(*store, *ResetStore()), "");
}

TEST_F(RegionEditsTest, APastePastTheLimitIsRefusedWhole) {
    Region bonuses;
    bonuses.width = 30;
    bonuses.height = 1;
    // Kind 2 shows that the limit counts bonuses of kinds other than 1 as well: 180 + 30 = 210.
    bonuses.cells.assign(30, LevelCell{'S', 0, false, 1, 2, false, false});
    store->bonusCount[kLevel] = 180;
    const auto before = std::make_unique<LevelStore>(*store);
    const RegionEdit edit = PasteRegion(*store, kLevel, bonuses, 5, 5);
    // The refusal names the limit that was hit. The comparison after it shows that not even the
    // first 20 bonuses, which would have fitted, were placed.
    EXPECT_EQ(edit.refusal, RegionRefusal::BonusLimit);
    EXPECT_EQ(FirstDifference(*store, *before), "");
}

}  // namespace
