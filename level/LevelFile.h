#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "files/Result.h"
#include "level/LevelCodec.h"
#include "level/LevelStore.h"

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
    // When Refused: why, naming the file ("Levels.dat: 100 bytes, where a file of 2 levels has
    // 405032").
    QString problem;
};

// Reads and checks the whole file before it touches anything; only a usable file resets the
// store and fills it.
LoadResult LoadLevelFile(const QString& path, LevelStore& store);

// The same for bytes already read (described names them in the problem): checked, and decoded
// into store only when usable.
LoadResult LoadLevelBytes(std::span<const std::uint8_t> bytes, const QString& described,
                          LevelStore& store);

// Why bytes of size with that header are no level file the editor can load, after described
// (the file's name): "Levels.dat: 100 bytes, where a file of 2 levels has 405032".
QString LevelFileRefusal(const QString& described, LevelFileProblem problem,
                         const LevelFileHeader& header, qsizetype size);

}  // namespace LevelEditor
