#pragma once

#include <QByteArray>

namespace LevelEditor {

// The two tilesets the level maps use, as external Tiled tilesets (TSX 1.8) that refer to
// their images beside them (see TiledMapping.h for the names).

// "tiles": one 60 x 60 tile per byte value, tile id = tile code, from tiles.png (16 x 16
// tiles). Each tile's type names its code, e.g. 0x53 "S", so Tiled shows the code of a tile.
QByteArray WriteTilesTsx();

// "sprites": the platform, bonuses 1..4, enemies 1..6 and the baby, from sprites.png (one row
// of 12 tiles), each with a type that names it ("platform", "bonus 2", "enemy 6", "baby").
QByteArray WriteSpritesTsx();

}  // namespace LevelEditor
