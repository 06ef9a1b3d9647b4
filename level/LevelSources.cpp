/*
 * Rebuilds a store's levels from a snapshot by a list of sources, and adjusts the save count to
 * match.
 */
#include "level/LevelSources.h"

#include <algorithm>

namespace LevelEditor {

void RearrangeLevels(const LevelStore& before, const LevelSources& sources, LevelStore& store) {
    const int levels = std::min(static_cast<int>(sources.size()), kLevelCount);
    for (int level = 0; level < levels; ++level) {
        const int source = sources[static_cast<std::size_t>(level)];
        if (source == kResetSource) {
            ResetLevels(store, level, level + 1);
        } else if (source != level) {
            // Reading from before lets levels swap: with sources {1, 0}, store's level 0 is
            // already overwritten when level 1 needs it.
            CopyLevel(before, source, store, level);
        }
    }
    ResetLevels(store, levels, kLevelCount);
}

int SaveCountAfter(const LevelSources& sources, int saveCount) {
    int count = saveCount;
    for (int level = 0; level < static_cast<int>(sources.size()); ++level) {
        const int source = sources[static_cast<std::size_t>(level)];
        // With saveCount 3, source 1 at level 4 raises the count to 5.
        if (source != kResetSource && source < saveCount) {
            count = std::max(count, level + 1);
        }
    }
    return count;
}

}  // namespace LevelEditor
