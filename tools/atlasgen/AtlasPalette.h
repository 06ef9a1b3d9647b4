#pragma once

#include <QImage>
#include <QList>
#include <QRgb>

namespace LevelEditor::AtlasGen {

// The palette of exactly 255 colours for the indexed atlas. Every colour of the sprite cells
// and of the unused cells (black, white, maroon, light grey among them) gets its own exact
// entry, so those cells come through the conversion unchanged; the remaining entries summarise
// the tile pictures: a median cut, refined by a few nearest-mean rounds.
inline constexpr int kPaletteSize = 255;

// At most this many entries are kept exact, so the tiles keep enough colours of their own.
inline constexpr int kMaxExactColours = kPaletteSize / 2;

// Returns an empty list when the sprites use more than kMaxExactColours colours.
QList<QRgb> BuildAtlasPalette(const QImage& atlas);

}  // namespace LevelEditor::AtlasGen
