#pragma once

namespace LevelEditor {

// Where the level's cells lie in the editor picture, in its pixels: the 11 x 9 cells of the
// viewport around the cursor's cell and the overview map of the whole level. The drawing lays
// the picture out by the same measures (FrameComposition.h); the mouse finds its cell here, in
// one place for the picture and the map.
class PictureGeometry {
public:
    // The cell under pixel (x, y) of the viewport while the cursor is on (cursorRow,
    // cursorColumn): it may lie past the grid. False off the picture.
    bool ViewportCellAt(int x, int y, int cursorRow, int cursorColumn, int& row, int& column) const;
    // The cell a drag has reached at pixel (x, y), measured against the picture as it was when
    // the drag began at pixel (pressX, pressY) over the cell (pressRow, pressColumn): the
    // picture follows the cursor, and a pointer held still stays on its cell.
    void DraggedCell(int x, int y, int pressX, int pressY, int pressRow, int pressColumn, int& row,
                     int& column) const;
    // The map's cell under pixel (x, y), or the nearest one off the map (for a drag that leaves
    // it); false off the map.
    bool MapCellAt(int x, int y, int& row, int& column) const;
    // Whether pixel (x, y) is on the part of the map that moves the cursor: the cells the cursor
    // may reach, but the top pixel row of the first reachable row.
    bool OnCursorArea(int x, int y) const;
};

}  // namespace LevelEditor
