#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "level/LevelCodec.h"
#include "level/LevelFileFormat.h"
#include "level/LevelStore.h"

namespace LevelEditor {

// The first level of a level file without the rest: what a thumbnail draws. A file padded far
// beyond its levels, or of 100 levels, is read no further than its header and first block.

// The bytes of the file's start that hold its header and first level.
inline constexpr std::size_t kFirstLevelBytes = LevelFileSize(1);

// Checks a level file of fileSize bytes as CheckLevelFile checks the whole of it, from start,
// its first bytes: all of them, or at least kFirstLevelBytes. A start too short for the first
// level the header promises (a file that shrank while it was read) is Truncated as well.
LevelFileProblem CheckLevelFileStart(std::span<const std::uint8_t> start, std::uint64_t fileSize,
                                     LevelFileHeader& header);

// Level 1 as the editor's Load puts it in the store: decoded from start when the header that
// CheckLevelFileStart took as Usable holds a level, reset otherwise.
void DecodeFirstLevel(std::span<const std::uint8_t> start, const LevelFileHeader& header,
                      LevelGrid& grid);

}  // namespace LevelEditor
