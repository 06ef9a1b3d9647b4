#pragma once

#include <cstdint>
#include <vector>

#include "level/GameRules.h"
#include "level/LevelCell.h"

namespace LevelEditor {

// A rectangle of cells of a level: its top-left cell and its size in cells.
struct CellRect {
    int column = 0;
    int row = 0;
    int width = 0;
    int height = 0;

    int Right() const { return column + width; }  // one past the last column
    int Bottom() const { return row + height; }   // one past the last row
    int Cells() const { return width * height; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    bool Contains(int cellRow, int cellColumn) const {
        return cellColumn >= column && cellColumn < Right() && cellRow >= row && cellRow < Bottom();
    }
    // The rectangle spanned by two cells, both included, in whichever order they come.
    static CellRect Spanning(int rowA, int columnA, int rowB, int columnB);
    // The part of the rectangle that lies in the grid (empty when none does).
    CellRect InGrid() const;
    // The cells this rectangle and other share (empty when they share none).
    CellRect Intersected(const CellRect& other) const;

    friend bool operator==(const CellRect&, const CellRect&) = default;
};

// A piece of a level cut out as it is: every field of every cell (tile, marks, bonus and enemy
// kinds, speed and direction, the values no picture shows), and where it was taken from, so
// that it can be put back in the same place of another level.
struct Region {
    int width = 0;
    int height = 0;
    std::vector<LevelCell> cells;  // width * height, row after row
    int originColumn = 0;          // the top-left cell it was taken from
    int originRow = 0;

    const LevelCell& At(int row, int column) const {
        return cells[static_cast<std::size_t>(row * width + column)];
    }
    LevelCell& At(int row, int column) {
        return cells[static_cast<std::size_t>(row * width + column)];
    }
    bool IsEmpty() const { return width <= 0 || height <= 0; }

    friend bool operator==(const Region&, const Region&) = default;
};

// The largest region there is: a whole level.
inline constexpr int kMostRegionCells = kGridSize * kGridSize;

}  // namespace LevelEditor
