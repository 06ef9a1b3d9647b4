#include "render/PictureGeometry.h"

#include <algorithm>

#include "level/GameRules.h"
#include "level/LevelStore.h"
#include "render/FrameComposition.h"

namespace LevelEditor {

namespace {

// The cells from the cursor's cell to the one that holds a pixel of the picture, for a pixel
// offset from the cursor cell's corner (floor division: the cells left of it and above it count
// negative).
int CellsFrom(int pixels) {
    return pixels >= 0 ? pixels / kCellPixels : -((kCellPixels - 1 - pixels) / kCellPixels);
}

}  // namespace

bool PictureGeometry::ViewportCellAt(int x, int y, int cursorRow, int cursorColumn, int& row,
                                     int& column) const {
    if (x < 0 || y < 0 || x >= kFrameWidth || y >= kFrameHeight) {
        return false;
    }
    column = cursorColumn + CellsFrom(x - kCentreCellX);
    row = cursorRow + CellsFrom(y - kCentreCellY);
    return true;
}

void PictureGeometry::DraggedCell(int x, int y, int pressX, int pressY, int pressRow,
                                  int pressColumn, int& row, int& column) const {
    column = pressColumn + CellsFrom(x - kCentreCellX) - CellsFrom(pressX - kCentreCellX);
    row = pressRow + CellsFrom(y - kCentreCellY) - CellsFrom(pressY - kCentreCellY);
}

bool PictureGeometry::MapCellAt(int x, int y, int& row, int& column) const {
    column = std::clamp((x - kOverviewMapX) / kOverviewMapScale, 0, kGridSize - 1);
    row = std::clamp((y - kOverviewMapY) / kOverviewMapScale, 0, kGridSize - 1);
    const int mapSide = kGridSize * kOverviewMapScale;
    return x >= kOverviewMapX && y >= kOverviewMapY && x < kOverviewMapX + mapSide &&
           y < kOverviewMapY + mapSide;
}

bool PictureGeometry::OnCursorArea(int x, int y) const {
    return kOverviewMapX + kCursorMinX * kOverviewMapScale <= x &&
           x < kOverviewMapX + (kCursorMaxX + 1) * kOverviewMapScale &&
           kOverviewMapY + kCursorMinY * kOverviewMapScale < y &&
           y < kOverviewMapY + (kCursorMaxY + 1) * kOverviewMapScale;
}

}  // namespace LevelEditor
