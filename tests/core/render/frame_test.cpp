/*
 * Composes frames into the shared back buffer and compares them pixel by pixel with what the
 * atlas, the level cells and the map colours call for. The fixture resets the global level store,
 * editor state, back buffer and carried tile rectangle, then loads an atlas; a test edits cells,
 * draws the viewport and after it the map, and reads the pixels back. The drawing functions share
 * the carried rectangle from cell to cell and from frame to frame, so the order of cells and of
 * frames is itself under test. Later parts cover selection and paste frames, and handing the
 * finished frame to a sink.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "level/LevelStore.h"
#include "platform/PixelCanvas.h"
#include "render/FrameComposition.h"
#include "render/FrameSink.h"
#include "render/SpriteAtlas.h"
#include "render/SpriteSet.h"
#include "render/TileCellTable.h"
#include "session/EditorState.h"
#include "support/render_test_atlas.h"

using namespace LevelEditor;

namespace {

// Bitmaps hold colours in their stored form, so expected colours are converted once here and
// compared with raw scanline values.
constexpr std::uint32_t kBlack = ToStoredPixel(clBlack);
constexpr std::uint32_t kWhite = ToStoredPixel(clWhite);
constexpr std::uint32_t kSilver = ToStoredPixel(clSilver);
constexpr std::uint32_t kPurple = ToStoredPixel(clPurple);

// Offsets count cells from the cursor's cell, whose top left pixel is (300, 290). Columns -5 to 5
// therefore cover x 0 to 659, and rows -4 to 4 cover y 50 to 589.
int CellLeft(int dx) {
    return 300 + 60 * dx;
}
int CellTop(int dy) {
    return 290 + 60 * dy;
}

// The map is 90 cells of 3 pixels, 270 each way, starting at (520, 5); both bounds are inclusive,
// hence 789 and 274.
bool UnderMap(int x, int y) {
    return x >= 520 && x <= 789 && y >= 5 && y <= 274;
}

// The lookup's result is dereferenced unchecked, so the code must have a picture. 'D', 'J', 'P'
// and 0xFF serve below as codes without one and must not be passed here.
PixelRect PictureOf(char code) {
    return *TileCellTable::Lookup(static_cast<std::uint8_t>(code));
}

// Composes frames over a fresh level store and editor state, from a chosen atlas.
class FrameTest : public testing::Test {
protected:
    // These are globals that outlive a test. Without the reset, a picture carried from an earlier
    // test could fill a cell that has none, and the copy mode would still be the one the last
    // drawn overlay left.
    void SetUp() override {
        tileSourceRect = {0, 0, 0, 0};
        ClearBackBuffer();
        backBuffer.Canvas().copyMode = SRCCOPY;
        ResetLevelStore();
        editorState = EditorState{};
        UseAtlas(TestAtlas().Bitmap());
    }
    void TearDown() override {
        tileSourceRect = {0, 0, 0, 0};
        ResetLevelStore();
        editorState = EditorState{};
    }

    // Copies the picture into the fixture's own bitmap, so a temporary may be passed. The sprites
    // are prepared after the copy and from that same bitmap, which keeps the drawn pixels and
    // those AtlasPixel returns in step when a test changes the atlas.
    void UseAtlas(const PixelBitmap& picture) {
        atlas_.SetSize(picture.Width(), picture.Height());
        atlas_.Canvas().CopyRect({0, 0, picture.Width(), picture.Height()}, picture.Canvas(),
                                 {0, 0, picture.Width(), picture.Height()});
        PrepareSprites(sprites_, atlas_.Canvas());
    }

    // The level and cursor of the editor state, as the editor's tick shows them.
    static FrameView View() {
        // Built anew on each call, so a cursor or level changed between two frames takes effect in
        // the second. The selection, paste target and map switch keep their defaults.
        return {levelStore, editorState.currentLevel, editorState.cursorX, editorState.cursorY};
    }

    // The map goes last because it overlaps the viewport's top right cells, which would otherwise
    // be drawn over it.
    void Compose() const {
        DrawViewport(View(), sprites_);
        DrawOverviewMap(View());
    }

    // Returns the stored cell itself for writing. It follows the current cursor and level: with
    // the cursor at column 45, row 45, the offset (-5, -4) is column 40, row 41. Cursor plus
    // offset has to stay within the grid.
    static LevelCell& ViewCell(int dx, int dy) {
        return CellAt(editorState.currentLevel, editorState.cursorY + dy, editorState.cursorX + dx);
    }

    static std::uint32_t FramePixel(int x, int y) { return backBuffer.Scanline(y)[x]; }

    std::uint32_t AtlasPixel(const PixelRect& source, int x, int y) const {
        return atlas_.Scanline(source.top + y)[source.left + x];
    }

    // Whether the cell at (dx, dy) shows the picture at source, comparing the pixels the map
    // leaves visible, and leaving out a border of `border` pixels (where the cursor frame
    // lies on the centre cell).
    testing::AssertionResult CellShows(int dx, int dy, const PixelRect& source,
                                       int border = 0) const {
        // Pixels under the map are skipped, so a cell wholly covered by it passes without a
        // comparison. That holds for dx 4 and 5 with dy -4 to -2, which span x 540 to 659 and y 50
        // to 229; a test of those cells must read the pixels itself.
        for (int y = border; y < 60 - border; ++y) {
            for (int x = border; x < 60 - border; ++x) {
                const int fx = CellLeft(dx) + x;
                const int fy = CellTop(dy) + y;
                if (!UnderMap(fx, fy) && FramePixel(fx, fy) != AtlasPixel(source, x, y)) {
                    return testing::AssertionFailure()
                           << "cell " << dx << "," << dy << " differs at " << x << "," << y;
                }
            }
        }
        return testing::AssertionSuccess();
    }

    PixelBitmap atlas_;
    SpriteSet sprites_;
};

// ---- The start-up frame, with the atlas the program is built with ------------------------

class StartUpFrame : public FrameTest {};

// Swaps the fixture's test atlas for the built-in one and works out all 480,000 pixels
// independently of the drawing code, from the state a fresh EditorState gives.
TEST_F(StartUpFrame, ShowsTerracottaEverywhereTheCursorFrameAndASilverMap) {
    PixelBitmap builtIn;
    const Result loaded = LoadSpriteAtlas(builtIn, kBuiltInAtlasPath);
    ASSERT_TRUE(loaded) << loaded.Message().toStdString();
    UseAtlas(builtIn);
    Compose();

    const PixelRect terracotta = PictureOf('S');
    const MaskedSprite& cursor = sprites_.cursorSprite;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            // Black remains for the margins: above y 50, below y 589, and right of x 659 outside
            // the map.
            std::uint32_t expected = kBlack;
            if (UnderMap(x, y)) {
                // The cursor starts at column 45, row 45, so its dot begins at x 520 + 3 * 45 =
                // 655 and y 5 + 3 * 45 = 140.
                const bool dot = x >= 655 && x <= 657 && y >= 140 && y <= 142;
                expected = dot ? kWhite : kSilver;
            } else if (x <= 659 && y >= 50 && y <= 589) {
                // Position within the cell. The first row of cells starts at y 50, so y 290 gives
                // 240 % 60 = 0, the top line of the centre cell.
                const int cx = (x - 0) % 60;
                const int cy = (y - 50) % 60;
                expected = AtlasPixel(terracotta, cx, cy);
                if (x >= 300 && x < 360 && y >= 290 && y < 350) {
                    // The cursor frame: its image where its mask is black.
                    const std::uint32_t mask =
                        atlas_.Scanline(cursor.maskY + cy)[cursor.maskX + cx];
                    // A black mask pixel lets the sprite's image replace the tile; elsewhere the
                    // terracotta expected so far stays.
                    if (mask == kBlack) {
                        expected = atlas_.Scanline(cursor.imageY + cy)[cursor.imageX + cx];
                    }
                }
            }
            ASSERT_EQ(FramePixel(x, y), expected) << "at " << x << "," << y;
        }
    }
}

// ---- Which cells the viewport shows ------------------------------------------------------

// Codes whose pictures all differ.
const std::string kDistinctPictures = "0123456789ABCEFGIKLMOSRTUVXYZadeimoqrstuwy";

// Column comes first here, while CellAt takes the row first.
struct CursorCase {
    int column;
    int row;
};

class ViewportWindow : public FrameTest, public testing::WithParamInterface<CursorCase> {};

// Fills level 0 with stripes of pictures, so that a cell shown in the wrong place shows the wrong
// picture, then checks the cursor's dot on the map.
TEST_P(ViewportWindow, ShowsTheElevenColumnsAndNineRowsAroundTheCursor) {
    editorState.cursorX = GetParam().column;
    editorState.cursorY = GetParam().row;
    // The string has 42 codes, more than the 11 columns or 9 rows in view, so no two stripes in
    // view share a picture.
    const auto code = [](int n) { return kDistinctPictures[n % kDistinctPictures.size()]; };
    // There are too few pictures to mark 8100 cells individually. The first pass proves which
    // columns are shown and the second which rows.
    for (const bool byColumn : {true, false}) {
        for (int row = 0; row < kGridSize; ++row) {
            for (int column = 0; column < kGridSize; ++column) {
                CellAt(0, row, column).tile = code(byColumn ? column : row);
            }
        }
        Compose();
        for (int dx = -5; dx <= 5; ++dx) {
            for (int dy = -4; dy <= 4; ++dy) {
                // With the cursors used here n runs from 3 to 86, so the index into the codes is
                // never negative.
                const int n = byColumn ? GetParam().column + dx : GetParam().row + dy;
                // The border of 3 leaves out the cursor frame. It is applied to all cells,
                // although just the centre one carries the frame.
                EXPECT_TRUE(CellShows(dx, dy, PictureOf(code(n)), 3))
                    << (byColumn ? "columns" : "rows");
            }
        }
    }
    // For column 8, row 7 the dot covers x 544 to 546 and y 26 to 28. The loops look one pixel
    // further on each side, so a dot too large or shifted fails as well; the map's other colours
    // are silver and purple, which leaves white to the dot.
    const int dotX = 520 + 3 * GetParam().column;
    const int dotY = 5 + 3 * GetParam().row;
    for (int j = -1; j <= 3; ++j) {
        for (int i = -1; i <= 3; ++i) {
            const bool inDot = i >= 0 && i < 3 && j >= 0 && j < 3;
            EXPECT_EQ(FramePixel(dotX + i, dotY + j) == kWhite, inDot) << i << "," << j;
        }
    }
}

// The windows reach columns and rows 3 to 86 at the most, so these cases show no cell beyond the
// edge of the grid.
INSTANTIATE_TEST_SUITE_P(Cursors, ViewportWindow,
                         testing::Values(CursorCase{8, 7}, CursorCase{81, 82}, CursorCase{45, 45},
                                         CursorCase{8, 82}, CursorCase{81, 7}));

// ---- Overlays ------------------------------------------------------------------------------

struct OverlayCase {
    // Becomes part of the test's name, where the test framework accepts letters, digits and
    // underscores and wants no duplicates.
    const char* name;
    bool platformMark;
    std::int32_t bonusKind;
    std::int32_t enemyKind;
    bool babyMark;
    std::vector<int> drawnBottomToTop;  // sprite indices of the test atlas
};

class Overlays : public FrameTest, public testing::WithParamInterface<OverlayCase> {
protected:
    // Each pixel shows the topmost figure that covers it, else the tile.
    void ExpectStack(int dx, int dy, std::vector<int> sprites) {
        // The cells under test keep the tile 'S' that the reset store gives them.
        const PixelRect tile = PictureOf('S');
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 60; ++x) {
                std::uint32_t expected = AtlasPixel(tile, x, y);
                // Goes from the bottom sprite to the top one and overwrites the expectation
                // wherever a figure covers the pixel, so the last covering sprite wins. Pixels off
                // a figure keep what lies beneath.
                for (const int k : sprites) {
                    if (TestAtlas::OnFigure(k, x, y)) {
                        const auto [column, row] = TestAtlas::kSpriteImageCells[k];
                        expected = AtlasPixel(AtlasCellRect(column, row), x, y);
                    }
                }
                ASSERT_EQ(FramePixel(CellLeft(dx) + x, CellTop(dy) + y), expected)
                    << "cell " << dx << "," << dy << " at " << x << "," << y;
            }
        }
    }
};

TEST_P(Overlays, StackPlatformBonusEnemyBabyThenTheCursorFrame) {
    const OverlayCase& c = GetParam();
    // One ordinary cell, the centre with the cursor frame, and the bottom right corner of the
    // view. All three lie clear of the map, which ExpectStack needs because it skips no pixels.
    for (const auto& [dx, dy] : {std::pair{-2, 1}, {0, 0}, {5, 4}}) {
        LevelCell& cell = ViewCell(dx, dy);
        cell.platformMark = c.platformMark;
        cell.bonusKind = c.bonusKind;
        cell.enemyKind = c.enemyKind;
        cell.babyMark = c.babyMark;
    }
    Compose();
    ExpectStack(-2, 1, c.drawnBottomToTop);
    ExpectStack(5, 4, c.drawnBottomToTop);
    // The cursor frame is drawn over the overlays, so it joins the stack last, and on the centre
    // cell alone.
    std::vector<int> centre = c.drawnBottomToTop;
    centre.push_back(kCursorIndex);
    ExpectStack(0, 0, centre);
}

// Bonus kinds 1 to 4 and enemy kinds 1 to 6 have a sprite, and 0 stands for none. The case
// "all_four" expects platform, pacifier, teapot and baby from bottom to top, which fixes the order
// for any two of them that overlap.
INSTANTIATE_TEST_SUITE_P(
    Cells, Overlays,
    testing::Values(
        OverlayCase{"nothing", false, 0, 0, false, {}},
        OverlayCase{"platform", true, 0, 0, false, {kPlatformIndex}},
        OverlayCase{"bottle", false, 1, 0, false, {BonusIndex(1)}},
        OverlayCase{"pacifier", false, 2, 0, false, {BonusIndex(2)}},
        OverlayCase{"nappy", false, 3, 0, false, {BonusIndex(3)}},
        OverlayCase{"rattle", false, 4, 0, false, {BonusIndex(4)}},
        OverlayCase{"beetle", false, 0, 1, false, {EnemyIndex(1)}},
        OverlayCase{"insect", false, 0, 2, false, {EnemyIndex(2)}},
        OverlayCase{"iron", false, 0, 3, false, {EnemyIndex(3)}},
        OverlayCase{"bat", false, 0, 4, false, {EnemyIndex(4)}},
        OverlayCase{"ghost", false, 0, 5, false, {EnemyIndex(5)}},
        OverlayCase{"teapot", false, 0, 6, false, {EnemyIndex(6)}},
        OverlayCase{"baby", false, 0, 0, true, {kBabyIndex}},
        OverlayCase{"all_four",
                    true,
                    2,
                    6,
                    true,
                    {kPlatformIndex, BonusIndex(2), EnemyIndex(6), kBabyIndex}},
        OverlayCase{
            "rattle_beetle_baby", false, 4, 1, true, {BonusIndex(4), EnemyIndex(1), kBabyIndex}},
        OverlayCase{"platform_ghost", true, 0, 5, false, {kPlatformIndex, EnemyIndex(5)}},
        // Kinds out of range draw nothing, the other overlays still do.
        OverlayCase{"bonus_5", false, 5, 0, false, {}},
        OverlayCase{"bonus_minus_1", false, -1, 0, false, {}},
        OverlayCase{"bonus_max", true, INT_MAX, 0, false, {kPlatformIndex}},
        OverlayCase{"enemy_7", false, 0, 7, false, {}},
        OverlayCase{"enemy_minus_1", false, 0, -1, false, {}},
        OverlayCase{"enemy_min", false, 3, INT_MIN, true, {BonusIndex(3), kBabyIndex}}),
    [](const testing::TestParamInfo<OverlayCase>& info) { return info.param.name; });

// ---- Codes without a picture -------------------------------------------------------------

TEST_F(FrameTest, ACodeWithoutAPictureRepeatsTheCellAbove) {
    // A cell without a picture leaves the carried rectangle alone, so 'G' passes through 'D' and
    // on through 0xFF. The 'S' below has its own picture and ends the run.
    ViewCell(-3, -1).tile = 'G';
    ViewCell(-3, 0).tile = 'D';
    ViewCell(-3, 1).tile = 0xFF;
    Compose();
    EXPECT_TRUE(CellShows(-3, -1, PictureOf('G')));
    EXPECT_TRUE(CellShows(-3, 0, PictureOf('G')));
    EXPECT_TRUE(CellShows(-3, 1, PictureOf('G')));
    EXPECT_TRUE(CellShows(-3, 2, PictureOf('S')));
}

TEST_F(FrameTest, ATopCellWithoutAPictureRepeatsTheBottomOfTheColumnToItsLeft) {
    for (int dy = -4; dy <= 4; ++dy) {
        // The column to the left shows '0' except in its bottom cell. If the view were drawn row
        // by row, the cells beside it would repeat '0'; drawn column by column, the 'S' at the
        // bottom carries over to the top of the next column and down through it.
        ViewCell(-2, dy).tile = dy == 4 ? 'S' : '0';
        ViewCell(-1, dy).tile = 'D';
    }
    Compose();
    for (int dy = -4; dy <= 4; ++dy) {
        EXPECT_TRUE(CellShows(-1, dy, PictureOf('S'))) << dy;
    }
}

TEST_F(FrameTest, TheTopLeftCellWithoutAPictureRepeatsTheLastOneOfThePreviousFrame) {
    // The bottom right cell is the last one drawn, so its rectangle stays in tileSourceRect after
    // the frame and is what the next frame starts with.
    ViewCell(5, 4).tile = '0';
    Compose();
    EXPECT_EQ(tileSourceRect, PictureOf('0'));
    ViewCell(-5, -4).tile = 'D';
    Compose();
    EXPECT_TRUE(CellShows(-5, -4, PictureOf('0')));
    EXPECT_TRUE(CellShows(-5, -3, PictureOf('S')));
}

TEST_F(FrameTest, TheCarriedPictureCrossesAChangeOfLevel) {
    ViewCell(5, 4).tile = 'Z';
    Compose();
    // From here ViewCell writes to level 7. That level holds no 'Z', so the picture seen at the
    // top left can come only from the frame of level 0.
    editorState.currentLevel = 7;
    ViewCell(-5, -4).tile = 'J';
    Compose();
    EXPECT_TRUE(CellShows(-5, -4, PictureOf('Z')));
}

TEST_F(FrameTest, CellsWithoutAPictureBeforeAnyPictureStayBlackUnderTheirOverlays) {
    // SetUp emptied the carried rectangle and this is the first cell drawn, so there is no picture
    // to repeat for it or for the 'P' below it.
    ViewCell(-5, -4).tile = 'D';
    ViewCell(-5, -3).tile = 'P';
    ViewCell(-5, -3).platformMark = true;
    Compose();
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            ASSERT_EQ(FramePixel(CellLeft(-5) + x, CellTop(-4) + y), kBlack);
            // The overlay is still drawn on a cell without a tile: the platform's figure shows,
            // and the pixels round it stay black.
            const std::uint32_t expected = TestAtlas::OnFigure(kPlatformIndex, x, y)
                                               ? AtlasPixel(AtlasCellRect(0, 3), x, y)
                                               : kBlack;
            ASSERT_EQ(FramePixel(CellLeft(-5) + x, CellTop(-3) + y), expected);
        }
    }
    EXPECT_TRUE(CellShows(-5, -2, PictureOf('S')));
}

// ---- One cell on a canvas of any kind ---------------------------------------------------

struct LevelCellCase {
    const char* name;
    std::uint8_t tile;
    // The rectangle left by an earlier cell; all zeros means that no picture has been drawn yet.
    PixelRect carriedBefore;
    std::optional<char> shownPicture;  // nothing: the cell is black
};

class LevelCellDrawing : public FrameTest, public testing::WithParamInterface<LevelCellCase> {};

// Draws one cell on a bitmap of its own, at (25, 20) on 100 by 90 pixels, so a margin on each side
// reveals any write outside the cell.
TEST_P(LevelCellDrawing, WritesTheWholeCellAndNothingElse) {
    const LevelCellCase& c = GetParam();
    PixelBitmap dest(100, 90);
    PixelCanvas& canvas = dest.Canvas();
    canvas.brushColor = 0x2040F0;
    canvas.FillRect({0, 0, 100, 90});
    // A mode in which a plain copy would mix the tile with the fill colour. The tile must replace
    // the pixels whatever mode the canvas is in.
    canvas.copyMode = SRCAND;
    LevelCell cell = kResetCell;
    cell.tile = c.tile;
    // Passed in and out: it goes in as the picture to fall back on and comes back as the one
    // shown. When there is none to show, it comes back unchanged.
    PixelRect carried = c.carriedBefore;
    DrawLevelCell(canvas, sprites_, cell, 25, 20, carried);
    const PixelRect expectedCarried = c.shownPicture ? PictureOf(*c.shownPicture) : c.carriedBefore;
    EXPECT_EQ(carried, expectedCarried);
    for (int y = 0; y < 90; ++y) {
        for (int x = 0; x < 100; ++x) {
            std::uint32_t expected = ToStoredPixel(0x2040F0);
            if (x >= 25 && x < 85 && y >= 20 && y < 80) {
                expected = c.shownPicture ? AtlasPixel(PictureOf(*c.shownPicture), x - 25, y - 20)
                                          : kBlack;
            }
            ASSERT_EQ(dest.Scanline(y)[x], expected) << x << "," << y;
        }
    }
    // The black cell must not cost the caller its brush either, so the colour is compared after
    // all the cases.
    EXPECT_EQ(canvas.brushColor, 0x2040F0u);
    EXPECT_EQ(canvas.copyMode, SRCAND) << "no overlay drawn, so the mode stays";
}

INSTANTIATE_TEST_SUITE_P(
    Cells, LevelCellDrawing,
    testing::Values(LevelCellCase{"own_picture", 'G', {0, 0, 0, 0}, 'G'},
                    LevelCellCase{"own_picture_replaces_carried", 'y', PictureOf('0'), 'y'},
                    LevelCellCase{"carried_picture", 'D', PictureOf('0'), '0'},
                    LevelCellCase{"nothing_carried_yet", 'D', {0, 0, 0, 0}, std::nullopt}),
    [](const testing::TestParamInfo<LevelCellCase>& info) { return info.param.name; });

// ---- The overview map ----------------------------------------------------------------------

struct MapColorCase {
    // An int, so that 0xD3 and 0xFF are held as positive numbers until the cast to the code's
    // unsigned byte.
    int tile;
    PlatformColor color;
};

class OverviewMapColors : public testing::TestWithParam<MapColorCase> {};

TEST_P(OverviewMapColors, AreSilverForTerracottaAndPurpleForEverythingElse) {
    EXPECT_EQ(OverviewMapColor(static_cast<std::uint8_t>(GetParam().tile)), GetParam().color);
}

INSTANTIATE_TEST_SUITE_P(Codes, OverviewMapColors,
                         testing::Values(MapColorCase{'S', 0xC0C0C0}, MapColorCase{'s', 0xC0C0C0},
                                         MapColorCase{'0', 0x800080}, MapColorCase{'D', 0x800080},
                                         MapColorCase{'F', 0x800080}, MapColorCase{0, 0x800080},
                                         MapColorCase{0xD3, 0x800080},
                                         MapColorCase{0xFF, 0x800080}));

TEST_F(FrameTest, MapShowsEveryCellOfTheLevelAsA3By3BlockAndNothingButTiles) {
    // The block size 3 and the map's position are written out as numbers below, so a change of
    // scale is reported here first.
    EXPECT_EQ(kOverviewMapScale, 3);
    editorState.currentLevel = 4;
    editorState.cursorX = 8;
    editorState.cursorY = 7;
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            LevelCell& cell = CellAt(4, row, column);
            // Mixes both map colours: row 1, column 1 gives 10 % 5 = 0 and so 's', while row 0,
            // column 1 gives '0'. 'D' has no picture in the viewport, yet on the map it is purple
            // like other codes. The platform marks and enemies set next must leave no trace.
            cell.tile = (row * 7 + column * 3) % 5 == 0 ? 's' : (column % 2 ? '0' : 'D');
            cell.platformMark = row % 3 == 0;
            cell.enemyKind = column % 7;
        }
    }
    // Opposite corners get different colours, so the two single-pixel checks after the loops also
    // pin down where the map begins and ends.
    CellAt(4, 0, 0).tile = 'S';
    CellAt(4, 89, 89).tile = 'x';
    Compose();
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            const bool cursor = column == 8 && row == 7;
            const std::uint32_t expected =
                cursor ? kWhite : ToStoredPixel(OverviewMapColor(CellAt(4, row, column).tile));
            for (int l = 0; l < 3; ++l) {
                for (int k = 0; k < 3; ++k) {
                    ASSERT_EQ(FramePixel(520 + 3 * column + k, 5 + 3 * row + l), expected)
                        << "column " << column << " row " << row;
                }
            }
        }
    }
    EXPECT_EQ(FramePixel(520, 5), kSilver);
    EXPECT_EQ(FramePixel(789, 274), kPurple);
    // Just outside the map.
    EXPECT_EQ(FramePixel(790, 100), kBlack);
    EXPECT_EQ(FramePixel(600, 4), kBlack);
}

TEST_F(FrameTest, TheMapHidesTheViewportCellsUnderItAndNoOthers) {
    for (int dx = -5; dx <= 5; ++dx) {
        for (int dy = -4; dy <= 4; ++dy) {
            // The index runs from 0 at (-5, -4) to 38 at (5, 4), within the 42 codes. Neighbours
            // differ by 1 down a column and by 3 along a row, so they show different pictures.
            ViewCell(dx, dy).tile = kDistinctPictures[(dx + 5) * 3 + dy + 4];
        }
    }
    DrawViewport(View(), sprites_);
    // Before the map, the cells it will cover are drawn like any other.
    for (const auto& [dx, dy] : {std::pair{4, -4}, {5, -4}, {4, -2}, {5, -2}, {3, -1}, {4, -1}}) {
        EXPECT_TRUE(CellShows(dx, dy, PictureOf(ViewCell(dx, dy).tile)));
        // CellShows passes over the pixels where the map will lie, so these cells are compared
        // once more in full while the map is not yet drawn.
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 60; ++x) {
                ASSERT_EQ(FramePixel(CellLeft(dx) + x, CellTop(dy) + y),
                          AtlasPixel(PictureOf(ViewCell(dx, dy).tile), x, y));
            }
        }
    }
    DrawOverviewMap(View());
    for (int dx = -5; dx <= 5; ++dx) {
        for (int dy = -4; dy <= 4; ++dy) {
            EXPECT_TRUE(
                CellShows(dx, dy, PictureOf(ViewCell(dx, dy).tile), dx == 0 && dy == 0 ? 3 : 0));
        }
    }
    // The edges: x 519 and y 275 are the viewport's, x 520 and y 274 the map's.
    EXPECT_EQ(FramePixel(519, 100), AtlasPixel(PictureOf(ViewCell(3, -4).tile), 39, 50));
    // The map pixels checked here belong to columns 0 and 13, outside the part of the level
    // changed above, so they show the silver of 'S'.
    EXPECT_EQ(FramePixel(520, 100), kSilver);
    EXPECT_EQ(FramePixel(560, 275), AtlasPixel(PictureOf(ViewCell(4, -1).tile), 20, 45));
    EXPECT_EQ(FramePixel(560, 274), kSilver);
}

// The map drawn for a picture of another size, partly outside it, keeps its pixels in place.
TEST(LevelMap, DrawnPartlyOutsideTheCanvasKeepsThePartInside) {
    // Static storage keeps the 8100 cells off the stack.
    static LevelGrid grid;
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            grid[row][column] = kResetCell;
            // Diagonal stripes three cells apart, so a map shifted by one cell along a row or a
            // column has other colours.
            grid[row][column].tile = (row + column) % 3 == 0 ? 'S' : 'q';
        }
    }
    PixelBitmap whole(270, 270);
    DrawLevelMap(whole.Canvas(), grid, 0, 0);
    // The first offset cuts blocks in two: the part's pixel (0, 0) is the whole map's (100, 50),
    // inside the blocks of column 33 and row 16. The second starts within the canvas and runs off
    // its right and bottom edges. The third leaves just the map's last pixel column in view.
    for (const auto& [left, top] : {std::pair{-100, -50}, {30, 20}, {-269, 0}}) {
        PixelBitmap part(200, 150);
        DrawLevelMap(part.Canvas(), grid, left, top);
        for (int y = 0; y < 150; ++y) {
            for (int x = 0; x < 200; ++x) {
                const bool onMap = x - left >= 0 && x - left < 270 && y - top >= 0 && y - top < 270;
                // Off the map a new bitmap's black must be untouched. On it, the pixel has to
                // equal the one at the same map position in the uncut drawing.
                const std::uint32_t expected = onMap ? whole.Scanline(y - top)[x - left] : kBlack;
                ASSERT_EQ(part.Scanline(y)[x], expected) << left << "," << top;
            }
        }
    }
    EXPECT_EQ(whole.Scanline(0)[0], kSilver);
    EXPECT_EQ(whole.Scanline(0)[3], kPurple);
}

// ---- Frames of the selection and of the paste target --------------------------------------

constexpr std::uint32_t kCyan = ToStoredPixel(kSelectionFrameColor);
constexpr std::uint32_t kMagenta = ToStoredPixel(kPasteTargetFrameColor);

// The frames are told from the pictures by colour alone, so neither colour may occur in the atlas
// or equal a colour of the map.
TEST(FrameColours, NoPixelOfTheBuiltInAtlasHasAFrameColour) {
    PixelBitmap builtIn;
    const Result loaded = LoadSpriteAtlas(builtIn, kBuiltInAtlasPath);
    ASSERT_TRUE(loaded) << loaded.Message().toStdString();
    const std::uint32_t* begin = builtIn.Bits();
    const std::uint32_t* end = begin + builtIn.Width() * builtIn.Height();
    EXPECT_EQ(std::count(begin, end, kCyan), 0);
    EXPECT_EQ(std::count(begin, end, kMagenta), 0);
    EXPECT_NE(kCyan, kSilver);
    EXPECT_NE(kMagenta, kPurple);
}

// NoFrame asks for neither frame colour and does not care which picture or map colour is there.
enum class Seen { Selection, PasteTarget, NoFrame };

struct Probe {
    int x;
    int y;
    Seen seen;
};

struct RegionFrameCase {
    const char* name;
    // A function and not a finished selection, because the parameters are made before the test has
    // put its tiles into the grid that SameTile searches.
    CellSelection (*selection)(const LevelGrid& grid);
    CellRect pasteTarget;
    std::vector<Probe> probes;
};

// Failures then print the case's name, not its raw bytes.
std::ostream& operator<<(std::ostream& out, const RegionFrameCase& c) {
    return out << c.name;
}

CellSelection NoSelection(const LevelGrid&) {
    return {};
}

// Columns 41..43, rows 42..43: pixels x 60..239, y 110..229 with the cursor at 45, 45.
CellSelection SmallRectangle(const LevelGrid&) {
    return CellSelection::Rect({41, 42, 3, 2});
}

// Columns 30..43, rows 30..43: the viewport (columns 40..50, rows 41..49) shows its corner.
CellSelection RectangleReachingPastTheView(const LevelGrid&) {
    return CellSelection::Rect({30, 30, 14, 14});
}

// The cells of code '0', which the test puts at (42, 41), (42, 42) and (43, 41): an L.
CellSelection LShapedCells(const LevelGrid& grid) {
    return CellSelection::SameTile(grid, '0');
}

class RegionFrames : public FrameTest, public testing::WithParamInterface<RegionFrameCase> {};

TEST_P(RegionFrames, AreDrawnAlongTheBoundaryOnly) {
    editorState.cursorX = 45;
    editorState.cursorY = 45;
    // Done before the selection is made, since LShapedCells looks for these tiles. The other cases
    // get them too, where they change the pictures but no frame.
    for (const auto& [row, column] : {std::pair{42, 41}, {42, 42}, {43, 41}}) {
        CellAt(0, row, column).tile = '0';
    }
    // The view keeps a pointer to it, so it has to live until both drawing calls are done. Without
    // a selection the pointer leads to an empty one, which draws no frame.
    const CellSelection selection = GetParam().selection(levelStore.cells[0]);
    FrameView view = View();
    view.selection = &selection;
    view.pasteTarget = GetParam().pasteTarget;
    DrawViewport(view, sprites_);
    DrawOverviewMap(view);
    for (const Probe& probe : GetParam().probes) {
        const std::uint32_t pixel = FramePixel(probe.x, probe.y);
        const bool framed = pixel == kCyan || pixel == kMagenta;
        switch (probe.seen) {
            case Seen::Selection:
                EXPECT_EQ(pixel, kCyan) << "at " << probe.x << "," << probe.y;
                break;
            case Seen::PasteTarget:
                EXPECT_EQ(pixel, kMagenta) << "at " << probe.x << "," << probe.y;
                break;
            case Seen::NoFrame:
                EXPECT_FALSE(framed) << "at " << probe.x << "," << probe.y;
                break;
        }
    }
}

// Map pixels: the cell at column c, row r is the block at x 520 + 3c, y 5 + 3r.
INSTANTIATE_TEST_SUITE_P(
    Regions, RegionFrames,
    testing::Values(
        RegionFrameCase{"rectangle",
                        SmallRectangle,
                        {},
                        {// Its four sides, three pixels thick, inside its outer cells.
                         {60, 110, Seen::Selection},
                         {150, 110, Seen::Selection},
                         {150, 112, Seen::Selection},
                         {150, 113, Seen::NoFrame},
                         {60, 150, Seen::Selection},
                         {62, 150, Seen::Selection},
                         {63, 150, Seen::NoFrame},
                         {239, 200, Seen::Selection},
                         {237, 200, Seen::Selection},
                         {236, 200, Seen::NoFrame},
                         {150, 229, Seen::Selection},
                         {150, 227, Seen::Selection},
                         {150, 226, Seen::NoFrame},
                         // Inside, between its cells, and just outside: nothing.
                         {150, 170, Seen::NoFrame},
                         {150, 169, Seen::NoFrame},
                         {120, 150, Seen::NoFrame},
                         {150, 109, Seen::NoFrame},
                         {59, 150, Seen::NoFrame},
                         {240, 200, Seen::NoFrame},
                         // On the map: one pixel round the blocks x 643..651, y 131..136.
                         {643, 131, Seen::Selection},
                         {647, 131, Seen::Selection},
                         {643, 134, Seen::Selection},
                         {651, 134, Seen::Selection},
                         {647, 136, Seen::Selection},
                         {647, 133, Seen::NoFrame},
                         {644, 132, Seen::NoFrame},
                         {642, 133, Seen::NoFrame},
                         {647, 137, Seen::NoFrame}}},
        RegionFrameCase{"rectangle reaching past the viewport",
                        RectangleReachingPastTheView,
                        {},
                        {// The sides inside the view are drawn; none where the view cuts it.
                         {238, 60, Seen::Selection},
                         {100, 228, Seen::Selection},
                         {1, 150, Seen::NoFrame},
                         {100, 51, Seen::NoFrame},
                         {0, 60, Seen::NoFrame},
                         {120, 170, Seen::NoFrame},
                         // The map shows it whole.
                         {520 + 90, 5 + 90, Seen::Selection},
                         {520 + 3 * 43 + 2, 5 + 100, Seen::Selection},
                         {520 + 100, 5 + 3 * 43 + 2, Seen::Selection},
                         {520 + 100, 5 + 100, Seen::NoFrame}}},
        RegionFrameCase{"cells of one code in an L",
                        LShapedCells,
                        {},
                        {// (42, 41): top and left; its sides next to (42, 42) and (43, 41) not.
                         {90, 110, Seen::Selection},
                         {60, 140, Seen::Selection},
                         {118, 140, Seen::NoFrame},
                         {90, 168, Seen::NoFrame},
                         // (42, 42): top, right and bottom.
                         {150, 111, Seen::Selection},
                         {178, 140, Seen::Selection},
                         {150, 168, Seen::Selection},
                         {121, 140, Seen::NoFrame},
                         // (43, 41): left, bottom and right, not the top.
                         {61, 200, Seen::Selection},
                         {90, 228, Seen::Selection},
                         {118, 200, Seen::Selection},
                         {90, 171, Seen::NoFrame},
                         // (43, 42) is not selected.
                         {150, 200, Seen::NoFrame},
                         // On the map, the block of (42, 42) at x 646..648, y 131..133: its
                         // bottom side borders (43, 42), its left side (42, 41).
                         {647, 133, Seen::Selection},
                         {646, 132, Seen::NoFrame}}},
        RegionFrameCase{"paste target",
                        NoSelection,
                        {41, 42, 3, 2},
                        {// Dashed: 20 pixels drawn, 10 left out, each side starting and
                         // ending with a drawn piece.
                         {60, 110, Seen::PasteTarget},
                         {69, 111, Seen::PasteTarget},
                         {75, 110, Seen::NoFrame},
                         {85, 110, Seen::PasteTarget},
                         {60, 125, Seen::NoFrame},
                         {60, 145, Seen::PasteTarget},
                         {239, 229, Seen::PasteTarget},
                         {150, 150, Seen::NoFrame},
                         {643, 131, Seen::PasteTarget},
                         {651, 136, Seen::PasteTarget},
                         {647, 133, Seen::NoFrame}}},
        RegionFrameCase{"paste target reaching past the grid",
                        NoSelection,
                        {85, 88, 10, 5},
                        {// On the map only the part in the grid, closed at the grid's edge.
                         {520 + 3 * 85, 5 + 3 * 88, Seen::PasteTarget},
                         {789, 5 + 3 * 89, Seen::PasteTarget},
                         {520 + 3 * 87, 274, Seen::PasteTarget},
                         {520 + 3 * 87, 5 + 3 * 88 + 1, Seen::NoFrame},
                         {790, 5 + 3 * 89, Seen::NoFrame},
                         {520 + 3 * 87, 275, Seen::NoFrame}}}),
    [](const testing::TestParamInfo<RegionFrameCase>& info) {
        // The case names contain spaces, which the test framework does not accept in a test's
        // name.
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(FrameTest, AHiddenMapDrawsNothingAndLeavesTheViewportWhole) {
    // Selects the whole grid. Its boundary lies outside the viewport but runs round the edge of
    // the map, so a map drawn in spite of the switch would change pixels.
    const CellSelection selection = CellSelection::Rect({0, 0, 90, 90});
    FrameView view = View();
    view.selection = &selection;
    view.showMap = false;
    DrawViewport(view, sprites_);
    const std::vector<std::uint32_t> viewport(backBuffer.Bits(), backBuffer.Bits() + 800 * 600);
    DrawOverviewMap(view);
    EXPECT_TRUE(std::equal(viewport.begin(), viewport.end(), backBuffer.Bits()));
    view.showMap = true;
    DrawOverviewMap(view);
    // The frame is one pixel wide on the map: (520, 5) is on it and (521, 6), still in the corner
    // cell's block, shows the tile's colour.
    EXPECT_EQ(FramePixel(520, 5), kCyan);
    EXPECT_EQ(FramePixel(521, 6), kSilver);
}

// ---- Whole frames ------------------------------------------------------------------------

TEST_F(FrameTest, AFrameDoesNotDependOnWhatTheBackBufferHeldOrItsCopyMode) {
    ViewCell(1, 2).tile = 'X';
    ViewCell(-4, 3).bonusKind = 2;
    ViewCell(0, 0).enemyKind = 4;
    Compose();
    std::vector<std::uint32_t> first(backBuffer.Bits(), backBuffer.Bits() + 800 * 600);
    // The last overlay leaves the canvas in this mode, so a second frame begins with it. A tile or
    // background drawn in that mode would mix with the old pixels, which the bright fill below
    // would bring to light.
    EXPECT_EQ(backBuffer.Canvas().copyMode, SRCPAINT);
    backBuffer.Canvas().brushColor = 0x00FF7F;
    backBuffer.Canvas().FillRect({0, 0, 800, 600});
    Compose();
    EXPECT_TRUE(std::equal(first.begin(), first.end(), backBuffer.Bits()));
}

TEST_F(FrameTest, WithoutPreparedSpritesTheViewportStaysBlack) {
    // An empty set stands for an atlas that was not prepared. The map takes its colours from the
    // tile codes and needs no sprites, so it still appears.
    sprites_ = SpriteSet{};
    Compose();
    EXPECT_EQ(FramePixel(300, 300), kBlack);
    EXPECT_EQ(FramePixel(0, 589), kBlack);
    EXPECT_EQ(FramePixel(520, 5), kSilver);
}

// Copies the pixels during the call, so the comparison afterwards does not depend on the frame it
// was handed.
class RecordingSink : public FrameSink {
public:
    void ShowFrame(const PixelBitmap& frame) override {
        ++calls;
        width = frame.Width();
        height = frame.Height();
        pixels.assign(frame.Bits(), frame.Bits() + frame.Width() * frame.Height());
    }
    int calls = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

TEST_F(FrameTest, PresentFrameHandsTheWholeFrameOverInOnePiece) {
    ViewCell(2, 2).babyMark = true;
    Compose();
    RecordingSink sink;
    PresentFrame(sink);
    EXPECT_EQ(sink.calls, 1);
    // The size is asserted first because the comparison below reads as many back buffer pixels as
    // the sink has recorded.
    ASSERT_EQ(sink.width, 800);
    ASSERT_EQ(sink.height, 600);
    EXPECT_TRUE(std::equal(sink.pixels.begin(), sink.pixels.end(), backBuffer.Bits()));
}

TEST_F(FrameTest, ClearBackBufferMakesItAnEmptyBlackFrame) {
    // Starts from a wrong size and a white pixel, so clearing must restore both the 800 by 600
    // size and the black. The size is asserted before 480,000 pixels are read.
    backBuffer.SetSize(3, 3);
    backBuffer.Canvas().SetPixel(1, 1, clWhite);
    ClearBackBuffer();
    ASSERT_EQ(backBuffer.Width(), 800);
    ASSERT_EQ(backBuffer.Height(), 600);
    EXPECT_TRUE(std::all_of(backBuffer.Bits(), backBuffer.Bits() + 800 * 600,
                            [](std::uint32_t p) { return p == kBlack; }));
}

}  // namespace
