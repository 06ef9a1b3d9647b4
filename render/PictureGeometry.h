#pragma once

#include "level/PictureZoom.h"
#include "platform/PixelCanvas.h"
#include "regions/Region.h"

namespace LevelEditor {

// Where the level's cells lie in the editor picture, in its pixels, at one zoom: the cells of the
// viewport and the overview map of the whole level. The drawing lays the picture out by it and
// the mouse finds its cell here, in one place for the picture and the map.
//
// The viewport keeps its place and size at every zoom: 660 x 540 pixels from (0, 50). While it
// shows part of the level it follows the cursor, whose cell has its corner at (300, 290): 11 x 9
// cells at 60 pixels a cell, 22 x 18 at 30, 44 x 36 at 15, reaching past the grid where the
// cursor is near its edge. At the zoom that shows the whole level, the 90 x 90 cells stand still,
// centred in the viewport, wherever the cursor is.
class PictureGeometry {
public:
    explicit PictureGeometry(PictureZoom zoom = PictureZoom::Full);

    PictureZoom Zoom() const { return zoom_; }
    // The pixels of a cell's side.
    int CellSide() const { return CellPixels(zoom_); }
    bool FollowsCursor() const { return !ShowsWholeLevel(zoom_); }

    // The cells the viewport shows while the cursor is on (cursorRow, cursorColumn); they may
    // reach past the grid.
    CellRect ViewportCells(int cursorRow, int cursorColumn) const;
    // The pixels of a rectangle of cells, while the cursor is on (cursorRow, cursorColumn).
    PixelRect PixelsOf(const CellRect& cells, int cursorRow, int cursorColumn) const;

    // The cell under pixel (x, y) of the picture while the cursor is on (cursorRow,
    // cursorColumn): it may lie past the grid. False off the picture.
    bool ViewportCellAt(int x, int y, int cursorRow, int cursorColumn, int& row, int& column) const;
    // The cell a drag has reached at pixel (x, y), measured against the picture as it was when
    // the drag began at pixel (pressX, pressY) over the cell (pressRow, pressColumn): a picture
    // that follows the cursor moves with it, and a pointer held still stays on its cell.
    void DraggedCell(int x, int y, int pressX, int pressY, int pressRow, int pressColumn, int& row,
                     int& column) const;
    // Where the cursor goes so that the cell (row, column) lies under pixel (x, y) at this zoom,
    // as near as the cursor's reach allows; the cursor as it is where the picture does not follow
    // it.
    void CursorPuttingCellAt(int x, int y, int row, int column, int& cursorRow,
                             int& cursorColumn) const;

    // The map's cell under pixel (x, y), or the nearest one off the map (for a drag that leaves
    // it); false off the map. The map is the same at every zoom.
    bool MapCellAt(int x, int y, int& row, int& column) const;
    // Whether pixel (x, y) is on the part of the map that moves the cursor: the cells the cursor
    // may reach, but the top pixel row of the first reachable row.
    bool OnCursorArea(int x, int y) const;

private:
    // The corner of the grid's first cell (column 0, row 0) in the picture.
    int GridLeft(int cursorColumn) const;
    int GridTop(int cursorRow) const;

    PictureZoom zoom_;
};

}  // namespace LevelEditor
