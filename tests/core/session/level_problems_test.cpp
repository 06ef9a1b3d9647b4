// The design problems the editor keeps: a level is checked again when its revision in the
// history moves, or when the rules change; levels past the save count are not checked; rules
// that could not be read check nothing.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "level/LevelStore.h"
#include "session/LevelProblems.h"

namespace LevelEditor {
namespace {

class LevelProblemsTest : public ::testing::Test {
protected:
    LevelProblemsTest() { ResetLevelStore(*store_); }  // every level lacks a start and a door

    void Update(int levels) { problems_.Update(*store_, levels, revisions_); }

    std::unique_ptr<LevelStore> store_ = std::make_unique<LevelStore>();
    std::array<std::uint64_t, kLevelCount> revisions_{};
    LevelProblems problems_;
};

TEST_F(LevelProblemsTest, CoversTheLevelsASaveWrites) {
    Update(3);
    EXPECT_EQ(problems_.Total(), 6);
    EXPECT_EQ(problems_.OfLevel(2).size(), 2u);
    EXPECT_TRUE(problems_.OfLevel(3).empty());
    Update(100);
    EXPECT_EQ(problems_.Total(), 200);
}

TEST_F(LevelProblemsTest, ChecksALevelAgainOnlyWhenItChanged) {
    Update(3);
    store_->cells[1][40][40].babyMark = true;
    store_->cells[2][40][40].babyMark = true;

    Update(3);  // no revision moved: what was found stands
    EXPECT_EQ(problems_.OfLevel(1).size(), 2u);

    revisions_[1] = 7;
    Update(3);
    EXPECT_EQ(problems_.OfLevel(1).size(), 1u);
    EXPECT_EQ(problems_.OfLevel(2).size(), 2u);
    EXPECT_EQ(problems_.Total(), 5);

    problems_.Forget();
    Update(3);
    EXPECT_EQ(problems_.OfLevel(2).size(), 1u);
}

TEST_F(LevelProblemsTest, NewRulesCheckEveryLevelAgain) {
    Update(2);
    DesignRules rules;
    rules.doorway = false;
    problems_.SetRules(rules);
    Update(2);
    EXPECT_EQ(problems_.Total(), 2);

    problems_.RefuseRules("levels.rules: line 1: no rule reads x");
    Update(2);
    EXPECT_EQ(problems_.Total(), 0);
    EXPECT_EQ(problems_.RulesRefusal(), "levels.rules: line 1: no rule reads x");

    problems_.SetRules({});
    Update(2);
    EXPECT_EQ(problems_.Total(), 4);
    EXPECT_TRUE(problems_.RulesRefusal().isEmpty());
}

// A rule broken on every cell keeps a few of them, and the count is of every cell.
TEST_F(LevelProblemsTest, CountsEveryCellOfARuleBrokenOnMany) {
    for (auto& row : store_->cells[1]) {
        for (LevelCell& cell : row) {
            cell.tile = 'T';
        }
    }
    DesignRules rules;
    ASSERT_TRUE(ParseDesignRules("T above E", rules));
    problems_.SetRules(rules);
    Update(2);
    // Each level lacks its start mark and its doorway; every cell of level 2 breaks the rule.
    EXPECT_EQ(problems_.CountOn(1), 2 + kGridSize * kGridSize);
    EXPECT_EQ(problems_.Total(), 4 + kGridSize * kGridSize);
    EXPECT_EQ(problems_.OfLevel(1).size(), 2u + kKeptCellsOfARule + 1);
}

}  // namespace
}  // namespace LevelEditor
