/*
 * Checks what DiffLevelFiles reports for two level files held in memory. The table cases copy the
 * file from BeforeFile, edit the copy through the case's change and compare the reported lines in
 * order. The tests after the table cover equal files, levels that only one file holds, and the
 * grid of changed cells. The helpers count levels from 0 and take row before column, while the
 * reported text counts levels from 1 and names the column first.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <functional>
#include <string>
#include <vector>

#include "level/ByteView.h"
#include "pack/LevelBlocks.h"
#include "pack/LevelDiff.h"
#include "support/pack_files.h"

using namespace LevelEditor;

namespace {

// Two levels with an enemy (kind 3, right, speed 2) in level 1, row 10, column 20, and a bonus
// (kind 1) with a platform mark in level 2, row 30, column 40; counters that agree.
QByteArray BeforeFile() {
    // PutCell writes no counter, so each enemy, bonus or mark placed here needs its own PutCounter
    // to keep the counters in step with the cells.
    QByteArray file = ResetLevelFile(2);
    PutCell(file, 0, 10, 20, LevelCell{'S', 3, true, 2, 0, false, false});
    PutCounter(file, 0, LevelCounter::Enemies, 1);
    PutCell(file, 1, 30, 40, LevelCell{'S', 0, false, 1, 1, true, false});
    PutCounter(file, 1, LevelCounter::Bonuses, 1);
    PutCounter(file, 1, LevelCounter::Platforms, 1);
    return file;
}

// Changes a field of a cell of the file.
void Change(QByteArray& file, int level, int row, int column,
            const std::function<void(LevelCell&)>& change) {
    // The whole cell is read and written back, so the fields that change leaves alone keep their
    // values. Counters are not touched.
    LevelCell cell = CellOf(file, level, row, column);
    change(cell);
    PutCell(file, level, row, column, cell);
}

// One row of the table. An empty list of lines means the edit must not count as a difference at
// all.
struct DiffCase {
    const char* name;
    std::function<void(QByteArray&)> change;  // makes the file after from the file before
    // Compared in order: header lines first, then a level's counters, then its cells.
    std::vector<std::string> lines;
};

class LevelDiffLines : public testing::TestWithParam<DiffCase> {};

TEST_P(LevelDiffLines, NameWhatChangedByKind) {
    // Must stay unedited: it is the side the edited copy is compared with.
    const QByteArray before = BeforeFile();
    QByteArray after = before;
    GetParam().change(after);
    const LevelFileDiff diff =
        DiffLevelFiles(LevelBlocks(BytesOf(before)), LevelBlocks(BytesOf(after)));
    EXPECT_EQ(Lines(diff.lines), GetParam().lines);
}

// The lambda at the end turns each case name into a test name, so the names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, LevelDiffLines,
    testing::Values(
        DiffCase{"Nothing", [](QByteArray&) {}, {}},
        DiffCase{"OneTile",
                 [](QByteArray& f) { Change(f, 0, 5, 6, [](LevelCell& c) { c.tile = '0'; }); },
                 {"level 1, column 6, row 5: tile 0x53 \"S\" → 0x30 \"0\""}},
        DiffCase{"ARowOfTilesIsOneLine",
                 [](QByteArray& f) {
                     // Equal changes share one line that names three cells and counts the others:
                     // 90 - 3 = 87. The control character 0x07 is shown without a quoted form.
                     for (int column = 0; column < 90; ++column) {
                         Change(f, 1, 40, column, [](LevelCell& c) { c.tile = 0x07; });
                     }
                 },
                 {"level 2, 90 cells (column 0, row 40; column 1, row 40; column 2, row 40; and "
                  "87 more): tile 0x53 \"S\" → 0x07"}},
        DiffCase{"OtherTilesAreOtherLines",
                 [](QByteArray& f) {
                     // Cells are grouped by the change they share, not by being neighbours: the
                     // two changes to G form one line although the change to 0 lies between them
                     // in row order. The group whose first cell comes first, column 1 in row 1,
                     // leads.
                     Change(f, 0, 1, 1, [](LevelCell& c) { c.tile = 'G'; });
                     Change(f, 0, 1, 2, [](LevelCell& c) { c.tile = '0'; });
                     Change(f, 0, 2, 1, [](LevelCell& c) { c.tile = 'G'; });
                 },
                 {"level 1, 2 cells (column 1, row 1; column 1, row 2): tile 0x53 \"S\" → 0x47 "
                  "\"G\"",
                  "level 1, column 2, row 1: tile 0x53 \"S\" → 0x30 \"0\""}},
        DiffCase{"MarksSetAndCleared",
                 [](QByteArray& f) {
                     // Edited with row 30 first, yet the line for row 3 is expected first: the
                     // order of the edits does not show.
                     Change(f, 1, 30, 40, [](LevelCell& c) { c.platformMark = false; });
                     Change(f, 1, 3, 4, [](LevelCell& c) { c.babyMark = true; });
                 },
                 {"level 2, column 4, row 3: baby mark set",
                  "level 2, column 40, row 30: platform mark cleared"}},
        DiffCase{"AnEnemysKindSpeedAndDirection",
                 [](QByteArray& f) {
                     // Several changed fields of one cell give a line each, in the order kind,
                     // speed, direction. True reads as right, false as left.
                     Change(f, 0, 10, 20, [](LevelCell& c) {
                         c.enemyKind = 5;
                         c.enemySpeed = 4;
                         c.enemyDirection = false;
                     });
                 },
                 {"level 1, column 20, row 10: enemy kind 3 → 5",
                  "level 1, column 20, row 10: enemy speed 2 → 4",
                  "level 1, column 20, row 10: enemy direction right → left"}},
        DiffCase{"AnEnemyPlacedAndOneRemoved",
                 [](QByteArray& f) {
                     // Kind 0 is no enemy, so 3 → 0 reads as removed and 0 → 6 as placed. The
                     // speed and direction left behind in row 10 did not change and give no line.
                     Change(f, 0, 10, 20, [](LevelCell& c) { c.enemyKind = 0; });
                     Change(f, 0, 11, 20, [](LevelCell& c) { c.enemyKind = 6; });
                 },
                 {"level 1, column 20, row 10: enemy kind 3 removed",
                  "level 1, column 20, row 11: enemy kind 6 placed"}},
        DiffCase{"HiddenFieldsOfACellWithoutEnemy",
                 [](QByteArray& f) {
                     // This cell is as reset: no enemy, speed 1, direction left. The stored values
                     // still count as changes, but the lines say that no enemy uses them.
                     Change(f, 0, 50, 50, [](LevelCell& c) {
                         c.enemySpeed = 3;
                         c.enemyDirection = true;
                     });
                 },
                 {"level 1, column 50, row 50: hidden enemy speed 1 → 3 (no enemy in the cell)",
                  "level 1, column 50, row 50: hidden enemy direction left → right (no enemy in "
                  "the cell)"}},
        DiffCase{"ABonusKind",
                 [](QByteArray& f) {
                     // From 1 to 4 is a change of kind, from 0 to 2 a new bonus. The bonus counter
                     // stays 1, so no counter line is expected.
                     Change(f, 1, 30, 40, [](LevelCell& c) { c.bonusKind = 4; });
                     Change(f, 1, 30, 41, [](LevelCell& c) { c.bonusKind = 2; });
                 },
                 {"level 2, column 40, row 30: bonus kind 1 → 4",
                  "level 2, column 41, row 30: bonus kind 2 placed"}},
        DiffCase{"Counters",
                 [](QByteArray& f) {
                     // Counters are compared as stored, not checked against the cells: the level
                     // keeps one platform mark while its counter says 5, and a negative value is
                     // shown as it is.
                     PutCounter(f, 1, LevelCounter::Platforms, 5);
                     PutCounter(f, 1, LevelCounter::Enemies, -1);
                 },
                 {"level 2: platformCount 1 → 5", "level 2: enemyCount 0 → -1"}},
        DiffCase{"TheHeader",
                 [](QByteArray& f) { PutInt32(BytesOf(f).data(), 111); },
                 {"magic 222 → 111"}},
        DiffCase{"ALevelAdded",
                 [](QByteArray& f) {
                     // The block becomes level 3 only once the count is raised. The file before
                     // has no level 3, so a reset level stands in for it: the copied enemy appears
                     // as placed, with its speed going from 1 to 2 and its direction from left to
                     // right.
                     f.append(BlockOf(f, 0));
                     PutLevelCount(f, 3);
                 },
                 {"levelCount 2 → 3", "level 3: enemyCount 0 → 1",
                  "level 3, column 20, row 10: enemy kind 3 placed",
                  "level 3, column 20, row 10: enemy speed 1 → 2",
                  "level 3, column 20, row 10: enemy direction left → right"}},
        DiffCase{"AFlagStoredAnotherWayIsNoChange",
                 [](QByteArray& f) {
                     // Cells are compared by what they read as: 7 is right, which this enemy
                     // already faces, and 9 in the mark field is a clear mark, as before.
                     PutRecordField(f, 0, 10, 20, kRecordEnemyDirection, 7);
                     PutRecordField(f, 0, 10, 21, kRecordPlatformMark, 9);
                     // The level count stays 2, so these bytes belong to no level and are not
                     // compared.
                     f.append("bytes after the last level");
                 },
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelDiff, FindsTheSameLevelsInTheSameFile) {
    const QByteArray file = BeforeFile();
    const LevelFileDiff diff =
        DiffLevelFiles(LevelBlocks(BytesOf(file)), LevelBlocks(BytesOf(file)));
    EXPECT_TRUE(diff.lines.isEmpty());
    EXPECT_TRUE(diff.changedLevels.empty());
}

// A level that only one file holds is the reset level Load leaves there in the other.
TEST(LevelDiff, ComparesALevelOnlyOneFileHoldsWithAResetLevel) {
    // Levels 2 and 3 are reset levels in the longer file, so they equal what stands in for them
    // here and only the count differs.
    const QByteArray before = ResetLevelFile(1);
    const QByteArray after = ResetLevelFile(3);
    EXPECT_EQ(
        Lines(DiffLevelFiles(LevelBlocks(BytesOf(before)), LevelBlocks(BytesOf(after))).lines),
        std::vector<std::string>{"levelCount 1 → 3"});
}

TEST(LevelDiff, MarksTheChangedCellsOfEachChangedLevel) {
    const QByteArray before = BeforeFile();
    QByteArray after = before;
    Change(after, 1, 3, 4, [](LevelCell& c) { c.tile = 'G'; });
    Change(after, 1, 89, 0, [](LevelCell& c) { c.babyMark = true; });
    PutCounter(after, 0, LevelCounter::Bonuses, 9);  // a counter is no cell
    const LevelFileDiff diff =
        DiffLevelFiles(LevelBlocks(BytesOf(before)), LevelBlocks(BytesOf(after)));
    // Level 1 has only a changed counter and gets no entry. Stopping here on a wrong size keeps
    // the next lines from reading an entry that is not there.
    ASSERT_EQ(diff.changedLevels.size(), 1u);
    EXPECT_EQ(diff.changedLevels[0].level, 1);
    const std::vector<bool>& cells = diff.changedLevels[0].cells;
    // One flag for each cell, row by row, at row * kGridSize + column. In a grid 90 wide, row 3,
    // column 4 is flag 3 * 90 + 4 = 274.
    ASSERT_EQ(cells.size(), std::size_t{kGridSize * kGridSize});
    // The total shows that no cell is marked besides the two checked below.
    EXPECT_EQ(std::count(cells.begin(), cells.end(), true), 2);
    EXPECT_TRUE(cells[3 * kGridSize + 4]);
    EXPECT_TRUE(cells[89 * kGridSize + 0]);
}

}  // namespace
