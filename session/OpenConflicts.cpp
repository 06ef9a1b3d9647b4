/*
 * Keeps the merge's conflicts sorted by cell and works out from the store, at each call, which are
 * open. A conflict is open while its cell equals ours and it is not marked as kept, so editing the
 * cell closes it and undoing that edit opens it again.
 */
#include "session/OpenConflicts.h"

#include <algorithm>
#include <tuple>

namespace LevelEditor {

void OpenConflicts::Replace(MergeConflicts conflicts) {
    std::stable_sort(
        conflicts.begin(), conflicts.end(), [](const MergeConflict& a, const MergeConflict& b) {
            return std::tie(a.level, a.row, a.column) < std::tie(b.level, b.row, b.column);
        });
    conflicts_ = std::move(conflicts);
    // The marks run parallel to conflicts_ by index, so a new list starts with none set, and
    // indexes handed out earlier no longer hold.
    keptOurs_.assign(conflicts_.size(), false);
}

bool OpenConflicts::IsOpen(std::size_t index, const LevelStore& store) const {
    // The index is not checked here; it must be below the size of conflicts_.
    const MergeConflict& conflict = conflicts_[index];
    return !keptOurs_[index] &&
           store.cells[conflict.level][conflict.row][conflict.column] == conflict.ours;
}

std::vector<std::size_t> OpenConflicts::Open(const LevelStore& store) const {
    std::vector<std::size_t> open;
    for (std::size_t index = 0; index < conflicts_.size(); ++index) {
        if (IsOpen(index, store)) {
            open.push_back(index);
        }
    }
    return open;
}

std::optional<std::size_t> OpenConflicts::OpenAt(const LevelStore& store, int level, int row,
                                                 int column) const {
    for (std::size_t index = 0; index < conflicts_.size(); ++index) {
        const MergeConflict& conflict = conflicts_[index];
        if (conflict.level == level && conflict.row == row && conflict.column == column &&
            IsOpen(index, store)) {
            return index;
        }
    }
    return std::nullopt;
}

MergeConflicts OpenConflicts::StillOpen(const LevelStore& store) const {
    MergeConflicts open;
    for (const std::size_t index : Open(store)) {
        open.push_back(conflicts_[index]);
    }
    return open;
}

}  // namespace LevelEditor
