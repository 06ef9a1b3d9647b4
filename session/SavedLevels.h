#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "level/LevelStore.h"

namespace LevelEditor {

// What the level file holds, as far as the editor knows: what the last successful Save wrote
// or the last successful Load read; before either, nothing (every level reset). A level is
// unsaved while its cells or counters differ from that, so undoing back to it makes the level
// saved again.
class SavedLevels {
public:
    SavedLevels();

    // A Save wrote the first levelCount levels of store; the file holds no other level, so a
    // level after them counts as saved only while it is reset.
    void Saved(const LevelStore& store, std::int32_t levelCount);
    // A Load read store from the file (its levels, and every other level reset).
    void Loaded(const LevelStore& store);

    bool IsUnsaved(const LevelStore& store, int level) const;
    bool AnyUnsaved(const LevelStore& store) const;
    // The levels (0..99) that are unsaved, in order.
    std::vector<int> UnsavedLevels(const LevelStore& store) const;

    // The levels as the file holds them.
    const LevelStore& Levels() const { return *saved_; }

private:
    std::unique_ptr<LevelStore> saved_;  // 19 MB: on the heap
};

}  // namespace LevelEditor
