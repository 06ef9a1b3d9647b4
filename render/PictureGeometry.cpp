/*
 * Turns pixels of the editor picture into level cells and back. GridLeft and GridTop place the
 * grid's first cell from the zoom and view, and the conversions between pixels and viewport cells
 * count from that corner with floor division, so cells left of it or above it come out negative.
 * MapCellAt and OnCursorArea use the map's fixed place and scale instead. A geometry keeps no
 * state but its zoom and view; moving the view means building another one from the result of
 * ViewPuttingCellAt.
 */
#include "render/PictureGeometry.h"

#include <algorithm>

#include "level/GameRules.h"
#include "level/LevelStore.h"
#include "render/FrameComposition.h"

namespace LevelEditor {

namespace {

// The viewport, the same at every zoom.
constexpr int kViewportLeft = kCentreCellX - kViewportReachX * kCellPixels;  // 0
constexpr int kViewportTop = kCentreCellY - kViewportReachY * kCellPixels;   // 50
constexpr int kViewportWidth = (2 * kViewportReachX + 1) * kCellPixels;      // 660
constexpr int kViewportHeight = (2 * kViewportReachY + 1) * kCellPixels;     // 540

// A zoom that shows part of the level fills the viewport with whole cells, the view's cell where
// the cursor's is at the nearest zoom.
constexpr bool FillsViewportWithWholeCells(PictureZoom zoom) {
    const int side = CellPixels(zoom);
    return (kCentreCellX - kViewportLeft) % side == 0 &&
           (kCentreCellY - kViewportTop) % side == 0 && kViewportWidth % side == 0 &&
           kViewportHeight % side == 0;
}
// ViewportCells divides by the cell side and relies on these divisions leaving no remainder: at 15
// pixels a cell, 300 / 15 = 20 columns lie left of the view's cell and 660 / 15 = 44 fit across.
static_assert(FillsViewportWithWholeCells(PictureZoom::Full) &&
              FillsViewportWithWholeCells(PictureZoom::Half) &&
              FillsViewportWithWholeCells(PictureZoom::Quarter));
// Keeps the margins in GridLeft and GridTop from going negative when the whole level is centred.
static_assert(kGridSize * CellPixels(PictureZoom::Tenth) <= kViewportWidth &&
              kGridSize * CellPixels(PictureZoom::Tenth) <= kViewportHeight);

// The cells from a cell corner to the cell that holds a pixel, for a pixel offset from that
// corner (floor division: cells left of it and above it count negative).
int CellsFrom(int pixels, int side) {
    // Plain division rounds toward zero and would put pixel -1 in cell 0. With a side of 60, -1
    // gives -(60 / 60) = -1, -60 gives -(119 / 60) = -1 and -61 gives -(120 / 60) = -2.
    return pixels >= 0 ? pixels / side : -((side - 1 - pixels) / side);
}

}  // namespace

PictureGeometry::PictureGeometry(PictureZoom zoom, PictureView view) : zoom_(zoom), view_(view) {}

int PictureGeometry::GridLeft() const {
    if (!FollowsCursor()) {
        return kViewportLeft + (kViewportWidth - kGridSize * CellSide()) / 2;
    }
    return kCentreCellX - view_.column * CellSide();
}

int PictureGeometry::GridTop() const {
    if (!FollowsCursor()) {
        return kViewportTop + (kViewportHeight - kGridSize * CellSide()) / 2;
    }
    return kCentreCellY - view_.row * CellSide();
}

CellRect PictureGeometry::ViewportCells() const {
    if (!FollowsCursor()) {
        return {0, 0, kGridSize, kGridSize};
    }
    const int side = CellSide();
    return {view_.column - (kCentreCellX - kViewportLeft) / side,
            view_.row - (kCentreCellY - kViewportTop) / side, kViewportWidth / side,
            kViewportHeight / side};
}

PixelRect PictureGeometry::PixelsOf(const CellRect& cells) const {
    const int side = CellSide();
    const int left = GridLeft() + cells.column * side;
    const int top = GridTop() + cells.row * side;
    return {left, top, left + cells.width * side, top + cells.height * side};
}

// Tests the frame, not the viewport, so a true result may name a cell outside ViewportCells(). On
// false, row and column are left as they were.
bool PictureGeometry::ViewportCellAt(int x, int y, int& row, int& column) const {
    if (x < 0 || y < 0 || x >= kFrameWidth || y >= kFrameHeight) {
        return false;
    }
    column = CellsFrom(x - GridLeft(), CellSide());
    row = CellsFrom(y - GridTop(), CellSide());
    return true;
}

void PictureGeometry::DraggedCell(int x, int y, int pressX, int pressY, int pressRow,
                                  int pressColumn, int& row, int& column) const {
    // Any cell corner of the picture measures the cells passed; the grid's is one.
    const int left = GridLeft();
    const int top = GridTop();
    const int side = CellSide();
    // Each end is floored before subtracting, so corners crossed are counted, not distance: with a
    // side of 60, going from offset 55 to 65 is one cell, though 10 / 60 is 0.
    column = pressColumn + CellsFrom(x - left, side) - CellsFrom(pressX - left, side);
    row = pressRow + CellsFrom(y - top, side) - CellsFrom(pressY - top, side);
}

PictureView PictureGeometry::ViewPuttingCellAt(int x, int y, int row, int column) const {
    if (!FollowsCursor()) {
        return view_;
    }
    // Solves column = view column + cells from the view's corner: at 30 pixels a cell, x = 365
    // lies 65 / 30 = 2 cells right of 300, so column 12 needs view column 10. Clamping may then
    // leave the cell elsewhere.
    return ClampedView({column - CellsFrom(x - kCentreCellX, CellSide()),
                        row - CellsFrom(y - kCentreCellY, CellSide())});
}

bool PictureGeometry::MapCellAt(int x, int y, int& row, int& column) const {
    column = std::clamp((x - kOverviewMapX) / kOverviewMapScale, 0, kGridSize - 1);
    row = std::clamp((y - kOverviewMapY) / kOverviewMapScale, 0, kGridSize - 1);
    const int mapSide = kGridSize * kOverviewMapScale;
    // Tests the pixel itself, since a clamped cell looks the same as a real edge cell.
    return x >= kOverviewMapX && y >= kOverviewMapY && x < kOverviewMapX + mapSide &&
           y < kOverviewMapY + mapSide;
}

bool PictureGeometry::OnCursorArea(int x, int y) const {
    return kOverviewMapX + kCursorMinX * kOverviewMapScale <= x &&
           x < kOverviewMapX + (kCursorMaxX + 1) * kOverviewMapScale &&
           kOverviewMapY + kCursorMinY * kOverviewMapScale < y &&
           y < kOverviewMapY + (kCursorMaxY + 1) * kOverviewMapScale;
}

CellRect PictureGeometry::CellsUnderMap() const {
    const int side = CellSide();
    const int mapSide = kGridSize * kOverviewMapScale;
    const int first = CellsFrom(kOverviewMapX - GridLeft(), side);
    const int top = CellsFrom(kOverviewMapY - GridTop(), side);
    // Measures the map's last pixel, not the one past it, so a map ending exactly on a cell corner
    // does not count the next cell.
    const int last = CellsFrom(kOverviewMapX + mapSide - 1 - GridLeft(), side);
    const int bottom = CellsFrom(kOverviewMapY + mapSide - 1 - GridTop(), side);
    return CellRect{first, top, last - first + 1, bottom - top + 1}.Intersected(ViewportCells());
}

}  // namespace LevelEditor
