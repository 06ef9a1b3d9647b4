/*
 * Works out rectangles with exclusive right and bottom edges: from two corner cells, clipped to
 * the grid, or shared with another rectangle.
 */
#include "regions/Region.h"

#include <algorithm>
#include <cstdlib>

namespace LevelEditor {

CellRect CellRect::Spanning(int rowA, int columnA, int rowB, int columnB) {
    return {std::min(columnA, columnB), std::min(rowA, rowB), std::abs(columnB - columnA) + 1,
            std::abs(rowB - rowA) + 1};
}

CellRect CellRect::InGrid() const {
    return Intersected({0, 0, kGridSize, kGridSize});
}

CellRect CellRect::Intersected(const CellRect& other) const {
    const int left = std::max(column, other.column);
    const int top = std::max(row, other.row);
    const int right = std::min(Right(), other.Right());
    const int bottom = std::min(Bottom(), other.Bottom());
    if (IsEmpty() || other.IsEmpty() || left >= right || top >= bottom) {
        // Every empty result is this same all-zero rectangle, so empty results compare equal
        // wherever the inputs lay.
        return {};
    }
    return {left, top, right - left, bottom - top};
}

}  // namespace LevelEditor
