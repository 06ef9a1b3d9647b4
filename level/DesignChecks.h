#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "level/DesignRules.h"
#include "level/LevelStore.h"

namespace LevelEditor {

// A problem a level has for the game, found by a design check: where (a cell, or the level as a
// whole) and what, in the designer's Russian and in English for leveltool.
struct DesignProblem {
    int level = 0;    // 0..99
    int column = -1;  // the cell's column and row; -1 for the level as a whole
    int row = -1;
    QString check;    // the built-in check's name, or the rule as its file writes it
    QString russian;  // "на уровне нет стартовой метки (G)"
    QString english;  // "no start mark (G) on the level"
    // How many problems this one stands for: one, or for the cells of a rule past the ones kept,
    // how many of them there are.
    std::int64_t count = 1;
    // Whether it counts the cells of a rule past the ones kept (a problem of the level as a
    // whole, after its cells).
    bool cellsPastKept = false;

    bool OfCell() const { return column >= 0; }
    friend bool operator==(const DesignProblem&, const DesignProblem&) = default;
};

// How many cells of a level a rule's problems name one by one; the cells past them are one
// problem of the level as a whole that counts them ("…и ещё 812 клеток"). So a rule that every
// cell breaks costs a few problems, not 8100, and the rules file's rules no more than that each.
inline constexpr std::int64_t kKeptCellsOfARule = 10;

// The problems of one level of store under rules: the level's own first (the start mark, the
// doorway, counts and counters), then its cells row by row, then for each rule broken on more
// cells than it keeps, how many more.
std::vector<DesignProblem> CheckLevelDesign(const LevelStore& store, int level,
                                            const DesignRules& rules);

// The problems of the first levels of store (the levels a Save writes), level by level.
std::vector<DesignProblem> CheckPackDesign(const LevelStore& store, int levels,
                                           const DesignRules& rules);

}  // namespace LevelEditor
