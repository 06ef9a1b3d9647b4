#include "render/FrameComposition.h"

#include <cstring>

#include "render/TileCellTable.h"

namespace LevelEditor {

PixelBitmap backBuffer;
PixelRect tileSourceRect{0, 0, 0, 0};

namespace {

constexpr int kMapBlock = kOverviewMapScale;
constexpr int kMapSide = kGridSize * kMapBlock;

bool InsideGrid(int level, int row, int column) {
    return level >= 0 && level < kLevelCount && row >= 0 && row < kGridSize && column >= 0 &&
           column < kGridSize;
}

// Black on everything the viewport's cells do not cover: the band above, the band below and
// the strip at the right. Each cell then writes all of its own pixels, so the frame comes
// out as if it had been cleared whole, without clearing most of it twice.
void FillAroundViewport(PixelCanvas& canvas) {
    const int left = kCentreCellX - kViewportReachX * kCellPixels;
    const int top = kCentreCellY - kViewportReachY * kCellPixels;
    const int right = kCentreCellX + (kViewportReachX + 1) * kCellPixels;
    const int bottom = kCentreCellY + (kViewportReachY + 1) * kCellPixels;
    canvas.FillRect({0, 0, kFrameWidth, top});
    canvas.FillRect({0, bottom, kFrameWidth, kFrameHeight});
    canvas.FillRect({0, top, left, bottom});
    canvas.FillRect({right, top, kFrameWidth, bottom});
}

// The tile picture at source over the whole cell at (x, y), as a copy onto a black cell would
// give it: a plain copy where source is a whole cell of the atlas, black where it is not (and
// all black without an atlas). The canvas keeps its brush and copy mode.
void DrawTile(PixelCanvas& dest, const PixelCanvas* atlas, const PixelRect& source, int x, int y) {
    const PixelRect cell{x, y, x + kCellPixels, y + kCellPixels};
    const PlatformColor brush = dest.brushColor;
    const CopyMode mode = dest.copyMode;
    const bool wholeCell =
        atlas != nullptr && source.Width() == kCellPixels && source.Height() == kCellPixels &&
        atlas->Bitmap().Contains(source.left, source.top, kCellPixels, kCellPixels);
    if (!wholeCell) {
        dest.brushColor = clBlack;
        dest.FillRect(cell);
    }
    dest.copyMode = SRCCOPY;
    if (atlas != nullptr) {
        dest.CopyRect(cell, *atlas, source);
    }
    dest.copyMode = mode;
    dest.brushColor = brush;
}

constexpr std::uint32_t StoredMapPixel(std::uint8_t tile) {
    return tile == 'S' || tile == 's' ? ToStoredPixel(clSilver) : ToStoredPixel(clPurple);
}

// The map row by row: one pixel row per level row is written, then copied twice below it.
void DrawLevelMapRows(PixelBitmap& dest, const LevelGrid& grid, int left, int top) {
    for (int row = 0; row < kGridSize; ++row) {
        const int y = top + row * kMapBlock;
        std::uint32_t* line = dest.Scanline(y) + left;
        for (int column = 0; column < kGridSize; ++column) {
            const std::uint32_t pixel = StoredMapPixel(grid[row][column].tile);
            for (int k = 0; k < kMapBlock; ++k) {
                line[column * kMapBlock + k] = pixel;
            }
        }
        for (int l = 1; l < kMapBlock; ++l) {
            std::memcpy(dest.Scanline(y + l) + left, line, kMapSide * sizeof(std::uint32_t));
        }
    }
}

// The block of one level cell in a map whose corner is at (left, top), pixel by pixel through
// the canvas, which leaves out what falls outside it.
void SetMapBlock(PixelCanvas& dest, int left, int top, int column, int row, PlatformColor color) {
    for (int k = 0; k < kMapBlock; ++k) {
        for (int l = 0; l < kMapBlock; ++l) {
            dest.SetPixel(left + column * kMapBlock + k, top + row * kMapBlock + l, color);
        }
    }
}

// The dashes of the paste target's frame along one side of a cell, from its top or left end:
// dashes of 20 pixels with gaps of 10, laid out alike on every side and every cell (60 is a
// whole number of periods), so that the corners are drawn and dashes run on from cell to cell.
struct Dash {
    int from;
    int to;
};
constexpr std::array<Dash, 3> kPasteDashes{{{0, 10}, {20, 40}, {50, 60}}};
constexpr std::array<Dash, 1> kSolidSide{{{0, kCellPixels}}};

// The strip of a cell side from `along` to `along + length` of the side's length, across it from
// `across` for the frame's thickness; horizontal sides run along x.
template <std::size_t N>
void FillSide(PixelCanvas& canvas, bool horizontal, int along, int across,
              const std::array<Dash, N>& dashes) {
    for (const Dash& dash : dashes) {
        if (horizontal) {
            canvas.FillRect(
                {along + dash.from, across, along + dash.to, across + kViewportFrameThickness});
        } else {
            canvas.FillRect(
                {across, along + dash.from, across + kViewportFrameThickness, along + dash.to});
        }
    }
}

// On every visible cell where inside(row, column) holds, a strip inside each side whose
// neighbour is outside: the boundary of the cells, cut off where the viewport ends.
template <typename Inside, std::size_t N>
void DrawViewportFrame(PixelCanvas& canvas, const FrameView& view, const Inside& inside,
                       PlatformColor color, const std::array<Dash, N>& dashes) {
    const PlatformColor brush = canvas.brushColor;
    canvas.brushColor = color;
    constexpr int kFar = kCellPixels - kViewportFrameThickness;
    for (int dx = -kViewportReachX; dx <= kViewportReachX; ++dx) {
        for (int dy = -kViewportReachY; dy <= kViewportReachY; ++dy) {
            const int row = view.cursorRow + dy;
            const int column = view.cursorColumn + dx;
            if (!inside(row, column)) {
                continue;
            }
            const int x = kCentreCellX + kCellPixels * dx;
            const int y = kCentreCellY + kCellPixels * dy;
            if (!inside(row - 1, column)) {
                FillSide(canvas, true, x, y, dashes);
            }
            if (!inside(row + 1, column)) {
                FillSide(canvas, true, x, y + kFar, dashes);
            }
            if (!inside(row, column - 1)) {
                FillSide(canvas, false, y, x, dashes);
            }
            if (!inside(row, column + 1)) {
                FillSide(canvas, false, y, x + kFar, dashes);
            }
        }
    }
    canvas.brushColor = brush;
}

// The frames of the view's selection (solid) and paste target (dashed) over the viewport.
void DrawViewportRegionFrames(PixelCanvas& canvas, const FrameView& view) {
    if (view.selection != nullptr && !view.selection->IsEmpty()) {
        const CellSelection& selection = *view.selection;
        DrawViewportFrame(
            canvas, view,
            [&selection](int row, int column) { return selection.Contains(row, column); },
            kSelectionFrameColor, kSolidSide);
    }
    if (!view.pasteTarget.IsEmpty()) {
        const CellRect& target = view.pasteTarget;
        DrawViewportFrame(
            canvas, view, [&target](int row, int column) { return target.Contains(row, column); },
            kPasteTargetFrameColor, kPasteDashes);
    }
}

// On every cell of area where inside(row, column) holds, the map pixels along each side whose
// neighbour is outside, on a map whose corner is at (left, top).
template <typename Inside>
void DrawMapFrame(PixelCanvas& dest, int left, int top, const CellRect& area, const Inside& inside,
                  PlatformColor color) {
    constexpr int kFar = kMapBlock - kMapFrameThickness;
    const auto side = [&](int x, int y, int width, int height) {
        for (int j = 0; j < height; ++j) {
            for (int i = 0; i < width; ++i) {
                dest.SetPixel(x + i, y + j, color);
            }
        }
    };
    for (int row = area.row; row < area.Bottom(); ++row) {
        for (int column = area.column; column < area.Right(); ++column) {
            if (!inside(row, column)) {
                continue;
            }
            const int x = left + column * kMapBlock;
            const int y = top + row * kMapBlock;
            if (!inside(row - 1, column)) {
                side(x, y, kMapBlock, kMapFrameThickness);
            }
            if (!inside(row + 1, column)) {
                side(x, y + kFar, kMapBlock, kMapFrameThickness);
            }
            if (!inside(row, column - 1)) {
                side(x, y, kMapFrameThickness, kMapBlock);
            }
            if (!inside(row, column + 1)) {
                side(x + kFar, y, kMapFrameThickness, kMapBlock);
            }
        }
    }
}

void DrawLevelMapClipped(PixelCanvas& dest, const LevelGrid& grid, int left, int top) {
    for (int column = 0; column < kGridSize; ++column) {
        for (int row = 0; row < kGridSize; ++row) {
            SetMapBlock(dest, left, top, column, row, OverviewMapColor(grid[row][column].tile));
        }
    }
}

}  // namespace

void ClearBackBuffer() {
    backBuffer.SetSize(kFrameWidth, kFrameHeight);
    PixelCanvas& canvas = backBuffer.Canvas();
    canvas.brushColor = clBlack;
    canvas.FillRect({0, 0, kFrameWidth, kFrameHeight});
}

CellLayers LayersOf(const LevelCell& cell, const SpriteSet& sprites, PixelRect& sourceRect) {
    if (const std::optional<PixelRect> picture = TileCellTable::Lookup(cell.tile)) {
        sourceRect = *picture;
    }
    CellLayers layers{sourceRect};
    const auto add = [&layers](bool shown, const MaskedSprite& sprite) {
        if (shown) {
            layers.overlays[layers.overlayCount++] = &sprite;
        }
    };
    add(cell.platformMark, sprites.platformSprite);
    const bool bonusShown = cell.bonusKind >= kFirstBonusKind && cell.bonusKind <= kLastBonusKind;
    add(bonusShown, sprites.bonusSprites[bonusShown ? cell.bonusKind : 0]);
    const bool enemyShown = cell.enemyKind >= kFirstEnemyKind && cell.enemyKind <= kLastEnemyKind;
    add(enemyShown, sprites.enemySprites[enemyShown ? cell.enemyKind : 0]);
    add(cell.babyMark, sprites.babySprite);
    return layers;
}

void DrawLevelCell(PixelCanvas& dest, const SpriteSet& sprites, const LevelCell& cell, int x, int y,
                   PixelRect& sourceRect) {
    const CellLayers layers = LayersOf(cell, sprites, sourceRect);
    // Before the sprites are prepared there is no atlas: the tile then stays black.
    DrawTile(dest, sprites.atlas, layers.tile, x, y);
    for (int i = 0; i < layers.overlayCount; ++i) {
        DrawMasked(*layers.overlays[i], dest, x, y);
    }
}

void DrawViewport(const FrameView& view, const SpriteSet& sprites) {
    PixelCanvas& canvas = backBuffer.Canvas();
    canvas.brushColor = clBlack;
    FillAroundViewport(canvas);
    // Column by column from the left, each from the top: the order in which a code without
    // a picture inherits the one drawn before it.
    for (int dx = -kViewportReachX; dx <= kViewportReachX; ++dx) {
        for (int dy = -kViewportReachY; dy <= kViewportReachY; ++dy) {
            const int row = view.cursorRow + dy;
            const int column = view.cursorColumn + dx;
            const int x = kCentreCellX + kCellPixels * dx;
            const int y = kCentreCellY + kCellPixels * dy;
            // The cursor limits keep the window inside the grid; a cell outside stays black.
            if (InsideGrid(view.level, row, column)) {
                DrawLevelCell(canvas, sprites, view.store.cells[view.level][row][column], x, y,
                              tileSourceRect);
            } else {
                canvas.FillRect({x, y, x + kCellPixels, y + kCellPixels});
            }
        }
    }
    DrawViewportRegionFrames(canvas, view);
    DrawMasked(sprites.cursorSprite, canvas, kCentreCellX, kCentreCellY);
}

PlatformColor OverviewMapColor(std::uint8_t tile) {
    return ToPlatformColor(StoredMapPixel(tile));
}

void DrawLevelMap(PixelCanvas& dest, const LevelGrid& grid, int left, int top) {
    PixelBitmap& bitmap = dest.Bitmap();
    if (bitmap.Contains(left, top, kMapSide, kMapSide)) {
        DrawLevelMapRows(bitmap, grid, left, top);
    } else {
        DrawLevelMapClipped(dest, grid, left, top);
    }
}

void DrawCursorDot(PixelCanvas& dest, int left, int top, int column, int row) {
    SetMapBlock(dest, left, top, column, row, clWhite);
}

void DrawMapSelectionFrame(PixelCanvas& dest, int left, int top, const CellSelection& selection,
                           PlatformColor color) {
    DrawMapFrame(
        dest, left, top, selection.Bounds(),
        [&selection](int row, int column) { return selection.Contains(row, column); }, color);
}

void DrawMapRectFrame(PixelCanvas& dest, int left, int top, const CellRect& rect,
                      PlatformColor color) {
    const CellRect inGrid = rect.InGrid();
    DrawMapFrame(
        dest, left, top, inGrid,
        [&inGrid](int row, int column) { return inGrid.Contains(row, column); }, color);
}

void DrawOverviewMap(const FrameView& view) {
    if (!view.showMap || view.level < 0 || view.level >= kLevelCount) {
        return;
    }
    PixelCanvas& canvas = backBuffer.Canvas();
    DrawLevelMap(canvas, view.store.cells[view.level], kOverviewMapX, kOverviewMapY);
    if (view.selection != nullptr) {
        DrawMapSelectionFrame(canvas, kOverviewMapX, kOverviewMapY, *view.selection,
                              kSelectionFrameColor);
    }
    DrawMapRectFrame(canvas, kOverviewMapX, kOverviewMapY, view.pasteTarget,
                     kPasteTargetFrameColor);
    DrawCursorDot(backBuffer.Canvas(), kOverviewMapX, kOverviewMapY, view.cursorColumn,
                  view.cursorRow);
}

void PresentFrame(FrameSink& sink) {
    sink.ShowFrame(backBuffer);
}

}  // namespace LevelEditor
