#pragma once

#include <cstdint>

#include "level/GameRules.h"

namespace LevelEditor {

// Where the editor picture stands while it shows part of the level: the cell it is placed from,
// whose corner lies at the viewport's centre pixel (the cell the cursor is on while the picture
// keeps the cursor in its middle). It is the editor's own state beside the cursor, so that the
// picture can stand still while the cursor moves under it.
//
// It keeps to the cursor's reach (columns kCursorMinX..kCursorMaxX, rows kCursorMinY..
// kCursorMaxY): the picture then never reaches farther past the grid than one centred on the
// cursor does.
struct PictureView {
    std::int32_t column = kCursorStartX;
    std::int32_t row = kCursorStartY;

    friend bool operator==(const PictureView&, const PictureView&) = default;
};

// The view centred on the cell (row, column), kept to the cursor's reach.
PictureView CentredView(int row, int column);
// The view moved back into the cursor's reach where it lies past it.
PictureView ClampedView(const PictureView& view);

}  // namespace LevelEditor
