#pragma once

#include <QStringList>
#include <cstdint>
#include <span>

#include "level/LevelStore.h"
#include "level/RecoveryFile.h"

namespace LevelEditor {

// What is odd about a level file the editor can load: things Load accepts without a word but
// that the editor itself would never write, or that behave surprisingly once loaded.
//   - a magic number other than 222, and 111 above all, which closes the editor;
//   - a level's counter that disagrees with its cells (the editor never recounts);
//   - a flag stored as a value other than 0 or 1 (Load folds it to one of the two);
//   - an enemy kind outside 0..6, a bonus kind outside 0..4, a speed outside 1..4: values the
//     editor's controls cannot reach;
//   - more than 200 platform marks or bonuses in a level's cells, which the editor never places;
//   - a tile code without a picture (it repeats the picture drawn before it);
//   - an edited cell in the margin the cursor never reaches (it cannot be changed back);
//   - bytes after the last level, which Load ignores and Save drops, unless they are the
//     trailer of the editor's recovery copy (RecoveryFile.h); a damaged trailer is odd.
// Levels are named 1..100 as the editor shows them; rows and columns 0..89.
//
// A finding about cells that several cells of a level share is one line: the number of cells,
// the first three of them and how many more, as in
//   level 1, 90 cells (column 0, row 40; column 1, row 40; column 2, row 40; and 87 more):
//   tile code 0x44 "D" has no picture
// Findings that differ (another tile code, another value) keep lines of their own.

struct LevelCellCounts {
    std::int32_t platforms = 0;  // cells with a platform mark
    std::int32_t bonuses = 0;    // cells whose bonusKind is not 0
    std::int32_t enemies = 0;    // cells whose enemyKind is not 0
};

// What a level's three counters would say if they were counted from its cells.
LevelCellCounts CountLevelCells(const LevelStore& store, int level);

// One line for each value that the editor's recovery copy keeps besides the levels and that it
// would not take as it is (a save count outside 1..100, a level or a cursor it cannot show).
QStringList FindRecoveryStateOddities(const RecoveryState& state);

// One line per oddity (cells grouped as above), in file order: the magic number, then per level
// its counters and its cells row by row, then what follows the last level. bytes must be a file
// CheckLevelFile calls usable.
QStringList FindLevelOddities(std::span<const std::uint8_t> bytes);

}  // namespace LevelEditor
