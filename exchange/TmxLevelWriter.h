#pragma once

#include <QByteArray>

#include "level/LevelStore.h"

// A level as a Tiled map (TMX 1.8, orthogonal, 90 x 90 tiles of 60 x 60 pixels, right-down).
//
// What a designer finds in Tiled:
//   - Tile layer "tiles" (CSV) over the tileset "tiles" (tiles.tsx): 256 tiles, one per byte
//     value, tile id = tile code (gid = code + 1). Codes with a picture show it; every other
//     code shows its hex value on a dark cyan square, so any byte can be seen and painted.
//     An empty cell (gid 0) has no meaning for the game and is refused when read back.
//   - Object layers "platforms", "bonuses", "enemies", "babies", drawn in that order, holding
//     tile objects of the tileset "sprites" (sprites.tsx): tile 0 the platform, 1..4 bonus
//     kinds 1..4, 5..10 enemy kinds 1..6, 11 the baby. One object per thing, on its cell: a
//     tile object's position is its bottom-left corner, x = column * 60, y = (row + 1) * 60.
//     The kind of a bonus or enemy is the tile the object shows: change the tile to change the
//     kind. An enemy has the properties "direction" ("left" or "right") and "speed" (int); an
//     enemy placed without them takes its cell's (see "cell data"), as in the editor.
//   - A hidden object layer "cell data": one 60 x 60 rectangle per cell that holds something
//     no picture shows, with properties only for those fields: "enemyKind" and "bonusKind"
//     (int) outside the pictured kinds, and "enemySpeed" (int) and "enemyDirection" ("left" or
//     "right") of a cell without a pictured enemy, where they are not the reset 1 and "left".
//   - Map properties "platformCount", "bonusCount", "enemyCount" (int) only for a counter that
//     disagrees with the cells; without one, the counter is counted from the cells when the map
//     is read, so adding or removing things in Tiled keeps the counters right.
// Everything the store can hold is thus in the map, and reading the map back gives the level
// exactly.

namespace LevelEditor {

// The map of one level (0..99) of store, as TMX text that refers to tiles.tsx and sprites.tsx
// beside it.
QByteArray WriteLevelTmx(const LevelStore& store, int level);

}  // namespace LevelEditor
