/*
 * Exchanges a step's stored values with those in the store, so one Swap undoes the change and the
 * next redoes it. This holds only while steps are applied in the order of the history that owns
 * them. The other methods tell that history what the step costs in memory, where to look at it and
 * which levels it touches.
 */
#include "session/EditStep.h"

#include <utility>

namespace LevelEditor {

EditStep::EditStep(std::vector<Cell> cells, std::vector<Counters> counters,
                   std::optional<std::int32_t> levelsToSave)
    : cells_(std::move(cells)), counters_(std::move(counters)), levelsToSave_(levelsToSave) {
    // Bytes counts capacity, not size, so spare room left from growing would count towards the
    // history's memory limit.
    cells_.shrink_to_fit();
    counters_.shrink_to_fit();
}

void EditStep::Swap(LevelStore& store, std::int32_t& levelsToSave) {
    // Each place must occur once: with two entries for one cell, a second Swap would not bring
    // back the first value.
    for (Cell& cell : cells_) {
        std::swap(cell.value, CellOf(store, cell.place));
    }
    for (Counters& counters : counters_) {
        std::swap(counters.platforms, store.platformCount[counters.level]);
        std::swap(counters.bonuses, store.bonusCount[counters.level]);
        std::swap(counters.enemies, store.enemyCount[counters.level]);
    }
    if (levelsToSave_) {
        std::swap(*levelsToSave_, levelsToSave);
    }
}

std::size_t EditStep::Bytes() const {
    return sizeof(*this) + cells_.capacity() * sizeof(Cell) +
           counters_.capacity() * sizeof(Counters);
}

StepPlace EditStep::Place() const {
    if (!cells_.empty()) {
        return PlaceAt(cells_.front().place);
    }
    return {counters_.empty() ? 0 : counters_.front().level, false, 0, 0};
}

std::bitset<kLevelCount> EditStep::Levels() const {
    std::bitset<kLevelCount> levels;
    for (const Cell& cell : cells_) {
        levels.set(PlaceAt(cell.place).level);
    }
    for (const Counters& counters : counters_) {
        levels.set(counters.level);
    }
    return levels;
}

bool EditStep::IsEmpty() const {
    return cells_.empty() && counters_.empty() && !levelsToSave_;
}

}  // namespace LevelEditor
