#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "level/LevelStore.h"
#include "level/MergeConflict.h"

namespace LevelEditor {

// The cells a merge left in conflict in "Levels.dat", while the designer decides them. A
// conflict is open while its cell still holds ours and the designer has not kept ours on
// purpose (Ctrl+1): a cell that holds anything else (theirs taken with Ctrl+2, or painted by
// hand) is decided, and an undo that brings ours back opens it again.
class OpenConflicts {
public:
    // The conflicts of a file, by level, row and column; whatever was kept before is forgotten.
    void Replace(MergeConflicts conflicts);
    // Whether any conflict is listed, open or decided.
    bool Listed() const { return !conflicts_.empty(); }

    std::size_t Size() const { return conflicts_.size(); }
    const MergeConflict& operator[](std::size_t index) const { return conflicts_[index]; }

    bool IsOpen(std::size_t index, const LevelStore& store) const;
    // The open conflicts, in order.
    std::vector<std::size_t> Open(const LevelStore& store) const;
    // The open conflict of a cell, if any.
    std::optional<std::size_t> OpenAt(const LevelStore& store, int level, int row,
                                      int column) const;
    // Ours stays: the conflict is decided.
    void KeepOurs(std::size_t index) { keptOurs_[index] = true; }
    // The conflicts still open, as a conflicts file lists them.
    MergeConflicts StillOpen(const LevelStore& store) const;

private:
    MergeConflicts conflicts_;
    std::vector<bool> keptOurs_;
};

}  // namespace LevelEditor
