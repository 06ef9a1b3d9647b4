/*
 * Checks the path from the sprite atlas to pixels on a canvas: which atlas cell a tile code
 * selects, how masked sprites combine with what lies below them, how a sprite set is filled from
 * an atlas, and how an atlas picture is loaded or refused. A sprite record holds only a pointer to
 * the atlas canvas and coordinates in it, so an atlas has to outlive the records made from it. The
 * masked draws run both with a plan prepared from the record and without one, and both ways must
 * give the same pixels. Expected values come from the atlas itself or from the formula
 * (destination AND mask) OR image, computed here pixel by pixel.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>

#include "platform/PixelCanvas.h"
#include "render/MaskedSprite.h"
#include "render/SpriteAtlas.h"
#include "render/SpriteSet.h"
#include "render/TileCellTable.h"
#include "support/render_test_atlas.h"

using namespace LevelEditor;

namespace {

// ---- Tile codes and their atlas rectangles ------------------------------------------------

struct TileCase {
    char code;
    // Left, top, right and bottom in atlas pixels, right and bottom exclusive: {60, 0, 120, 60} is
    // the cell at column 1, row 0.
    PixelRect source;
};

// Every code with a picture and the atlas rectangle its picture is copied from.
const TileCase kTileCases[] = {
    {'0', {480, 0, 540, 60}},    {'1', {180, 0, 240, 60}},    {'2', {240, 0, 300, 60}},
    {'3', {300, 0, 360, 60}},    {'4', {360, 0, 420, 60}},    {'5', {420, 0, 480, 60}},
    {'6', {60, 60, 120, 120}},   {'7', {120, 60, 180, 120}},  {'8', {180, 60, 240, 120}},
    {'9', {240, 60, 300, 120}},  {'A', {300, 180, 360, 240}}, {'B', {120, 120, 180, 180}},
    {'C', {240, 120, 300, 180}}, {'E', {300, 120, 360, 180}}, {'F', {420, 240, 480, 300}},
    {'G', {420, 60, 480, 120}},  {'I', {420, 180, 480, 240}}, {'K', {60, 120, 120, 180}},
    {'L', {180, 120, 240, 180}}, {'M', {420, 360, 480, 420}}, {'N', {420, 240, 480, 300}},
    {'O', {480, 240, 540, 300}}, {'R', {480, 60, 540, 120}},  {'S', {60, 0, 120, 60}},
    {'T', {480, 120, 540, 180}}, {'U', {480, 180, 540, 240}}, {'V', {0, 120, 60, 180}},
    {'X', {360, 180, 420, 240}}, {'Y', {360, 120, 420, 180}}, {'Z', {420, 120, 480, 180}},
    {'a', {300, 60, 360, 120}},  {'d', {360, 60, 420, 120}},  {'e', {300, 360, 360, 420}},
    {'i', {120, 420, 180, 480}}, {'m', {480, 360, 540, 420}}, {'o', {120, 480, 180, 540}},
    {'q', {300, 240, 360, 300}}, {'r', {300, 300, 360, 360}}, {'s', {120, 0, 180, 60}},
    {'t', {360, 300, 420, 360}}, {'u', {480, 300, 540, 360}}, {'w', {360, 240, 420, 300}},
    {'y', {420, 300, 480, 360}},
};

class TileCodes : public testing::TestWithParam<TileCase> {};

TEST_P(TileCodes, GiveTheWholeAtlasCellOfTheirPicture) {
    const std::optional<PixelRect> found = TileCellTable::Lookup(GetParam().code);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, GetParam().source);
}

INSTANTIATE_TEST_SUITE_P(AllWithPictures, TileCodes, testing::ValuesIn(kTileCases),
                         [](const testing::TestParamInfo<TileCase>& info) {
                             // The prefix keeps the names of 'M' and 'm' apart even where case is
                             // ignored: they become "M" and "lower_m".
                             const char c = info.param.code;
                             return std::string(c >= 'a' ? "lower_" : "") + c;
                         });

TEST(TileCellTable, NoOtherByteHasAPicture) {
    std::set<std::uint8_t> withPicture;
    for (const TileCase& c : kTileCases) {
        withPicture.insert(static_cast<std::uint8_t>(c.code));
    }
    // A repeated code would shrink the set. 'F' and 'N' share a rectangle but are two codes, so
    // both count.
    ASSERT_EQ(withPicture.size(), std::size(kTileCases)) << "the test's own table repeats a code";
    // The counter is an int because an 8-bit one would wrap from 255 to 0 and the loop would not
    // end.
    for (int byte = 0; byte < 256; ++byte) {
        if (!withPicture.contains(static_cast<std::uint8_t>(byte))) {
            EXPECT_FALSE(TileCellTable::Lookup(static_cast<std::uint8_t>(byte)).has_value())
                << "byte 0x" << std::hex << byte;
        }
    }
}

// Two codes that both have a picture, and whether their atlas rectangles are equal.
struct CodePair {
    char first;
    char second;
    bool samePicture;
};

class CodePairs : public testing::TestWithParam<CodePair> {};

// Both lookups must succeed before the rectangles are compared, since two empty results would also
// compare equal. 'F' and 'N' both give {420, 240, 480, 300}, while 'S' starts at x 60 and 's' at x
// 120.
TEST_P(CodePairs, ShareAPictureOnlyWhereTheyShouldAndCaseMatters) {
    const CodePair& p = GetParam();
    const auto first = TileCellTable::Lookup(p.first);
    const auto second = TileCellTable::Lookup(p.second);
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(*first == *second, p.samePicture);
}

INSTANTIATE_TEST_SUITE_P(Pairs, CodePairs,
                         testing::Values(CodePair{'F', 'N', true}, CodePair{'S', 's', false},
                                         CodePair{'7', '8', false}, CodePair{'a', 'd', false},
                                         CodePair{'M', 'm', false}, CodePair{'U', 'u', false}));

// The parameter is an int so that characters and byte values above 0x7F can stand in one list; the
// test narrows it to the byte that is looked up.
class CodesWithoutPicture : public testing::TestWithParam<int> {};

TEST_P(CodesWithoutPicture, FindNothing) {
    EXPECT_FALSE(TileCellTable::Lookup(static_cast<std::uint8_t>(GetParam())).has_value());
}

// Besides letters without a picture, these are bytes at the borders of the character ranges: 0x2F
// just before '0', 0x3A just after '9', 0x40 and 0x5B on either side of 'A' to 'Z', 0x60 just
// before 'a'. 0xD3 and 0xF3 would find 'S' and 's' if a lookup dropped the top bit.
INSTANTIATE_TEST_SUITE_P(Bytes, CodesWithoutPicture,
                         testing::Values('D', 'H', 'f', 'n', 'g', 'z', 0x2F, 0x3A, 0x40, 0x5B, 0x60,
                                         0x7A, 0x00, 0x20, 0x80, 0xD3 /* 'S' | 0x80 */,
                                         0xF3 /* 's' | 0x80 */, 0xFF));

// ---- Masked draws ----------------------------------------------------------------------

// Pixel (x, y) of the cell at (column, row) of the atlas.
std::uint32_t AtlasPixel(const PixelBitmap& atlas, int column, int row, int x, int y) {
    // Reads the stored form of the pixel, so it compares directly with other scanlines. Pixel (5,
    // 2) of the cell at column 1, row 0 is Scanline(2)[65].
    return atlas.Scanline(row * kAtlasCellSize + y)[column * kAtlasCellSize + x];
}

// Builds the record of a sprite whose mask lies in the cell right below its image: column 1, row 3
// gives the image at (60, 180) and the mask at (60, 240). The plan is made last, because it is
// derived from the finished record; without it the plan stays empty and the draw takes the plain
// way.
MaskedSprite SpriteAt(const PixelCanvas& atlas, int column, int row, bool planned) {
    MaskedSprite sprite{{&atlas, column * 60, row * 60, column * 60, row * 60 + 60, 60, 60}, {}};
    if (planned) {
        PlanMaskedDraw(sprite);
    }
    return sprite;
}

// Each test runs with sprites drawn from a plan and with plain records.
class MaskedDraws : public testing::TestWithParam<bool> {
protected:
    bool Planned() const { return GetParam(); }
    TestAtlas atlas_;
};

// On black the AND with the mask leaves black, so the OR gives the image alone. The destination is
// not filled first: the test relies on a new bitmap being black.
TEST_P(MaskedDraws, OntoBlackShowExactlyTheImage) {
    for (const auto& [column, row] : TestAtlas::kSpriteImageCells) {
        const MaskedSprite sprite = SpriteAt(atlas_.Canvas(), column, row, Planned());
        PixelBitmap dest(80, 70);
        DrawMasked(sprite, dest.Canvas(), 10, 5);
        for (int y = 0; y < 70; ++y) {
            for (int x = 0; x < 80; ++x) {
                // The 60 pixel cell covers x 10 to 69 and y 5 to 64, leaving a margin on all four
                // sides where a draw that strays would show.
                const bool inCell = x >= 10 && x < 70 && y >= 5 && y < 65;
                const std::uint32_t expected =
                    inCell ? AtlasPixel(atlas_.Bitmap(), column, row, x - 10, y - 5)
                           : ToStoredPixel(clBlack);
                ASSERT_EQ(dest.Scanline(y)[x], expected)
                    << "sprite at " << column << "," << row << " pixel " << x << "," << y;
            }
        }
    }
}

// Holds for any mask and image: ((d AND m) OR i) AND m adds only bits of i to d AND m, and the
// second OR sets all of i anyway. The second bitmap starts as a copy of the first result, so it
// has been drawn on twice.
TEST_P(MaskedDraws, TwiceGiveTheSamePictureAsOnce) {
    for (const auto& [column, row] : TestAtlas::kSpriteImageCells) {
        const MaskedSprite sprite = SpriteAt(atlas_.Canvas(), column, row, Planned());
        PixelBitmap once(60, 60);
        once.Canvas().CopyRect({0, 0, 60, 60}, atlas_.Canvas(), AtlasCellRect(1, 0));
        DrawMasked(sprite, once.Canvas(), 0, 0);
        PixelBitmap twice(60, 60);
        twice.Canvas().CopyRect({0, 0, 60, 60}, once.Canvas(), {0, 0, 60, 60});
        DrawMasked(sprite, twice.Canvas(), 0, 0);
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 60; ++x) {
                ASSERT_EQ(twice.Scanline(y)[x], once.Scanline(y)[x]) << x << "," << y;
            }
        }
    }
}

// The sprite is drawn over a tile picture instead of black, so a pixel off the figure must show
// that tile and one on the figure must show the image.
TEST_P(MaskedDraws, KeepTheDestinationWhereTheMaskIsWhite) {
    const MaskedSprite sprite = SpriteAt(atlas_.Canvas(), 0, 7, Planned());  // the frame
    PixelBitmap dest(60, 60);
    dest.Canvas().CopyRect({0, 0, 60, 60}, atlas_.Canvas(), AtlasCellRect(1, 0));
    DrawMasked(sprite, dest.Canvas(), 0, 0);
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            const std::uint32_t expected = TestAtlas::OnFigure(kCursorIndex, x, y)
                                               ? AtlasPixel(atlas_.Bitmap(), 0, 7, x, y)
                                               : AtlasPixel(atlas_.Bitmap(), 1, 0, x, y);
            ASSERT_EQ(dest.Scanline(y)[x], expected) << x << "," << y;
        }
    }
}

// The mode found on the canvas must not matter, and the mode left behind is the same with and
// without a plan. Code that uses the canvas afterwards and needs another mode has to set it.
TEST_P(MaskedDraws, LeaveTheCopyModeAtSrcPaint) {
    const MaskedSprite sprite = SpriteAt(atlas_.Canvas(), 1, 3, Planned());
    for (const CopyMode before : {SRCCOPY, SRCAND, SRCPAINT}) {
        PixelBitmap dest(60, 60);
        dest.Canvas().copyMode = before;
        DrawMasked(sprite, dest.Canvas(), 0, 0);
        EXPECT_EQ(dest.Canvas().copyMode, SRCPAINT);
    }
}

// A small deterministic generator for pixels of any value.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    PlatformColor Next() {
        // Unsigned arithmetic wraps at 32 bits, which is well defined, so a seed gives the same
        // sequence on every platform.
        state_ = state_ * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves a value of 24 bits, the size of a colour with three
        // channels, and discards the bits that repeat soonest in a generator of this kind.
        return state_ >> 8;
    }

private:
    std::uint32_t state_;
};

// (destination AND mask) OR image on every pixel, whatever the mask and image hold: white,
// black, the two mixed, or anything else.
TEST_P(MaskedDraws, CombineDestinationMaskAndImageBitwiseOnEveryPixel) {
    // The image is in rows 0 to 59 and its mask in rows 60 to 119 of one bitmap.
    PixelBitmap art(60, 120);
    Noise noise(12345);
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 60; ++x) {
            // The 60 rows between image and mask add 60 / 5 = 12 to the sum, a multiple of 4, so a
            // mask pixel has the same kind as its image pixel. Kind 0 is thus a white mask with a
            // black image (destination kept), kind 1 is black in both (result black), and kinds 2
            // and 3 are noise in both.
            const int kind = (x / 7 + y / 5) % 4;  // runs of each sort, row by row
            // Drawn for every pixel, used or not, so the noise at a place does not depend on the
            // kinds of the pixels before it.
            const PlatformColor any = noise.Next();
            const PlatformColor value = kind == 0 ? clWhite : kind == 1 ? clBlack : any;
            art.Canvas().SetPixel(x, y, y < 60 && kind == 0 ? clBlack : value);
        }
    }
    MaskedSprite sprite{{&art.Canvas(), 0, 0, 0, 60, 60, 60}, {}};
    if (Planned()) {
        PlanMaskedDraw(sprite);
    }
    PixelBitmap dest(70, 70);
    for (int y = 0; y < 70; ++y) {
        for (int x = 0; x < 70; ++x) {
            dest.Canvas().SetPixel(x, y, noise.Next());
        }
    }
    // The draw overwrites its destination, so the expected values need a copy taken beforehand.
    PixelBitmap before(70, 70);
    before.Canvas().CopyRect({0, 0, 70, 70}, dest.Canvas(), {0, 0, 70, 70});
    DrawMasked(sprite, dest.Canvas(), 4, 6);
    for (int y = 0; y < 70; ++y) {
        for (int x = 0; x < 70; ++x) {
            std::uint32_t expected = before.Scanline(y)[x];
            if (x >= 4 && x < 64 && y >= 6 && y < 66) {
                // The mask pixel is read 60 rows below the image pixel, after the sprite's
                // position (4, 6) has been subtracted.
                expected =
                    (expected & art.Scanline(y - 6 + 60)[x - 4]) | art.Scanline(y - 6)[x - 4];
            }
            ASSERT_EQ(dest.Scanline(y)[x], expected) << x << "," << y;
        }
    }
}

// Positions where the sprite reaches past the destination's edges draw the part inside.
TEST_P(MaskedDraws, ReachingPastTheEdgesDrawTheInsidePart) {
    const MaskedSprite sprite = SpriteAt(atlas_.Canvas(), 0, 0, Planned());
    // On a destination of 90 x 80, (-30, -20) cuts off the left and top, (40, 50) leaves a part 50
    // wide and 30 high, (-59, 0) leaves only the sprite's last column at x 0, and (100, 100) lies
    // wholly outside, so everything stays black.
    for (const auto& [left, top] : {std::pair{-30, -20}, {40, 50}, {-59, 0}, {100, 100}}) {
        PixelBitmap dest(90, 80);
        DrawMasked(sprite, dest.Canvas(), left, top);
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 90; ++x) {
                const bool inSprite = x >= left && x < left + 60 && y >= top && y < top + 60;
                const std::uint32_t expected =
                    inSprite ? AtlasPixel(atlas_.Bitmap(), 0, 0, x - left, y - top)
                             : ToStoredPixel(clBlack);
                ASSERT_EQ(dest.Scanline(y)[x], expected) << left << "," << top;
            }
        }
        // Also holds for the position where no pixel is drawn.
        EXPECT_EQ(dest.Canvas().copyMode, SRCPAINT);
    }
}

INSTANTIATE_TEST_SUITE_P(PlannedAndPlain, MaskedDraws, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Planned" : "Plain";
                         });

// A record changed after it was planned draws what it now says.
TEST(MaskedDrawPlan, IsNotUsedForARecordThatChangedSince) {
    TestAtlas atlas;
    MaskedSprite sprite = SpriteAt(atlas.Canvas(), 1, 3, true);
    sprite.imageX = 2 * 60;  // now the image of bonus 2 over the mask of bonus 1
    sprite.maskX = 2 * 60;
    PixelBitmap dest(60, 60);
    DrawMasked(sprite, dest.Canvas(), 0, 0);
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            // The destination is black, so the image shows unchanged: column 2 proves the changed
            // record was used, where the old plan would have given column 1.
            ASSERT_EQ(dest.Scanline(y)[x], AtlasPixel(atlas.Bitmap(), 2, 3, x, y));
        }
    }
}

// Even with nothing to draw, the canvas ends in the same copy mode as after a real draw.
TEST(MaskedDrawPlan, AnEmptyRecordDrawsNothing) {
    PixelBitmap dest(10, 10);
    DrawMasked(MaskedSprite{}, dest.Canvas(), 0, 0);
    EXPECT_EQ(dest.Canvas().Pixel(0, 0), clBlack);
    EXPECT_EQ(dest.Canvas().copyMode, SRCPAINT);
}

// ---- The sprite set ----------------------------------------------------------------------

struct SpriteCase {
    // Also becomes the end of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    int index;  // into AllSprites
    // Top left corners of the image and the mask, in atlas pixels.
    int imageX, imageY, maskX, maskY;
};

class PreparedSprites : public testing::TestWithParam<SpriteCase> {
protected:
    // Declared before the sprite set, so it is destroyed after it and the records' pointers stay
    // valid as long as the records exist.
    TestAtlas atlas_;
    SpriteSet sprites_;
};

TEST_P(PreparedSprites, TakeTheirImageAndMaskFromTheAtlas) {
    PrepareSprites(sprites_, atlas_.Canvas());
    const SpriteCase& c = GetParam();
    const MaskedSprite& sprite = *AllSprites(sprites_)[c.index];
    // Compares addresses: the sprite must refer to the very canvas it was prepared from, not to a
    // copy.
    EXPECT_EQ(sprite.source, &atlas_.Canvas());
    EXPECT_EQ(sprite.imageX, c.imageX);
    EXPECT_EQ(sprite.imageY, c.imageY);
    EXPECT_EQ(sprite.maskX, c.maskX);
    EXPECT_EQ(sprite.maskY, c.maskY);
    EXPECT_EQ(sprite.width, 60);
    EXPECT_EQ(sprite.height, 60);
}

// Each mask lies 60 pixels below its image. Bonus kind k has its image at x = 60 * k, y = 180;
// enemy kinds 1 to 5 have x = 60 * (k - 1), y = 300, but kind 6 breaks the row and is at (60,
// 420).
INSTANTIATE_TEST_SUITE_P(All13, PreparedSprites,
                         testing::Values(SpriteCase{"cursor", kCursorIndex, 0, 420, 0, 480},
                                         SpriteCase{"platform", kPlatformIndex, 0, 180, 0, 240},
                                         SpriteCase{"bottle", BonusIndex(1), 60, 180, 60, 240},
                                         SpriteCase{"pacifier", BonusIndex(2), 120, 180, 120, 240},
                                         SpriteCase{"nappy", BonusIndex(3), 180, 180, 180, 240},
                                         SpriteCase{"rattle", BonusIndex(4), 240, 180, 240, 240},
                                         SpriteCase{"beetle", EnemyIndex(1), 0, 300, 0, 360},
                                         SpriteCase{"insect", EnemyIndex(2), 60, 300, 60, 360},
                                         SpriteCase{"iron", EnemyIndex(3), 120, 300, 120, 360},
                                         SpriteCase{"bat", EnemyIndex(4), 180, 300, 180, 360},
                                         SpriteCase{"ghost", EnemyIndex(5), 240, 300, 240, 360},
                                         SpriteCase{"teapot", EnemyIndex(6), 60, 420, 60, 480},
                                         SpriteCase{"baby", kBabyIndex, 0, 0, 0, 60}),
                         [](const testing::TestParamInfo<SpriteCase>& info) {
                             return info.param.name;
                         });

// Kinds index the arrays directly, so entry 0 exists but stays without a source after the set is
// prepared.
TEST(SpriteSet, KindZeroHasNoSpriteAndTheSetKnowsItsAtlasOncePrepared) {
    TestAtlas atlas;
    SpriteSet sprites;
    EXPECT_EQ(sprites.atlas, nullptr);
    PrepareSprites(sprites, atlas.Canvas());
    EXPECT_EQ(sprites.atlas, &atlas.Canvas());
    EXPECT_EQ(sprites.bonusSprites[0].source, nullptr);
    EXPECT_EQ(sprites.enemySprites[0].source, nullptr);
}

// The prepared sprites of the atlas the program is built with draw, pixel for pixel, what the
// two raster copies (mask with AND, image with OR) give, over every tile picture.
TEST(BuiltInSprites, DrawExactlyAsTheTwoRasterCopies) {
    PixelBitmap atlas;
    ASSERT_TRUE(LoadSpriteAtlas(atlas));
    SpriteSet sprites;
    PrepareSprites(sprites, atlas.Canvas());
    for (const MaskedSprite* sprite : AllSprites(sprites)) {
        // With an empty plan both draws below would go the same way and the comparison would prove
        // nothing.
        ASSERT_FALSE(sprite->plan.runs.empty());
        MaskedSprite plain = *sprite;
        // Clearing the plan on a copy makes its draw use the two raster copies, while the sprite
        // in the set keeps its plan.
        plain.plan = MaskedDrawPlan{};
        for (const TileCell& tile : kTileCells) {
            PixelBitmap viaPlan(60, 60);
            PixelBitmap viaCopies(60, 60);
            for (PixelBitmap* dest : {&viaPlan, &viaCopies}) {
                dest->Canvas().CopyRect({0, 0, 60, 60}, atlas.Canvas(),
                                        AtlasCellRect(tile.column, tile.row));
            }
            DrawMasked(*sprite, viaPlan.Canvas(), 0, 0);
            DrawMasked(plain, viaCopies.Canvas(), 0, 0);
            // 3600 is 60 * 60: the whole bitmap is compared as one run of pixels.
            ASSERT_TRUE(std::equal(viaPlan.Bits(), viaPlan.Bits() + 3600, viaCopies.Bits()))
                << "sprite at " << sprite->imageX << "," << sprite->imageY << " over " << tile.code;
        }
    }
}

// ---- Loading the atlas -------------------------------------------------------------------

TEST(LoadSpriteAtlas, ReadsAn8BitBmpWithItsExactColours) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage picture(kAtlasSize, kAtlasSize, QImage::Format_Indexed8);
    QList<QRgb> palette;
    for (int i = 0; i < 255; ++i) {
        // The red value is the index itself, so no two entries are alike and a wrong index shows
        // up. Entry 100 is red 100, green 700 & 0xFF = 188, blue 155.
        palette.append(qRgb(i, (i * 7) & 0xFF, 255 - i));
    }
    picture.setColorTable(palette);
    for (int y = 0; y < kAtlasSize; ++y) {
        for (int x = 0; x < kAtlasSize; ++x) {
            // In an indexed image setPixel takes a palette index; the remainder keeps it within
            // the 255 entries.
            picture.setPixel(x, y, (x + 3 * y) % 255);
        }
    }
    const QString path = folder.filePath("atlas.bmp");
    ASSERT_TRUE(picture.save(path, "BMP"));

    PixelBitmap atlas;
    const Result loaded = LoadSpriteAtlas(atlas, path);
    ASSERT_TRUE(loaded) << loaded.Message().toStdString();
    ASSERT_EQ(atlas.Width(), kAtlasSize);
    ASSERT_EQ(atlas.Height(), kAtlasSize);
    for (int y = 0; y < kAtlasSize; y += 7) {
        for (int x = 0; x < kAtlasSize; x += 5) {
            const QColor expected(palette[(x + 3 * y) % 255]);
            // A platform colour has red in the lowest byte and blue in the third, the reverse of
            // Qt's order. Entry 100 becomes 0x9BBC64; mixing up the orders would swap red and
            // blue.
            const PlatformColor platform =
                expected.red() | expected.green() << 8 | expected.blue() << 16;
            ASSERT_EQ(atlas.Canvas().Pixel(x, y), platform) << x << "," << y;
        }
    }
}

// Covers three ways to fail: no file, a readable picture of 100 x 50 pixels, and a file that
// cannot be decoded.
TEST(LoadSpriteAtlas, RefusesAMissingOrWronglySizedPictureAndKeepsTheOldOne) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage small(100, 50, QImage::Format_RGB32);
    small.fill(Qt::red);
    const QString smallPath = folder.filePath("small.bmp");
    ASSERT_TRUE(small.save(smallPath, "BMP"));
    const QString garbagePath = folder.filePath("garbage.bmp");
    {
        // The inner block ends the file object's life, which closes the file and writes out its
        // buffer before it is loaded below.
        QFile garbage(garbagePath);
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
        // The text begins with BM, the signature of a BMP file, so it can pass for one by its
        // first bytes and fail only when the rest is read.
        garbage.write("BM this is no picture");
    }
    for (const QString& path : {folder.filePath("missing.bmp"), smallPath, garbagePath}) {
        PixelBitmap atlas(2, 2);
        // A mark on a bitmap of unusual size: if loading resized or cleared the target before it
        // had checked the picture, the width or this pixel would change.
        atlas.Canvas().SetPixel(1, 1, 0x123456);
        const Result loaded = LoadSpriteAtlas(atlas, path);
        EXPECT_FALSE(loaded);
        // The message has to name the file that was refused, for the missing one as well.
        EXPECT_TRUE(loaded.Message().contains(path)) << loaded.Message().toStdString();
        EXPECT_EQ(atlas.Width(), 2);
        EXPECT_EQ(atlas.Canvas().Pixel(1, 1), 0x123456u);
    }
}

}  // namespace
