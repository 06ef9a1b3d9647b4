// Feeds arbitrary bytes to the level file reader: whatever it accepts must decode without
// reading past the input, and encoding the decoded levels again must give back the bytes that
// were read, except that the three flags come back as 0 or 1.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "level/LevelCodec.h"
#include "level/LevelFileFormat.h"
#include "level/LevelStore.h"

using namespace LevelEditor;

namespace {

// 19 MB: too large for the stack, and kept between inputs to spare the allocation.
LevelStore store;

std::int32_t Int32At(const std::uint8_t* bytes) {
    return static_cast<std::int32_t>(std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                                     std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24);
}

void SetInt32At(std::uint8_t* bytes, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

// What a saved copy of a file holds: a direction of 1 for any non-zero value, and a mark
// field of 1 (clear) for any value but 0 (set).
void NormaliseFlags(std::vector<std::uint8_t>& file, int levels) {
    for (int level = 0; level < levels; ++level) {
        for (int column = 0; column < kGridSize; ++column) {
            for (int row = 0; row < kGridSize; ++row) {
                std::uint8_t* record = file.data() + CellRecordOffset(level, column, row);
                for (std::size_t field :
                     {kRecordEnemyDirection, kRecordPlatformMark, kRecordBabyMark}) {
                    SetInt32At(record + field, Int32At(record + field) != 0 ? 1 : 0);
                }
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    LevelFileHeader header;
    if (CheckLevelFile(bytes, header) != LevelFileProblem::Usable) {
        return 0;
    }
    DecodeLevelFile(bytes, store);

    const int levels = header.levelCount > 0 ? header.levelCount : 0;
    std::vector<std::uint8_t> expected(data, data + LevelFileSize(levels));
    NormaliseFlags(expected, levels);
    if (EncodeLevelFile(store, header.levelCount, header.magic) != expected) {
        __builtin_trap();
    }
    // Levels after the file's own must be reset.
    for (int level = levels; level < kLevelCount; ++level) {
        const LevelCell& cell = store.cells[level][level % kGridSize][0];
        if (cell.tile != kResetCell.tile || cell.enemySpeed != kResetCell.enemySpeed ||
            store.platformCount[level] != 0) {
            __builtin_trap();
        }
    }
    return 0;
}
