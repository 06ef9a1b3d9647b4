/*
 * Paints an atlas whose pixels can be worked out from their coordinates. The constructor first
 * fills every cell with position colours, then DrawSprite overwrites two cells for each sprite:
 * its image and, directly below, its mask. OnFigure decides the shape for both, so image and mask
 * agree. The table of image cells and AllSprites share one order, which must change together with
 * the index constants.
 */
#include "support/render_test_atlas.h"

#include "render/SpriteAtlas.h"
#include "render/SpriteSet.h"

namespace LevelEditor {

const std::array<std::pair<int, int>, TestAtlas::kSpriteCount> TestAtlas::kSpriteImageCells{{
    {0, 7},  // cursor
    {0, 3},  // platform
    {1, 3},
    {2, 3},
    {3, 3},
    {4, 3},  // bonuses 1..4
    {0, 5},
    {1, 5},
    {2, 5},
    {3, 5},
    {4, 5},  // enemies 1..5
    {1, 7},  // enemy 6
    {0, 0},  // baby
}};

bool TestAtlas::OnFigure(int k, int x, int y) {
    if (k == kCursorIndex) {
        return x < 3 || y < 3 || x >= 57 || y >= 57;
    }
    // Sprite 5 covers 15 to 44 both ways; sprite 12 would reach 65, but the drawing loops stop at
    // the cell's edge.
    return x >= 3 * k && x < 3 * k + 30 && y >= 3 * k && y < 3 * k + 30;
}

namespace {

PlatformColor UniqueCellColor(int column, int row, int x, int y) {
    const std::uint32_t red = x * 4;
    const std::uint32_t green = y * 4;
    // Red and green give the place inside the cell, blue the cell itself: column 2, row 3 gives
    // 121. Blue values stay distinct while rows are below 9.
    const std::uint32_t blue = 100 + column * 9 + row;
    return red | green << 8 | blue << 16;
}

PlatformColor SpriteColor(int k, int x, int y) {
    return (0x40u + k * 12) | (0x10u + x) << 8 | (0x80u + y) << 16;
}

void DrawSprite(PixelCanvas& canvas, int k, int column, int row) {
    const int left = column * kAtlasCellSize;
    const int top = row * kAtlasCellSize;
    for (int y = 0; y < kAtlasCellSize; ++y) {
        for (int x = 0; x < kAtlasCellSize; ++x) {
            const bool figure = TestAtlas::OnFigure(k, x, y);
            // For k above 0 this holds at one pixel, the figure's top left corner, the only one
            // with neither a left nor an upper neighbour on the figure: (6, 6) for sprite 2.
            const bool outline =
                figure && !TestAtlas::OnFigure(k, x - 1, y) && !TestAtlas::OnFigure(k, x, y - 1);
            canvas.SetPixel(left + x, top + y, figure && !outline ? SpriteColor(k, x, y) : clBlack);
            canvas.SetPixel(left + x, top + kAtlasCellSize + y, figure ? clBlack : clWhite);
        }
    }
}

}  // namespace

TestAtlas::TestAtlas() : bitmap_(kAtlasSize, kAtlasSize) {
    PixelCanvas& canvas = bitmap_.Canvas();
    for (int y = 0; y < kAtlasSize; ++y) {
        for (int x = 0; x < kAtlasSize; ++x) {
            canvas.SetPixel(x, y,
                            UniqueCellColor(x / kAtlasCellSize, y / kAtlasCellSize,
                                            x % kAtlasCellSize, y % kAtlasCellSize));
        }
    }
    for (int k = 0; k < kSpriteCount; ++k) {
        DrawSprite(canvas, k, kSpriteImageCells[k].first, kSpriteImageCells[k].second);
    }
}

std::array<const MaskedSprite*, TestAtlas::kSpriteCount> AllSprites(const SpriteSet& sprites) {
    // Kinds count from 1, so element 0 of the bonus and enemy arrays is passed over.
    return {&sprites.cursorSprite,    &sprites.platformSprite,  &sprites.bonusSprites[1],
            &sprites.bonusSprites[2], &sprites.bonusSprites[3], &sprites.bonusSprites[4],
            &sprites.enemySprites[1], &sprites.enemySprites[2], &sprites.enemySprites[3],
            &sprites.enemySprites[4], &sprites.enemySprites[5], &sprites.enemySprites[6],
            &sprites.babySprite};
}

}  // namespace LevelEditor
