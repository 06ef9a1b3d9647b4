/*
 * Keeps a full copy of the levels as last saved or loaded and finds unsaved work by comparing a
 * store with it. No change flags are kept, so each query compares levels afresh.
 */
#include "session/SavedLevels.h"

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
    // After saving 12 levels, indexes 0 to 11 are copied and 12 to 99 reset, so work on a later
    // level still shows as unsaved.
    ResetLevels(*saved_, written, kLevelCount);
}

void SavedLevels::Loaded(const LevelStore& store) {
    *saved_ = store;
}

bool SavedLevels::IsUnsaved(const LevelStore& store, int level) const {
    return !SameLevel(store, *saved_, level);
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

// Stops at the first level that differs, without building the list.
bool SavedLevels::AnyUnsaved(const LevelStore& store) const {
    for (int level = 0; level < kLevelCount; ++level) {
        if (IsUnsaved(store, level)) {
            return true;
        }
    }
    return false;
}

}  // namespace LevelEditor
