#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <bitset>
#include <functional>
#include <memory>
#include <ostream>

#include "level/ByteView.h"
#include "level/LevelCodec.h"
#include "level/LevelFile.h"
#include "level/LevelStore.h"
#include "render/LevelPicture.h"
#include "render/SpriteAtlas.h"
#include "render/SpriteSet.h"
#include "support/render_test_atlas.h"

using namespace LevelEditor;

namespace {

// The built-in atlas and its sprites, made once: the pictures of whole levels are large.
struct BuiltInArt {
    PixelBitmap atlas;
    SpriteSet sprites;
    BuiltInArt() {
        if (LoadSpriteAtlas(atlas)) {
            PrepareSprites(sprites, atlas.Canvas());
        }
    }
};

const BuiltInArt& Art() {
    static const auto art = std::make_unique<BuiltInArt>();
    return *art;
}

void FillDemoLevel(LevelGrid& grid) {
    QFile file(QStringLiteral(TEST_SOURCE_DIR "/../examples/Levels.dat"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const auto store = std::make_unique<LevelStore>();
    DecodeLevelFile(BytesOf(bytes), *store);
    std::copy(&store->cells[0][0][0], &store->cells[0][0][0] + kGridSize * kGridSize, &grid[0][0]);
}

// Every byte as a tile (codes without a picture repeat the one before, the first ones black),
// kinds and marks in and out of range, stacked.
void FillOddLevel(LevelGrid& grid) {
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            const int i = column * kGridSize + row;
            grid[row][column] = LevelCell{static_cast<std::uint8_t>(i % 256),
                                          i % 9 - 1,
                                          i % 2 == 0,
                                          i % 6,
                                          i % 7 - 1,
                                          i % 3 == 0,
                                          i % 5 == 0};
        }
    }
}

void FillResetLevel(LevelGrid& grid) {
    for (auto& row : grid) {
        for (LevelCell& cell : row) {
            cell = kResetCell;
        }
    }
}

struct PictureCase {
    const char* name;
    std::function<void(LevelGrid&)> fill;
};

void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.name;
}

class IndexedLevelPicture : public testing::TestWithParam<PictureCase> {
protected:
    static LevelGrid grid_;
};
LevelGrid IndexedLevelPicture::grid_;

// The indexed PNG decodes to exactly the pixels of the RGB picture, with a palette of exactly
// the colours it uses.
TEST_P(IndexedLevelPicture, DecodesToThePixelsOfTheRgbPicture) {
    GetParam().fill(grid_);
    ASSERT_NE(Art().sprites.atlas, nullptr);
    const LevelPictureMaker maker(Art().sprites);
    ASSERT_TRUE(maker.DrawsIndexed());

    const QImage picture = maker.Draw(grid_);
    ASSERT_EQ(picture.format(), QImage::Format_Indexed8);
    std::bitset<256> used;
    for (int y = 0; y < picture.height(); ++y) {
        const uchar* line = picture.constScanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            used.set(line[x]);
        }
    }
    EXPECT_EQ(static_cast<int>(used.count()), picture.colorCount());

    const QByteArray png = EncodePng(picture);
    const QImage decoded = QImage::fromData(png, "PNG");
    ASSERT_FALSE(decoded.isNull());
    EXPECT_EQ(decoded.format(), QImage::Format_Indexed8);  // written as a palette PNG
    PixelBitmap rgb;
    DrawLevelPicture(grid_, Art().sprites, rgb);
    EXPECT_TRUE(decoded.convertToFormat(QImage::Format_RGB32) == PictureImage(rgb));
}

INSTANTIATE_TEST_SUITE_P(Levels, IndexedLevelPicture,
                         testing::Values(PictureCase{"DemoLevel", FillDemoLevel},
                                         PictureCase{"OddCodesAndKinds", FillOddLevel},
                                         PictureCase{"ResetLevel", FillResetLevel}),
                         [](const testing::TestParamInfo<PictureCase>& info) {
                             return info.param.name;
                         });

TEST(IndexedPictures, TheMapAndAScaledPictureDecodeToTheirPixels) {
    static LevelGrid grid;
    FillDemoLevel(grid);
    PixelBitmap map;
    DrawLevelMapPicture(grid, map);
    const QImage decodedMap = QImage::fromData(EncodePng(PictureImage(map)), "PNG");
    EXPECT_EQ(decodedMap.format(), QImage::Format_Indexed8);
    EXPECT_TRUE(decodedMap.convertToFormat(QImage::Format_RGB32) == PictureImage(map));

    // Smoothing makes far more colours than a palette holds: RGB, as before, and the same
    // pixels as scaling the RGB picture.
    const QImage scaled = ScaledPicture(LevelPictureMaker(Art().sprites).Draw(grid), 0.25);
    const QImage decodedScaled = QImage::fromData(EncodePng(scaled), "PNG");
    EXPECT_EQ(decodedScaled.format(), QImage::Format_RGB32);
    PixelBitmap rgb;
    DrawLevelPicture(grid, Art().sprites, rgb);
    EXPECT_TRUE(decodedScaled == ScaledPicture(PictureImage(rgb), 0.25));
}

// An atlas of more colours than a palette holds, or sprites that mix colours, is drawn in RGB:
// the same picture as ever.
TEST(IndexedPictures, AnAtlasThatCannotBeIndexedIsDrawnInRgb) {
    static LevelGrid grid;
    FillOddLevel(grid);
    TestAtlas atlas;
    SpriteSet sprites;
    PrepareSprites(sprites, atlas.Canvas());
    const LevelPictureMaker maker(sprites);
    EXPECT_FALSE(maker.DrawsIndexed());
    PixelBitmap rgb;
    DrawLevelPicture(grid, sprites, rgb);
    EXPECT_TRUE(maker.Draw(grid) == PictureImage(rgb));
}

}  // namespace
