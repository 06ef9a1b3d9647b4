#pragma once

#include <QImage>
#include <QList>
#include <cstdint>
#include <optional>
#include <vector>

#include "render/FrameComposition.h"
#include "render/SpriteSet.h"

namespace LevelEditor {

// A level picture drawn straight in 8-bit colour indices: every pixel of it is a pixel of the
// atlas or black, so when the atlas has at most 256 colours (black among them) and the sprites
// only ever take their image's pixels as they are (a mask that is black or white, never a mix),
// the picture fits a palette exactly, takes a quarter of the memory of RGB and is far quicker
// to encode as PNG.

// The atlas of a sprite set as indices into a palette of its colours.
struct IndexedAtlas {
    int width = 0;
    std::vector<std::uint8_t> indices;  // row after row
    QList<QRgb> palette;
    std::uint8_t black = 0;  // the index of black, for cells without a picture
};

// The indexed atlas of sprites, or nothing when the pictures drawn from it cannot be indexed:
// more than 256 colours with black, or a sprite that mixes destination and image.
std::optional<IndexedAtlas> IndexAtlas(const SpriteSet& sprites);

// The whole level as DrawLevelPicture draws it, pixel for pixel, as a Format_Indexed8 image
// whose colour table holds exactly the colours it uses. atlas must be IndexAtlas(sprites).
QImage DrawIndexedLevelPicture(const LevelGrid& grid, const SpriteSet& sprites,
                               const IndexedAtlas& atlas);

}  // namespace LevelEditor
