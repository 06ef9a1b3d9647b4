#pragma once

#include <vector>

namespace LevelEditor {

// A cell by its row and column.
struct CellPoint {
    int row = 0;
    int column = 0;

    friend bool operator==(const CellPoint&, const CellPoint&) = default;
};

// The cells a straight stroke from one cell to another crosses, both ends included, in order
// from `from`: one cell in every column or row the stroke passes (Bresenham's line), so a drag
// that moved the pointer many cells between two looks leaves no gap.
std::vector<CellPoint> CellLine(CellPoint from, CellPoint to);

}  // namespace LevelEditor
