#pragma once

#include <cstdint>
#include <vector>

#include "level/LevelCell.h"
#include "platform/PixelCanvas.h"

namespace LevelEditor {

struct ScaledSpriteSet;

// What a level cell looks like in small cells, composed once and then copied: a look is a tile
// picture (an atlas cell, or none) with the overlays a cell may hold (platform mark, bonus of
// kind 1 to 4, enemy of kind 1 to 6, baby mark), some 11,000 in all, of which a level shows a few
// dozen. A look is composed from the scaled tiles and sprites the first time a cell shows it, so
// that a frame of thousands of cells costs a copy per cell, whatever they hold.
//
// A cache that fills as frames are drawn: one thread at a time draws with it.
class ScaledCellLooks {
public:
    // Draws cell, with the tile picture at the atlas rectangle tile (60 pixels a cell; a
    // rectangle that is no whole atlas cell leaves the cell black), top-left corner at (x, y) of
    // dest, in set's cells, leaving out what falls outside dest.
    void Draw(const ScaledSpriteSet& set, PixelBitmap& dest, const LevelCell& cell,
              const PixelRect& tile, int x, int y);

    // How many looks have been composed.
    int Composed() const { return composed_; }

private:
    // Where the look's pixels start in pixels_, composing it first if need be.
    std::size_t LookAt(const ScaledSpriteSet& set, const LevelCell& cell, const PixelRect& tile);

    // Per look, 1 + where its pixels start in pixels_, or 0 while it is not composed.
    std::vector<std::uint32_t> starts_;
    std::vector<std::uint32_t> pixels_;
    int composed_ = 0;
};

}  // namespace LevelEditor
