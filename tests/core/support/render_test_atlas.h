#pragma once

#include <array>

#include "platform/PixelCanvas.h"
#include "render/MaskedSprite.h"
#include "render/SpriteSet.h"

namespace LevelEditor {

// A made-up atlas with the real layout, for tests that must know every pixel:
// - every pixel of a tile or unused cell has a colour of its own, different in every cell;
// - sprite k (in the order cursor, platform, bonuses 1..4, enemies 1..6, baby) has a figure
//   of its own, coloured in its own colour, with a mask that follows the art rules; the
//   figure's first pixel is black in both image and mask, like an outline.
// The cursor's figure is a 3-pixel frame; sprite k > 0 covers the square from (3k, 3k) to
// (3k + 29, 3k + 29), cut at the cell's edge, so figures of neighbouring kinds overlap.
class TestAtlas {
public:
    TestAtlas();
    const PixelCanvas& Canvas() const { return bitmap_.Canvas(); }
    const PixelBitmap& Bitmap() const { return bitmap_; }

    // Atlas cells (column, row) of the sprites' images, in the order above.
    static constexpr int kSpriteCount = 13;
    static const std::array<std::pair<int, int>, kSpriteCount> kSpriteImageCells;

    // Whether pixel (x, y) of a cell belongs to the figure of sprite k.
    static bool OnFigure(int k, int x, int y);

private:
    PixelBitmap bitmap_;
};

// The thirteen sprites of a set, in the order of TestAtlas::kSpriteImageCells.
std::array<const MaskedSprite*, TestAtlas::kSpriteCount> AllSprites(const SpriteSet& sprites);

// Indices into TestAtlas::kSpriteImageCells.
inline constexpr int kCursorIndex = 0;
inline constexpr int kPlatformIndex = 1;
constexpr int BonusIndex(int kind) {
    return 1 + kind;
}
constexpr int EnemyIndex(int kind) {
    return 5 + kind;
}
inline constexpr int kBabyIndex = 12;

}  // namespace LevelEditor
