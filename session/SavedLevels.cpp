#include "session/SavedLevels.h"

#include <algorithm>

#include "level/LevelCodec.h"

namespace LevelEditor {

SavedLevels::SavedLevels() : saved_(std::make_unique<LevelStore>()) {
    ResetLevelStore(*saved_);
}

void SavedLevels::Saved(const LevelStore& store, std::int32_t levelCount) {
    const int written = StoredLevels(levelCount);
    for (int level = 0; level < written; ++level) {
        CopyLevel(store, *saved_, level);
    }
    ResetLevels(*saved_, written, kLevelCount);
}

void SavedLevels::Loaded(const LevelStore& store) {
    *saved_ = store;
}

bool SavedLevels::IsUnsaved(const LevelStore& store, int level) const {
    if (store.platformCount[level] != saved_->platformCount[level] ||
        store.bonusCount[level] != saved_->bonusCount[level] ||
        store.enemyCount[level] != saved_->enemyCount[level]) {
        return true;
    }
    const LevelCell* cells = &store.cells[level][0][0];
    return !std::equal(cells, cells + kGridSize * kGridSize, &saved_->cells[level][0][0]);
}

std::vector<int> SavedLevels::UnsavedLevels(const LevelStore& store) const {
    std::vector<int> levels;
    for (int level = 0; level < kLevelCount; ++level) {
        if (IsUnsaved(store, level)) {
            levels.push_back(level);
        }
    }
    return levels;
}

bool SavedLevels::AnyUnsaved(const LevelStore& store) const {
    for (int level = 0; level < kLevelCount; ++level) {
        if (IsUnsaved(store, level)) {
            return true;
        }
    }
    return false;
}

}  // namespace LevelEditor
