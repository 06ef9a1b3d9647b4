#include "regions/Region.h"

#include <algorithm>
#include <cstdlib>

namespace LevelEditor {

CellRect CellRect::Spanning(int rowA, int columnA, int rowB, int columnB) {
    return {std::min(columnA, columnB), std::min(rowA, rowB), std::abs(columnB - columnA) + 1,
            std::abs(rowB - rowA) + 1};
}

CellRect CellRect::InGrid() const {
    const int left = std::max(column, 0);
    const int top = std::max(row, 0);
    const int right = std::min(Right(), kGridSize);
    const int bottom = std::min(Bottom(), kGridSize);
    if (IsEmpty() || left >= right || top >= bottom) {
        return {};
    }
    return {left, top, right - left, bottom - top};
}

}  // namespace LevelEditor
