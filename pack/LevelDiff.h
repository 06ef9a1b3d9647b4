#pragma once

#include <QStringList>
#include <vector>

#include "pack/LevelBlocks.h"

namespace LevelEditor {

// What changed from one level file to another, as the editor loads them: the magic number and
// the level count, then level by level its counters and its cells. A level after a file's last
// one is the reset level Load leaves there, so a level that one file adds is listed as what it
// holds beyond a reset level. Bytes that read the same (a flag stored as 7 or as 1) and bytes
// after the last level are no change.
//
// The cells of a level that changed alike are one line, grouped as the check groups its
// findings (level/CellFindings.h), by what changed: a tile 'tile 0x53 "S" → 0x30 "0"', a mark
// ("platform mark set", "baby mark cleared"), an enemy ("enemy kind 3 placed", "enemy kind 3
// removed", "enemy kind 2 → 5", "enemy speed 1 → 3", "enemy direction left → right"), a bonus
// ("bonus kind 2 placed", ...), and the speed or direction left in a cell without an enemy
// ("hidden enemy speed 1 → 3 (no enemy in the cell)"). Counters and the header are a line each:
// "level 3: platformCount 4 → 5", "magic 222 → 111", "levelCount 10 → 12".

struct ChangedLevel {
    int level;                // from 0
    std::vector<bool> cells;  // kGridSize * kGridSize, row by row: whether the cell changed
};

struct LevelFileDiff {
    QStringList lines;                        // empty when the files hold the same levels
    std::vector<ChangedLevel> changedLevels;  // the levels whose cells changed, in order
};

LevelFileDiff DiffLevelFiles(const LevelBlocks& before, const LevelBlocks& after);

}  // namespace LevelEditor
