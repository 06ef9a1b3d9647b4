#pragma once

#include <QTextStream>

#include "pack/LevelBlocks.h"

namespace LevelEditor {

// A level file as lines of text, made for comparing versions line by line (git's textconv): the
// magic number and the level count, then for each level its counters and every cell that is not
// a reset cell, row by row, a run of equal cells in a row as one line:
//   magic 222
//   levelCount 12
//   level 1: platformCount 84, bonusCount 23, enemyCount 16
//   level 1, columns 0 to 89, row 0: tile 0x30 "0"
//   level 1, column 16, row 11: tile 0x53 "S", enemy kind 4, enemy direction right
// A cell is named by its tile and the fields in which it differs from a reset cell
// (pack/CellText.h), so a changed cell changes just the line of its run.
void WriteLevelListing(const LevelBlocks& file, QTextStream& out);

}  // namespace LevelEditor
