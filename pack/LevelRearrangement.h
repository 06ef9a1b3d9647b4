#pragma once

#include <QByteArray>
#include <QStringList>
#include <vector>

#include "files/Result.h"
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

// Where each level of a rearranged file comes from, in order: a level of the file (from 0), or
// kResetSource for a reset level. Its size is the new level count.
inline constexpr int kResetSource = -1;
using LevelSources = std::vector<int>;

// The levels of file after the operation; first and second are levels as the user names them,
// from 1 (Insert and Delete take first only). A level taken from the file must be one it holds;
// a level written may be any of 1 to 100, and the level count grows to it, so a level that
// holds anything is never dropped. A refusal says why in one line: a level the file does not
// hold, the same level twice, an insertion into a full file whose level 100 holds something.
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
