#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>

#include "level/PictureZoom.h"
#include "platform/PixelCanvas.h"
#include "render/ScaledSprites.h"
#include "render/SpriteAtlas.h"
#include "render/SpriteSet.h"
#include "render/TileCellTable.h"
#include "support/render_test_atlas.h"

using namespace LevelEditor;

namespace {

constexpr std::uint32_t kBlack = ToStoredPixel(clBlack);
constexpr std::uint32_t kWhite = ToStoredPixel(clWhite);

int Channel(std::uint32_t pixel, int shift) {
    return static_cast<int>(pixel >> shift & 0xFFu);
}

LevelCell Cell(char tile, std::int32_t enemyKind, std::int32_t bonusKind, bool platformMark,
               bool babyMark) {
    return {
        static_cast<std::uint8_t>(tile), enemyKind, false, 1, bonusKind, platformMark, babyMark};
}

// The zooms smaller than the atlas, by the pixels of a cell's side.
const int kSmallerSides[] = {30, 15, 6};

// A sprite set prepared on the test atlas, whose every tile pixel has a colour of its own.
class ScaledSpritesTest : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        atlas_.SetSize(kAtlasSize, kAtlasSize);
        atlas_.Canvas().CopyRect({0, 0, kAtlasSize, kAtlasSize}, TestAtlas().Canvas(),
                                 {0, 0, kAtlasSize, kAtlasSize});
        PrepareSprites(sprites_, atlas_.Canvas());
    }

    const ScaledSpriteSet& Scaled() const {
        return *SpritesAtZoom(sprites_, *ZoomOfCellPixels(GetParam()));
    }
    int Block() const { return kAtlasCellSize / GetParam(); }

    PixelBitmap atlas_;
    SpriteSet sprites_;
};

TEST_P(ScaledSpritesTest, EveryTileIsTheAreaAverageOfItsAtlasCellAndNoNeighbours) {
    const ScaledSpriteSet& scaled = Scaled();
    const int side = GetParam();
    const int block = Block();
    ASSERT_EQ(scaled.atlas.Width(), 9 * side);
    ASSERT_EQ(scaled.atlas.Height(), 9 * side);
    for (int y = 0; y < scaled.atlas.Height(); ++y) {
        for (int x = 0; x < scaled.atlas.Width(); ++x) {
            const std::uint32_t pixel = scaled.atlas.Scanline(y)[x];
            ASSERT_EQ(pixel >> 24, 0xFFu);
            for (const int shift : {16, 8, 0}) {
                int sum = 0;
                for (int j = 0; j < block; ++j) {
                    for (int i = 0; i < block; ++i) {
                        sum += Channel(atlas_.Scanline(y * block + j)[x * block + i], shift);
                    }
                }
                const double mean = double(sum) / (block * block);
                ASSERT_LE(std::abs(Channel(pixel, shift) - mean), 0.5)
                    << "pixel " << x << "," << y << " channel " << shift;
            }
        }
    }
}

TEST_P(ScaledSpritesTest, ATileRectangleScalesToItsCellOfTheScaledAtlas) {
    const int side = GetParam();
    const PixelRect g = *TileCellTable::Lookup('G');  // atlas cell (7, 1)
    EXPECT_EQ(Scaled().Scaled(g), (PixelRect{7 * side, side, 8 * side, 2 * side}));
}

// Down to 15 pixels a cell, a sprite is its figure averaged: each pixel's alpha how much of its
// block the figure covers, its colours the figure's summed over the block (premultiplied).
TEST_P(ScaledSpritesTest, SpritesAreAveragedDownTo15PixelsAndSilhouettesBelow) {
    const int side = GetParam();
    const int block = Block();
    const ScaledSpriteSet& scaled = Scaled();
    const std::array<const ScaledSprite*, 13> all{
        &scaled.cursorSprite,    &scaled.platformSprite,  &scaled.bonusSprites[1],
        &scaled.bonusSprites[2], &scaled.bonusSprites[3], &scaled.bonusSprites[4],
        &scaled.enemySprites[1], &scaled.enemySprites[2], &scaled.enemySprites[3],
        &scaled.enemySprites[4], &scaled.enemySprites[5], &scaled.enemySprites[6],
        &scaled.babySprite};
    EXPECT_EQ(scaled.scaling, side >= 15 ? SpriteScaling::Averaged : SpriteScaling::Silhouette);
    for (int k = 0; k < TestAtlas::kSpriteCount; ++k) {
        const ScaledSprite& sprite = *all[k];
        const auto [column, row] = TestAtlas::kSpriteImageCells[k];
        ASSERT_EQ(sprite.side, side);
        // The figure's own colour: all its pixels but the black first one have it in red.
        std::set<std::uint32_t> colours;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                int covered = 0;
                int sums[3] = {0, 0, 0};
                for (int j = 0; j < block; ++j) {
                    for (int i = 0; i < block; ++i) {
                        if (TestAtlas::OnFigure(k, x * block + i, y * block + j)) {
                            ++covered;
                            const std::uint32_t image = atlas_.Scanline(
                                row * 60 + y * block + j)[column * 60 + x * block + i];
                            for (int c = 0; c < 3; ++c) {
                                sums[c] += Channel(image, 16 - 8 * c);
                            }
                        }
                    }
                }
                const std::uint32_t pixel = sprite.pixels[y * side + x];
                if (sprite.side >= 15) {
                    const double area = block * block;
                    ASSERT_LE(std::abs(double(pixel >> 24) - 255.0 * covered / area), 0.5)
                        << "sprite " << k << " at " << x << "," << y;
                    for (int c = 0; c < 3; ++c) {
                        ASSERT_LE(std::abs(Channel(pixel, 16 - 8 * c) - sums[c] / area), 0.5)
                            << "sprite " << k << " at " << x << "," << y << " channel " << c;
                    }
                } else {
                    ASSERT_EQ(pixel != 0, 4 * covered >= block * block)
                        << "sprite " << k << " at " << x << "," << y;
                    if (pixel != 0) {
                        colours.insert(pixel);
                    }
                }
            }
        }
        if (sprite.side < 15) {
            // One colour at every place: the figure's most frequent one, never its black
            // outline. (Each figure of the test atlas has colours that differ pixel by pixel;
            // the main colour is then the smallest value among them.)
            ASSERT_EQ(colours.size(), 1u) << "sprite " << k;
            EXPECT_NE(*colours.begin(), kBlack) << "sprite " << k;
            EXPECT_EQ(*colours.begin() >> 24, 0xFFu);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Zooms, ScaledSpritesTest, testing::ValuesIn(kSmallerSides));

TEST(ScaledSprites, TheAtlasSizeHasNoScaledSetAndEveryOtherZoomHasOne) {
    PixelBitmap atlas(kAtlasSize, kAtlasSize);
    SpriteSet sprites;
    EXPECT_EQ(SpritesAtZoom(sprites, PictureZoom::Half), nullptr);
    PrepareSprites(sprites, atlas.Canvas());
    EXPECT_EQ(SpritesAtZoom(sprites, PictureZoom::Full), nullptr);
    for (const PictureZoom zoom : {PictureZoom::Half, PictureZoom::Quarter, PictureZoom::Tenth}) {
        ASSERT_NE(SpritesAtZoom(sprites, zoom), nullptr);
        EXPECT_EQ(SpritesAtZoom(sprites, zoom)->cellSide, CellPixels(zoom));
    }
}

// A sprite of a 2 x 2 cell by hand: opaque, half covered, empty and a quarter covered.
TEST(ScaledSprites, ADrawCopiesOpaquePixelsBlendsPartOnesAndLeavesEmptyOnes) {
    ScaledSprite sprite;
    sprite.side = 2;
    sprite.pixels = {0xFF102030u, 0x80402010u, 0x00000000u, 0x40200000u};
    sprite.runs = {{0, 0, 1, true}, {0, 1, 1, false}, {1, 1, 1, false}};
    PixelBitmap dest(4, 3);
    dest.Canvas().brushColor = clWhite;
    dest.Canvas().FillRect({0, 0, 4, 3});
    DrawScaledSprite(sprite, dest.Canvas(), 1, 1);
    EXPECT_EQ(dest.Scanline(1)[1], 0xFF102030u);
    // 0x40 + (255 * 127 + 127) / 255 = 0x40 + 127, and so on for each channel.
    EXPECT_EQ(dest.Scanline(1)[2],
              0xFF000000u | (0x40u + 127) << 16 | (0x20u + 127) << 8 | (0x10u + 127));
    EXPECT_EQ(dest.Scanline(2)[1], kWhite);
    EXPECT_EQ(dest.Scanline(2)[2], 0xFF000000u | (0x20u + 191) << 16 | 191u << 8 | 191u);
    EXPECT_EQ(dest.Scanline(0)[1], kWhite);
    // Past the edges of dest: the part inside is drawn, nothing else is touched.
    DrawScaledSprite(sprite, dest.Canvas(), 3, -1);
    EXPECT_EQ(dest.Scanline(0)[3], kWhite);  // the sprite's empty pixel
    DrawScaledSprite(sprite, dest.Canvas(), -1, 2);
    EXPECT_EQ(dest.Scanline(2)[0],
              0xFF000000u | (0x40u + 127) << 16 | (0x20u + 127) << 8 | (0x10u + 127));
}

// The looks of cells: a cell is drawn as it composes, and each look is composed once however
// many cells show it.
class ScaledCellLooksTest : public ScaledSpritesTest {};

TEST_P(ScaledCellLooksTest, ACellLooksAsItComposesAndEachLookIsComposedOnce) {
    const ScaledSpriteSet& scaled = Scaled();
    const int side = GetParam();
    const LevelCell cells[] = {
        Cell('S', 0, 0, false, false),   Cell('G', 6, 2, true, true), Cell('G', 6, 2, true, true),
        Cell('D', 0, 4, false, false),    // no picture: the G before it, with a rattle
        Cell('0', 7, -3, false, false),   // kinds out of range show nothing
        Cell('0', -1, 99, false, false),  // the same look as the one before
    };
    PixelRect drawnSource{0, 0, 0, 0};
    PixelRect composedSource{0, 0, 0, 0};
    const int before = scaled.looks.Composed();
    for (const LevelCell& cell : cells) {
        PixelBitmap drawn(side, side);
        PixelBitmap composed(side, side);
        DrawScaledLevelCell(drawn.Canvas(), scaled, cell, 0, 0, drawnSource);
        ComposeScaledCell(composed.Canvas(), scaled, cell, 0, 0, composedSource);
        EXPECT_EQ(drawnSource, composedSource);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                ASSERT_EQ(drawn.Scanline(y)[x], composed.Scanline(y)[x])
                    << "cell '" << char(cell.tile) << "' at " << x << "," << y;
            }
        }
    }
    EXPECT_EQ(scaled.looks.Composed() - before, 4);
    // A cell before any picture stays black under its overlays; past the edges of dest only the
    // part inside is drawn.
    PixelRect none{0, 0, 0, 0};
    PixelBitmap dest(side + 2, side + 2);
    dest.Canvas().brushColor = clWhite;
    dest.Canvas().FillRect({0, 0, side + 2, side + 2});
    DrawScaledLevelCell(dest.Canvas(), scaled, Cell('D', 0, 0, false, false), 2, -1, none);
    EXPECT_EQ(dest.Scanline(0)[2], kBlack);
    EXPECT_EQ(dest.Scanline(side - 2)[side + 1], kBlack);
    EXPECT_EQ(dest.Scanline(side - 1)[2], kWhite);
    EXPECT_EQ(dest.Scanline(0)[1], kWhite);
}

INSTANTIATE_TEST_SUITE_P(Zooms, ScaledCellLooksTest, testing::ValuesIn(kSmallerSides));

}  // namespace
