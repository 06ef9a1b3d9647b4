#pragma once

#include "level/LevelStore.h"

namespace LevelEditor {

// Whether a level of the store differs from a reset level in any cell or counter: a level that
// does not is empty, nothing designed on it.
bool StoreLevelHoldsAnything(const LevelStore& store, int level);

// How many of the levels first .. end - 1 of the store are empty.
int EmptyLevelsAmong(const LevelStore& store, int first, int end);

}  // namespace LevelEditor
