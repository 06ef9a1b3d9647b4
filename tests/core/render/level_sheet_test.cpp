#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <memory>

#include "level/LevelFile.h"
#include "render/LevelPicture.h"
#include "render/LevelSheet.h"
#include "render/ScaledSprites.h"
#include "render/SpriteAtlas.h"
#include "support/test_stores.h"

using namespace LevelEditor;

namespace {

constexpr int kSheetLevels = 13;

// The built-in art, the twelve example levels and a thirteenth whose cells draw differently from
// their neighbours: a code without a picture in the first cell (black, whatever the level before
// ended with) and at the top of a column (the bottom cell of the column before), kinds out of
// range, every overlay at once.
class LevelSheetTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(LoadSpriteAtlas(atlas_));
        PrepareSprites(sprites_, atlas_.Canvas());
        store_ = ResetStore();
        ASSERT_EQ(LoadLevelFile(TEST_SOURCE_DIR "/../examples/Example-Levels.dat", *store_).outcome,
                  LoadOutcome::Loaded);
        LevelGrid& odd = store_->cells[12];
        std::memcpy(&odd, &store_->cells[0], sizeof(LevelGrid));
        odd[0][0].tile = 0xFF;
        odd[89][30].tile = 'y';
        odd[0][31].tile = 'D';
        odd[1][31].tile = 0x00;
        odd[40][50] = LevelCell{'0', 6, true, 4, 2, true, true};
        odd[41][50] = LevelCell{'0', 7, false, 1, -1, false, false};
    }
    static void TearDownTestSuite() { store_.reset(); }

    // The level drawn alone at the sheet's size, with tiles and sprites scaled for it alone.
    static QImage LevelAlone(int level) {
        const auto scaled = ScaleSprites(sprites_, kSheetCellPixels);
        PixelBitmap picture;
        DrawScaledLevelPicture(store_->cells[level], *scaled, picture);
        return PictureImage(picture).copy();
    }

    static PixelBitmap atlas_;
    static SpriteSet sprites_;
    static std::unique_ptr<LevelStore> store_;
};

PixelBitmap LevelSheetTest::atlas_;
SpriteSet LevelSheetTest::sprites_;
std::unique_ptr<LevelStore> LevelSheetTest::store_;

// Ten levels to a row of 270-pixel pictures 6 pixels apart, each row 22 pixels taller for the
// numbers under the pictures.
TEST(LevelSheetLayout, PlacesTenLevelsToARowWithRoomForTheirNumbers) {
    const struct {
        int level;
        QRect place;
    } cases[] = {
        {1, QRect(6, 6, 270, 270)},      {2, QRect(282, 6, 270, 270)},
        {10, QRect(2490, 6, 270, 270)},  {11, QRect(6, 304, 270, 270)},
        {13, QRect(558, 304, 270, 270)}, {100, QRect(2490, 2688, 270, 270)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SheetThumbnailRect(c.level), c.place) << "level " << c.level;
    }
    EXPECT_EQ(kSheetCellPixels, 3);
}

// A level at the sheet's size is every cell composed from the tiles and sprites scaled for 3
// pixels, column by column from the top, a code without a picture repeating the tile drawn just
// before it: cells in the wrong place, rows and columns swapped, another order of drawing or
// a look copied that is not the cell's would show.
TEST_F(LevelSheetTest, ALevelIsEachCellComposedInTheOrderTheLevelPictureDrawsThem) {
    const auto scaled = ScaleSprites(sprites_, kSheetCellPixels);
    for (const int level : {0, 12}) {
        const LevelGrid& grid = store_->cells[level];
        PixelBitmap expected(kSheetThumbnailSize, kSheetThumbnailSize);
        PixelRect sourceRect{};
        for (int column = 0; column < kGridSize; ++column) {
            for (int row = 0; row < kGridSize; ++row) {
                ComposeScaledCell(expected.Canvas(), *scaled, grid[row][column],
                                  column * kSheetCellPixels, row * kSheetCellPixels, sourceRect);
            }
        }
        PixelBitmap drawn;
        DrawScaledLevelPicture(grid, *scaled, drawn);
        ASSERT_EQ(drawn.Width(), kSheetThumbnailSize);
        ASSERT_EQ(drawn.Height(), kSheetThumbnailSize);
        for (int y = 0; y < kSheetThumbnailSize; ++y) {
            for (int x = 0; x < kSheetThumbnailSize; ++x) {
                ASSERT_EQ(drawn.Scanline(y)[x], expected.Scanline(y)[x])
                    << "level " << level + 1 << ", column " << x / kSheetCellPixels << ", row "
                    << y / kSheetCellPixels;
            }
        }
    }
}

class SheetThumbnailsOnJobs : public LevelSheetTest, public testing::WithParamInterface<int> {};

// Whatever the number of jobs, each picture is its own level drawn alone: none is another
// level's, none starts from what a level drawn before it on the same thread ended with, and
// there is one per level.
TEST_P(SheetThumbnailsOnJobs, EachPictureIsItsLevelDrawnAlone) {
    const std::vector<QImage> thumbnails =
        DrawSheetThumbnails(*store_, kSheetLevels, GetParam(), sprites_);
    ASSERT_EQ(thumbnails.size(), std::size_t{kSheetLevels});
    for (int level = 0; level < kSheetLevels; ++level) {
        const QImage& thumbnail = thumbnails[static_cast<std::size_t>(level)];
        EXPECT_EQ(thumbnail.format(), QImage::Format_RGB32);
        EXPECT_TRUE(thumbnail == LevelAlone(level)) << "level " << level + 1;
    }
    // The levels differ from each other, so that a mix-up would show.
    for (int level = 1; level < kSheetLevels; ++level) {
        EXPECT_FALSE(thumbnails[static_cast<std::size_t>(level)] ==
                     thumbnails[static_cast<std::size_t>(level - 1)])
            << "levels " << level << " and " << level + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Jobs, SheetThumbnailsOnJobs, testing::Values(1, 3, 20));

}  // namespace
