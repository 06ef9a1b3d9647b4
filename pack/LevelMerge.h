#pragma once

#include <QByteArray>
#include <QStringList>

#include "level/MergeConflict.h"
#include "pack/LevelBlocks.h"

namespace LevelEditor {

// The three-way merge of level files, as git's merge driver: base, what we made of it (ours)
// and what they made of it (theirs), cell by cell. A cell changed on one side only takes that
// side; changed alike on both, it takes the change; changed differently on both, it is a
// conflict and keeps ours. Cells compare as Load reads them, and whatever ours holds is kept
// byte for byte (the bytes after the last level too) except where theirs is taken.
//
// A level's counter is counted from the merged cells where base, ours and theirs all had it
// agree with their cells; otherwise it is merged as a value, like a cell (the editor keeps
// counters by its toggles, so one that disagrees may be what someone meant). The magic number
// and the level count are merged as values too, and the level count then grows to hold every
// level that holds anything after the merge.

struct MergeOutcome {
    QByteArray bytes;  // the merged file
    // A line per conflict, in file order, each naming its place with ours and theirs:
    // 'level 3, column 12, row 40: ours tile 0x30 "0"; theirs tile 0x47 "G"',
    // "level 3: platformCount: ours 5; theirs 6", "magic: ours 222; theirs 111".
    QStringList conflicts;
    // The cells among them, with all three versions, for the file of conflicts the editor walks.
    MergeConflicts cellConflicts;
    QStringList notes;           // what else was done: the level count grown to hold a level
    qint64 cellsFromOurs = 0;    // changed on our side only
    qint64 cellsFromTheirs = 0;  // changed on their side only
    qint64 cellsAlike = 0;       // changed alike on both sides
};

MergeOutcome MergeLevelFiles(const LevelBlocks& base, const LevelBlocks& ours,
                             const LevelBlocks& theirs);

}  // namespace LevelEditor
