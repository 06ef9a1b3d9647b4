#pragma once

#include <QByteArray>

#include "files/Result.h"
#include "level/MergeConflict.h"

namespace LevelEditor {

// The file of the cells a merge left in conflict ("Levels.conflicts" beside the merged
// "Levels.dat"), which leveltool's merge writes and the editor walks:
//   {"conflicts": [{"level": 1, "column": 48, "row": 45,
//                   "base": CELL, "ours": CELL, "theirs": CELL}, ...]}
// with levels numbered from 1 as leveltool and the editor show them, and each CELL whole, as
// CellJsonObject writes it: {"tile": "E", "enemyKind": 0, "enemyDirection": "left",
// "enemySpeed": 1, "bonusKind": 0, "platformMark": false, "babyMark": false}.

// Text of more bytes than this is no conflicts file the editor walks: each conflict takes about
// 900 bytes, so this holds some 70,000 of them.
inline constexpr qsizetype kMostConflictsTextBytes = 64 * 1024 * 1024;

QByteArray ConflictsText(const MergeConflicts& conflicts);

// Reads the text: anything else is refused with one line that says where and what is wrong
// ("conflicts[2].ours.tile: expected 1 character, found 2"), a cell listed twice too; conflicts
// is left as it was on refusal.
Result ReadConflictsText(const QByteArray& text, MergeConflicts& conflicts);

}  // namespace LevelEditor
