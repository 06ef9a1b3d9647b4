#pragma once

#include <QByteArray>
#include <QStringList>
#include <bitset>
#include <vector>

#include "files/Result.h"
#include "level/LevelSources.h"
#include "pack/LevelBlocks.h"

namespace LevelEditor {

// Reordering and copying whole levels of a file. A level goes with its counters and every byte
// of its block; the magic number and the bytes after the last level stay as they are.

enum class LevelOperation {
    Copy,    // level first onto level second: what second held is gone, first stays
    Move,    // level first to second: the levels between shift by one towards first's place
    Swap,    // levels first and second change places
    Insert,  // a reset level at first: first and the levels after it shift down by one
    Delete,  // level first goes: the levels after it shift up, a reset level comes in at the end
};

// The sources of a rearranged file (LevelSources.h) give its levels in order; their number is
// the new level count.

// What planning an operation needs to know of the levels it rearranges: how many there are, and
// which of them hold anything (a level that holds something is never dropped). A file's levels,
// or the editor's hundred.
struct LevelShelf {
    int levels = 0;
    std::bitset<kLevelCount> holding;
};

// The levels of a file as the planner sees them.
LevelShelf ShelfOf(const LevelBlocks& file);

// The levels of shelf after the operation; first and second are levels as the user names them,
// from 1 (Insert and Delete take first only). A level taken from the file must be one it holds;
// a level written may be any of 1 to 100, and the level count grows to it, so a level that
// holds anything is never dropped. A refusal says why in one line: a level the file does not
// hold, the same level twice, an insertion into a full file whose level 100 holds something.
Result PlanLevelOperation(const LevelShelf& shelf, LevelOperation operation, int first, int second,
                          LevelSources& sources);
Result PlanLevelOperation(const LevelBlocks& file, LevelOperation operation, int first, int second,
                          LevelSources& sources);

// The bytes of the file with its levels taken from sources and their number as level count.
QByteArray RearrangedLevelFile(const LevelBlocks& file, const LevelSources& sources);

// What the rearrangement does, a line each: the levels moved or copied (neighbours that go
// together as one line, "levels 12 to 56 moved to 13 to 57"), the levels whose content is gone,
// the levels that are reset levels now, and the level count when it changes.
QStringList DescribeRearrangement(const LevelBlocks& file, const LevelSources& sources);

// What levels a file holds, as messages say it: "no level", "level 1 only", "levels 1 to 12".
QString HeldLevelsText(int levels);

}  // namespace LevelEditor
