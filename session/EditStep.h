#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "level/LevelStore.h"

namespace LevelEditor {

// Where a designer looks at a step: its level and the first cell it changed, if it changed a
// cell at all (a Load may change counters alone).
struct StepPlace {
    int level = 0;
    bool hasCell = false;
    int row = 0;
    int column = 0;
};

// One step of the edit history: the cells and counters a change touched, with the values they
// had on the other side of the change, and for a Load the save count too. The history is
// linear and exact, so whatever the store holds for those cells is always the step's own side:
// Swap exchanges the two, which undoes the step when it is done and redoes it when it is
// undone. Only what changed is kept, never a copy of the store.
class EditStep {
public:
    // The value of a cell on the other side of the step.
    struct Cell {
        std::uint32_t place;  // level * 8100 + row * 90 + column
        LevelCell value;
    };
    // The three counters of a level on the other side of the step.
    struct Counters {
        std::int32_t level;
        std::int32_t platforms;
        std::int32_t bonuses;
        std::int32_t enemies;
    };

    EditStep(std::vector<Cell> cells, std::vector<Counters> counters,
             std::optional<std::int32_t> levelsToSave = std::nullopt);

    void Swap(LevelStore& store, std::int32_t& levelsToSave);

    // The memory the step takes.
    std::size_t Bytes() const;
    // The first cell the step changed, or for a step without cells the level of its first
    // counters.
    StepPlace Place() const;
    bool IsEmpty() const;
    // The levels whose cells or counters the step changes.
    std::bitset<kLevelCount> Levels() const;

    // A cell's place in the store as one number: level * 8100 + row * 90 + column.
    static std::uint32_t PlaceOf(int level, int row, int column) {
        return static_cast<std::uint32_t>((level * kGridSize + row) * kGridSize + column);
    }
    // The level, row and column of a place.
    static StepPlace PlaceAt(std::uint32_t place) {
        constexpr std::uint32_t kCellsPerLevel = kGridSize * kGridSize;
        return {static_cast<int>(place / kCellsPerLevel), true,
                static_cast<int>(place % kCellsPerLevel / kGridSize),
                static_cast<int>(place % kGridSize)};
    }

private:
    std::vector<Cell> cells_;
    std::vector<Counters> counters_;
    std::optional<std::int32_t> levelsToSave_;
};

// The cell at a place (see EditStep::PlaceOf); the place must lie in the store.
inline LevelCell& CellOf(LevelStore& store, std::uint32_t place) {
    const StepPlace at = EditStep::PlaceAt(place);
    return store.cells[at.level][at.row][at.column];
}
inline const LevelCell& CellOf(const LevelStore& store, std::uint32_t place) {
    const StepPlace at = EditStep::PlaceAt(place);
    return store.cells[at.level][at.row][at.column];
}

}  // namespace LevelEditor
