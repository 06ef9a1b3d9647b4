#pragma once

#include <vector>

#include "level/LevelStore.h"

namespace LevelEditor {

// Where each level of a rearrangement of levels comes from, in order: a level (from 0) of what
// was there before, or kResetSource for a reset level. A file's levels are rearranged so, and so
// are the editor's.
inline constexpr int kResetSource = -1;
using LevelSources = std::vector<int>;

// Rearranges the levels of store as sources says (at most kLevelCount of them; the levels after
// them become reset levels): each level a whole level of before with its counters, or a reset
// level. store must hold what before holds; only the levels that change are written.
void RearrangeLevels(const LevelStore& before, const LevelSources& sources, LevelStore& store);

// The save count after a rearrangement: it grows so that a level that was saved (one of the
// first saveCount) and now lies after them is saved still; it never shrinks.
int SaveCountAfter(const LevelSources& sources, int saveCount);

}  // namespace LevelEditor
