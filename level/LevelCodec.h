#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "level/LevelFileFormat.h"
#include "level/LevelStore.h"

namespace LevelEditor {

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

// Checks that bytes form a file the editor can load, and reads its header. Bytes after the
// last level block are allowed and ignored.
LevelFileProblem CheckLevelFile(std::span<const std::uint8_t> bytes, LevelFileHeader& header);

// How many level blocks a header count stands for in the store: none for 0 or less, at most
// the 100 the store holds.
int StoredLevels(std::int32_t levelCount);

// Size of the file EncodeLevelFile writes for levelCount.
std::size_t EncodedLevelFileSize(std::int32_t levelCount);

// The whole file for levels 0 .. levelCount - 1 of store, with levelCount in the header.
// A count of 0 or less writes the header alone. The store holds 100 levels, so a count above
// 100 writes those 100 and puts 100 in the header: what is written can always be read back.
std::vector<std::uint8_t> EncodeLevelFile(const LevelStore& store, std::int32_t levelCount,
                                          std::int32_t magic = kSavedMagic);

// As above, into out, which must hold exactly EncodedLevelFileSize(levelCount) bytes (else
// nothing is written and the result is false); lets the caller choose the buffer so that a
// large file is built without a second copy.
bool EncodeLevelFileInto(const LevelStore& store, std::int32_t levelCount,
                         std::span<std::uint8_t> out, std::int32_t magic = kSavedMagic);

// One cell record (kCellRecordBytes at record) as Load reads it: any direction but 0 is right,
// only 0 is a set mark.
LevelCell DecodeCellRecord(const std::uint8_t* record);

// One cell record as Save writes it, into the kCellRecordBytes at record.
void EncodeCellRecord(const LevelCell& cell, std::uint8_t* record);

// Resets store and fills the levels the file holds. Bytes that CheckLevelFile does not call
// Usable leave the store untouched.
void DecodeLevelFile(std::span<const std::uint8_t> bytes, LevelStore& store);

}  // namespace LevelEditor
