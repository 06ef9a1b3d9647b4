#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "level/LevelStore.h"
#include "level/PictureZoom.h"
#include "platform/PixelCanvas.h"
#include "regions/CellSelection.h"
#include "render/FrameComposition.h"
#include "render/ScaledSprites.h"
#include "render/SpriteAtlas.h"
#include "render/SpriteSet.h"
#include "render/TileCellTable.h"
#include "session/EditorState.h"
#include "support/render_test_atlas.h"

using namespace LevelEditor;

namespace {

constexpr std::uint32_t kBlack = ToStoredPixel(clBlack);
constexpr std::uint32_t kCyan = ToStoredPixel(kSelectionFrameColor);
constexpr std::uint32_t kMagenta = ToStoredPixel(kPasteTargetFrameColor);

// How each smaller zoom draws: the pixels of a cell, the frames' thickness and the paste target's
// dashes along a cell side (the pattern of 60 pixels, 10 drawn, 10 left out, 20 drawn, ..., in
// proportion).
struct Zoom {
    PictureZoom zoom;
    int side;
    int thickness;
    std::vector<std::pair<int, int>> dashes;  // drawn from, to
};

const Zoom kZooms[] = {
    {PictureZoom::Half, 30, 2, {{0, 5}, {10, 20}, {25, 30}}},
    {PictureZoom::Quarter, 15, 2, {{0, 3}, {5, 10}, {13, 15}}},
    {PictureZoom::Tenth, 6, 1, {{0, 1}, {2, 4}, {5, 6}}},
};

std::ostream& operator<<(std::ostream& out, const Zoom& zoom) {
    return out << zoom.side << " px";
}

// The corner of cell (column, row) in the frame: the view's cell at (300, 290) while the picture
// shows part of the level, the level's first cell at (60, 50) at 6 pixels a cell.
std::pair<int, int> CellCorner(const Zoom& zoom, int column, int row) {
    if (zoom.side == 6) {
        return {60 + 6 * column, 50 + 6 * row};
    }
    return {300 + zoom.side * (column - editorState.view.column),
            290 + zoom.side * (row - editorState.view.row)};
}

// Whether the viewport shows cell (column, row): the cells that fit in it around the view's cell,
// reaching past the grid near its edges; the level's own at 6 pixels a cell.
bool Shown(const Zoom& zoom, int column, int row) {
    if (zoom.side == 6) {
        return row >= 0 && row < kGridSize && column >= 0 && column < kGridSize;
    }
    const auto [x, y] = CellCorner(zoom, column, row);
    return x >= 0 && y >= 50 && x + zoom.side <= 660 && y + zoom.side <= 590;
}

// A frame composed here pixel by pixel from the scaled tiles and sprites.
class ReferenceFrame {
public:
    ReferenceFrame() : pixels_(800 * 600, kBlack) {}

    std::uint32_t& At(int x, int y) { return pixels_[y * 800 + x]; }

    void Tile(const ScaledSpriteSet& scaled, const std::optional<PixelRect>& source, int x, int y) {
        for (int j = 0; j < scaled.cellSide; ++j) {
            for (int i = 0; i < scaled.cellSide; ++i) {
                At(x + i, y + j) =
                    source ? scaled.atlas.Scanline(source->top * scaled.cellSide / 60 +
                                                   j)[source->left * scaled.cellSide / 60 + i]
                           : kBlack;
            }
        }
    }

    // Premultiplied colour over what lies below: colour + below * (255 - alpha) / 255.
    void Sprite(const ScaledSprite& sprite, int x, int y) {
        for (int j = 0; j < sprite.side; ++j) {
            for (int i = 0; i < sprite.side; ++i) {
                const std::uint32_t over = sprite.pixels[j * sprite.side + i];
                std::uint32_t& below = At(x + i, y + j);
                std::uint32_t mixed = 0xFF000000u;
                for (const int shift : {16, 8, 0}) {
                    const std::uint32_t rest = 255 - (over >> 24);
                    mixed |=
                        ((over >> shift & 0xFFu) + ((below >> shift & 0xFFu) * rest + 127) / 255)
                        << shift;
                }
                below = mixed;
            }
        }
    }

    void Fill(int left, int top, int right, int bottom, std::uint32_t pixel) {
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                At(x, y) = pixel;
            }
        }
    }

private:
    std::vector<std::uint32_t> pixels_;
};

class ZoomedFrame : public testing::TestWithParam<Zoom> {
protected:
    void SetUp() override {
        tileSourceRect = {0, 0, 0, 0};
        ClearBackBuffer();
        ResetLevelStore();
        editorState = EditorState{};
        atlas_.SetSize(kAtlasSize, kAtlasSize);
        atlas_.Canvas().CopyRect({0, 0, kAtlasSize, kAtlasSize}, TestAtlas().Canvas(),
                                 {0, 0, kAtlasSize, kAtlasSize});
        PrepareSprites(sprites_, atlas_.Canvas());
    }
    void TearDown() override {
        tileSourceRect = {0, 0, 0, 0};
        ResetLevelStore();
        editorState = EditorState{};
    }

    const ScaledSpriteSet& Scaled() const { return *SpritesAtZoom(sprites_, GetParam().zoom); }

    // The reference of the view's frame, without the map.
    std::vector<std::uint32_t> Reference(const CellSelection& selection, const CellRect& target) {
        const Zoom& zoom = GetParam();
        const ScaledSpriteSet& scaled = Scaled();
        ReferenceFrame frame;
        std::optional<PixelRect> carried;
        for (int column = -20; column < kGridSize + 20; ++column) {
            for (int row = -20; row < kGridSize + 20; ++row) {
                const auto [x, y] = CellCorner(zoom, column, row);
                const bool inGrid =
                    row >= 0 && row < kGridSize && column >= 0 && column < kGridSize;
                if (!Shown(zoom, column, row) || !inGrid) {
                    continue;
                }
                const LevelCell& cell = CellAt(0, row, column);
                if (const auto picture = TileCellTable::Lookup(cell.tile)) {
                    carried = picture;
                }
                frame.Tile(scaled, carried, x, y);
                if (cell.platformMark) {
                    frame.Sprite(scaled.platformSprite, x, y);
                }
                if (cell.bonusKind >= 1 && cell.bonusKind <= 4) {
                    frame.Sprite(scaled.bonusSprites[cell.bonusKind], x, y);
                }
                if (cell.enemyKind >= 1 && cell.enemyKind <= 6) {
                    frame.Sprite(scaled.enemySprites[cell.enemyKind], x, y);
                }
                if (cell.babyMark) {
                    frame.Sprite(scaled.babySprite, x, y);
                }
            }
        }
        FrameCells(frame, [&](int row, int column) { return selection.Contains(row, column); },
                   kCyan, {{0, zoom.side}});
        FrameCells(
            frame, [&](int row, int column) { return target.Contains(row, column); }, kMagenta,
            zoom.dashes);
        const auto [cursorX, cursorY] = CellCorner(zoom, editorState.cursorX, editorState.cursorY);
        frame.Sprite(scaled.cursorSprite, cursorX, cursorY);
        std::vector<std::uint32_t> pixels(800 * 600);
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                pixels[y * 800 + x] = frame.At(x, y);
            }
        }
        return pixels;
    }

    // On each shown cell inside, the sides bordering a cell outside, inside the cell.
    template <typename Inside>
    void FrameCells(ReferenceFrame& frame, const Inside& inside, std::uint32_t colour,
                    const std::vector<std::pair<int, int>>& dashes) {
        const Zoom& zoom = GetParam();
        const int t = zoom.thickness;
        for (int column = -20; column < kGridSize + 20; ++column) {
            for (int row = -20; row < kGridSize + 20; ++row) {
                const auto [x, y] = CellCorner(zoom, column, row);
                if (!Shown(zoom, column, row) || !inside(row, column)) {
                    continue;
                }
                for (const auto& [from, to] : dashes) {
                    if (!inside(row - 1, column)) {
                        frame.Fill(x + from, y, x + to, y + t, colour);
                    }
                    if (!inside(row + 1, column)) {
                        frame.Fill(x + from, y + zoom.side - t, x + to, y + zoom.side, colour);
                    }
                    if (!inside(row, column - 1)) {
                        frame.Fill(x, y + from, x + t, y + to, colour);
                    }
                    if (!inside(row, column + 1)) {
                        frame.Fill(x + zoom.side - t, y + from, x + zoom.side, y + to, colour);
                    }
                }
            }
        }
    }

    void ExpectFrame(const CellSelection& selection, const CellRect& target) {
        FrameView view{levelStore, 0, editorState.cursorX, editorState.cursorY};
        view.pictureView = editorState.view;
        view.selection = &selection;
        view.pasteTarget = target;
        view.showMap = false;
        view.zoom = GetParam().zoom;
        DrawViewport(view, sprites_);
        DrawOverviewMap(view);
        const std::vector<std::uint32_t> expected = Reference(selection, target);
        int differing = 0;
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                if (backBuffer.Scanline(y)[x] != expected[y * 800 + x] && ++differing <= 5) {
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex
                                  << backBuffer.Scanline(y)[x] << " where the reference has "
                                  << expected[y * 800 + x];
                }
            }
        }
        EXPECT_EQ(differing, 0);
    }

    PixelBitmap atlas_;
    SpriteSet sprites_;
};

// A level of many pictures, codes without one, every overlay and kinds out of range, with
// something at its corners.
void FillLevel() {
    const char codes[] = "0123456789ABCEFGIKLMOSRTUVXYZadeimoqrstuwyDHJ";
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            LevelCell& cell = CellAt(0, row, column);
            const int n = row * 7 + column * 3;
            cell.tile = static_cast<std::uint8_t>(codes[n % (sizeof codes - 1)]);
            cell.platformMark = n % 5 == 0;
            cell.bonusKind = n % 7 - 1;  // -1 to 5
            cell.enemyKind = n % 9 - 1;  // -1 to 7
            cell.babyMark = n % 11 == 0;
        }
    }
    CellAt(0, 0, 0) = {'G', 6, false, 1, 4, true, true};
    CellAt(0, 89, 89) = {'E', 3, false, 1, 1, false, true};
    CellAt(0, 0, 89) = {'a', 0, false, 1, 0, true, false};
}

// The cursor in the middle, a selection whose sides cross the viewport's edges at the zooms
// that show part of the level, and a paste target inside the view.
TEST_P(ZoomedFrame, InTheMiddleMatchesTheReferenceWithARegionCrossingTheView) {
    FillLevel();
    editorState.cursorX = 45;
    editorState.cursorY = 45;
    editorState.view = {45, 45};
    ExpectFrame(CellSelection::Rect({30, 40, 40, 30}), {43, 42, 4, 3});
}

// The picture standing on another cell than the cursor's, as it does once the cursor has moved
// under a still picture: the cells, the frames and the cursor frame where that view puts them,
// the cursor's no longer in the middle.
TEST_P(ZoomedFrame, OnAViewApartFromTheCursorMatchesTheReference) {
    FillLevel();
    editorState.cursorX = 44;
    editorState.cursorY = 47;
    editorState.view = {51, 40};
    ExpectFrame(CellSelection::Rect({40, 44, 6, 5}), {44, 47, 3, 3});
}

// The cursor at the top left of its reach: the picture reaches past the grid's edge (black
// there) and shows the level's corner cell; the selection is of the cells of one code, in many
// pieces, the paste target reaches past the grid.
TEST_P(ZoomedFrame, AtTheLevelsEdgeMatchesTheReference) {
    FillLevel();
    editorState.cursorX = kCursorMinX;
    editorState.cursorY = kCursorMinY;
    editorState.view = {kCursorMinX, kCursorMinY};
    ExpectFrame(CellSelection::SameTile(levelStore.cells[0], 'G'), {-3, 2, 5, 4});
}

// The cursor at the bottom right of its reach, and the whole level selected.
TEST_P(ZoomedFrame, AtTheOtherEdgeWithTheWholeLevelSelectedMatchesTheReference) {
    FillLevel();
    editorState.cursorX = kCursorMaxX;
    editorState.cursorY = kCursorMaxY;
    editorState.view = {kCursorMaxX, kCursorMaxY};
    ExpectFrame(CellSelection::Rect({0, 0, kGridSize, kGridSize}), {});
}

INSTANTIATE_TEST_SUITE_P(Zooms, ZoomedFrame, testing::ValuesIn(kZooms));

// The map is drawn over the picture at every zoom, as the view says.
TEST(ZoomedFrameMap, IsDrawnOverTheWholeLevelWhenShown) {
    PixelBitmap atlas(kAtlasSize, kAtlasSize);
    SpriteSet sprites;
    PrepareSprites(sprites, atlas.Canvas());
    ResetLevelStore();
    ClearBackBuffer();
    FrameView view{levelStore, 0, 45, 45};
    view.zoom = PictureZoom::Tenth;
    for (const bool shown : {false, true}) {
        view.showMap = shown;
        DrawViewport(view, sprites);
        DrawOverviewMap(view);
        // (580, 100) lies on the level's picture and on the map.
        EXPECT_EQ(backBuffer.Scanline(100)[580] == ToStoredPixel(clSilver), shown);
    }
    ResetLevelStore();
}

}  // namespace
