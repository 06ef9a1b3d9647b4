#pragma once

#include <cstdint>

#include "level/LevelStore.h"
#include "regions/CellSelection.h"
#include "regions/Region.h"

namespace LevelEditor {

// The changes a designer makes to a rectangle of a level at once: a tile written into every cell,
// a mark set or cleared on every cell, every cell reset, a region pasted. Counters follow the
// cells, as the single-cell commands keep them: a mark, a bonus or an enemy that comes is counted
// on, one that goes is counted off (each counter stops at the ends of its range). A change that
// would take the level's platform marks or bonuses past 200 (or further past, for a file that
// holds more) is refused whole: nothing changes.

// Why a change was refused.
enum class RegionRefusal {
    None,
    PlatformLimit,  // platform marks past 200
    BonusLimit,     // bonuses past 200
};

struct RegionEdit {
    RegionRefusal refusal = RegionRefusal::None;
    int changedCells = 0;  // cells whose fields changed
    int outsideCells = 0;  // of a paste: cells that fell outside the grid and were left out

    bool Refused() const { return refusal != RegionRefusal::None; }
};

// Every field of the cells of rect (the part within the grid), with rect's corner as its origin.
Region CopyRegion(const LevelStore& store, int level, CellRect rect);

// code into every selected cell; nothing else of the cells changes.
RegionEdit WriteTiles(LevelStore& store, int level, const CellSelection& cells, std::uint8_t code);

// Sets the mark on every selected cell that lacks it, or takes it from every one that has it: a
// bonus or an enemy placed is of kind 1 (an enemy keeps its cell's speed and direction), one
// taken away leaves kind 0.
RegionEdit SetMarks(LevelStore& store, int level, const CellSelection& cells, CellMark mark,
                    bool on);

// Every selected cell back to the reset cell: the reset tile, no marks, no kinds.
RegionEdit ResetCells(LevelStore& store, int level, const CellSelection& cells);

// region with its top-left cell at (row, column) of level: every field of each cell replaced,
// what falls outside the grid left out and counted.
RegionEdit PasteRegion(LevelStore& store, int level, const Region& region, int row, int column);

}  // namespace LevelEditor
