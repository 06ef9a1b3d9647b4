#pragma once

#include <QImage>

#include "level/LevelStore.h"
#include "render/LevelPicture.h"
#include "render/SpriteSet.h"

namespace LevelEditor {

// The whole level as DrawLevelPicture draws it (the same cells, overlays and order, so a code
// without a picture repeats the one before it), in a square of side x side pixels, for a file
// manager's thumbnails. side is clamped to 1 .. kLevelPictureSize. Cell edges fall on whole
// pixels (the cell in column i starts at i * side / 90), so cells take one of two widths and
// heights, and below 90 pixels some are left out. Each look of a cell (its tile and overlays)
// is drawn once and scaled once, with smoothing, to each size it takes, then copied into every
// cell of that look: a thumbnail scales a few hundred small cells rather than a 5400 x 5400
// picture. RGB32.
QImage DrawLevelThumbnail(const LevelGrid& grid, const SpriteSet& sprites, int side);

}  // namespace LevelEditor
