#pragma once

#include <QByteArray>

#include "level/LevelStore.h"

// A level as a Tiled map (TMX 1.8, orthogonal, 90 x 90 tiles of 60 x 60 pixels, right-down).
// What a map holds, and how each thing a cell can hold appears in Tiled, is described once, for
// designers and developers alike, in README.md under "Editing in Tiled"; the names and numbers
// the writer and the reader share are in TiledMapping.h. Everything the store can hold is in the
// map, and reading the map back gives the level exactly.

namespace LevelEditor {

// The map of one level (0..99) of store, as TMX text that refers to tiles.tsx and sprites.tsx
// beside it.
QByteArray WriteLevelTmx(const LevelStore& store, int level);

}  // namespace LevelEditor
