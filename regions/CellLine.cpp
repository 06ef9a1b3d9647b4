#include "regions/CellLine.h"

#include <algorithm>
#include <cstdlib>

namespace LevelEditor {

std::vector<CellPoint> CellLine(CellPoint from, CellPoint to) {
    const int columns = std::abs(to.column - from.column);
    const int rows = std::abs(to.row - from.row);
    const int columnStep = to.column >= from.column ? 1 : -1;
    const int rowStep = to.row >= from.row ? 1 : -1;
    std::vector<CellPoint> cells;
    cells.reserve(static_cast<std::size_t>(std::max(columns, rows) + 1));
    // The error measures how far the cells taken have strayed from the true line, scaled so
    // that it stays an integer.
    int error = columns - rows;
    CellPoint cell = from;
    for (;;) {
        cells.push_back(cell);
        if (cell == to) {
            return cells;
        }
        const int doubled = 2 * error;
        if (doubled > -rows) {
            error -= rows;
            cell.column += columnStep;
        }
        if (doubled < columns) {
            error += columns;
            cell.row += rowStep;
        }
    }
}

}  // namespace LevelEditor
