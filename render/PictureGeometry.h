#pragma once

#include "level/PictureView.h"
#include "level/PictureZoom.h"
#include "platform/PixelCanvas.h"
#include "regions/Region.h"

namespace LevelEditor {

// Where the level's cells lie in the editor picture, in its pixels, at one zoom and view: the
// cells of the viewport and the overview map of the whole level. The drawing lays the picture out
// by it and the mouse finds its cell here, in one place for the picture and the map.
//
// The viewport keeps its place and size at every zoom: 660 x 540 pixels from (0, 50). While it
// shows part of the level it stands on the view's cell, whose corner is at (300, 290): 11 x 9
// cells at 60 pixels a cell, 22 x 18 at 30, 44 x 36 at 15, reaching past the grid where the
// view is near its edge (ViewFollowing.h says how the view follows the cursor). At the zoom that
// shows the whole level, the 90 x 90 cells stand still, centred in the viewport, wherever the
// view and the cursor are.
class PictureGeometry {
public:
    explicit PictureGeometry(PictureZoom zoom = PictureZoom::Full, PictureView view = {});

    PictureZoom Zoom() const { return zoom_; }
    PictureView View() const { return view_; }
    // The pixels of a cell's side.
    int CellSide() const { return CellPixels(zoom_); }
    // Whether the picture shows part of the level, placed by the view, which follows the cursor.
    bool FollowsCursor() const { return !ShowsWholeLevel(zoom_); }

    // The cells the viewport shows; they may reach past the grid.
    CellRect ViewportCells() const;
    // The pixels of a rectangle of cells.
    PixelRect PixelsOf(const CellRect& cells) const;

    // The cell under pixel (x, y) of the picture: it may lie past the grid. False off the
    // picture.
    bool ViewportCellAt(int x, int y, int& row, int& column) const;
    // The cell a drag has reached at pixel (x, y), measured against the picture as it was when
    // the drag began at pixel (pressX, pressY) over the cell (pressRow, pressColumn): a pointer
    // held still stays on its cell even when the view moves under it to keep the cursor in it.
    void DraggedCell(int x, int y, int pressX, int pressY, int pressRow, int pressColumn, int& row,
                     int& column) const;
    // The view of this zoom that puts the cell (row, column) under pixel (x, y), as near as the
    // view's reach allows; this view where the picture shows the whole level.
    PictureView ViewPuttingCellAt(int x, int y, int row, int column) const;

    // The map's cell under pixel (x, y), or the nearest one off the map (for a drag that leaves
    // it); false off the map. The map is the same at every zoom.
    bool MapCellAt(int x, int y, int& row, int& column) const;
    // Whether pixel (x, y) is on the part of the map that moves the cursor: the cells the cursor
    // may reach, but the top pixel row of the first reachable row.
    bool OnCursorArea(int x, int y) const;
    // The viewport's cells the overview map, where it is shown, hides in part or whole.
    CellRect CellsUnderMap() const;

private:
    // The corner of the grid's first cell (column 0, row 0) in the picture.
    int GridLeft() const;
    int GridTop() const;

    PictureZoom zoom_;
    PictureView view_;
};

}  // namespace LevelEditor
