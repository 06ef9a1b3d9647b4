#pragma once

#include <memory>

#include "level/LevelStore.h"

namespace LevelEditor {

// Levels with something in every field, so that nothing is cheaper than in real use; each
// level a little different from the others.
std::unique_ptr<LevelStore> FilledStore();

// Designed levels: the twelve example levels (examples/Example-Levels.dat), again and again to
// the hundredth; nullptr when the file cannot be loaded.
std::unique_ptr<LevelStore> DesignedStore();

}  // namespace LevelEditor
