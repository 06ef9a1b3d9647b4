#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "level/GameRules.h"
#include "level/LevelCell.h"
#include "level/LevelCheck.h"
#include "level/LevelCodec.h"
#include "level/LevelFileFormat.h"

namespace LevelEditor {

// A level file's bytes seen level by level, as the pack's commands work on them. They read and
// write whole level blocks and single cell records, so that whatever a command does not change
// keeps its bytes (a flag stored as 7, the bytes after the last level), and they decode only
// the records they look at.

// One block of kLevelBlockBytes: a level's three counters, then its cell records column by
// column.
using LevelBlock = std::span<const std::uint8_t, kLevelBlockBytes>;

// The three counters at the start of a level block, in their order there.
enum class LevelCounter { Platforms, Bonuses, Enemies };
inline constexpr LevelCounter kLevelCounters[] = {LevelCounter::Platforms, LevelCounter::Bonuses,
                                                  LevelCounter::Enemies};

// The counter's name in the file and in messages: "platformCount", "bonusCount", "enemyCount".
const char* CounterName(LevelCounter counter);

// Where the counter starts in a level block.
constexpr std::size_t CounterOffset(LevelCounter counter) {
    return static_cast<std::size_t>(counter) * 4;
}

// What the counter would say if it were counted from cells.
std::int32_t CountedValue(const LevelCellCounts& counts, LevelCounter counter);

// Where the record of a cell starts in a level block.
constexpr std::size_t RecordOffset(int row, int column) {
    return kLevelHeaderBytes +
           static_cast<std::size_t>(column * kGridSize + row) * kCellRecordBytes;
}

std::int32_t BlockCounter(LevelBlock block, LevelCounter counter);
LevelCell BlockCell(LevelBlock block, int row, int column);

// The counters the block's cells would give (see CountLevelCells).
LevelCellCounts CountBlockCells(LevelBlock block);

// Whether the block differs from a reset level in any cell or counter, as Load reads them.
bool HoldsAnything(LevelBlock block);

// The block of a reset level: counters 0, every cell reset.
LevelBlock ResetLevelBlock();

// A file that CheckLevelFile calls usable, level by level. The bytes are viewed, not copied:
// they must outlive the view.
class LevelBlocks {
public:
    explicit LevelBlocks(std::span<const std::uint8_t> bytes);

    const LevelFileHeader& Header() const { return header_; }
    // How many level blocks the file holds, 0 to 100.
    int Levels() const { return levels_; }
    // The block of level (0..99): the file's own, or for a level after its last one the reset
    // level that Load leaves there.
    LevelBlock Block(int level) const;
    // The bytes after the last level block, which Load ignores.
    std::span<const std::uint8_t> Trailer() const;

private:
    std::span<const std::uint8_t> bytes_;
    LevelFileHeader header_;
    int levels_ = 0;
};

}  // namespace LevelEditor
