#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "level/LevelCodec.h"
#include "render/LevelPicture.h"
#include "render/LevelThumbnail.h"
#include "render/SpriteAtlas.h"
#include "support/test_stores.h"

using namespace LevelEditor;

namespace {

// The demo level with the built-in art, and cells that draw differently from their neighbours:
// codes without a picture (one at the top of a column, inheriting from the column before), kinds
// out of range, every overlay at once.
class LevelThumbnailTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(LoadSpriteAtlas(atlas_));
        PrepareSprites(sprites_, atlas_.Canvas());
        store_ = ResetStore();
        const QByteArray file =
            FileContents(QStringLiteral(TEST_SOURCE_DIR "/../examples/Levels.dat"));
        ASSERT_FALSE(file.isEmpty());
        DecodeLevelFile(std::span(reinterpret_cast<const std::uint8_t*>(file.constData()),
                                  static_cast<std::size_t>(file.size())),
                        *store_);
        LevelGrid& grid = store_->cells[0];
        grid[89][30].tile = 'y';
        grid[0][31].tile = 'D';
        grid[1][31].tile = 0xFF;
        grid[40][50] = LevelCell{'0', 6, true, 4, 2, true, true};
        grid[41][50] = LevelCell{'0', 7, false, 1, -1, false, false};
        full_ = std::make_unique<QImage>(
            LevelPictureMaker(sprites_).Draw(grid).convertToFormat(QImage::Format_RGB32));
    }
    static void TearDownTestSuite() {
        full_.reset();
        store_.reset();
    }

    static const LevelGrid& Grid() { return store_->cells[0]; }

    static PixelBitmap atlas_;
    static SpriteSet sprites_;
    static std::unique_ptr<LevelStore> store_;
    static std::unique_ptr<QImage> full_;  // the whole level, 5400 x 5400
};

PixelBitmap LevelThumbnailTest::atlas_;
SpriteSet LevelThumbnailTest::sprites_;
std::unique_ptr<LevelStore> LevelThumbnailTest::store_;
std::unique_ptr<QImage> LevelThumbnailTest::full_;

// Asked for more, it is the whole level at full size.
TEST_F(LevelThumbnailTest, AtFullSizeIsTheLevelPicture) {
    const QImage thumbnail = DrawLevelThumbnail(Grid(), sprites_, 6000);
    ASSERT_EQ(thumbnail.size(), QSize(5400, 5400));
    EXPECT_TRUE(thumbnail == *full_);
}

// Each cell of a scaled thumbnail is that cell of the whole level's picture scaled to the
// pixels between its edges (column i starts at i * side / 90, row j at j * side / 90): a cell
// in the wrong place, rows and columns swapped, a code without a picture drawn otherwise than the
// level picture draws it, or a gap between cells would show.
class LevelThumbnailScaled : public LevelThumbnailTest, public testing::WithParamInterface<int> {};

TEST_P(LevelThumbnailScaled, EachCellIsThatOfTheLevelPictureScaledBetweenItsEdges) {
    const int side = GetParam();
    const QImage thumbnail = DrawLevelThumbnail(Grid(), sprites_, side);
    ASSERT_EQ(thumbnail.size(), QSize(side, side));
    const auto edge = [side](int i) { return i * side / kGridSize; };
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            const QRect block(edge(column), edge(row), edge(column + 1) - edge(column),
                              edge(row + 1) - edge(row));
            const QImage expected =
                full_->copy(column * kCellPixels, row * kCellPixels, kCellPixels, kCellPixels)
                    .scaled(block.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            ASSERT_TRUE(thumbnail.copy(block) == expected)
                << "row " << row << ", column " << column << " at " << side << " pixels";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, LevelThumbnailScaled, testing::Values(600, 256, 91));

struct SideCase {
    int asked;
    int given;
};

class LevelThumbnailSide : public LevelThumbnailTest,
                           public testing::WithParamInterface<SideCase> {};

// Any side is drawn, at least one pixel; below 90 pixels some cells are left out.
TEST_P(LevelThumbnailSide, IsTheSideAskedWithinOneAndTheWholeLevel) {
    const QImage thumbnail = DrawLevelThumbnail(Grid(), sprites_, GetParam().asked);
    EXPECT_EQ(thumbnail.size(), QSize(GetParam().given, GetParam().given));
}

INSTANTIATE_TEST_SUITE_P(Sides, LevelThumbnailSide,
                         testing::Values(SideCase{0, 1}, SideCase{1, 1}, SideCase{45, 45},
                                         SideCase{91, 91}));

}  // namespace
