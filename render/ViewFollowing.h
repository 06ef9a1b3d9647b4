#pragma once

#include "level/PictureView.h"
#include "level/PictureZoom.h"

namespace LevelEditor {

// How the picture follows the cursor while it shows part of the level.
//
// At 30 and 15 pixels a cell the picture stands still while the cursor moves and scrolls only when
// the cursor comes near the viewport's edge, by the least amount that keeps kCursorMargin cells
// between them, as a text editor scrolls; a cell clicked stays under the pointer. A cursor that
// jumps farther than half the viewport past that (the map, Ctrl+G, the walk through problems)
// is centred instead.
// The overview map, where it shows, hides the viewport's top right: the cursor keeps
// kCursorMapMargin cells from the cells under it, the picture moving sideways or down, whichever
// is less. At 60 pixels a cell the picture keeps the cursor's cell in its middle, unless the
// designer keeps the picture still at every zoom. At the zoom that shows the whole level the view
// places nothing and stays as it was, for the zoom back in.

// Three cells: at 30 and 15 pixels a cell they show what lies ahead of the cursor (90 and 45
// pixels) and leave most of the picture (16 x 12 and 38 x 30 cells) to click without a scroll;
// at 60 pixels a cell, 11 x 9 cells, they still leave the cursor 5 x 3 cells to move in. More
// would leave it one row there.
inline constexpr int kCursorMargin = 3;
// One cell: the cursor frame never touches the map. A margin as wide as at the edges would leave
// the cursor no room at 60 pixels a cell, where the map covers cells 3 right of the middle.
inline constexpr int kCursorMapMargin = 1;

// What decides how the view follows the cursor, besides where the two are.
struct ViewFollowing {
    PictureZoom zoom = PictureZoom::Full;
    // The designer's setting: the picture stands still at 60 pixels a cell too.
    bool stillAtEveryZoom = false;
    // Whether the overview map shows over the viewport's top right.
    bool mapShown = false;
};

// Whether the picture keeps the cursor's cell in its middle: at 60 pixels a cell unless the
// designer keeps it still at every zoom.
bool CentresCursor(const ViewFollowing& following);

// Whether the view may stay as it is with the cursor on (row, column): the cursor in the
// viewport, kCursorMargin cells from its edges, away from the map (always where the picture shows
// the whole level).
bool KeepsCursor(const PictureView& view, const ViewFollowing& following, int row, int column);

// The view once the cursor has come to (cursorRow, cursorColumn): view itself where it keeps the
// cursor, scrolled by the least amount that does, centred on the cursor where that would be more
// than half the viewport or the picture centres it; always in the view's reach.
PictureView ViewKeepingCursor(const PictureView& view, const ViewFollowing& following,
                              int cursorRow, int cursorColumn);

// Moves the cursor to the nearest cell where view keeps it (the cursor moving with the picture,
// as when the wheel zooms around the pointer): the view's own cell where the picture centres the
// cursor; nowhere where the picture shows the whole level.
void MoveCursorIntoView(const PictureView& view, const ViewFollowing& following, int& cursorRow,
                        int& cursorColumn);

}  // namespace LevelEditor
