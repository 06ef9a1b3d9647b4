/*
 * Checks the pictures made from a level grid: the full picture, the small map, and their scaling
 * and PNG encoding. The fixture fills the grid with reset cells and prepares sprites from a test
 * atlas; a test then changes a few cells, calls Draw and compares stored pixels with those of the
 * atlas. Grid and picture are static and outlive a test, so SetUp has to restore the grid. Cells
 * are drawn column by column, top to bottom, which decides what a code without a picture shows.
 */
#include <gtest/gtest.h>

#include <memory>

#include "level/LevelStore.h"
#include "render/LevelPicture.h"
#include "render/SpriteSet.h"
#include "render/TileCellTable.h"
#include "support/render_test_atlas.h"

using namespace LevelEditor;

namespace {

// Every test draws into the same 5400 x 5400 picture: it is large and slow to map fresh.
class LevelPictureTest : public testing::Test {
protected:
    // The bitmap still holds the previous test's pixels when Draw is called, so a cell left
    // unpainted would show stale content.
    static void SetUpTestSuite() { picture_ = std::make_unique<PixelBitmap>(); }
    static void TearDownTestSuite() { picture_.reset(); }
    void SetUp() override {
        PrepareSprites(sprites_, atlas_.Canvas());
        for (auto& row : grid_) {
            for (LevelCell& cell : row) {
                cell = kResetCell;
            }
        }
    }

    LevelCell& Cell(int row, int column) { return grid_[row][column]; }
    void Draw() { DrawLevelPicture(grid_, sprites_, *picture_); }

    // Takes the level cell first, then the pixel inside it: pixel (0, 0) of cell (10, 20) is at
    // scanline 600, position 1200.
    std::uint32_t PicturePixel(int row, int column, int x, int y) const {
        return picture_->Scanline(row * kCellPixels + y)[column * kCellPixels + x];
    }
    std::uint32_t AtlasPixel(const PixelRect& cell, int x, int y) const {
        return atlas_.Bitmap().Scanline(cell.top + y)[cell.left + x];
    }
    // Whether the level cell at (row, column) shows exactly the atlas cell, pixel for pixel.
    void ExpectTile(int row, int column, const PixelRect& atlasCell) const {
        // ASSERT_EQ leaves this helper at the first differing pixel, which avoids up to 3600
        // messages for one cell, but the calling test goes on.
        for (int y = 0; y < kCellPixels; ++y) {
            for (int x = 0; x < kCellPixels; ++x) {
                ASSERT_EQ(PicturePixel(row, column, x, y), AtlasPixel(atlasCell, x, y))
                    << "row " << row << ", column " << column << ", pixel " << x << ", " << y;
            }
        }
    }
    // The result is dereferenced at once, so the code must be one the table has an atlas cell for.
    static PixelRect TileOf(char code) { return *TileCellTable::Lookup(code); }

    TestAtlas atlas_;
    SpriteSet sprites_;
    static std::unique_ptr<PixelBitmap> picture_;
    static LevelGrid grid_;
};

std::unique_ptr<PixelBitmap> LevelPictureTest::picture_;
LevelGrid LevelPictureTest::grid_;

TEST_F(LevelPictureTest, IsNinetyCellsOfSixtyPixelsEachWay) {
    Draw();
    EXPECT_EQ(picture_->Width(), 5400);
    EXPECT_EQ(picture_->Height(), 5400);
}

TEST_F(LevelPictureTest, EachCellShowsItsTilesAtlasCellWithoutACursorFrame) {
    Cell(10, 20).tile = 'G';
    Cell(89, 89).tile = 'o';
    Draw();
    ExpectTile(10, 20, TileOf('G'));
    ExpectTile(89, 89, TileOf('o'));
    ExpectTile(0, 0, TileOf('S'));
    ExpectTile(45, 45, TileOf('S'));  // where the editor's cursor starts: no frame here
}

TEST_F(LevelPictureTest, StackedOverlaysLieInTheOrderPlatformBonusEnemyBaby) {
    // The 6 selects EnemyIndex(6), the 2 selects BonusIndex(2), and the last flag is the baby.
    Cell(30, 40) = LevelCell{'0', 6, true, 4, 2, true, true};
    Draw();
    const auto figurePixel = [&](int spriteIndex, int x, int y) {
        // Atlas positions are column first, the reverse of Cell and PicturePixel.
        const auto [column, row] = TestAtlas::kSpriteImageCells[spriteIndex];
        return AtlasPixel(AtlasCellRect(column, row), x, y);
    };
    // The figures of the test atlas are squares that overlap corner to corner.
    EXPECT_EQ(PicturePixel(30, 40, 1, 1), AtlasPixel(TileOf('0'), 1, 1));         // tile alone
    EXPECT_EQ(PicturePixel(30, 40, 5, 5), figurePixel(kPlatformIndex, 5, 5));     // platform
    EXPECT_EQ(PicturePixel(30, 40, 12, 12), figurePixel(BonusIndex(2), 12, 12));  // over it
    EXPECT_EQ(PicturePixel(30, 40, 34, 34), figurePixel(EnemyIndex(6), 34, 34));  // over bonus
    EXPECT_EQ(PicturePixel(30, 40, 40, 40), figurePixel(kBabyIndex, 40, 40));     // on top
}

// Enemy kind 6 still draws in the stacking test, so 7 is the first value past the range. Comparing
// whole cells with the bare tile catches a stray sprite anywhere in them.
TEST_F(LevelPictureTest, KindsOutOfRangeDrawNothing) {
    Cell(30, 40) = LevelCell{'0', 7, false, 1, 5, false, false};
    Cell(31, 40) = LevelCell{'0', -1, false, 1, -1, false, false};
    Draw();
    ExpectTile(30, 40, TileOf('0'));
    ExpectTile(31, 40, TileOf('0'));
}

TEST_F(LevelPictureTest, ACodeWithoutPictureRepeatsThePictureDrawnBeforeIt) {
    Cell(10, 20).tile = 'G';
    Cell(11, 20).tile = 'D';  // below: the cell above was drawn just before
    // Repeating carries on through a run of such codes: this cell takes the G that the cell above
    // had itself repeated.
    Cell(12, 20).tile = 0xFF;
    Cell(89, 30).tile = 'y';  // bottom of a column ...
    Cell(0, 31).tile = 'P';   // ... and the top of the next
    Draw();
    ExpectTile(11, 20, TileOf('G'));
    ExpectTile(12, 20, TileOf('G'));
    ExpectTile(0, 31, TileOf('y'));
    ExpectTile(13, 20, TileOf('S'));
}

TEST_F(LevelPictureTest, ACodeWithoutPictureBeforeAnyPictureIsBlackUnderItsOverlays) {
    // Cell (0, 0) is drawn first, so there is no earlier picture to repeat and the background must
    // be painted black explicitly.
    Cell(0, 0) = LevelCell{'D', 0, false, 1, 0, false, true};
    Draw();
    EXPECT_EQ(PicturePixel(0, 0, 1, 1), ToStoredPixel(clBlack));
    EXPECT_EQ(PicturePixel(0, 0, 59, 0), ToStoredPixel(clBlack));
    const auto [column, row] = TestAtlas::kSpriteImageCells[kBabyIndex];
    EXPECT_EQ(PicturePixel(0, 0, 40, 40), AtlasPixel(AtlasCellRect(column, row), 40, 40));
    ExpectTile(1, 0, TileOf('S'));
}

TEST_F(LevelPictureTest, DrawingAgainStartsAfresh) {
    // This is the last cell drawn, so a remembered picture would turn up as G in cell (0, 0) of
    // the second drawing.
    Cell(89, 89).tile = 'G';
    Draw();
    Cell(89, 89).tile = 'S';
    Cell(0, 0).tile = 'D';
    Draw();  // the last picture of the earlier drawing does not carry over
    EXPECT_EQ(PicturePixel(0, 0, 1, 1), ToStoredPixel(clBlack));
}

TEST_F(LevelPictureTest, MapHasOneThreePixelBlockPerCell) {
    Cell(5, 7).tile = 's';
    Cell(6, 7).tile = '0';
    // The map colours this code itself instead of repeating the cell before, which is a silver
    // reset cell.
    Cell(89, 89).tile = 'D';
    PixelBitmap map;
    DrawLevelMapPicture(grid_, map);
    ASSERT_EQ(map.Width(), 270);
    ASSERT_EQ(map.Height(), 270);
    // Here k runs across and l down: cell (5, 7) covers columns 21 to 23 of scanlines 15 to 17.
    // Stored pixels are converted because the expected constants are platform colours.
    const auto block = [&](int row, int column, int k, int l) {
        return ToPlatformColor(map.Scanline(row * 3 + l)[column * 3 + k]);
    };
    for (int k = 0; k < 3; ++k) {
        for (int l = 0; l < 3; ++l) {
            EXPECT_EQ(block(5, 7, k, l), clSilver);
            EXPECT_EQ(block(6, 7, k, l), clPurple);
            EXPECT_EQ(block(89, 89, k, l), clPurple);
            EXPECT_EQ(block(45, 45, k, l), clSilver);  // no cursor dot
        }
    }
}

TEST(LevelPictureImage, SharesThePixelsOfTheBitmap) {
    PixelBitmap bitmap(4, 3);
    bitmap.Canvas().SetPixel(2, 1, 0x123456);
    const QImage image = PictureImage(bitmap);
    EXPECT_EQ(image.size(), QSize(4, 3));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    // Equal addresses prove that no pixels were copied, so the bitmap must outlive the image.
    EXPECT_EQ(image.constBits(), reinterpret_cast<const uchar*>(bitmap.Bits()));
    EXPECT_EQ(image.pixel(2, 1), 0xFF563412u);  // 0x00BBGGRR in, 0xAARRGGBB out
}

struct ScaleCase {
    double factor;
    int side;
};

class LevelPictureScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(LevelPictureScale, GivesRoundedSidesOfAtLeastOnePixel) {
    QImage image(540, 540, QImage::Format_RGB32);
    // With a single colour, smoothing cannot change a pixel, so the same check holds for every
    // factor.
    image.fill(Qt::red);
    const QImage scaled = ScaledPicture(image, GetParam().factor);
    EXPECT_EQ(scaled.width(), GetParam().side);
    EXPECT_EQ(scaled.height(), GetParam().side);
    EXPECT_EQ(scaled.pixel(0, 0), QColor(Qt::red).rgb());
}

// A side is 540 times the factor, rounded: 0.001 gives 0.54 and so 1, where cutting off the
// fraction would leave an empty image.
INSTANTIATE_TEST_SUITE_P(Factors, LevelPictureScale,
                         testing::Values(ScaleCase{1.0, 540}, ScaleCase{0.5, 270},
                                         ScaleCase{0.25, 135}, ScaleCase{0.1, 54},
                                         ScaleCase{0.001, 1}));

TEST(LevelPicturePng, DecodesToTheSamePixels) {
    QImage image(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            // The largest values are 180 and 200, so no channel overflows, and all 35 pixels
            // differ, which exposes swapped rows or columns.
            image.setPixel(x, y, qRgb(x * 30, y * 50, 200));
        }
    }
    const QImage decoded = QImage::fromData(EncodePng(image), "PNG");
    ASSERT_FALSE(decoded.isNull());
    // So few colours fit a palette, and the decoded image may be indexed; converting it first
    // makes the comparison one of pixels, not formats.
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), image);
}

}  // namespace
