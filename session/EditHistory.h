#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "level/LevelStore.h"
#include "regions/Region.h"
#include "session/EditStep.h"

namespace LevelEditor {

// The undo history of the level store: every change of a level's cells or counters is a step.
// The changes made by held keys gather into one open step, a stroke, until EndStroke; any other
// change is a step of its own. Undo and Redo bring back exactly what was there: cells and
// counters, counters that disagree with the cells included, and for a Load the save count.
//
// It keeps its steps up to maxBytes (256 MB), dropping the oldest first; a step of a whole level
// of 8,100 cells takes about 230 KB, so at least the last 1,000 steps are always kept. A new
// step after an Undo drops the steps that could have been redone.
//
// Recording a change: Watch names the cell or the rectangle of cells a change may touch (with
// the counters of its level) before it is made, Record afterwards adds what changed to the open
// stroke. That costs a copy and a comparison of the cells watched, so recording is not felt in
// the tick, even for a whole level.
class EditHistory {
public:
    static constexpr std::size_t kDefaultMaxBytes = std::size_t{256} << 20;

    explicit EditHistory(std::size_t maxBytes = kDefaultMaxBytes);
    ~EditHistory();
    EditHistory(const EditHistory&) = delete;
    EditHistory& operator=(const EditHistory&) = delete;

    void Watch(const LevelStore& store, int level, int row, int column);
    // rect must lie within the grid.
    void Watch(const LevelStore& store, int level, CellRect rect);
    void Record(const LevelStore& store);
    // Closes the open stroke: if it changed anything, it becomes a step.
    void EndStroke(const LevelStore& store);

    // A change of one cell made by change(), as one step of its own after the open stroke. A
    // change that changes nothing (a control set to the value it shows) is no step and leaves
    // the open stroke open.
    template <typename Change>
    void RecordOneChange(LevelStore& store, int level, int row, int column, Change change) {
        const LevelCell cellBefore = store.cells[level][row][column];
        const EditStep::Counters countersBefore{level, store.platformCount[level],
                                                store.bonusCount[level], store.enemyCount[level]};
        change();
        RecordChangeMade(store, EditStep::PlaceOf(level, row, column), cellBefore, countersBefore);
    }

    // A change of the cells of rect (within the grid) of a level made by change(), as one step
    // of its own after the open stroke; nothing when it changed nothing.
    template <typename Change>
    void RecordRegionChange(LevelStore& store, int level, CellRect rect, Change change) {
        EndStroke(store);
        Watch(store, level, rect);
        change();
        Record(store);
        EndStroke(store);
    }

    // A change of the store as a whole (a Load, a kept copy brought back, levels moved, copied
    // or reset), as one step after the open stroke, which ends as it stood before the change:
    // before is the store as it was and levelsToSaveBefore its save count; store and
    // levelsToSave hold what the change made. Only the cells and counters that differ are kept.
    // Whether it was a step: a change of nothing is none.
    bool RecordStoreChange(const LevelStore& before, std::int32_t levelsToSaveBefore,
                           const LevelStore& store, std::int32_t levelsToSave);

    // Undoes the last step (closing the open stroke first), or redoes the last undone one; the
    // place to show, or nothing when there was no step.
    std::optional<StepPlace> Undo(LevelStore& store, std::int32_t& levelsToSave);
    std::optional<StepPlace> Redo(LevelStore& store, std::int32_t& levelsToSave);

    bool CanUndo() const { return done_ > 0 || !strokeCells_.empty() || !strokeCounters_.empty(); }
    bool CanRedo() const { return done_ < steps_.size(); }
    // Steps kept, done and undone, and the memory they take.
    std::size_t StepCount() const { return steps_.size(); }
    std::size_t Bytes() const { return bytes_; }
    // Grows with every recorded change, undo and redo: whoever keeps a copy of the store can
    // tell whether it is still up to date.
    std::uint64_t Revision() const { return revision_; }
    // The revision of the last change of each level (0 before its first): whoever looks at the
    // levels can look again at only those that changed since.
    const std::array<std::uint64_t, kLevelCount>& LevelRevisions() const { return levelRevisions_; }

private:
    void RecordChangeMade(LevelStore& store, std::uint32_t place, const LevelCell& cellBefore,
                          const EditStep::Counters& countersBefore);
    void Push(std::unique_ptr<EditStep> step);
    void Changed(const std::bitset<kLevelCount>& levels);
    void Changed(int level);
    void DropRedoableSteps();
    void DropOldestBeyondLimits();

    std::size_t maxBytes_;
    std::deque<std::unique_ptr<EditStep>> steps_;
    std::size_t done_ = 0;  // steps_[0 .. done_ - 1] are done, the rest undone
    std::size_t bytes_ = 0;
    std::uint64_t revision_ = 0;
    std::array<std::uint64_t, kLevelCount> levelRevisions_{};

    // The open stroke: the first value of every cell and of the counters of every level it
    // changed, in the order they changed, and which cells those are.
    std::vector<EditStep::Cell> strokeCells_;
    std::vector<EditStep::Counters> strokeCounters_;
    std::vector<bool> inStroke_;
    // What Watch saw.
    CellRect watchedRect_;
    std::vector<LevelCell> watchedCells_;  // row after row
    EditStep::Counters watchedCounters_{};
};

}  // namespace LevelEditor
