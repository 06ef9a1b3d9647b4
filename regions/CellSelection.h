#pragma once

#include <bitset>
#include <cstdint>

#include "level/GameRules.h"
#include "level/LevelStore.h"
#include "regions/Region.h"

namespace LevelEditor {

// The cells of a level that a change acts on: a rectangle, or any set of cells (those of one
// tile code, connected or not). It knows its bounding rectangle and how many cells it holds.
class CellSelection {
public:
    // No cell.
    CellSelection() = default;

    // The cells of rect that lie in the grid.
    static CellSelection Rect(CellRect rect);
    // The cell at (row, column) and every cell of the same tile code that can be reached from it
    // through such cells, a side at a time.
    static CellSelection Connected(const LevelGrid& grid, int row, int column);
    // Every cell of the level with the tile code.
    static CellSelection SameTile(const LevelGrid& grid, std::uint8_t tile);

    bool IsEmpty() const { return count_ == 0; }
    int Count() const { return count_; }
    // The smallest rectangle that holds every cell (empty when there is none).
    const CellRect& Bounds() const { return bounds_; }
    // Whether every cell of the bounds is selected.
    bool IsRectangle() const { return count_ == bounds_.Cells(); }
    bool Contains(int row, int column) const {
        return row >= 0 && row < kGridSize && column >= 0 && column < kGridSize &&
               cells_.test(Index(row, column));
    }

    friend bool operator==(const CellSelection&, const CellSelection&) = default;

private:
    static std::size_t Index(int row, int column) {
        return static_cast<std::size_t>(row * kGridSize + column);
    }
    void Add(int row, int column);

    std::bitset<kGridSize * kGridSize> cells_;
    CellRect bounds_;
    int count_ = 0;
};

}  // namespace LevelEditor
