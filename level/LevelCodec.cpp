/*
 * Turns a level store into the bytes of a level file and back. Encoding and decoding mirror each
 * other at three depths, file, level block and cell record, and a change to one side needs the
 * same change on the other. The helpers for levels and cells don't check the buffers they get: the
 * public functions compare sizes first and then find each block with LevelFileSize. Counters and
 * kinds pass through as they are, while the three flags are reduced to 0 or 1.
 */
#include "level/LevelCodec.h"

#include <algorithm>

#include "level/LevelFileFormat.h"

namespace LevelEditor {

namespace {

void PutCell(std::uint8_t* out, const LevelCell& cell) {
    out[kRecordTile] = cell.tile;
    PutInt32(out + kRecordEnemyKind, cell.enemyKind);
    PutInt32(out + kRecordEnemyDirection, cell.enemyDirection ? 1 : 0);
    PutInt32(out + kRecordEnemySpeed, cell.enemySpeed);
    PutInt32(out + kRecordBonusKind, cell.bonusKind);
    // The inversion matches the == 0 in TakeCell: a set mark is written as 0 and read back as
    // true.
    PutInt32(out + kRecordPlatformMark, cell.platformMark ? 0 : 1);
    PutInt32(out + kRecordBabyMark, cell.babyMark ? 0 : 1);
}

// Any non-zero direction means right; only 0 means a set mark. Stored field by field:
// building a whole LevelCell first makes the compiler go through the stack, with a stall per
// cell.
void TakeCell(const std::uint8_t* in, LevelCell& cell) {
    cell.tile = in[kRecordTile];
    cell.enemyKind = TakeInt32(in + kRecordEnemyKind);
    cell.enemyDirection = TakeInt32(in + kRecordEnemyDirection) != 0;
    cell.enemySpeed = TakeInt32(in + kRecordEnemySpeed);
    cell.bonusKind = TakeInt32(in + kRecordBonusKind);
    cell.platformMark = TakeInt32(in + kRecordPlatformMark) == 0;
    cell.babyMark = TakeInt32(in + kRecordBabyMark) == 0;
}

// The file visits a level column by column, while the store is indexed by row first.
void PutLevel(std::uint8_t* out, const LevelStore& store, int level) {
    // The counters are copied from the store, not counted from the cells, so a disagreement
    // survives saving and loading.
    PutInt32(out, store.platformCount[level]);
    PutInt32(out + 4, store.bonusCount[level]);
    PutInt32(out + 8, store.enemyCount[level]);
    out += kLevelHeaderBytes;
    // The first record is column 0, row 0 and the second column 0, row 1. TakeLevel must loop in
    // the same order, or the map would come back transposed.
    for (int column = 0; column < kGridSize; ++column) {
        for (int row = 0; row < kGridSize; ++row) {
            PutCell(out, store.cells[level][row][column]);
            out += kCellRecordBytes;
        }
    }
}

void TakeLevel(const std::uint8_t* in, LevelStore& store, int level) {
    store.platformCount[level] = TakeInt32(in);
    store.bonusCount[level] = TakeInt32(in + 4);
    store.enemyCount[level] = TakeInt32(in + 8);
    in += kLevelHeaderBytes;
    for (int column = 0; column < kGridSize; ++column) {
        for (int row = 0; row < kGridSize; ++row) {
            TakeCell(in, store.cells[level][row][column]);
            in += kCellRecordBytes;
        }
    }
}

}  // namespace

LevelCell DecodeCellRecord(const std::uint8_t* record) {
    LevelCell cell;
    TakeCell(record, cell);
    return cell;
}

void EncodeCellRecord(const LevelCell& cell, std::uint8_t* record) {
    PutCell(record, cell);
}

int StoredLevels(std::int32_t levelCount) {
    // For example -3 gives 0, 7 gives 7 and 250 gives 100.
    return std::clamp(levelCount, 0, kLevelCount);
}

LevelFileProblem CheckLevelFile(std::span<const std::uint8_t> bytes, LevelFileHeader& header) {
    // Tested before the two reads below, which need 8 bytes. On this return header keeps what the
    // caller had in it; the later refusals leave it filled in, so a message can name the count.
    if (bytes.size() < kFileHeaderBytes) {
        return LevelFileProblem::MissingHeader;
    }
    header.magic = TakeInt32(bytes.data());
    header.levelCount = TakeInt32(bytes.data() + 4);
    // Must come before DecodeLevelFile indexes the store by level. Counts of 0 or less pass, and
    // then the header alone is enough.
    if (header.levelCount > kLevelCount) {
        return LevelFileProblem::TooManyLevels;
    }
    if (bytes.size() < LevelFileSize(header.levelCount)) {
        return LevelFileProblem::Truncated;
    }
    return LevelFileProblem::Usable;
}

std::size_t EncodedLevelFileSize(std::int32_t levelCount) {
    return LevelFileSize(StoredLevels(levelCount));
}

std::vector<std::uint8_t> EncodeLevelFile(const LevelStore& store, std::int32_t levelCount,
                                          std::int32_t magic) {
    // Sized with the same function EncodeLevelFileInto compares against, so that call can't refuse
    // the buffer.
    std::vector<std::uint8_t> bytes(EncodedLevelFileSize(levelCount));
    EncodeLevelFileInto(store, levelCount, bytes, magic);
    return bytes;
}

bool EncodeLevelFileInto(const LevelStore& store, std::int32_t levelCount,
                         std::span<std::uint8_t> out, std::int32_t magic) {
    if (out.size() != EncodedLevelFileSize(levelCount)) {
        return false;
    }
    const int levels = StoredLevels(levelCount);
    PutInt32(out.data(), magic);
    // Only the upper end is limited: a count of -2 is written as -2 with no blocks after it, while
    // 250 becomes 100.
    PutInt32(out.data() + 4, std::min(levelCount, kLevelCount));
    for (int level = 0; level < levels; ++level) {
        // The size of a file with this many levels is also where the next block starts: 8 for
        // level 0, 202,520 for level 1.
        PutLevel(out.data() + LevelFileSize(level), store, level);
    }
    return true;
}

void DecodeLevelFile(std::span<const std::uint8_t> bytes, LevelStore& store) {
    LevelFileHeader header;
    // Returns without a word, so a caller that needs the reason calls CheckLevelFile itself.
    if (CheckLevelFile(bytes, header) != LevelFileProblem::Usable) {
        return;
    }
    const int levels = StoredLevels(header.levelCount);
    for (int level = 0; level < levels; ++level) {
        TakeLevel(bytes.data() + LevelFileSize(level), store, level);
    }
    // The file's levels were overwritten field by field; only the levels after them need the
    // reset values to give the result of a full reset followed by the fill.
    ResetLevels(store, levels, kLevelCount);
}

}  // namespace LevelEditor
