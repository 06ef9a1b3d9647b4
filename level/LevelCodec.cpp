#include "level/LevelCodec.h"

#include "level/LevelFileFormat.h"

namespace {

void PutInt32(std::uint8_t*& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    out[0] = static_cast<std::uint8_t>(bits);
    out[1] = static_cast<std::uint8_t>(bits >> 8);
    out[2] = static_cast<std::uint8_t>(bits >> 16);
    out[3] = static_cast<std::uint8_t>(bits >> 24);
    out += 4;
}

std::int32_t TakeInt32(const std::uint8_t*& in) {
    const std::uint32_t bits = std::uint32_t{in[0]} | std::uint32_t{in[1]} << 8 |
                               std::uint32_t{in[2]} << 16 | std::uint32_t{in[3]} << 24;
    in += 4;
    return static_cast<std::int32_t>(bits);
}

// The two marks are stored inverted: 0 means set.
void PutCell(std::uint8_t*& out, const LevelCell& cell) {
    *out++ = cell.tile;
    PutInt32(out, cell.enemyKind);
    PutInt32(out, cell.enemyDirection ? 1 : 0);
    PutInt32(out, cell.enemySpeed);
    PutInt32(out, cell.bonusKind);
    PutInt32(out, cell.platformMark ? 0 : 1);
    PutInt32(out, cell.babyMark ? 0 : 1);
}

void TakeCell(const std::uint8_t*& in, LevelCell& cell) {
    cell.tile = *in++;
    cell.enemyKind = TakeInt32(in);
    cell.enemyDirection = TakeInt32(in) != 0;
    cell.enemySpeed = TakeInt32(in);
    cell.bonusKind = TakeInt32(in);
    cell.platformMark = TakeInt32(in) == 0;
    cell.babyMark = TakeInt32(in) == 0;
}

int StoredLevels(std::int32_t levelCount) {
    return levelCount <= 0 ? 0 : (levelCount > kLevelCount ? kLevelCount : levelCount);
}

}  // namespace

LevelFileProblem CheckLevelFile(std::span<const std::uint8_t> bytes, LevelFileHeader& header) {
    if (bytes.size() < kFileHeaderBytes) {
        return LevelFileProblem::MissingHeader;
    }
    const std::uint8_t* in = bytes.data();
    header.magic = TakeInt32(in);
    header.levelCount = TakeInt32(in);
    if (header.levelCount > kLevelCount) {
        return LevelFileProblem::TooManyLevels;
    }
    if (bytes.size() < LevelFileSize(header.levelCount)) {
        return LevelFileProblem::Truncated;
    }
    return LevelFileProblem::Usable;
}

std::vector<std::uint8_t> EncodeLevelFile(const LevelStore& store, std::int32_t levelCount,
                                          std::int32_t magic) {
    const int levels = StoredLevels(levelCount);
    std::vector<std::uint8_t> bytes(LevelFileSize(levels));
    std::uint8_t* out = bytes.data();
    PutInt32(out, magic);
    PutInt32(out, levelCount);
    for (int level = 0; level < levels; ++level) {
        PutInt32(out, store.platformCount[level]);
        PutInt32(out, store.bonusCount[level]);
        PutInt32(out, store.enemyCount[level]);
        for (int column = 0; column < kGridSize; ++column) {
            for (int row = 0; row < kGridSize; ++row) {
                PutCell(out, store.cells[level][row][column]);
            }
        }
    }
    return bytes;
}

void DecodeLevelFile(std::span<const std::uint8_t> bytes, LevelStore& store) {
    ResetLevelStore(store);
    const std::uint8_t* in = bytes.data();
    TakeInt32(in);  // magic: only the caller cares about it
    const int levels = StoredLevels(TakeInt32(in));
    for (int level = 0; level < levels; ++level) {
        store.platformCount[level] = TakeInt32(in);
        store.bonusCount[level] = TakeInt32(in);
        store.enemyCount[level] = TakeInt32(in);
        for (int column = 0; column < kGridSize; ++column) {
            for (int row = 0; row < kGridSize; ++row) {
                TakeCell(in, store.cells[level][row][column]);
            }
        }
    }
}
