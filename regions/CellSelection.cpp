/*
 * Builds sets of grid cells in three ways: from a rectangle, by flooding outwards from one cell,
 * or by scanning the whole grid for a tile code. The flood and the scan go through Add, which
 * keeps the bit set, the bounds and the count in step; the rectangle sets all three at once.
 */
#include "regions/CellSelection.h"

#include <algorithm>
#include <vector>

namespace LevelEditor {

// The cell must lie in the grid, since Index would map a column past the end onto the next row.
// Bounds only grow: a lone cell at row 2, column 3 joined by row 5, column 1 gives column 1, row
// 2, width 3, height 4.
void CellSelection::Add(int row, int column) {
    if (cells_.test(Index(row, column))) {
        return;
    }
    cells_.set(Index(row, column));
    bounds_ = count_ == 0
                  ? CellRect{column, row, 1, 1}
                  : CellRect::Spanning(std::min(bounds_.row, row), std::min(bounds_.column, column),
                                       std::max(bounds_.Bottom() - 1, row),
                                       std::max(bounds_.Right() - 1, column));
    ++count_;
}

CellSelection CellSelection::Rect(CellRect rect) {
    CellSelection selection;
    const CellRect inGrid = rect.InGrid();
    for (int row = inGrid.row; row < inGrid.Bottom(); ++row) {
        for (int column = inGrid.column; column < inGrid.Right(); ++column) {
            selection.cells_.set(Index(row, column));
        }
    }
    selection.bounds_ = inGrid;
    selection.count_ = inGrid.Cells();
    return selection;
}

CellSelection CellSelection::Connected(const LevelGrid& grid, int row, int column) {
    CellSelection selection;
    if (row < 0 || row >= kGridSize || column < 0 || column >= kGridSize) {
        return selection;
    }
    // A flood over the grid with a stack of its own: a level of one code is 8,100 cells deep.
    const std::uint8_t tile = grid[row][column].tile;
    std::vector<std::pair<int, int>> pending{{row, column}};
    selection.Add(row, column);
    while (!pending.empty()) {
        const auto [r, c] = pending.back();
        pending.pop_back();
        for (const auto& [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
            const int nr = r + dr;
            const int nc = c + dc;
            if (nr >= 0 && nr < kGridSize && nc >= 0 && nc < kGridSize &&
                grid[nr][nc].tile == tile && !selection.Contains(nr, nc)) {
                // Marked when pushed, not when popped, so that no cell enters the stack twice.
                selection.Add(nr, nc);
                pending.push_back({nr, nc});
            }
        }
    }
    return selection;
}

CellSelection CellSelection::SameTile(const LevelGrid& grid, std::uint8_t tile) {
    CellSelection selection;
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            if (grid[row][column].tile == tile) {
                selection.Add(row, column);
            }
        }
    }
    return selection;
}

}  // namespace LevelEditor
