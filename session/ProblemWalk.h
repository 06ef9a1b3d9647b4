#pragma once

#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

namespace LevelEditor {

// One stop of the walk through what needs the designer (F8, Shift+F8): a cell a merge left in
// conflict, or a design problem of a level or of a cell.
struct ProblemStop {
    enum class Kind { Conflict, Design };  // the conflicts come first
    Kind kind = Kind::Design;
    int level = 0;    // 0..99
    int column = -1;  // the cell's column and row; -1 for the level as a whole
    int row = -1;
    QString check;  // which check found a design problem
    QString text;   // what it is, as the status line says it

    bool OfCell() const { return column >= 0; }
    friend bool operator==(const ProblemStop&, const ProblemStop&) = default;
};

// Where the walk goes from the stop it showed last (from; none before the first step), forward
// or back, over stops in their order (conflicts, then level by level, a level's own problems
// before its cells, cells row by row). A stop that is still there leads to the next one, round
// from the last to the first; one that is gone (decided, mended) to the first stop at or after
// its place (back: the last before it). None when there are no stops.
std::optional<std::size_t> StepThrough(const std::vector<ProblemStop>& stops,
                                       const std::optional<ProblemStop>& from, bool forward);

}  // namespace LevelEditor
