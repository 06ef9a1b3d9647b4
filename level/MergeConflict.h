#pragma once

#include <QString>
#include <vector>

#include "level/LevelCell.h"

namespace LevelEditor {

// A cell that a three-way merge of level files could not decide: both sides changed it, each
// otherwise. The merged file keeps ours there; the conflict records all three, so that the
// designer can choose in the editor.
struct MergeConflict {
    int level = 0;  // 0..99
    int column = 0;
    int row = 0;
    LevelCell base = kResetCell;
    LevelCell ours = kResetCell;
    LevelCell theirs = kResetCell;

    friend bool operator==(const MergeConflict&, const MergeConflict&) = default;
};

using MergeConflicts = std::vector<MergeConflict>;

// The conflicts of a merged level file are kept beside it, named after it: "Levels.conflicts"
// beside "Levels.dat" (LevelFileNames.h).
QString ConflictsFileBeside(const QString& levelFile);

}  // namespace LevelEditor
