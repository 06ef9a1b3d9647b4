/*
 * Keeps undo and redo as a single row of steps, of which the first done_ are in force in the
 * store. An ordinary edit is bracketed by Watch, which copies the cells and counters about to
 * change, and Record, which adds what differs to the open stroke; EndStroke turns the stroke into
 * a step. RecordChangeMade and RecordStoreChange build a step from values the caller saved
 * beforehand. Undo and Redo close the open stroke first, then swap a step's values with the
 * store's. Changes also raise per-level revisions, by which a reader such as DocumentProblems can
 * tell which levels to check again.
 */
#include "session/EditHistory.h"

#include <algorithm>

namespace LevelEditor {

namespace {

constexpr std::size_t kCellsInStore = std::size_t{kLevelCount} * kGridSize * kGridSize;

EditStep::Counters CountersOf(const LevelStore& store, int level) {
    return {level, store.platformCount[level], store.bonusCount[level], store.enemyCount[level]};
}

// The level is not compared, so both sides must be of the same one.
bool SameCounts(const EditStep::Counters& a, const EditStep::Counters& b) {
    return a.platforms == b.platforms && a.bonuses == b.bonuses && a.enemies == b.enemies;
}

void SetCounts(LevelStore& store, const EditStep::Counters& counters) {
    store.platformCount[counters.level] = counters.platforms;
    store.bonusCount[counters.level] = counters.bonuses;
    store.enemyCount[counters.level] = counters.enemies;
}

}  // namespace

// One flag for each cell of the store, indexed by EditStep::PlaceOf, tells without a search
// whether the open stroke already holds that cell.
EditHistory::EditHistory(std::size_t maxBytes) : maxBytes_(maxBytes), inStroke_(kCellsInStore) {}

EditHistory::~EditHistory() = default;

void EditHistory::Watch(const LevelStore& store, int level, int row, int column) {
    Watch(store, level, CellRect{column, row, 1, 1});
}

void EditHistory::Watch(const LevelStore& store, int level, CellRect rect) {
    // A new Watch replaces the former one, so each edit needs its Record before the next Watch.
    // The rectangle must lie within the grid; it is not checked here.
    watchedRect_ = rect;
    watchedCells_.clear();
    for (int row = rect.row; row < rect.Bottom(); ++row) {
        const LevelCell* first = &store.cells[level][row][rect.column];
        watchedCells_.insert(watchedCells_.end(), first, first + rect.width);
    }
    watchedCounters_ = CountersOf(store, level);
}

void EditHistory::Record(const LevelStore& store) {
    const int level = watchedCounters_.level;
    bool cellsChanged = false;
    std::size_t index = 0;
    for (int row = watchedRect_.row; row < watchedRect_.Bottom(); ++row) {
        for (int column = watchedRect_.column; column < watchedRect_.Right(); ++column, ++index) {
            // The index runs row by row, as Watch copied the cells: in a rectangle 3 wide, the
            // second row starts at index 3.
            const LevelCell& before = watchedCells_[index];
            if (store.cells[level][row][column] == before) {
                continue;
            }
            cellsChanged = true;
            const std::uint32_t place = EditStep::PlaceOf(level, row, column);
            // Only the first value in a stroke is kept: a cell that goes from A to B to C is
            // stored as A, so one undo goes back to A.
            if (!inStroke_[place]) {
                inStroke_[place] = true;
                strokeCells_.push_back({place, before});
            }
        }
    }
    const bool countersChanged = !SameCounts(CountersOf(store, level), watchedCounters_);
    // Counters follow the same rule, once per level in a stroke.
    if (countersChanged &&
        std::none_of(strokeCounters_.begin(), strokeCounters_.end(),
                     [level](const EditStep::Counters& c) { return c.level == level; })) {
        strokeCounters_.push_back(watchedCounters_);
    }
    // The revision rises while the stroke is still open, so a reader need not wait for its end to
    // see the change.
    if (cellsChanged || countersChanged) {
        Changed(level);
    }
}

void EditHistory::Changed(int level) {
    levelRevisions_[static_cast<std::size_t>(level)] = ++revision_;
}

void EditHistory::Changed(const std::bitset<kLevelCount>& levels) {
    // All levels of one step share a single new revision.
    ++revision_;
    for (int level = 0; level < kLevelCount; ++level) {
        if (levels.test(static_cast<std::size_t>(level))) {
            levelRevisions_[static_cast<std::size_t>(level)] = revision_;
        }
    }
}

void EditHistory::EndStroke(const LevelStore& store) {
    if (strokeCells_.empty() && strokeCounters_.empty()) {
        return;
    }
    // A cell changed and changed back within the stroke is no change.
    std::vector<EditStep::Cell> cells;
    cells.reserve(strokeCells_.size());
    for (const EditStep::Cell& cell : strokeCells_) {
        // The flag is cleared even for a cell that ended as it began; left set, it would keep
        // later strokes from recording that cell.
        inStroke_[cell.place] = false;
        if (CellOf(store, cell.place) != cell.value) {
            cells.push_back(cell);
        }
    }
    std::vector<EditStep::Counters> counters;
    for (const EditStep::Counters& before : strokeCounters_) {
        if (!SameCounts(CountersOf(store, before.level), before)) {
            counters.push_back(before);
        }
    }
    strokeCells_.clear();
    strokeCounters_.clear();
    // A stroke that comes to nothing pushes no step, so the steps that can be redone survive it.
    if (!cells.empty() || !counters.empty()) {
        Push(std::make_unique<EditStep>(std::move(cells), std::move(counters)));
    }
}

void EditHistory::RecordChangeMade(LevelStore& store, std::uint32_t place,
                                   const LevelCell& cellBefore,
                                   const EditStep::Counters& countersBefore) {
    // The change is already in the store, and countersBefore must be of the level that holds
    // place.
    LevelCell& cell = CellOf(store, place);
    const int level = countersBefore.level;
    const EditStep::Counters countersAfter = CountersOf(store, level);
    const bool cellChanged = cell != cellBefore;
    const bool countersChanged = !SameCounts(countersAfter, countersBefore);
    if (!cellChanged && !countersChanged) {
        return;
    }
    // The open stroke ends as it stood before this change, which then is a step of its own.
    const LevelCell cellAfter = cell;
    // The old values go back for a moment because EndStroke compares with the store. If the stroke
    // made A into B and this change made B into A, the stroke would otherwise look undone and lose
    // its step.
    cell = cellBefore;
    SetCounts(store, countersBefore);
    EndStroke(store);
    cell = cellAfter;
    SetCounts(store, countersAfter);
    std::vector<EditStep::Cell> cells;
    if (cellChanged) {
        cells.push_back({place, cellBefore});
    }
    std::vector<EditStep::Counters> counters;
    if (countersChanged) {
        counters.push_back(countersBefore);
    }
    Push(std::make_unique<EditStep>(std::move(cells), std::move(counters)));
}

bool EditHistory::RecordStoreChange(const LevelStore& before, std::int32_t levelsToSaveBefore,
                                    const LevelStore& store, std::int32_t levelsToSave) {
    // A stroke still open (a key held while Load was clicked) changed the store before the
    // Load: it is compared with that store, not with the loaded one.
    EndStroke(before);
    std::vector<EditStep::Cell> cells;
    std::vector<EditStep::Counters> counters;
    for (int level = 0; level < kLevelCount; ++level) {
        for (int row = 0; row < kGridSize; ++row) {
            for (int column = 0; column < kGridSize; ++column) {
                const LevelCell& old = before.cells[level][row][column];
                if (old != store.cells[level][row][column]) {
                    cells.push_back({EditStep::PlaceOf(level, row, column), old});
                }
            }
        }
        if (!SameCounts(CountersOf(before, level), CountersOf(store, level))) {
            counters.push_back(CountersOf(before, level));
        }
    }
    // Stays empty when the number of levels to save is the same, so that a step without cells or
    // counters counts as empty and is not pushed.
    std::optional<std::int32_t> saveCount;
    if (levelsToSaveBefore != levelsToSave) {
        saveCount = levelsToSaveBefore;
    }
    auto step = std::make_unique<EditStep>(std::move(cells), std::move(counters), saveCount);
    if (step->IsEmpty()) {
        return false;
    }
    Push(std::move(step));
    return true;
}

std::optional<StepPlace> EditHistory::Undo(LevelStore& store, std::int32_t& levelsToSave) {
    // Makes an open stroke the newest step, so it is the first to be undone.
    EndStroke(store);
    if (done_ == 0) {
        return std::nullopt;
    }
    // With 5 steps in force this takes index 4 and leaves done_ at 4; Redo would take index 4
    // again and return to 5.
    EditStep& step = *steps_[--done_];
    step.Swap(store, levelsToSave);
    Changed(step.Levels());
    return step.Place();
}

std::optional<StepPlace> EditHistory::Redo(LevelStore& store, std::int32_t& levelsToSave) {
    // If the stroke did change something, its step drops those that could be redone, and the test
    // below finds nothing.
    EndStroke(store);
    if (done_ == steps_.size()) {
        return std::nullopt;
    }
    EditStep& step = *steps_[done_++];
    step.Swap(store, levelsToSave);
    Changed(step.Levels());
    return step.Place();
}

void EditHistory::Push(std::unique_ptr<EditStep> step) {
    // Must precede the append: steps past done_ start from a state that the new step replaces.
    DropRedoableSteps();
    // The size and levels are read before the move below, which leaves step null.
    bytes_ += step->Bytes();
    Changed(step->Levels());
    steps_.push_back(std::move(step));
    done_ = steps_.size();
    DropOldestBeyondLimits();
}

void EditHistory::DropRedoableSteps() {
    while (steps_.size() > done_) {
        bytes_ -= steps_.back()->Bytes();
        steps_.pop_back();
    }
}

void EditHistory::DropOldestBeyondLimits() {
    // The newest step stays, however large: it is what a designer undoes first.
    while (bytes_ > maxBytes_ && steps_.size() > 1) {
        bytes_ -= steps_.front()->Bytes();
        steps_.pop_front();
        // Removing the front shifts the rest down by one, so done_ goes with it. Push has just set
        // done_ to the full size, so at least one step stays in force.
        --done_;
    }
}

}  // namespace LevelEditor
