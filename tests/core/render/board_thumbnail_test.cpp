// The thumbnails of the board of levels: a cell of its tile's mean colour, marks as dots, and only
// the levels that changed drawn again.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "render/BoardThumbnail.h"
#include "render/SpriteSet.h"
#include "support/render_test_atlas.h"
#include "support/test_stores.h"

using namespace LevelEditor;

namespace {

// In the test atlas a tile cell's pixels run red and green from 0 to 236 in steps of 4 and keep
// one blue, 100 + column * 9 + row: their mean is (118, 118, that blue).
QRgb MeanOfTestTile(int column, int row) {
    return qRgb(118, 118, 100 + column * 9 + row);
}
const QRgb kMeanOfS = MeanOfTestTile(1, 0);     // 'S', the reset cell's tile
const QRgb kMeanOfZero = MeanOfTestTile(8, 0);  // '0'

class BoardThumbnailTest : public testing::Test {
protected:
    BoardThumbnailTest() { PrepareSprites(sprites_, atlas_.Canvas()); }

    TestAtlas atlas_;
    SpriteSet sprites_;
    std::unique_ptr<LevelStore> store_ = ResetStore();
};

TEST_F(BoardThumbnailTest, EachCellIsItsTilesMeanColourAndEachMarkADot) {
    LevelGrid& grid = store_->cells[0];
    grid[0][1].tile = '0';
    grid[0][2].tile = 'D';  // no picture: the tile before it, the bottom of column 1
    grid[89][1].tile = '0';
    grid[50][60] = LevelCell{'S', 0, false, 1, 0, false, false};
    grid[50][60].enemyKind = 1;
    grid[51][60].enemyKind = 1;
    grid[52][60].platformMark = true;
    const CellColours colours(sprites_);

    const QImage thumbnail = DrawBoardThumbnail(grid, colours, 4);

    ASSERT_EQ(thumbnail.size(), QSize(360, 360));
    const auto cellPixel = [&](int row, int column, int x, int y) {
        return thumbnail.pixel(column * 4 + x, row * 4 + y);
    };
    EXPECT_EQ(cellPixel(0, 0, 0, 0), kMeanOfS);
    EXPECT_EQ(cellPixel(0, 1, 3, 3), kMeanOfZero);
    EXPECT_EQ(cellPixel(0, 2, 2, 2), kMeanOfZero);
    // A mark: the middle two by two of its cell, the tile's colour round it; the same mark the
    // same colour, another mark another.
    const QRgb enemy = cellPixel(50, 60, 1, 1);
    EXPECT_NE(enemy, kMeanOfS);
    for (const auto& [x, y] : {std::pair{1, 2}, std::pair{2, 1}, std::pair{2, 2}}) {
        EXPECT_EQ(cellPixel(50, 60, x, y), enemy);
    }
    for (const auto& [x, y] :
         {std::pair{0, 0}, std::pair{3, 0}, std::pair{0, 3}, std::pair{3, 3}}) {
        EXPECT_EQ(cellPixel(50, 60, x, y), kMeanOfS);
    }
    EXPECT_EQ(cellPixel(51, 60, 1, 1), enemy);
    EXPECT_NE(cellPixel(52, 60, 1, 1), enemy);
    EXPECT_NE(cellPixel(52, 60, 1, 1), kMeanOfS);
    // At one pixel a cell the mark takes the whole pixel.
    EXPECT_EQ(DrawBoardThumbnail(grid, colours, 1).pixel(60, 50), enemy);
}

TEST_F(BoardThumbnailTest, OnlyLevelsWhoseRevisionMovedAreDrawnAgain) {
    BoardThumbnails thumbnails(sprites_);
    std::array<std::uint64_t, kLevelCount> revisions{};
    EXPECT_EQ(thumbnails.Update(*store_, revisions, 1), kLevelCount);
    EXPECT_EQ(thumbnails.Update(*store_, revisions, 1), 0);

    store_->cells[7][40][40].tile = '0';
    revisions[7] = 5;
    EXPECT_EQ(thumbnails.Update(*store_, revisions, 1), 1);
    EXPECT_EQ(thumbnails.Of(7).pixel(40, 40), kMeanOfZero);
    EXPECT_EQ(thumbnails.Of(6).pixel(40, 40), kMeanOfS);

    EXPECT_EQ(thumbnails.Update(*store_, revisions, 2), kLevelCount);  // another size
    EXPECT_EQ(thumbnails.Of(7).size(), QSize(180, 180));
    thumbnails.Forget();
    EXPECT_EQ(thumbnails.Update(*store_, revisions, 2), kLevelCount);
}

}  // namespace
