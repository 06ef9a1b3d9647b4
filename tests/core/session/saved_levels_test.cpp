/*
 * Checks which levels count as unsaved after edits, saves and loads. The tests change the store
 * directly and never announce an edit, so SavedLevels has to find it by comparing the store with
 * what it remembers from the last Saved() or Loaded().
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "session/SavedLevels.h"
#include "support/test_stores.h"

using namespace LevelEditor;

namespace {

// Besides listing the levels, each call checks that AnyUnsaved() agrees with the level-by-level
// answers.
std::vector<int> UnsavedLevels(const SavedLevels& saved, const LevelStore& store) {
    std::vector<int> levels;
    for (int level = 0; level < kLevelCount; ++level) {
        if (saved.IsUnsaved(store, level)) {
            levels.push_back(level);
        }
    }
    EXPECT_EQ(saved.AnyUnsaved(store), !levels.empty());
    return levels;
}

class SavedLevelsTest : public testing::Test {
protected:
    // A new SavedLevels takes every level as reset, so the store must start reset too.
    std::unique_ptr<LevelStore> store_ = ResetStore();
    SavedLevels saved_;
};

TEST_F(SavedLevelsTest, AtStartNothingIsUnsaved) {
    EXPECT_EQ(UnsavedLevels(saved_, *store_), std::vector<int>{});
}

TEST_F(SavedLevelsTest, AnEditedLevelIsUnsavedUntilItIsAsItWasAgain) {
    store_->cells[5][45][45].tile = 'E';
    store_->enemyCount[9] = 1;  // a counter alone
    EXPECT_EQ(UnsavedLevels(saved_, *store_), (std::vector<int>{5, 9}));

    store_->cells[5][45][45].tile = 'S';
    store_->enemyCount[9] = 0;
    EXPECT_EQ(UnsavedLevels(saved_, *store_), std::vector<int>{});
}

TEST_F(SavedLevelsTest, ASaveCoversTheLevelsItWrote) {
    store_->cells[1][10][10].tile = 'E';
    store_->cells[7][10][10].tile = 'E';
    // The count 3 covers levels 0 to 2, so the edit in 1 is saved and the one in 7 is not; the
    // count 8 below reaches 7.
    saved_.Saved(*store_, 3);
    EXPECT_EQ(UnsavedLevels(saved_, *store_), std::vector<int>{7});

    saved_.Saved(*store_, 8);
    EXPECT_EQ(UnsavedLevels(saved_, *store_), std::vector<int>{});
}

TEST_F(SavedLevelsTest, ALevelTheLastSaveLeftOutIsUnsavedUnlessItIsReset) {
    // Loaded from a file of ten levels, then saved with three: the file no longer holds
    // levels 4 to 10, so those that are not reset are unsaved.
    *store_ = *OddStore();
    // Levels from 10 on are reset, so leaving them out of the save does not make them unsaved.
    ResetLevels(*store_, 10, kLevelCount);
    saved_.Loaded(*store_);
    EXPECT_EQ(UnsavedLevels(saved_, *store_), std::vector<int>{});
    saved_.Saved(*store_, 3);
    EXPECT_EQ(UnsavedLevels(saved_, *store_), (std::vector<int>{3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(SavedLevelsTest, ALoadMakesEverythingSaved) {
    store_->cells[50][30][30].bonusKind = 2;
    *store_ = *OddStore();
    saved_.Loaded(*store_);
    EXPECT_EQ(UnsavedLevels(saved_, *store_), std::vector<int>{});
}

}  // namespace
