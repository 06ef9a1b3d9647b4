/*
 * Checks a 32-bit pixel bitmap and the canvas that draws on it: bounds, stored colour layout,
 * clipped fills, and copies with three raster operations. Tests draw through Canvas() and read
 * back either colours through Pixel or stored words through Scanline, since only the stored word
 * shows the top byte. Rectangles are left, top, right, bottom with right and bottom excluded,
 * while Contains takes a position and a size. Brush colour and copy mode are held by the canvas,
 * so they are set before the call that uses them. The clipping tests work out each pixel's
 * expected colour themselves, so a stray write fails too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/PixelCanvas.h"

using namespace LevelEditor;

namespace {

TEST(PixelBitmap, NewAndResizedBitmapsAreBlack) {
    PixelBitmap bitmap(4, 3);
    EXPECT_EQ(bitmap.Width(), 4);
    EXPECT_EQ(bitmap.Height(), 3);
    bitmap.Canvas().SetPixel(1, 1, clWhite);
    // The white pixel at (1, 1) still has a place in the 5 x 2 bitmap, so resizing has to blank
    // the kept area and not just the added column.
    bitmap.SetSize(5, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(bitmap.Canvas().Pixel(x, y), clBlack);
            // Black is colour 0 but is stored with its top byte set, so storage that was merely
            // zeroed would fail here.
            EXPECT_EQ(bitmap.Scanline(y)[x], 0xFF000000u);
        }
    }
}

TEST(PixelBitmap, ContainsOnlyRectanglesWhollyInside) {
    const PixelBitmap bitmap(6, 4);
    EXPECT_TRUE(bitmap.Contains(0, 0, 6, 4));
    EXPECT_TRUE(bitmap.Contains(2, 1, 4, 3));
    // An empty rectangle on the far corner counts as inside, because 6 + 0 and 4 + 0 do not pass
    // the size.
    EXPECT_TRUE(bitmap.Contains(6, 4, 0, 0));
    // The start is inside, but the end is at 1 + 6 = 7, past the width of 6.
    EXPECT_FALSE(bitmap.Contains(1, 0, 6, 4));
    EXPECT_FALSE(bitmap.Contains(0, 1, 6, 4));
    EXPECT_FALSE(bitmap.Contains(-1, 0, 2, 2));
    EXPECT_FALSE(bitmap.Contains(0, -1, 2, 2));
    EXPECT_FALSE(bitmap.Contains(0, 0, -1, 2));
    EXPECT_FALSE(bitmap.Contains(0, 0, 2, -1));
    // Ends near the limits of int do not wrap around into the bitmap.
    EXPECT_FALSE(bitmap.Contains(std::numeric_limits<int>::max(), 0, 2, 2));
    EXPECT_FALSE(bitmap.Contains(0, std::numeric_limits<int>::max(), 2, 2));
    // Here the width is the huge value. 2 plus the largest int does not fit an int, so start and
    // width cannot simply be added as ints.
    EXPECT_FALSE(bitmap.Contains(2, 0, std::numeric_limits<int>::max(), 2));
}

// Colours enter as 0x00BBGGRR and are stored as 0xFFRRGGBB, the layout Qt paints.
struct ColorCase {
    PlatformColor color;
    std::uint32_t stored;
};

class StoredLayout : public testing::TestWithParam<ColorCase> {};

TEST_P(StoredLayout, PixelsAreStoredAsQtRgb32AndReadBackUnchanged) {
    PixelBitmap bitmap(2, 2);
    bitmap.Canvas().SetPixel(1, 0, GetParam().color);
    EXPECT_EQ(bitmap.Scanline(0)[1], GetParam().stored);
    EXPECT_EQ(bitmap.Canvas().Pixel(1, 0), GetParam().color);
}

// Purple and silver have equal red and blue, so they cannot show those two being swapped. 0x123456
// can: red 0x56, green 0x34 and blue 0x12 give 0xFF563412.
INSTANTIATE_TEST_SUITE_P(Colors, StoredLayout,
                         testing::Values(ColorCase{0x0000FF, 0xFFFF0000},  // red
                                         ColorCase{0x00FF00, 0xFF00FF00},  // green
                                         ColorCase{0xFF0000, 0xFF0000FF},  // blue
                                         ColorCase{clPurple, 0xFF800080},
                                         ColorCase{clSilver, 0xFFC0C0C0},
                                         ColorCase{0x123456, 0xFF563412}));

TEST(PixelCanvas, PixelsOutsideTheBitmapAreIgnoredAndReadBlack) {
    PixelBitmap bitmap(3, 3);
    PixelCanvas& canvas = bitmap.Canvas();
    canvas.brushColor = clWhite;
    // On a white bitmap a black reading cannot come from a real pixel, and a purple write that
    // landed inside shows up in the last loop.
    canvas.FillRect({0, 0, 3, 3});
    // Four of the points lie one step past an edge. If rows were addressed back to back, (3, 0)
    // would land on the first pixel of row 1, so x has to be checked by itself and not just the
    // final offset.
    for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 3}, {-100, 100}}) {
        canvas.SetPixel(x, y, clPurple);
        EXPECT_EQ(canvas.Pixel(x, y), clBlack);
    }
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(canvas.Pixel(x, y), clWhite);
        }
    }
}

// A fill covers the rectangle, right and bottom excluded, cut to the bitmap.
struct FillCase {
    PixelRect rect;
    PixelRect covered;
};

class FillRectClipping : public testing::TestWithParam<FillCase> {};

TEST_P(FillRectClipping, FillsExactlyThePartInsideTheBitmap) {
    PixelBitmap bitmap(6, 5);
    PixelCanvas& canvas = bitmap.Canvas();
    canvas.brushColor = 0x336699;
    canvas.FillRect(GetParam().rect);
    const PixelRect& c = GetParam().covered;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            // A covered rectangle of all zeros makes this false everywhere, so those cases expect
            // an untouched black bitmap.
            const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
            EXPECT_EQ(canvas.Pixel(x, y), inside ? 0x336699u : clBlack) << x << "," << y;
        }
    }
}

// {-2, -3, 2, 2} loses two columns and three rows, leaving {0, 0, 2, 2}. {3, 3, 3, 5} has no
// width, {4, 4, 2, 2} has its corners reversed and must draw nothing rather than be turned round,
// and {7, 0, 9, 5} starts past the width of 6.
INSTANTIATE_TEST_SUITE_P(
    Rects, FillRectClipping,
    testing::Values(FillCase{{1, 1, 3, 4}, {1, 1, 3, 4}}, FillCase{{-2, -3, 2, 2}, {0, 0, 2, 2}},
                    FillCase{{4, 3, 10, 10}, {4, 3, 6, 5}},
                    FillCase{{-5, -5, 50, 50}, {0, 0, 6, 5}}, FillCase{{3, 3, 3, 5}, {0, 0, 0, 0}},
                    FillCase{{4, 4, 2, 2}, {0, 0, 0, 0}}, FillCase{{7, 0, 9, 5}, {0, 0, 0, 0}}));

// The raster operations, on whole colour values.
struct ModeCase {
    CopyMode mode;
    PlatformColor destination;
    PlatformColor source;
    PlatformColor result;
};

class CopyModes : public testing::TestWithParam<ModeCase> {};

TEST_P(CopyModes, CombineDestinationAndSourceBitwise) {
    const ModeCase& c = GetParam();
    PixelBitmap source(2, 2);
    PixelBitmap dest(2, 2);
    // The pixel moves from (1, 1) to (0, 0), so a copy that used one position for both bitmaps
    // would pick up black instead.
    source.Canvas().SetPixel(1, 1, c.source);
    dest.Canvas().SetPixel(0, 0, c.destination);
    // The mode that counts is the one on the canvas copied to; the source canvas keeps its
    // default.
    dest.Canvas().copyMode = c.mode;
    dest.Canvas().CopyRect({0, 0, 1, 1}, source.Canvas(), {1, 1, 2, 2});
    EXPECT_EQ(dest.Canvas().Pixel(0, 0), c.result);
    EXPECT_EQ(dest.Scanline(0)[0] >> 24, 0xFFu) << "stored pixels keep their top byte";
    EXPECT_EQ(dest.Canvas().copyMode, c.mode) << "a copy leaves the mode as it was";
}

// The first AND case goes byte by byte: 00 & 0F = 00, FF & 0F = 0F, F0 & 0F = 00, hence 0x000F00.
// White changes nothing under SRCAND and black changes nothing under SRCPAINT, which is what lets
// a mask and then a picture be drawn with a see-through background.
INSTANTIATE_TEST_SUITE_P(Modes, CopyModes,
                         testing::Values(ModeCase{SRCCOPY, 0x123456, 0xABCDEF, 0xABCDEF},
                                         ModeCase{SRCCOPY, clWhite, clBlack, clBlack},
                                         ModeCase{SRCAND, 0x00FFF0, 0x0F0F0F, 0x000F00},
                                         ModeCase{SRCAND, 0x123456, clWhite, 0x123456},
                                         ModeCase{SRCAND, 0x123456, clBlack, clBlack},
                                         ModeCase{SRCPAINT, 0x00F00F, 0x0F0F00, 0x0FFF0F},
                                         ModeCase{SRCPAINT, 0x123456, clBlack, 0x123456},
                                         ModeCase{SRCPAINT, clBlack, 0x654321, 0x654321}));

// These are the Windows GDI raster operation codes. They are pinned as numbers because the other
// tests use just the names and would not notice different values.
TEST(CopyModes, HaveThePlatformValues) {
    EXPECT_EQ(SRCCOPY, 0x00CC0020u);
    EXPECT_EQ(SRCAND, 0x008800C6u);
    EXPECT_EQ(SRCPAINT, 0x00EE0086u);
    PixelBitmap bitmap(1, 1);
    EXPECT_EQ(bitmap.Canvas().copyMode, SRCCOPY) << "a new canvas copies plainly";
}

// Copies between rectangles reaching outside either bitmap: both rectangles are cut by the
// same amount, so every copied pixel still comes from its own place.
struct ClipCase {
    PixelRect destRect;
    PixelRect sourceRect;
};

class CopyRectClipping : public testing::TestWithParam<ClipCase> {};

// Gives each place its own colour: column + 1 in the blue byte, row + 1 in the green, 7 in the
// red, so (4, 3) is 0x050407. No place used here comes out black, so copied pixels stand apart
// from untouched ones.
PlatformColor SourceColorAt(int x, int y) {
    return 0x010000u * (x + 1) + 0x000100u * (y + 1) + 7;
}

TEST_P(CopyRectClipping, CopiesOnlyPixelsInsideBothBitmapsFromTheirOwnPlace) {
    const ClipCase& c = GetParam();
    PixelBitmap source(5, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            source.Canvas().SetPixel(x, y, SourceColorAt(x, y));
        }
    }
    PixelBitmap dest(6, 6);
    dest.Canvas().CopyRect(c.destRect, source.Canvas(), c.sourceRect);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Undoes the shift between the two rectangles. With destination {-2, -1, 2, 2} and
            // source {0, 0, 4, 3}, pixel (0, 0) comes from (2, 1), not from the source's corner.
            const int sx = c.sourceRect.left + x - c.destRect.left;
            const int sy = c.sourceRect.top + y - c.destRect.top;
            const bool copied = x >= c.destRect.left && x < c.destRect.right &&
                                y >= c.destRect.top && y < c.destRect.bottom && sx >= 0 && sx < 5 &&
                                sx < c.sourceRect.right && sy >= 0 && sy < 4 &&
                                sy < c.sourceRect.bottom;
            EXPECT_EQ(dest.Canvas().Pixel(x, y), copied ? SourceColorAt(sx, sy) : clBlack)
                << x << "," << y;
        }
    }
}

// In the "both cut" case source and destination columns are equal and 0 to 4 survive. Only
// destination row 5 is inside the bitmap, and it reads source row 1, so five pixels are copied.
INSTANTIATE_TEST_SUITE_P(
    Rects, CopyRectClipping,
    testing::Values(ClipCase{{1, 1, 4, 3}, {0, 0, 3, 2}},      // wholly inside
                    ClipCase{{-2, -1, 2, 2}, {0, 0, 4, 3}},    // destination off the top left
                    ClipCase{{4, 4, 8, 8}, {0, 0, 4, 4}},      // off the bottom right
                    ClipCase{{0, 0, 4, 4}, {-2, -3, 2, 1}},    // source off the top left
                    ClipCase{{1, 0, 5, 4}, {3, 2, 7, 6}},      // source off the bottom right
                    ClipCase{{-1, 5, 5, 9}, {-1, 1, 5, 5}},    // both cut
                    ClipCase{{0, 0, 0, 0}, {0, 0, 0, 0}},      // empty: draws nothing
                    ClipCase{{10, 10, 12, 12}, {0, 0, 2, 2}},  // wholly outside
                    ClipCase{{0, 0, 3, 3}, {8, 8, 11, 11}}));

// Copies within one bitmap, rectangles overlapping, read the source as it was before the copy.
TEST(CopyRectWithinOneBitmap, ReadsTheSourceAsItWasBeforeTheCopy) {
    for (const CopyMode mode : {SRCCOPY, SRCAND, SRCPAINT}) {
        PixelBitmap bitmap(8, 8);
        PixelBitmap before(8, 8);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // The factor spreads the colours over more bits for AND and OR to combine. From
                // column 6 the product passes 24 bits (7 * 37 = 259), but both bitmaps get the
                // same value, so the comparison still holds.
                bitmap.Canvas().SetPixel(x, y, SourceColorAt(x, y) * 37);
                before.Canvas().SetPixel(x, y, SourceColorAt(x, y) * 37);
            }
        }
        bitmap.Canvas().copyMode = mode;
        // The target is two columns right of its source and one row down. A plain copy in place
        // from the top left would write (0, 0) over (2, 1) and later read (2, 1) for (4, 2),
        // smearing the first pixels over the rest.
        bitmap.Canvas().CopyRect({2, 1, 8, 6}, bitmap.Canvas(), {0, 0, 6, 5});
        PixelBitmap expected(8, 8);
        // Runs before the mode is set, so it is a plain copy that gives expected the starting
        // picture.
        expected.Canvas().CopyRect({0, 0, 8, 8}, before.Canvas(), {0, 0, 8, 8});
        expected.Canvas().copyMode = mode;
        // The same copy from a separate bitmap, where nothing can overlap, gives the reference
        // result.
        expected.Canvas().CopyRect({2, 1, 8, 6}, before.Canvas(), {0, 0, 6, 5});
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // Stored words are compared, so the top byte is checked too. The first mismatch
                // ends the test.
                ASSERT_EQ(bitmap.Scanline(y)[x], expected.Scanline(y)[x]) << x << "," << y;
            }
        }
    }
}

}  // namespace
