#pragma once

#include <QString>

#include "files/Result.h"
#include "level/EmptyLevels.h"
#include "level/LevelSources.h"
#include "level/LevelStore.h"
#include "pack/LevelRearrangement.h"

namespace LevelEditor {

// What the editor's board of levels does to whole levels of the store, which always holds all
// 100: planned as leveltool's copy-level, move-level and insert-level plan them for a file of 100
// levels, so that both move, copy and insert levels alike.
enum class BoardOperation {
    CopyOnto,      // level first onto level second, counters included
    Move,          // level first to second's place: the levels between shift by one
    InsertBefore,  // a reset level at first: it and the levels after it shift on by one
    Reset,         // level first back to a reset level
};

// An operation planned: the sources of the store's levels after it, what it does in the
// editor's words (or, refused, why not), and where the level operated on is then (0..99): a
// moved level is followed.
struct BoardPlan {
    Result result;
    LevelSources sources;
    QString note;
    int level = 0;
};

// Plans an operation on the levels (0..99) of store; second only for a copy and a move.
BoardPlan PlanBoardOperation(const LevelStore& store, BoardOperation operation, int first,
                             int second = 0);

// The store's levels as the planner sees them: 100 levels, holding what they hold.
LevelShelf ShelfOf(const LevelStore& store);

}  // namespace LevelEditor
