#pragma once

#include <QString>

#include "pack/CellReplacement.h"
#include "pack/LevelRearrangement.h"

namespace LevelEditor {

// leveltool's commands that change the levels of a file: copy-level, move-level, swap-levels,
// insert-level, delete-level and replace. Each changes the file in place, or writes output
// instead ("-": standard output), and says what it did on standard output (on standard error
// when the file goes to standard output). Exit 0 done; 1 done, with something to look at; 2
// refused, and then nothing is written.

struct LevelOperationRequest {
    QString path;
    QString output;  // path itself, to change the file in place
    LevelOperation operation = LevelOperation::Copy;
    int first = 1;   // levels as the user names them, from 1
    int second = 1;  // unused by insert and delete
};

int RunLevelOperation(const LevelOperationRequest& request);

struct ReplaceRequest {
    QString path;
    QString output;
    ReplaceTerm from;
    ReplaceTerm to;
    int firstLevel = 0;  // from 1; 0: every level of the file
    int lastLevel = 0;
    bool dryRun = false;  // count only, write nothing
};

// Prints the count of replaced cells per level and the total, and each counter it changed.
// Exit 1 when a counter did not agree with the cells, or the tile written has no picture.
int RunReplace(const ReplaceRequest& request);

}  // namespace LevelEditor
