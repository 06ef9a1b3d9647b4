#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "level/GameRules.h"

namespace LevelEditor {

// Byte layout of "Levels.dat": little-endian 32-bit integers, no padding.
//   magic, level count, then per level: platformCount, bonusCount, enemyCount and 8,100 cell
//   records of 25 bytes, column by column (column outer, row inner).
inline constexpr std::int32_t kSavedMagic = 222;    // what Save writes
inline constexpr std::int32_t kClosingMagic = 111;  // a file with this magic closes the editor
inline constexpr std::size_t kFileHeaderBytes = 8;
inline constexpr std::size_t kLevelHeaderBytes = 12;
inline constexpr std::size_t kCellRecordBytes = 25;
inline constexpr std::size_t kLevelBlockBytes =
    kLevelHeaderBytes + kGridSize * kGridSize * kCellRecordBytes;  // 202,512

// Where each field starts within a cell record. The tile is one byte, every other field four.
// The two marks are stored inverted: 0 means the mark is set.
inline constexpr std::size_t kRecordTile = 0;
inline constexpr std::size_t kRecordEnemyKind = 1;
inline constexpr std::size_t kRecordEnemyDirection = 5;
inline constexpr std::size_t kRecordEnemySpeed = 9;
inline constexpr std::size_t kRecordBonusKind = 13;
inline constexpr std::size_t kRecordPlatformMark = 17;
inline constexpr std::size_t kRecordBabyMark = 21;

// The little-endian 32-bit integer whose first byte is at in, read with one 32-bit copy
// (byte-swapped on a big-endian host).
inline std::int32_t TakeInt32(const std::uint8_t* in) {
    std::uint32_t bits;
    std::memcpy(&bits, in, sizeof bits);
    if constexpr (std::endian::native == std::endian::big) {
        bits = __builtin_bswap32(bits);
    }
    return static_cast<std::int32_t>(bits);
}

// Writes value as the little-endian 32-bit integer whose first byte is at out, with one 32-bit
// copy: byte-wise stores would not be merged by the compiler, since the output bytes may alias
// what is written, and cost a factor of two on the whole file.
inline void PutInt32(std::uint8_t* out, std::int32_t value) {
    auto bits = static_cast<std::uint32_t>(value);
    if constexpr (std::endian::native == std::endian::big) {
        bits = __builtin_bswap32(bits);
    }
    std::memcpy(out, &bits, sizeof bits);
}

// Size of a complete file holding levelCount levels (a count of 0 or less holds none).
constexpr std::size_t LevelFileSize(std::int32_t levelCount) {
    return kFileHeaderBytes +
           (levelCount > 0 ? static_cast<std::size_t>(levelCount) * kLevelBlockBytes : 0);
}

// Byte offset of the record of (column, row) of a level in a file.
constexpr std::size_t CellRecordOffset(int level, int column, int row) {
    return kFileHeaderBytes + static_cast<std::size_t>(level) * kLevelBlockBytes +
           kLevelHeaderBytes +
           static_cast<std::size_t>(column * kGridSize + row) * kCellRecordBytes;
}

}  // namespace LevelEditor
