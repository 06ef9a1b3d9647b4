#pragma once

#include <QString>
#include <vector>

#include "exchange/TmxMap.h"
#include "files/Result.h"
#include "level/LevelStore.h"

namespace LevelEditor {

// Gives a parsed level map (see TmxLevelWriter.h for what it holds) its meaning for the game:
// fills level (0..99) of store from map. tilesets holds, for each of map.tilesets in order, the
// tileset itself (the embedded one, or the TSX file the caller read); the two tilesets of the
// game are known by their names "tiles" and "sprites", whatever their firstgid.
//
// What Tiled may change is taken as Tiled leaves it: layers and objects in any order, objects
// anywhere, each in the cell that holds the centre of its picture (of its rectangle in "cell
// data"), enemies without speed or direction (they take their cell's). What would change or
// lose something is refused: flipped or rotated tiles and objects, empty cells, unknown tiles,
// layers or properties, objects outside the map, two objects of one layer in a cell, a cell
// whose hidden data ("cell data") contradicts its objects; and what Tiled shows otherwise than
// it is read: hidden layers (but "cell data") and objects, layer offsets, and a sprites tileset
// whose object alignment is not the bottom-left corner.
//
// A failure is one line that names the place (its line and layer, with the object id or the
// cell) and what is wrong, such as "line 40: layer enemies, object 17: speed \"fast\" is no
// integer"; the level is then half-filled, and the rest of store untouched.
Result ReadLevelFromTmx(const TmxMap& map, const std::vector<TmxTileset>& tilesets,
                        LevelStore& store, int level);

}  // namespace LevelEditor
