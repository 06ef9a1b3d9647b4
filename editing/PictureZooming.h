#pragma once

#include "level/PictureZoom.h"

namespace LevelEditor {

// The designer's changes of how near the picture shows the level, and the view that keeps the
// cursor in the picture (render/ViewFollowing.h says how). None changes a level, and none is an
// undo step: the zoom and the view belong to the picture, as the cursor does.

// Moves the view as far as the cursor needs to be kept in it: once a tick, after the keys and
// the mouse have moved the cursor and before the picture is drawn.
void KeepCursorInView();

// Shows the picture at zoom; the cell in the picture's middle stays there and the cursor stays
// on its cell, kept in view.
void ZoomPicture(PictureZoom zoom);

// Shows the picture at zoom around the cell under pixel (x, y) of the picture (the mouse wheel's
// zoom): that cell stays under the pixel as far as the view's reach allows, the cursor moving with
// the picture where it would leave it. Where the new zoom shows the whole level, nothing needs to
// move and the cursor stays.
void ZoomPictureAround(PictureZoom zoom, int x, int y);

}  // namespace LevelEditor
