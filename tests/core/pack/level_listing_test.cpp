/*
 * Checks the text WriteLevelListing gives for level files built in memory. Listing collects that
 * text as lines, and each test compares the full list, so a missing, extra or misplaced line
 * fails.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QTextStream>
#include <string>
#include <vector>

#include "level/ByteView.h"
#include "pack/LevelBlocks.h"
#include "pack/LevelListing.h"
#include "support/pack_files.h"

using namespace LevelEditor;

namespace {

std::vector<std::string> Listing(const QByteArray& file) {
    QString text;
    QTextStream out(&text);
    WriteLevelListing(LevelBlocks(BytesOf(file)), out);
    out.flush();
    // Skipping empty parts drops the piece after a final line break, so blank lines go unnoticed
    // here.
    return Lines(text.split('\n', Qt::SkipEmptyParts));
}

TEST(LevelListing, ListsTheHeaderAndTheCountersOfResetLevels) {
    EXPECT_EQ(Listing(ResetLevelFile(2, 7)),
              (std::vector<std::string>{"magic 7", "levelCount 2",
                                        "level 1: platformCount 0, bonusCount 0, enemyCount 0",
                                        "level 2: platformCount 0, bonusCount 0, enemyCount 0"}));
}

TEST(LevelListing, ListsRunsOfEqualCellsThatAreNotReset) {
    QByteArray file = ResetLevelFile(1);
    for (int column = 10; column < 20; ++column) {
        PutCell(file, 0, 4, column, LevelCell{'0', 0, false, 1, 0, false, false});
    }
    // Splits the run of columns 10 to 19 in three: 10 to 11, 12 alone, and 13 to 19. Its enemy is
    // not counted, and the listing shows the stored enemyCount 0.
    PutCell(file, 0, 4, 12, LevelCell{'0', 4, true, 3, 0, false, false});
    // Speed 2 is listed even without an enemy, because a reset cell has speed 1.
    PutCell(file, 0, 89, 89, LevelCell{'S', 0, false, 2, 2, true, true});
    PutCounter(file, 0, LevelCounter::Bonuses, 1);
    EXPECT_EQ(
        Listing(file),
        (std::vector<std::string>{
            "magic 222", "levelCount 1", "level 1: platformCount 0, bonusCount 1, enemyCount 0",
            "level 1, columns 10 to 11, row 4: tile 0x30 \"0\"",
            "level 1, column 12, row 4: tile 0x30 \"0\", enemy kind 4, enemy direction "
            "right, enemy speed 3",
            "level 1, columns 13 to 19, row 4: tile 0x30 \"0\"",
            "level 1, column 89, row 89: tile 0x53 \"S\", enemy speed 2, bonus kind 2, "
            "platform mark, baby mark"}));
}

TEST(LevelListing, ListsAFileOfNoLevelByItsHeader) {
    // The negative count is printed as stored and yields no level lines.
    EXPECT_EQ(Listing(ResetLevelFile(-3)),
              (std::vector<std::string>{"magic 222", "levelCount -3"}));
}

}  // namespace
