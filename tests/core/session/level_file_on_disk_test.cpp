// The board's mark of the levels that differ from "Levels.dat" as it is on disk now.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "level/LevelFile.h"
#include "session/LevelFileOnDisk.h"
#include "support/test_stores.h"

namespace LevelEditor {
namespace {

// Each test edits a freshly reset store, asks for its differences and compares the marked levels,
// as ascending zero-based indices, with a whole expected list. What a test puts at path_ picks the
// case: nothing, a saved store or bytes that are no level file. One LevelFileOnDisk lives through
// a test, so an answer held over from an earlier file would show.
std::vector<int> Marked(const LevelFileDifferences& differences) {
    std::vector<int> levels;
    for (int level = 0; level < kLevelCount; ++level) {
        if (differences.levels.test(static_cast<std::size_t>(level))) {
            levels.push_back(level);
        }
    }
    return levels;
}

class LevelFileOnDiskTest : public ::testing::Test {
protected:
    QTemporaryDir folder_;
    // Members are built in the order declared: path_ needs folder_, and onDisk_ needs path_.
    QString path_ = folder_.filePath(QStringLiteral("Levels.dat"));
    std::unique_ptr<LevelStore> store_ = ResetStore();
    LevelFileOnDisk onDisk_{path_};
};

TEST_F(LevelFileOnDiskTest, WithoutAFileEveryLevelThatHoldsAnythingDiffers) {
    store_->cells[3][40][40].tile = '0';
    // Only the enemy counter changes here, no cell, and that alone must mark level 70.
    store_->enemyCount[70] = 1;
    const LevelFileDifferences differences = onDisk_.Differences(*store_);
    EXPECT_TRUE(differences.problem.isEmpty());
    EXPECT_EQ(Marked(differences), (std::vector<int>{3, 70}));
}

TEST_F(LevelFileOnDiskTest, LevelsAreComparedWithTheFileAsItIsNow) {
    store_->cells[1][40][40].tile = '0';
    store_->cells[2][40][40].tile = '6';
    ASSERT_TRUE(SaveLevelFile(path_, *store_, 3));
    EXPECT_TRUE(Marked(onDisk_.Differences(*store_)).empty());

    store_->cells[2][40][41].tile = '0';
    store_->cells[5][40][41].tile = '0';  // past the file's end, which holds reset levels
    EXPECT_EQ(Marked(onDisk_.Differences(*store_)), (std::vector<int>{2, 5}));

    // Another program writes the file: it is read again.
    ASSERT_TRUE(SaveLevelFile(path_, *store_, 6));
    // Six saved levels take in index 5, so both edits now match the file.
    EXPECT_TRUE(Marked(onDisk_.Differences(*store_)).empty());
}

TEST_F(LevelFileOnDiskTest, AFileThatCannotBeReadMarksNothingAndSaysWhy) {
    store_->cells[1][40][40].tile = '0';
    ASSERT_TRUE(PutFileContents(path_, QByteArray(100, '\x01')));
    const LevelFileDifferences differences = onDisk_.Differences(*store_);
    // No marks here does not mean a match, as level 1 holds a tile; only the problem text tells
    // the two apart.
    EXPECT_TRUE(Marked(differences).empty());
    EXPECT_TRUE(differences.problem.contains(QStringLiteral("Levels.dat")))
        << differences.problem.toStdString();
}

}  // namespace
}  // namespace LevelEditor
