/*
 * Checks the tile and sprite images drawn for Tiled, pixel by pixel, against the atlas they are
 * made from. The fixture prepares the sprites from a test atlas, and each test draws one image and
 * cuts it into 60-pixel blocks. The tile test compares blocks with atlas cells, and the sprite
 * test lays the sprites over a tile and compares the result with what DrawMasked gives.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <set>
#include <vector>

#include "exchange/TiledMapping.h"
#include "exchange/TiledTilesetImages.h"
#include "platform/PixelCanvas.h"
#include "render/MaskedSprite.h"
#include "render/SpriteSet.h"
#include "render/TileCellTable.h"
#include "support/render_test_atlas.h"

using namespace LevelEditor;

namespace {

// The 60 x 60 pixels of a block of image, row after row.
std::vector<QRgb> Block(const QImage& image, int left, int top) {
    std::vector<QRgb> pixels;
    for (int y = top; y < top + kTiledTileSize; ++y) {
        for (int x = left; x < left + kTiledTileSize; ++x) {
            pixels.push_back(image.pixel(x, y));
        }
    }
    return pixels;
}

std::vector<QRgb> AtlasBlock(const PixelBitmap& atlas, const PixelRect& cell) {
    std::vector<QRgb> pixels;
    for (int y = cell.top; y < cell.bottom; ++y) {
        for (int x = cell.left; x < cell.right; ++x) {
            pixels.push_back(atlas.Scanline(y)[x]);
        }
    }
    return pixels;
}

class TiledTilesetImages : public testing::Test {
protected:
    // Runs after both members are built, so the atlas already has its pixels when the sprites are
    // prepared from its canvas.
    TiledTilesetImages() { PrepareSprites(sprites_, atlas_.Canvas()); }

    TestAtlas atlas_;
    SpriteSet sprites_;
};

TEST_F(TiledTilesetImages, ShowEveryPicturedCodeAsItsAtlasCellAndEveryOtherAsAMarkerOfItsOwn) {
    const QImage tiles = DrawTilesTilesetImage(sprites_);
    ASSERT_EQ(tiles.size(), QSize(960, 960));
    std::set<std::vector<QRgb>> atlasPictures;
    for (const TileCell& cell : kTileCells) {
        atlasPictures.insert(AtlasBlock(atlas_.Bitmap(), AtlasCellRect(cell.column, cell.row)));
    }
    std::set<std::vector<QRgb>> markers;
    for (int code = 0; code < kTileCodeCount; ++code) {
        // The image holds 16 codes to a row, so the code gives its own place: 'S' is 83, column 3
        // and row 5, so its block starts at x 180, y 300.
        const std::vector<QRgb> block = Block(tiles, code % 16 * 60, code / 16 * 60);
        if (const auto cell = TileCellTable::Lookup(code)) {
            EXPECT_EQ(block, AtlasBlock(atlas_.Bitmap(), *cell)) << "code " << code;
        } else {
            // A marker that looked like an atlas picture would pass for another tile in Tiled.
            EXPECT_FALSE(atlasPictures.contains(block)) << "code " << code;
            EXPECT_TRUE(markers.insert(block).second) << "code " << code << " repeats a marker";
        }
    }
    // 43 codes have an atlas cell, so the other 213 must each have added a marker.
    EXPECT_EQ(markers.size(), 256 - 43u);
}

// Tiled draws a sprite tile over a tile with its alpha; that must give the masked draw's pixels.
TEST_F(TiledTilesetImages, SpritesOverATileGiveTheMaskedDrawsPixels) {
    const QImage spriteTiles = DrawSpritesTilesetImage(sprites_);
    ASSERT_EQ(spriteTiles.size(), QSize(720, 60));
    const PixelRect tileCell = *TileCellTable::Lookup('S');
    // Place in this array is the tile number in the image: platform 0, bonuses 1 to 4, enemies 5
    // to 10, baby 11. Entry 0 of the bonus and enemy arrays is left out.
    const MaskedSprite* inTileOrder[kSpriteTileCount] = {
        &sprites_.platformSprite,  &sprites_.bonusSprites[1], &sprites_.bonusSprites[2],
        &sprites_.bonusSprites[3], &sprites_.bonusSprites[4], &sprites_.enemySprites[1],
        &sprites_.enemySprites[2], &sprites_.enemySprites[3], &sprites_.enemySprites[4],
        &sprites_.enemySprites[5], &sprites_.enemySprites[6], &sprites_.babySprite,
    };
    for (int tile = 0; tile < kSpriteTileCount; ++tile) {
        PixelBitmap masked(60, 60);
        masked.Canvas().CopyRect({0, 0, 60, 60}, atlas_.Canvas(), tileCell);
        DrawMasked(*inTileOrder[tile], masked.Canvas(), 0, 0);
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 60; ++x) {
                const QRgb sprite = spriteTiles.pixel(tile * 60 + x, y);
                const QRgb under = atlas_.Bitmap().Scanline(tileCell.top + y)[tileCell.left + x];
                // Choosing one pixel or the other equals alpha blending only while alpha is 0 or
                // 255, which the next check demands.
                const QRgb composed = qAlpha(sprite) == 0 ? under : sprite;
                ASSERT_TRUE(qAlpha(sprite) == 0 || qAlpha(sprite) == 255);
                ASSERT_EQ(composed, masked.Scanline(y)[x])
                    << "tile " << tile << " at " << x << ", " << y;
            }
        }
    }
}

}  // namespace
