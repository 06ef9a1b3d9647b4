#include "render/FrameComposition.h"

#include <cstring>

#include "render/PictureGeometry.h"
#include "render/ScaledSprites.h"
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

// Black on everything outside the pixels of shown: the band above, the band below and the strips
// at the left and right. Each cell then writes all of its own pixels, so the frame comes out as
// if it had been cleared whole, without clearing most of it twice.
void FillAround(PixelCanvas& canvas, const PixelRect& shown) {
    canvas.FillRect({0, 0, kFrameWidth, shown.top});
    canvas.FillRect({0, shown.bottom, kFrameWidth, kFrameHeight});
    canvas.FillRect({0, shown.top, shown.left, shown.bottom});
    canvas.FillRect({shown.right, shown.top, kFrameWidth, shown.bottom});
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
// at 60 pixels a cell dashes of 20 pixels with gaps of 10, laid out alike on every side and every
// cell (60 is a whole number of periods), so that the corners are drawn and dashes run on from
// cell to cell; smaller cells take the same pattern in proportion.
struct Dash {
    int from;
    int to;
};
using SideDashes = std::array<Dash, 3>;

SideDashes PasteDashes(int side) {
    const auto sixths = [side](int k) { return (k * side + 3) / 6; };
    return {{{0, sixths(1)}, {sixths(2), sixths(4)}, {sixths(5), side}}};
}

SideDashes SolidSide(int side) {
    return {{{0, side}, {side, side}, {side, side}}};
}

// How a frame is drawn along the sides of cells of one size.
struct FrameStroke {
    int side;
    int thickness;
    SideDashes dashes;
};

// The strip of a cell side from `along` to `along + side` of the side's length, across it from
// `across` for the frame's thickness; horizontal sides run along x.
void FillSide(PixelCanvas& canvas, bool horizontal, int along, int across,
              const FrameStroke& stroke) {
    for (const Dash& dash : stroke.dashes) {
        if (dash.from >= dash.to) {
            continue;
        }
        if (horizontal) {
            canvas.FillRect(
                {along + dash.from, across, along + dash.to, across + stroke.thickness});
        } else {
            canvas.FillRect(
                {across, along + dash.from, across + stroke.thickness, along + dash.to});
        }
    }
}

// On every cell of area that the viewport shows where inside(row, column) holds, a strip inside
// each side whose neighbour is outside: the boundary of the cells, cut off where the viewport
// ends.
template <typename Inside>
void DrawViewportFrame(PixelCanvas& canvas, const FrameView& view, const CellRect& area,
                       const Inside& inside, PlatformColor color, const FrameStroke& stroke) {
    const PictureGeometry geometry(view.zoom, view.pictureView);
    const CellRect shown = area.Intersected(geometry.ViewportCells());
    if (shown.IsEmpty()) {
        return;
    }
    const PlatformColor brush = canvas.brushColor;
    canvas.brushColor = color;
    const int far = stroke.side - stroke.thickness;
    const PixelRect corner = geometry.PixelsOf({shown.column, shown.row, 1, 1});
    for (int column = shown.column; column < shown.Right(); ++column) {
        for (int row = shown.row; row < shown.Bottom(); ++row) {
            if (!inside(row, column)) {
                continue;
            }
            const int x = corner.left + (column - shown.column) * stroke.side;
            const int y = corner.top + (row - shown.row) * stroke.side;
            if (!inside(row - 1, column)) {
                FillSide(canvas, true, x, y, stroke);
            }
            if (!inside(row + 1, column)) {
                FillSide(canvas, true, x, y + far, stroke);
            }
            if (!inside(row, column - 1)) {
                FillSide(canvas, false, y, x, stroke);
            }
            if (!inside(row, column + 1)) {
                FillSide(canvas, false, y, x + far, stroke);
            }
        }
    }
    canvas.brushColor = brush;
}

// The frames of the view's selection (solid) and paste target (dashed) over the viewport.
void DrawViewportRegionFrames(PixelCanvas& canvas, const FrameView& view) {
    const int side = CellPixels(view.zoom);
    const int thickness = ViewportFrameThickness(side);
    if (view.selection != nullptr && !view.selection->IsEmpty()) {
        const CellSelection& selection = *view.selection;
        DrawViewportFrame(
            canvas, view, selection.Bounds(),
            [&selection](int row, int column) { return selection.Contains(row, column); },
            kSelectionFrameColor, {side, thickness, SolidSide(side)});
    }
    if (!view.pasteTarget.IsEmpty()) {
        const CellRect& target = view.pasteTarget;
        DrawViewportFrame(canvas, view, target,
                          [&target](int row, int column) { return target.Contains(row, column); },
                          kPasteTargetFrameColor, {side, thickness, PasteDashes(side)});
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
    layers.overlayCount = CellOverlays(cell, sprites, layers.overlays);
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
    const PictureGeometry geometry(view.zoom, view.pictureView);
    const CellRect cells = geometry.ViewportCells();
    FillAround(canvas, geometry.PixelsOf(cells));
    const ScaledSpriteSet* scaled = SpritesAtZoom(sprites, view.zoom);
    const int side = geometry.CellSide();
    const PixelRect corner = geometry.PixelsOf({cells.column, cells.row, 1, 1});
    // Column by column from the left, each from the top: the order in which a code without
    // a picture inherits the one drawn before it.
    for (int column = cells.column; column < cells.Right(); ++column) {
        const int x = corner.left + (column - cells.column) * side;
        for (int row = cells.row; row < cells.Bottom(); ++row) {
            const int y = corner.top + (row - cells.row) * side;
            // A cell outside the grid (the picture reaches past it near its edges) stays black.
            if (!InsideGrid(view.level, row, column)) {
                canvas.FillRect({x, y, x + side, y + side});
            } else if (view.zoom == PictureZoom::Full) {
                DrawLevelCell(canvas, sprites, view.store.cells[view.level][row][column], x, y,
                              tileSourceRect);
            } else if (scaled != nullptr) {
                DrawScaledLevelCell(canvas, *scaled, view.store.cells[view.level][row][column], x,
                                    y, tileSourceRect);
            } else {
                canvas.FillRect({x, y, x + side, y + side});
            }
        }
    }
    DrawViewportRegionFrames(canvas, view);
    // The cursor frame on the cursor's cell wherever the view puts it, where the viewport shows
    // it (the view keeps it there in the editor).
    if (!cells.Contains(view.cursorRow, view.cursorColumn)) {
        return;
    }
    const PixelRect cursor = geometry.PixelsOf({view.cursorColumn, view.cursorRow, 1, 1});
    if (view.zoom == PictureZoom::Full) {
        DrawMasked(sprites.cursorSprite, canvas, cursor.left, cursor.top);
    } else if (scaled != nullptr) {
        DrawScaledSprite(scaled->cursorSprite, canvas, cursor.left, cursor.top);
    }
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
