#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "level/GameRules.h"
#include "level/LevelCell.h"
#include "level/PictureZoom.h"
#include "platform/PixelCanvas.h"
#include "render/ScaledCellLooks.h"

namespace LevelEditor {

struct MaskedSprite;
struct SpriteSet;

// The tiles and sprites of the atlas made smaller once, for drawing levels at less than 60
// pixels a cell without scaling anything while drawing: the editor picture's zooms draw from
// them, and so may anything else that draws a level small.

// A stretch of one row of a scaled sprite that a draw works on; pixels outside every run leave
// what lies below as it is.
struct ScaledRun {
    std::int32_t row;
    std::int32_t start;
    std::int32_t length;
    bool opaque;  // the sprite's pixels replace what lies below
};

// A sprite for a cell of side x side pixels, as premultiplied ARGB pixels (0xAARRGGBB, each
// colour already multiplied by the alpha): the alpha says how much of the block of the sprite's
// pixels that a pixel stands for its figure covers. It is drawn over what lies below, channel by
// channel, as  colour + (below * (255 - alpha) + 127) / 255.
struct ScaledSprite {
    int side = 0;
    std::vector<std::uint32_t> pixels;  // side * side, row after row
    std::vector<ScaledRun> runs;        // where the alpha is not 0
};

// How a sprite is made smaller. Averaged: every pixel the average of the block of sprite pixels
// it stands for, the figure's colours over its coverage (area averaging, as the tiles).
// Silhouette: where a quarter of the block or more is figure, the sprite's main colour (its most
// frequent colour but black, the outline's), else nothing: a sprite small enough to blur into a
// smudge becomes a mark of one colour, the same at every place.
enum class SpriteScaling { Averaged, Silhouette };

// The scaling that keeps a sprite legible in a cell of side pixels: averaged down to 15 pixels,
// silhouettes below.
SpriteScaling ScalingForCell(int side);

// The atlas and the thirteen sprites of a SpriteSet for cells of cellSide pixels, a divisor of
// the atlas cell (60) smaller than it. The atlas is scaled by area averaging: every pixel the
// mean of the block of atlas pixels it stands for, each channel rounded to the nearest, so that a
// tile keeps its colours as the eye mixes them; no block reaches into a neighbouring atlas cell.
struct ScaledSpriteSet {
    int cellSide = 0;
    SpriteScaling scaling = SpriteScaling::Averaged;
    PixelBitmap atlas;  // 9 x 9 cells of cellSide pixels
    ScaledSprite cursorSprite;
    ScaledSprite platformSprite;
    std::array<ScaledSprite, kLastBonusKind + 1> bonusSprites;  // element 0 stays empty
    std::array<ScaledSprite, kLastEnemyKind + 1> enemySprites;  // element 0 stays empty
    ScaledSprite babySprite;

    // The looks of cells composed from the above so far (DrawScaledLevelCell).
    mutable ScaledCellLooks looks;

    // The rectangle of the scaled atlas that shows the atlas rectangle source (a whole atlas
    // cell).
    PixelRect Scaled(const PixelRect& source) const;
};

// Makes the set for cellSide pixels a cell from sprites and their atlas (which must be
// prepared), scaling the sprites as ScalingForCell says.
std::shared_ptr<const ScaledSpriteSet> ScaleSprites(const SpriteSet& sprites, int cellSide);

// The set a SpriteSet holds for a zoom that draws smaller than its atlas; nullptr at the nearest
// zoom and before the sprites are prepared.
const ScaledSpriteSet* SpritesAtZoom(const SpriteSet& sprites, PictureZoom zoom);

// The colour a sprite shows most: its figure's most frequent colour but black (the outline's),
// black for a figure of nothing else or a sprite of no atlas cell. As the atlas stores pixels.
std::uint32_t SpriteMainColour(const MaskedSprite& sprite);

// The mean of the pixels of a square of atlas, each channel rounded to the nearest: the colour a
// tile seems to have from afar. As the atlas stores pixels.
std::uint32_t MeanColour(const PixelBitmap& atlas, const PixelRect& square);

// Draws sprite with its top-left corner at (x, y) of dest, leaving out what falls outside it.
// dest's brush and copy mode stay as they were.
void DrawScaledSprite(const ScaledSprite& sprite, PixelCanvas& dest, int x, int y);

// One cell as DrawLevelCell draws it (the same tile picture, carried over in sourceRect the same
// way, and the overlays in the same order), from the scaled set, top-left corner at (x, y) of
// dest, cellSide pixels square: the tile, black where sourceRect is no whole atlas cell, then
// each overlay drawn over it. dest's brush and copy mode stay as they were.
void ComposeScaledCell(PixelCanvas& dest, const ScaledSpriteSet& scaled, const LevelCell& cell,
                       int x, int y, PixelRect& sourceRect);
// The same cell as ComposeScaledCell composes it, copied from the set's looks (composed there
// the first time a look is drawn); what falls outside dest is left out.
void DrawScaledLevelCell(PixelCanvas& dest, const ScaledSpriteSet& scaled, const LevelCell& cell,
                         int x, int y, PixelRect& sourceRect);

}  // namespace LevelEditor
