#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <span>

#include "level/EditorState.h"
#include "level/LevelStore.h"

namespace LevelEditor {

// The level file on disk: whole-file reads and atomic writes on top of the byte codec. The
// window decides what to tell the user; these only report what happened.

// Views a byte array as the unsigned bytes the codec works on.
std::span<std::uint8_t> BytesOf(QByteArray& array);
std::span<const std::uint8_t> BytesOf(const QByteArray& array);

// Relative to the working directory.
inline constexpr char kLevelFileName[] = "Levels.dat";

// Writes levels 0 .. levelsToSave - 1 of store (see EncodeLevelFile) to path. The bytes go to
// a temporary file beside it that replaces path only once every byte was written and flushed.
// On false nothing was replaced: a previous file at path is as it was and no temporary file
// is left.
bool SaveLevelFile(const QString& path, const LevelStore& store, std::int32_t levelsToSave);

enum class LoadOutcome {
    Loaded,   // the store holds the file's levels, the rest reset; levelsToSave is its count
              // (1 for a count of 0 or less)
    Refused,  // missing, unreadable, truncated or over 100 levels: nothing was changed
};

struct LoadResult {
    LoadOutcome outcome;
    bool closeRequested;  // the file's magic number asks the editor to close after the load
};

// Reads and checks the whole file before it touches anything; only a usable file resets the
// store, fills it and sets state.levelsToSave. No other field of state is changed.
LoadResult LoadLevelFile(const QString& path, LevelStore& store, EditorState& state);

}  // namespace LevelEditor
