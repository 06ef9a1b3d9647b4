/*
 * Builds cell rectangles from two corner cells and cuts rectangles to the level grid.
 */
#include "level/Region.h"

#include <algorithm>

namespace LevelEditor {

CellRect CellRect::Spanning(int rowA, int columnA, int rowB, int columnB) {
    const int left = std::min(columnA, columnB);
    const int top = std::min(rowA, rowB);
    // Both corners belong to the rectangle, so columns 5 and 3 give left 3 and width 3.
    return {left, top, std::max(columnA, columnB) - left + 1, std::max(rowA, rowB) - top + 1};
}

CellRect CellRect::InGrid() const {
    const int left = std::clamp(column, 0, kGridSize);
    const int top = std::clamp(row, 0, kGridSize);
    const int right = std::clamp(Right(), 0, kGridSize);
    const int bottom = std::clamp(Bottom(), 0, kGridSize);
    if (right <= left || bottom <= top) {
        return {left, top, 0, 0};
    }
    return {left, top, right - left, bottom - top};
}

}  // namespace LevelEditor
