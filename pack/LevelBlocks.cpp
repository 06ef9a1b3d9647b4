#include "pack/LevelBlocks.h"

#include <array>
#include <cstring>

namespace LevelEditor {

const char* CounterName(LevelCounter counter) {
    switch (counter) {
        case LevelCounter::Platforms:
            return "platformCount";
        case LevelCounter::Bonuses:
            return "bonusCount";
        case LevelCounter::Enemies:
            return "enemyCount";
    }
    return "";
}

std::int32_t CountedValue(const LevelCellCounts& counts, LevelCounter counter) {
    switch (counter) {
        case LevelCounter::Platforms:
            return counts.platforms;
        case LevelCounter::Bonuses:
            return counts.bonuses;
        case LevelCounter::Enemies:
            return counts.enemies;
    }
    return 0;
}

std::int32_t BlockCounter(LevelBlock block, LevelCounter counter) {
    return TakeInt32(block.data() + CounterOffset(counter));
}

LevelCell BlockCell(LevelBlock block, int row, int column) {
    return DecodeCellRecord(block.data() + RecordOffset(row, column));
}

LevelCellCounts CountBlockCells(LevelBlock block) {
    // The three fields are read straight from the records, as Load reads them (a mark is set
    // where its field is 0, a kind is there where it is not 0): a merge counts four blocks of
    // every level it changes.
    LevelCellCounts counts;
    const std::uint8_t* record = block.data() + kLevelHeaderBytes;
    for (int cell = 0; cell < kGridSize * kGridSize; ++cell, record += kCellRecordBytes) {
        counts.platforms += TakeInt32(record + kRecordPlatformMark) == 0 ? 1 : 0;
        counts.bonuses += TakeInt32(record + kRecordBonusKind) != 0 ? 1 : 0;
        counts.enemies += TakeInt32(record + kRecordEnemyKind) != 0 ? 1 : 0;
    }
    return counts;
}

bool HoldsAnything(LevelBlock block) {
    const LevelBlock reset = ResetLevelBlock();
    if (std::memcmp(block.data(), reset.data(), kLevelBlockBytes) == 0) {
        return false;
    }
    for (const LevelCounter counter : kLevelCounters) {
        if (BlockCounter(block, counter) != 0) {
            return true;
        }
    }
    // The bytes differ, yet a flag stored as another value than the editor writes may still
    // read as a reset cell.
    const std::uint8_t* record = block.data() + kLevelHeaderBytes;
    for (int cell = 0; cell < kGridSize * kGridSize; ++cell, record += kCellRecordBytes) {
        if (DecodeCellRecord(record) != kResetCell) {
            return true;
        }
    }
    return false;
}

LevelBlock ResetLevelBlock() {
    static const auto block = [] {
        std::array<std::uint8_t, kLevelBlockBytes> bytes{};  // counters 0
        for (std::size_t at = kLevelHeaderBytes; at < kLevelBlockBytes; at += kCellRecordBytes) {
            EncodeCellRecord(kResetCell, bytes.data() + at);
        }
        return bytes;
    }();
    return LevelBlock(block);
}

LevelBlocks::LevelBlocks(std::span<const std::uint8_t> bytes) : bytes_(bytes) {
    if (CheckLevelFile(bytes, header_) == LevelFileProblem::Usable) {
        levels_ = StoredLevels(header_.levelCount);
    }
}

LevelBlock LevelBlocks::Block(int level) const {
    if (level < levels_) {
        return LevelBlock(bytes_.subspan(LevelFileSize(level)).first<kLevelBlockBytes>());
    }
    return ResetLevelBlock();
}

std::span<const std::uint8_t> LevelBlocks::Trailer() const {
    const std::size_t used = LevelFileSize(levels_);
    return used < bytes_.size() ? bytes_.subspan(used) : std::span<const std::uint8_t>();
}

}  // namespace LevelEditor
