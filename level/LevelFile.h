#pragma once

#include <QString>
#include <cstdint>

#include "level/LevelStore.h"
#include "level/Result.h"

namespace LevelEditor {

// The level file on disk: whole-file reads and atomic writes on top of the byte codec. The
// window decides what to tell the user; these only report what happened.

// Relative to the working directory.
inline constexpr char kLevelFileName[] = "Levels.dat";

// Save writes at least the first level: a save count never goes below this.
inline constexpr std::int32_t kFewestLevelsToSave = 1;

// Writes levels 0 .. levelsToSave - 1 of store (see EncodeLevelFile) to path. The bytes go to
// a temporary file beside it that replaces path only once every byte was written and flushed.
// On failure nothing was replaced: a previous file at path is as it was and no temporary file
// is left, and the message says why.
Result SaveLevelFile(const QString& path, const LevelStore& store, std::int32_t levelsToSave);

enum class LoadOutcome {
    Loaded,   // the store holds the file's levels, the rest reset
    Refused,  // missing, unreadable, truncated or over 100 levels: nothing was changed
};

struct [[nodiscard]] LoadResult {
    LoadOutcome outcome;
    bool closeRequested;  // the file's magic number asks the editor to close after the load
    // When Loaded: the save count the file stands for, its level count (at least
    // kFewestLevelsToSave, for a count of 0 or less).
    std::int32_t levelsToSave = kFewestLevelsToSave;
};

// Reads and checks the whole file before it touches anything; only a usable file resets the
// store and fills it.
LoadResult LoadLevelFile(const QString& path, LevelStore& store);

}  // namespace LevelEditor
