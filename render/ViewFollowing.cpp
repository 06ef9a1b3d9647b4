#include "render/ViewFollowing.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "regions/Region.h"
#include "render/PictureGeometry.h"

namespace LevelEditor {

namespace {

// The cells the cursor may be on, as far as the viewport's edges go.
CellRect InsideMargin(const PictureGeometry& geometry) {
    const CellRect cells = geometry.ViewportCells();
    return {cells.column + kCursorMargin, cells.row + kCursorMargin,
            cells.width - 2 * kCursorMargin, cells.height - 2 * kCursorMargin};
}

// The cells the cursor keeps away from where the map shows: those under it and their margin;
// none where it is hidden.
CellRect NearMap(const PictureGeometry& geometry, bool mapShown) {
    const CellRect under = geometry.CellsUnderMap();
    if (!mapShown || under.IsEmpty()) {
        return {};
    }
    return {under.column - kCursorMapMargin, under.row - kCursorMapMargin,
            under.width + 2 * kCursorMapMargin, under.height + 2 * kCursorMapMargin};
}

// How far a view moves along one axis to bring the cursor back from the margin: the cells from
// the nearest one it may be on (first..last) to the cursor's, or none where it is between.
int ScrollInto(int cursor, int first, int last) {
    if (cursor < first) {
        return cursor - first;
    }
    if (cursor > last) {
        return cursor - last;
    }
    return 0;
}

// The view that takes the cursor out from beside the map, sideways (the cursor left of it) or
// down (the cursor under it), whichever moves the picture less and keeps the cursor; the view
// centred on the cursor where neither does.
PictureView AwayFromMap(const PictureView& view, const ViewFollowing& following, int row,
                        int column) {
    const CellRect nearMap = NearMap(PictureGeometry(following.zoom, view), following.mapShown);
    const PictureView sideways =
        ClampedView({view.column + column - (nearMap.column - 1), view.row});
    const PictureView down = ClampedView({view.column, view.row + row - nearMap.Bottom()});
    const bool sidewaysFirst =
        std::abs(sideways.column - view.column) <= std::abs(down.row - view.row);
    for (const PictureView& moved :
         sidewaysFirst ? std::array{sideways, down} : std::array{down, sideways}) {
        if (KeepsCursor(moved, following, row, column)) {
            return moved;
        }
    }
    return CentredView(row, column);
}

}  // namespace

bool CentresCursor(const ViewFollowing& following) {
    return following.zoom == PictureZoom::Full && !following.stillAtEveryZoom;
}

bool KeepsCursor(const PictureView& view, const ViewFollowing& following, int row, int column) {
    if (ShowsWholeLevel(following.zoom)) {
        return true;
    }
    if (CentresCursor(following)) {
        return view == PictureView{column, row};
    }
    const PictureGeometry geometry(following.zoom, view);
    return InsideMargin(geometry).Contains(row, column) &&
           !NearMap(geometry, following.mapShown).Contains(row, column);
}

PictureView ViewKeepingCursor(const PictureView& view, const ViewFollowing& following,
                              int cursorRow, int cursorColumn) {
    if (ShowsWholeLevel(following.zoom)) {
        return ClampedView(view);
    }
    if (CentresCursor(following)) {
        return CentredView(cursorRow, cursorColumn);
    }
    const PictureView inReach = ClampedView(view);
    if (KeepsCursor(inReach, following, cursorRow, cursorColumn)) {
        return inReach;
    }
    const PictureGeometry geometry(following.zoom, inReach);
    const CellRect cells = geometry.ViewportCells();
    const CellRect inside = InsideMargin(geometry);
    const int columns = ScrollInto(cursorColumn, inside.column, inside.Right() - 1);
    const int rows = ScrollInto(cursorRow, inside.row, inside.Bottom() - 1);
    // A jump farther than half the viewport past its margin would scroll as far as a new picture
    // anyway: the cursor is centred, with as much of the level around it as there is.
    if (std::abs(columns) > cells.width / 2 || std::abs(rows) > cells.height / 2) {
        return CentredView(cursorRow, cursorColumn);
    }
    const PictureView scrolled = ClampedView({inReach.column + columns, inReach.row + rows});
    if (KeepsCursor(scrolled, following, cursorRow, cursorColumn)) {
        return scrolled;
    }
    return AwayFromMap(scrolled, following, cursorRow, cursorColumn);
}

void MoveCursorIntoView(const PictureView& view, const ViewFollowing& following, int& cursorRow,
                        int& cursorColumn) {
    if (ShowsWholeLevel(following.zoom) || KeepsCursor(view, following, cursorRow, cursorColumn)) {
        return;
    }
    if (CentresCursor(following)) {
        cursorRow = view.row;
        cursorColumn = view.column;
        return;
    }
    // Clamped into the margin, the cursor moves towards the view's cell and stays in its reach.
    const PictureGeometry geometry(following.zoom, view);
    const CellRect inside = InsideMargin(geometry);
    int row = std::clamp(cursorRow, inside.row, inside.Bottom() - 1);
    int column = std::clamp(cursorColumn, inside.column, inside.Right() - 1);
    // Out from beside the map the shorter way, left of it or under it: both lie in the margin and
    // in the cursor's reach, for the map covers cells right of the view's cell and above it.
    const CellRect nearMap = NearMap(geometry, following.mapShown);
    if (nearMap.Contains(row, column)) {
        const int left = nearMap.column - 1;
        const int under = nearMap.Bottom();
        if (column - left <= under - row) {
            column = left;
        } else {
            row = under;
        }
    }
    cursorRow = row;
    cursorColumn = column;
}

}  // namespace LevelEditor
