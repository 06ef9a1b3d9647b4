#pragma once

#include "level/PictureZoom.h"

namespace LevelEditor {

// The designer's changes of how near the picture shows the level. None changes a level, and
// none is an undo step: the zoom belongs to the view, as the cursor does.

// Shows the picture at zoom; the cursor stays on its cell, and the picture follows it there as
// at every zoom that shows part of the level.
void ZoomPicture(PictureZoom zoom);

// Shows the picture at zoom around the cell under pixel (x, y) of the picture (the mouse wheel's
// zoom): that cell stays under the pixel, the cursor moving with the picture as far as its reach
// allows. Where the new zoom shows the whole level, nothing needs to move and the cursor stays.
void ZoomPictureAround(PictureZoom zoom, int x, int y);

}  // namespace LevelEditor
