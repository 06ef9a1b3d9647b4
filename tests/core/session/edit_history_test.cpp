#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "level/LevelStore.h"
#include "session/EditHistory.h"
#include "support/test_stores.h"

using namespace LevelEditor;

namespace {

// A store with a history, as the editor keeps them; changes are made as the commands make
// them: one cell (and the counters of its level) watched around each.
class EditHistoryTest : public testing::Test {
public:
    std::unique_ptr<LevelStore> store_ = OddStore();
    std::int32_t levelsToSave_ = 3;
    EditHistory history_;

    void Change(int level, int row, int column, const std::function<void(LevelCell&)>& change) {
        history_.Watch(*store_, level, row, column);
        change(store_->cells[level][row][column]);
        history_.Record(*store_);
    }
    void PlaceBonus(int level, int row, int column) {
        Change(level, row, column, [this, level](LevelCell& cell) {
            cell.bonusKind = 1;
            ++store_->bonusCount[level];
        });
    }
    void WriteTile(int level, int row, int column, std::uint8_t tile) {
        Change(level, row, column, [tile](LevelCell& cell) { cell.tile = tile; });
    }
    void EndStroke() { history_.EndStroke(*store_); }
    std::optional<StepPlace> Undo() { return history_.Undo(*store_, levelsToSave_); }
    std::optional<StepPlace> Redo() { return history_.Redo(*store_, levelsToSave_); }
};

// ---- Each kind of step, undone and redone exactly ----------------------------------------

struct StepCase {
    const char* name;
    // Makes the step's changes on the store through the history.
    std::function<void(EditHistoryTest&)> make;
};

void PrintTo(const StepCase& c, std::ostream* out) {
    *out << c.name;
}

class EachKindOfStep : public EditHistoryTest, public testing::WithParamInterface<StepCase> {};

TEST_P(EachKindOfStep, UndoBringsBackWhatWasThereAndRedoWhatTheStepMade) {
    const auto before = OddStore();
    GetParam().make(*this);
    EndStroke();
    const auto after = std::make_unique<LevelStore>(*store_);
    ASSERT_NE(FirstDifference(*before, *after), "") << "the case changes nothing";
    ASSERT_EQ(history_.StepCount(), 1u);

    ASSERT_TRUE(Undo());
    EXPECT_EQ(FirstDifference(*store_, *before), "");
    EXPECT_FALSE(history_.CanUndo());
    ASSERT_TRUE(Redo());
    EXPECT_EQ(FirstDifference(*store_, *after), "");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(FirstDifference(*store_, *before), "");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EachKindOfStep,
    testing::Values(
        StepCase{"TileWritten", [](EditHistoryTest& t) { t.WriteTile(0, 45, 45, 'E'); }},
        StepCase{"BonusPlacedWithItsCounter", [](EditHistoryTest& t) { t.PlaceBonus(2, 10, 20); }},
        // The odd store's counters disagree with its cells; they come back as they were.
        StepCase{"EnemyRemovedFromDisagreeingCounter",
                 [](EditHistoryTest& t) {
                     t.Change(5, 7, 8, [&t](LevelCell& cell) {
                         cell.enemyKind = 0;
                         --t.store_->enemyCount[5];
                     });
                 }},
        StepCase{"CounterToTheEndOfItsRange",
                 [](EditHistoryTest& t) {
                     t.Change(1, 3, 3, [&t](LevelCell& cell) {
                         cell.platformMark = !cell.platformMark;
                         t.store_->platformCount[1] = INT_MIN;
                     });
                 }},
        StepCase{"EveryFieldOfOneCell",
                 [](EditHistoryTest& t) {
                     t.Change(99, 89, 89, [](LevelCell& cell) {
                         cell = LevelCell{0xFF,          -7,      !cell.enemyDirection,
                                          INT_MAX,       INT_MIN, !cell.platformMark,
                                          !cell.babyMark};
                     });
                 }},
        StepCase{"StrokeOverManyCellsOfTwoLevels",
                 [](EditHistoryTest& t) {
                     for (int column = 8; column <= 81; ++column) {
                         t.WriteTile(0, 20, column, '0');
                         t.PlaceBonus(7, 30, column);
                     }
                 }}),
    [](const testing::TestParamInfo<StepCase>& info) { return info.param.name; });

// ---- Strokes -----------------------------------------------------------------------------

TEST_F(EditHistoryTest, ChangesUntilTheStrokeEndsAreOneStep) {
    WriteTile(0, 45, 45, 'T');
    WriteTile(0, 45, 46, 'R');
    WriteTile(0, 45, 45, 'Y');  // the same cell again: its first value is what comes back
    EndStroke();
    WriteTile(0, 50, 50, 'U');
    EndStroke();
    EXPECT_EQ(history_.StepCount(), 2u);

    const auto afterFirst = OddStore();
    afterFirst->cells[0][45][45].tile = 'Y';
    afterFirst->cells[0][45][46].tile = 'R';
    ASSERT_TRUE(Undo());
    EXPECT_EQ(FirstDifference(*store_, *afterFirst), "");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(FirstDifference(*store_, *OddStore()), "");
}

TEST_F(EditHistoryTest, AStrokeThatChangedNothingInTheEndIsNoStep) {
    const std::uint8_t old = store_->cells[0][45][45].tile;
    WriteTile(0, 45, 45, 'T');
    WriteTile(0, 45, 45, old);
    EndStroke();
    EXPECT_EQ(history_.StepCount(), 0u);
    EXPECT_FALSE(history_.CanUndo());
}

TEST_F(EditHistoryTest, UndoEndsTheOpenStrokeFirst) {
    WriteTile(0, 45, 45, 'T');
    EXPECT_TRUE(history_.CanUndo());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(FirstDifference(*store_, *OddStore()), "");
    EXPECT_TRUE(history_.CanRedo());
}

TEST_F(EditHistoryTest, AChangeOfItsOwnEndsTheOpenStroke) {
    WriteTile(0, 45, 45, 'T');
    history_.RecordOneChange(*store_, 0, 45, 46,
                             [this] { store_->cells[0][45][46].enemySpeed = 3; });
    EXPECT_EQ(history_.StepCount(), 2u);
}

struct NoChangeCase {
    const char* name;
    std::function<void(LevelCell&)> change;  // leaves the cell as it is
};

void PrintTo(const NoChangeCase& c, std::ostream* out) {
    *out << c.name;
}

class ChangeOfNothing : public EditHistoryTest, public testing::WithParamInterface<NoChangeCase> {};

// The controls are set to what the cell under the cursor holds as a held stroke passes cells
// (an enemy's speed, say); setting one to the value it has is no change and must not split the
// stroke.
TEST_P(ChangeOfNothing, LeavesTheOpenStrokeOpen) {
    WriteTile(0, 45, 45, 'T');
    history_.RecordOneChange(*store_, 0, 45, 46,
                             [this] { GetParam().change(store_->cells[0][45][46]); });
    WriteTile(0, 45, 47, 'R');
    EndStroke();
    EXPECT_EQ(history_.StepCount(), 1u);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(FirstDifference(*store_, *OddStore()), "");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeOfNothing,
    testing::Values(NoChangeCase{"SpeedSetToItsValue",
                                 [](LevelCell& cell) { cell.enemySpeed = cell.enemySpeed; }},
                    NoChangeCase{
                        "DirectionSetToItsValue",
                        [](LevelCell& cell) { cell.enemyDirection = cell.enemyDirection; }},
                    NoChangeCase{"NothingAtAll", [](LevelCell&) {}}),
    [](const testing::TestParamInfo<NoChangeCase>& info) { return info.param.name; });

TEST_F(EditHistoryTest, AChangeOfItsOwnIsUndoneBeforeTheStrokeItEnded) {
    WriteTile(0, 45, 45, 'T');
    history_.RecordOneChange(*store_, 0, 45, 45,
                             [this] { store_->cells[0][45][45].enemySpeed = 77; });
    ASSERT_EQ(history_.StepCount(), 2u);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(store_->cells[0][45][45].tile, 'T');
    EXPECT_EQ(store_->cells[0][45][45].enemySpeed, OddStore()->cells[0][45][45].enemySpeed);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(FirstDifference(*store_, *OddStore()), "");
}

TEST_F(EditHistoryTest, ANewStepAfterAnUndoDropsWhatCouldHaveBeenRedone) {
    WriteTile(0, 45, 45, 'T');
    EndStroke();
    WriteTile(0, 45, 46, 'R');
    EndStroke();
    ASSERT_TRUE(Undo());
    WriteTile(0, 45, 47, 'U');
    EndStroke();

    EXPECT_FALSE(history_.CanRedo());
    EXPECT_FALSE(Redo());
    EXPECT_EQ(history_.StepCount(), 2u);
    EXPECT_EQ(store_->cells[0][45][46].tile, OddStore()->cells[0][45][46].tile);
}

TEST_F(EditHistoryTest, NothingToUndoOrRedo) {
    EXPECT_FALSE(Undo());
    EXPECT_FALSE(Redo());
    EXPECT_EQ(FirstDifference(*store_, *OddStore()), "");
}

// ---- Where a step is shown ---------------------------------------------------------------

TEST_F(EditHistoryTest, AStepIsShownAtTheFirstCellItChanged) {
    WriteTile(3, 60, 70, 'T');
    WriteTile(3, 10, 10, 'R');
    EndStroke();
    const std::optional<StepPlace> place = Undo();
    ASSERT_TRUE(place);
    EXPECT_EQ(place->level, 3);
    EXPECT_TRUE(place->hasCell);
    EXPECT_EQ(place->row, 60);
    EXPECT_EQ(place->column, 70);
}

// ---- Load --------------------------------------------------------------------------------

TEST_F(EditHistoryTest, ALoadIsOneStepWithTheSaveCount) {
    WriteTile(0, 45, 45, 'T');  // an open stroke before the Load becomes a step of its own
    const auto beforeLoad = std::make_unique<LevelStore>(*store_);
    auto loaded = ResetStore();
    loaded->cells[4][12][34].tile = 'G';
    loaded->enemyCount[9] = 5;
    *store_ = *loaded;
    levelsToSave_ = 40;
    history_.RecordStoreChange(*beforeLoad, 3, *store_, levelsToSave_);
    EXPECT_EQ(history_.StepCount(), 2u);

    const std::optional<StepPlace> place = Undo();
    EXPECT_EQ(FirstDifference(*store_, *beforeLoad), "");
    EXPECT_EQ(levelsToSave_, 3);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->level, 0);  // the odd store differs from the loaded one from its first cell

    ASSERT_TRUE(Redo());
    EXPECT_EQ(FirstDifference(*store_, *loaded), "");
    EXPECT_EQ(levelsToSave_, 40);
}

// A key still held when Load is clicked: its stroke ends as it stood before the Load, even when
// the file holds what the cells had before the stroke, and undoing everything brings them back.
TEST_F(EditHistoryTest, AStrokeOpenAtALoadIsUndoneToWhatWasThereBeforeIt) {
    WriteTile(0, 45, 45, 'T');
    const auto beforeLoad = std::make_unique<LevelStore>(*store_);
    *store_ = *OddStore();
    history_.RecordStoreChange(*beforeLoad, levelsToSave_, *store_, levelsToSave_);

    ASSERT_TRUE(Undo());
    EXPECT_EQ(store_->cells[0][45][45].tile, 'T');
    ASSERT_TRUE(Undo());
    EXPECT_EQ(FirstDifference(*store_, *OddStore()), "");
    EXPECT_FALSE(history_.CanUndo());
}

TEST_F(EditHistoryTest, ALoadThatChangesNothingIsNoStep) {
    const auto same = std::make_unique<LevelStore>(*store_);
    history_.RecordStoreChange(*same, levelsToSave_, *store_, levelsToSave_);
    EXPECT_EQ(history_.StepCount(), 0u);
}

// ---- Bounds and the revision -------------------------------------------------------------

TEST_F(EditHistoryTest, AThousandStrokesOverAWholeLevelFitTheDefaultLimit) {
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            WriteTile(0, row, column, store_->cells[0][row][column].tile ^ 0x80);
        }
    }
    EndStroke();
    EXPECT_LE(history_.Bytes() * 1000, EditHistory::kDefaultMaxBytes);
}

// A stroke over the 90 cells of a row, as held keys make it.
void StrokeAlongRow(EditHistory& history, LevelStore& store, int row) {
    for (int column = 0; column < kGridSize; ++column) {
        history.Watch(store, 0, row, column);
        store.cells[0][row][column].tile = 'T';
        history.Record(store);
    }
    history.EndStroke(store);
}

struct BoundCase {
    const char* name;
    std::size_t steps;  // the bound: the bytes of so many steps, and bytesOver more
    int bytesOver;
    std::size_t stepsKept;
};

class EditHistoryBound : public testing::TestWithParam<BoundCase> {};

// Six strokes of one row each, in a history bounded by the bytes of some of them and a byte
// more or less.
TEST_P(EditHistoryBound, KeepsTheNewestStepsThatFitAndDropsTheOldest) {
    const BoundCase& c = GetParam();
    std::size_t stepBytes = 0;
    {
        auto store = ResetStore();
        EditHistory probe;
        StrokeAlongRow(probe, *store, 0);
        stepBytes = probe.Bytes();
        StrokeAlongRow(probe, *store, 1);
        ASSERT_EQ(probe.Bytes(), 2 * stepBytes);  // every stroke takes the same
    }
    auto store = ResetStore();
    std::int32_t levelsToSave = 1;
    const auto bound =
        static_cast<std::size_t>(static_cast<std::ptrdiff_t>(c.steps * stepBytes) + c.bytesOver);
    EditHistory history(bound);
    for (int row = 0; row < 6; ++row) {
        StrokeAlongRow(history, *store, row);
    }

    EXPECT_EQ(history.StepCount(), c.stepsKept);
    EXPECT_EQ(history.Bytes(), c.stepsKept * stepBytes);
    std::size_t undone = 0;
    while (history.Undo(*store, levelsToSave)) {
        ++undone;
    }
    EXPECT_EQ(undone, c.stepsKept);
    // The newest strokes came back; the oldest, dropped, stay.
    for (int row = 0; row < 6; ++row) {
        const bool dropped = row < 6 - static_cast<int>(c.stepsKept);
        EXPECT_EQ(store->cells[0][row][0].tile, dropped ? 'T' : 'S') << "row " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, EditHistoryBound,
                         testing::Values(BoundCase{"ExactlyFourStepsBytesKeepFour", 4, 0, 4},
                                         BoundCase{"OneByteLessKeepsThree", 4, -1, 3},
                                         BoundCase{"OneByteKeepsTheNewestAlone", 0, 1, 1}),
                         [](const testing::TestParamInfo<BoundCase>& info) {
                             return info.param.name;
                         });

TEST_F(EditHistoryTest, TheRevisionGrowsWithEveryChangeUndoAndRedo) {
    const std::uint64_t start = history_.Revision();
    WriteTile(0, 45, 45, 'T');
    const std::uint64_t afterChange = history_.Revision();
    EXPECT_GT(afterChange, start);
    WriteTile(0, 45, 45, 'T');  // no change
    EndStroke();
    const std::uint64_t afterStroke = history_.Revision();
    Undo();
    EXPECT_GT(history_.Revision(), afterStroke);
    const std::uint64_t afterUndo = history_.Revision();
    Redo();
    EXPECT_GT(history_.Revision(), afterUndo);
}

}  // namespace
