#pragma once

#include <memory>

#include "level/LevelStore.h"

namespace LevelEditor {

// Levels with something in every field, so that nothing is cheaper than in real use; each
// level a little different from the others.
std::unique_ptr<LevelStore> FilledStore();

}  // namespace LevelEditor
