/*
 * Checks the three-way merge of level files: what MergeLevelFiles makes of a base file and the two
 * files, ours and theirs, edited from it. The table cases describe both sides and the expected
 * result as lists of edits, which Edited applies in order to a fresh base file, and the merged
 * bytes are compared whole. The tests after the table cover values stored differently that read
 * alike, bytes after the last level, and the three versions kept of each cell in conflict.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <functional>
#include <string>
#include <vector>

#include "level/ByteView.h"
#include "pack/LevelBlocks.h"
#include "pack/LevelMerge.h"
#include "support/pack_files.h"

using namespace LevelEditor;

namespace {

using Edit = std::function<void(QByteArray&)>;

// Two levels: level 1 holds an enemy of kind 1 in row 10, column 20, counted; level 2 is reset.
QByteArray BaseFile() {
    QByteArray file = ResetLevelFile(2);
    // Together with the counter below, this makes a base whose counters agree with its cells,
    // which the cases about recounting depend on.
    PutCell(file, 0, 10, 20, LevelCell{'S', 1, false, 1, 0, false, false});
    PutCounter(file, 0, LevelCounter::Enemies, 1);
    return file;
}

// Returns the edit without running it. The arguments are captured by value, so the edit can be
// kept in a case and applied later to any file that holds the level.
Edit Tile(int level, int row, int column, std::uint8_t tile) {
    return [=](QByteArray& file) {
        LevelCell cell = CellOf(file, level, row, column);
        cell.tile = tile;
        PutCell(file, level, row, column, cell);
    };
}

// An enemy placed as the editor places it: the counter goes up with it.
Edit PlaceEnemy(int level, int row, int column, std::int32_t kind) {
    // The counter goes up by one whatever the cell held before, so the edit fits only a cell
    // without an enemy. Speed and direction keep their stored values.
    return [=](QByteArray& file) {
        LevelCell cell = CellOf(file, level, row, column);
        cell.enemyKind = kind;
        PutCell(file, level, row, column, cell);
        PutCounter(file, level, LevelCounter::Enemies,
                   CounterOf(file, level, LevelCounter::Enemies) + 1);
    };
}

// Sets a counter without touching the cells, which is how a case makes the two disagree.
Edit Counter(int level, LevelCounter counter, std::int32_t value) {
    return [=](QByteArray& file) { PutCounter(file, level, counter, value); };
}

Edit Magic(std::int32_t magic) {
    // The magic number is the first four bytes of the file.
    return [=](QByteArray& file) { PutInt32(BytesOf(file).data(), magic); };
}

// Level count levels, the new ones reset.
Edit Levels(int levels) {
    return [=](QByteArray& file) {
        const QByteArray reset = ResetLevelFile(1);
        // Adds one reset block per round, so going from 2 levels to 4 takes two rounds. Raising
        // the count inside the loop is what lets it end.
        while (LevelBlocks(BytesOf(file)).Levels() < levels) {
            // Skips the 8 bytes of header, magic number and level count, and leaves just the
            // level's block. It must land right after the last level, so the file may not have
            // other bytes there yet.
            file.append(reset.mid(8));
            PutLevelCount(file, LevelBlocks(BytesOf(file)).Levels() + 1);
        }
        // Sets the count also when the loop had nothing to add.
        PutLevelCount(file, levels);
    };
}

// The order matters: each edit sees what the earlier ones left. A level must be added before a
// cell in it is set, and a second PlaceEnemy counts on from the first.
QByteArray Edited(std::vector<Edit> edits) {
    QByteArray file = BaseFile();
    for (const Edit& edit : edits) {
        edit(file);
    }
    return file;
}

// One row of the table. Ours, theirs and merged are each applied to the base file, never to one
// another.
struct MergeCase {
    const char* name;
    std::vector<Edit> ours;
    std::vector<Edit> theirs;
    std::vector<Edit> merged;  // the merged file from the base file
    std::vector<std::string> conflicts;
    std::vector<std::string> notes;
    // Cells taken from one side because only that side changed them. A cell changed by both counts
    // as alike when the results are equal, and in none of the three when they conflict.
    qint64 fromOurs;
    qint64 fromTheirs;
    qint64 alike;
};

class LevelMerge : public testing::TestWithParam<MergeCase> {};

TEST_P(LevelMerge, TakesEachSidesChangesAndListsConflicts) {
    const MergeCase& c = GetParam();
    const QByteArray base = BaseFile();
    const QByteArray ours = Edited(c.ours);
    const QByteArray theirs = Edited(c.theirs);
    const MergeOutcome outcome = MergeLevelFiles(
        LevelBlocks(BytesOf(base)), LevelBlocks(BytesOf(ours)), LevelBlocks(BytesOf(theirs)));
    EXPECT_EQ(Lines(outcome.conflicts), c.conflicts);
    EXPECT_EQ(Lines(outcome.notes), c.notes);
    EXPECT_EQ(outcome.cellsFromOurs, c.fromOurs);
    EXPECT_EQ(outcome.cellsFromTheirs, c.fromTheirs);
    EXPECT_EQ(outcome.cellsAlike, c.alike);
    // Compared as a plain truth value, so a failure prints the message and not the bytes of two
    // level files.
    EXPECT_TRUE(outcome.bytes == Edited(c.merged)) << "the merged file is not the one expected";
}

// In a conflict ours is kept and the clash is listed. Counters are decided one by one: in the case
// where they disagreed, the bonus counter 7 is taken as a value while the enemies are still
// counted, to 3. The level count has an exception: with ours 3 and theirs 4, ours would cut off
// level 4, which holds a tile from theirs, so the result has 4 levels and a note. With 5 and 3,
// ours stands and no note is needed.
INSTANTIATE_TEST_SUITE_P(
    Merges, LevelMerge,
    testing::Values(
        MergeCase{"NothingChanged", {}, {}, {}, {}, {}, 0, 0, 0},
        MergeCase{"OursOnly", {Tile(0, 5, 6, 'G')}, {}, {Tile(0, 5, 6, 'G')}, {}, {}, 1, 0, 0},
        MergeCase{"TheirsOnly", {}, {Tile(1, 5, 6, 'G')}, {Tile(1, 5, 6, 'G')}, {}, {}, 0, 1, 0},
        MergeCase{"BothAlike",
                  {Tile(0, 5, 6, 'G')},
                  {Tile(0, 5, 6, 'G')},
                  {Tile(0, 5, 6, 'G')},
                  {},
                  {},
                  0,
                  0,
                  1},
        MergeCase{"OtherCellsOfOneLevel",
                  {Tile(0, 5, 6, 'G'), Tile(0, 89, 89, 'E')},
                  {Tile(0, 5, 7, '0')},
                  {Tile(0, 5, 6, 'G'), Tile(0, 89, 89, 'E'), Tile(0, 5, 7, '0')},
                  {},
                  {},
                  2,
                  1,
                  0},
        MergeCase{"BothDifferentlyKeepsOurs",
                  {Tile(0, 5, 6, 'G')},
                  {Tile(0, 5, 6, '0'), Tile(1, 1, 1, 'a')},
                  {Tile(0, 5, 6, 'G'), Tile(1, 1, 1, 'a')},
                  {"level 1, column 6, row 5: ours tile 0x47 \"G\"; theirs tile 0x30 \"0\""},
                  {},
                  0,
                  1,
                  0},
        MergeCase{"AConflictNamesEveryFieldThatDiffers",
                  {PlaceEnemy(0, 5, 6, 2)},
                  {Tile(0, 5, 6, '0'),
                   [](QByteArray& f) {
                       // Reads the cell after the Tile edit, so the new tile stays. Theirs then
                       // differs from ours in tile, enemy kind, speed and bonus, and the conflict
                       // names those four; the direction is equal and left out. Ours wins the
                       // whole cell, so nothing of this edit reaches the merged file.
                       LevelCell cell = CellOf(f, 0, 5, 6);
                       cell.bonusKind = 1;
                       cell.enemySpeed = 3;
                       PutCell(f, 0, 5, 6, cell);
                   }},
                  {PlaceEnemy(0, 5, 6, 2)},
                  {"level 1, column 6, row 5: ours tile 0x53 \"S\", enemy kind 2, enemy speed 1, "
                   "no bonus; theirs tile 0x30 \"0\", no enemy, enemy speed 3, bonus kind 1"},
                  {},
                  0,
                  0,
                  0},
        // Each side counts its own new enemy: 2 and 2. The cells hold 3 after the merge.
        MergeCase{"CountersThatAgreedAreCountedFromTheMergedCells",
                  {PlaceEnemy(0, 30, 30, 2)},
                  {PlaceEnemy(0, 40, 40, 3)},
                  {PlaceEnemy(0, 30, 30, 2), PlaceEnemy(0, 40, 40, 3)},
                  {},
                  {},
                  1,
                  1,
                  0},
        MergeCase{"CountersThatDisagreedAreMergedAsValues",
                  {Counter(0, LevelCounter::Bonuses, 7), PlaceEnemy(0, 30, 30, 2)},
                  {PlaceEnemy(0, 40, 40, 3)},
                  {Counter(0, LevelCounter::Bonuses, 7), PlaceEnemy(0, 30, 30, 2),
                   PlaceEnemy(0, 40, 40, 3)},
                  {},
                  {},
                  1,
                  1,
                  0},
        MergeCase{"CountersMergedAsValuesCanConflict",
                  {Counter(0, LevelCounter::Enemies, 5)},
                  {Counter(0, LevelCounter::Enemies, 6)},
                  {Counter(0, LevelCounter::Enemies, 5)},
                  {"level 1: enemyCount: ours 5; theirs 6"},
                  {},
                  0,
                  0,
                  0},
        MergeCase{"TheMagicNumberFromOneSide", {}, {Magic(7)}, {Magic(7)}, {}, {}, 0, 0, 0},
        MergeCase{"TheMagicNumberChangedDifferently",
                  {Magic(111)},
                  {Magic(7)},
                  {Magic(111)},
                  {"magic: ours 111; theirs 7"},
                  {},
                  0,
                  0,
                  0},
        MergeCase{"ALevelAddedByThem",
                  {Tile(0, 1, 1, 'G')},
                  {Levels(3), Tile(2, 1, 1, 'E')},
                  {Tile(0, 1, 1, 'G'), Levels(3), Tile(2, 1, 1, 'E')},
                  {},
                  {},
                  1,
                  1,
                  0},
        MergeCase{"LevelCountsChangedDifferently",
                  {Levels(3), Tile(2, 1, 1, 'E')},
                  {Levels(4), Tile(3, 1, 1, 'G')},
                  {Levels(4), Tile(2, 1, 1, 'E'), Tile(3, 1, 1, 'G')},
                  {"levelCount: ours 3; theirs 4"},
                  {"levelCount 3 → 4, so that level 4, which holds something after the merge, "
                   "stays in the file"},
                  1,
                  1,
                  0},
        MergeCase{"AnEmptyLevelAddedByUsAndNotByThem",
                  {Levels(5)},
                  {Levels(3)},
                  {Levels(5)},
                  {"levelCount: ours 5; theirs 3"},
                  {},
                  0,
                  0,
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever ours holds is kept byte for byte where theirs is not taken: a flag stored as 7, and
// the bytes after the last level.
TEST(LevelMergeBytes, KeepOursWhereTheirsIsNotTaken) {
    const QByteArray base = BaseFile();
    QByteArray ours = base;
    // The base enemy faces left and 7 reads as right, so this is a change of ours. It must come
    // out as the stored 7, not rewritten as 1.
    PutRecordField(ours, 0, 10, 20, kRecordEnemyDirection, 7);
    ours.append("our trailer");
    QByteArray theirs = base;
    // Tile returns an edit, which is applied at once to the file in the second parentheses.
    Tile(1, 2, 3, 'G')(theirs);
    theirs.append("their trailer");
    // Built from ours, so it has our 7 and our trailer. Their tile is the only thing added: their
    // trailer is dropped without being listed as a conflict.
    QByteArray expected = ours;
    Tile(1, 2, 3, 'G')(expected);
    const MergeOutcome outcome = MergeLevelFiles(
        LevelBlocks(BytesOf(base)), LevelBlocks(BytesOf(ours)), LevelBlocks(BytesOf(theirs)));
    EXPECT_TRUE(outcome.bytes == expected);
    EXPECT_TRUE(outcome.conflicts.isEmpty());
}

// A flag stored as 7 by one side reads as the 1 the other has: no change, so no conflict.
TEST(LevelMergeBytes, CompareCellsAsLoadReadsThem) {
    const QByteArray base = BaseFile();
    QByteArray ours = base;
    // Only the stored byte differs from the base. Compared byte by byte, both sides would have
    // changed this cell, and their tile would run into a conflict.
    PutRecordField(ours, 0, 4, 4, kRecordPlatformMark, 7);  // clear, as 1 is
    QByteArray theirs = base;
    Tile(0, 4, 4, 'G')(theirs);
    const MergeOutcome outcome = MergeLevelFiles(
        LevelBlocks(BytesOf(base)), LevelBlocks(BytesOf(ours)), LevelBlocks(BytesOf(theirs)));
    EXPECT_TRUE(outcome.conflicts.isEmpty());
    EXPECT_EQ(CellOf(outcome.bytes, 0, 4, 4).tile, 'G');
}

// The cells in conflict come with all three versions, for the editor to show and take; a
// counter or the header in conflict is no cell and is only listed.
TEST(LevelMergeConflicts, HoldBaseOursAndTheirsOfEachCell) {
    const QByteArray base = BaseFile();
    // Both sides change the same two cells, the same counter and the magic number, each to
    // different values.
    const QByteArray ours = Edited({Tile(0, 5, 6, 'G'), Tile(1, 89, 0, 'a'),
                                    Counter(0, LevelCounter::Bonuses, 5), Magic(111)});
    const QByteArray theirs = Edited({PlaceEnemy(0, 5, 6, 3), Tile(1, 89, 0, 'E'),
                                      Counter(0, LevelCounter::Bonuses, 6), Magic(7)});
    const MergeOutcome outcome = MergeLevelFiles(
        LevelBlocks(BytesOf(base)), LevelBlocks(BytesOf(ours)), LevelBlocks(BytesOf(theirs)));

    // Each entry gives the level from 0, then column, then row, while CellOf takes row before
    // column: 6, 5 here is the cell at 5, 6 there.
    const MergeConflicts expected{
        {0, 6, 5, CellOf(base, 0, 5, 6), CellOf(ours, 0, 5, 6), CellOf(theirs, 0, 5, 6)},
        {1, 0, 89, CellOf(base, 1, 89, 0), CellOf(ours, 1, 89, 0), CellOf(theirs, 1, 89, 0)},
    };
    EXPECT_EQ(outcome.cellConflicts, expected);
    // Two cells, one counter and the magic number: all four are listed, but only the cells have
    // entries in cellConflicts.
    EXPECT_EQ(outcome.conflicts.size(), 4);
    EXPECT_EQ(outcome.cellConflicts[0].theirs.enemyKind, 3);
}

}  // namespace
