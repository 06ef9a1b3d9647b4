/*
 * Copies cells out of a level and changes them in place. Each change, whether of tiles, marks,
 * whole cells or a pasted region, goes through ChangeCells, which totals its effect on the
 * counters before it writes anything. A change refused for its platforms or bonuses therefore
 * leaves the level as it was. The edit returned tells the refusal or how many cells changed.
 */
#include "regions/RegionEdits.h"

#include <algorithm>

namespace LevelEditor {

namespace {

// How many of each counted thing a cell holds.
struct Counts {
    std::int64_t platforms = 0;
    std::int64_t bonuses = 0;
    std::int64_t enemies = 0;

    // Called with -1 for the old cell and +1 for the new one, so the totals are net changes:
    // replacing one bonus kind by another adds 0.
    void Add(const LevelCell& cell, int sign) {
        platforms += sign * (cell.platformMark ? 1 : 0);
        bonuses += sign * (cell.bonusKind != 0 ? 1 : 0);
        enemies += sign * (cell.enemyKind != 0 ? 1 : 0);
    }
};

// Applies newCell(row, column, old) to every cell of rect within the grid that chosen(row,
// column) takes, after checking that the counters stay within the limits; counters follow the
// cells.
template <typename Chosen, typename NewCell>
RegionEdit ChangeCells(LevelStore& store, int level, CellRect rect, Chosen chosen,
                       NewCell newCell) {
    const CellRect inGrid = rect.InGrid();
    auto& cells = store.cells[level];
    // The first pass only counts. Both passes call chosen and newCell, so these must give the same
    // answer each time and have no side effects; newCell may depend on its own cell but not on
    // neighbours, which the second pass may already have changed.
    Counts change;
    for (int row = inGrid.row; row < inGrid.Bottom(); ++row) {
        for (int column = inGrid.column; column < inGrid.Right(); ++column) {
            if (!chosen(row, column)) {
                continue;
            }
            const LevelCell& old = cells[row][column];
            change.Add(old, -1);
            change.Add(newCell(row, column, old), +1);
        }
    }
    RegionEdit edit;
    // The limits are checked against the net change of the whole edit, so moving past a limit
    // halfway through does not matter. Enemies are counted but never cause a refusal.
    if (!PlacementAllowed(store.platformCount[level], change.platforms)) {
        edit.refusal = RegionRefusal::PlatformLimit;
        return edit;
    }
    if (!PlacementAllowed(store.bonusCount[level], change.bonuses)) {
        edit.refusal = RegionRefusal::BonusLimit;
        return edit;
    }
    for (int row = inGrid.row; row < inGrid.Bottom(); ++row) {
        for (int column = inGrid.column; column < inGrid.Right(); ++column) {
            if (!chosen(row, column)) {
                continue;
            }
            LevelCell& cell = cells[row][column];
            const LevelCell changed = newCell(row, column, cell);
            // A cell that already holds the new value is not counted as changed.
            if (changed != cell) {
                cell = changed;
                ++edit.changedCells;
            }
        }
    }
    store.platformCount[level] = CountMoved(store.platformCount[level], change.platforms);
    store.bonusCount[level] = CountMoved(store.bonusCount[level], change.bonuses);
    store.enemyCount[level] = CountMoved(store.enemyCount[level], change.enemies);
    return edit;
}

// Works on a copy and returns it. Turning a bonus or enemy off sets its kind to 0, so turning it
// on again gives the first kind, not the one it had; turning on a bonus of kind 3 leaves it 3.
LevelCell WithMark(LevelCell cell, CellMark mark, bool on) {
    switch (mark) {
        case CellMark::Baby:
            cell.babyMark = on;
            break;
        case CellMark::Platform:
            cell.platformMark = on;
            break;
        case CellMark::Bonus:
            // A bonus placed starts as kind 1; one already there keeps its kind.
            cell.bonusKind = on ? (cell.bonusKind != 0 ? cell.bonusKind : kFirstBonusKind) : 0;
            break;
        case CellMark::Enemy:
            cell.enemyKind = on ? (cell.enemyKind != 0 ? cell.enemyKind : kFirstEnemyKind) : 0;
            break;
    }
    return cell;
}

}  // namespace

Region CopyRegion(const LevelStore& store, int level, CellRect rect) {
    const CellRect inGrid = rect.InGrid();
    Region region;
    region.width = inGrid.width;
    region.height = inGrid.height;
    region.originColumn = inGrid.column;
    region.originRow = inGrid.row;
    region.cells.reserve(static_cast<std::size_t>(inGrid.Cells()));
    for (int row = inGrid.row; row < inGrid.Bottom(); ++row) {
        // Copies a row at a time, which keeps the row-after-row order that Region::At reads.
        // Nothing is copied when rect misses the grid.
        const LevelCell* from = &store.cells[level][row][inGrid.column];
        region.cells.insert(region.cells.end(), from, from + inGrid.width);
    }
    return region;
}

// The selected cells, as ChangeCells chooses them.
template <typename NewCell>
RegionEdit ChangeSelected(LevelStore& store, int level, const CellSelection& cells,
                          NewCell newCell) {
    // Walks the bounds only, and Contains skips the gaps in a selection that is not a rectangle.
    return ChangeCells(
        store, level, cells.Bounds(),
        [&cells](int row, int column) { return cells.Contains(row, column); }, newCell);
}

RegionEdit WriteTiles(LevelStore& store, int level, const CellSelection& cells, std::uint8_t code) {
    return ChangeSelected(store, level, cells, [code](int, int, LevelCell cell) {
        cell.tile = code;
        return cell;
    });
}

RegionEdit SetMarks(LevelStore& store, int level, const CellSelection& cells, CellMark mark,
                    bool on) {
    return ChangeSelected(store, level, cells, [mark, on](int, int, const LevelCell& cell) {
        return WithMark(cell, mark, on);
    });
}

RegionEdit ResetCells(LevelStore& store, int level, const CellSelection& cells) {
    return ChangeSelected(store, level, cells,
                          [](int, int, const LevelCell&) { return kResetCell; });
}

RegionEdit PasteRegion(LevelStore& store, int level, const Region& region, int row, int column) {
    // The target may hang over any edge of the grid, so row and column may be negative.
    const CellRect target{column, row, region.width, region.height};
    RegionEdit edit = ChangeCells(
        store, level, target, [](int, int) { return true; },
        [&](int cellRow, int cellColumn, const LevelCell&) {
            // Offsets count from the unclipped corner: pasted at column -1, grid column 0 takes
            // the region's column 1.
            return region.At(cellRow - row, cellColumn - column);
        });
    if (!edit.Refused()) {
        // A region 4 wide and 3 high pasted at row 0, column -1 has 12 cells, 9 of them in the
        // grid, so 3 are outside.
        edit.outsideCells = target.Cells() - target.InGrid().Cells();
    }
    return edit;
}

}  // namespace LevelEditor
