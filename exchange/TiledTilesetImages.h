#pragma once

#include <QImage>

#include "render/SpriteSet.h"

namespace LevelEditor {

// The pictures of the two Tiled tilesets of the level maps (see level/TmxLevelWriter.h), drawn
// from the editor's own atlas so that Tiled shows what the editor draws.

// tiles.png: 16 x 16 tiles of 60 x 60 pixels, tile n (left to right, top to bottom) for the
// tile code n. A code with a picture shows its atlas cell pixel for pixel; any other code shows
// a marker of its own: its two hex digits in white on a dark cyan square with a yellow frame,
// a look no atlas picture has.
QImage DrawTilesTilesetImage(const SpriteSet& sprites);

// sprites.png: one row of the 12 sprite tiles (platform, bonuses 1..4, enemies 1..6, baby),
// with alpha from the masks: opaque image pixels where the mask is black, transparent where it
// is white and the image black, so that a sprite over a tile gives the pixels of the editor's
// masked draw. (A pixel that the masked draw would mix with the tile below, which the editor's
// art never has, is taken opaque.)
QImage DrawSpritesTilesetImage(const SpriteSet& sprites);

}  // namespace LevelEditor
