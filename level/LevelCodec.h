#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "level/LevelFileFormat.h"
#include "level/LevelStore.h"

// Encoding and decoding of the level file's bytes, apart from any file access, so that the
// editor, the command-line tool and the tests share one definition of the format.

struct LevelFileHeader {
    std::int32_t magic = 0;
    std::int32_t levelCount = 0;
};

// Why a file cannot be loaded. Anything but Usable leaves the store untouched.
enum class LevelFileProblem {
    Usable,
    MissingHeader,  // fewer than 8 bytes
    TooManyLevels,  // a count above 100 would overrun the store
    Truncated,      // shorter than the level blocks its count promises
};

// Checks that bytes form a file the editor can load, and reads its header.
LevelFileProblem CheckLevelFile(std::span<const std::uint8_t> bytes, LevelFileHeader& header);

// The whole file for levels 0 .. levelCount - 1 of store, with levelCount in the header.
// A count of 0 or less writes the header alone; levels past 100 are never read.
std::vector<std::uint8_t> EncodeLevelFile(const LevelStore& store, std::int32_t levelCount,
                                          std::int32_t magic = kSavedMagic);

// Resets store and fills the levels a checked file holds (CheckLevelFile said Usable).
void DecodeLevelFile(std::span<const std::uint8_t> bytes, LevelStore& store);
