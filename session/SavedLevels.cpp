#include "session/SavedLevels.h"

#include <algorithm>

#include "level/LevelCodec.h"

namespace LevelEditor {

SavedLevels::SavedLevels() = default;

LevelStore& SavedLevels::Store() const {
    if (saved_ == nullptr) {
        saved_ = std::make_unique_for_overwrite<LevelStore>();
        ResetLevelStore(*saved_);
    }
    return *saved_;
}

const LevelStore& SavedLevels::Levels() const {
    return Store();
}

void SavedLevels::Saved(const LevelStore& store, std::int32_t levelCount) {
    const int written = StoredLevels(levelCount);
    if (saved_ == nullptr) {
        saved_ = std::make_unique_for_overwrite<LevelStore>();
        // The reset below and the copies cover every level.
    }
    for (int level = 0; level < written; ++level) {
        CopyLevel(store, *saved_, level);
    }
    ResetLevels(*saved_, written, kLevelCount);
}

void SavedLevels::Loaded(const LevelStore& store) {
    if (saved_ == nullptr) {
        saved_ = std::make_unique_for_overwrite<LevelStore>();
    }
    *saved_ = store;
}

bool SavedLevels::IsLevelReset(const LevelStore& store, int level) const {
    if (store.platformCount[level] != 0 || store.bonusCount[level] != 0 ||
        store.enemyCount[level] != 0) {
        return false;
    }
    const LevelCell* cells = &store.cells[level][0][0];
    return std::all_of(cells, cells + kGridSize * kGridSize,
                       [](const LevelCell& cell) { return cell == kResetCell; });
}

bool SavedLevels::IsUnsaved(const LevelStore& store, int level) const {
    if (saved_ == nullptr) {
        return !IsLevelReset(store, level);
    }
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
