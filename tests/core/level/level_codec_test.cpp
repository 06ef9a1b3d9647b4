/*
 * Pins the level file format on byte vectors in memory, with no disk involved. A store is encoded,
 * its bytes or header are changed, and the result goes through CheckLevelFile or DecodeLevelFile.
 * Expected sizes are written out as plain numbers, so that a change of the layout shows. One level
 * takes 202,512 bytes after the 8-byte header: 12 of counters and 8,100 records of 25. The tests
 * share no state, since ResetStore builds a new store at every call.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <ostream>
#include <vector>

#include "level/LevelCodec.h"
#include "level/LevelFileFormat.h"
#include "level/LevelStore.h"

using namespace LevelEditor;

namespace {

// The store is on the heap because its 810,000 cells are more than a usual stack holds. The caller
// owns it, and *ResetStore() as an argument lives until the end of that full expression.
std::unique_ptr<LevelStore> ResetStore() {
    auto store = std::make_unique<LevelStore>();
    ResetLevelStore(*store);
    return store;
}

// Shifting unsigned values gives little-endian bytes on any machine and keeps negative numbers
// well defined: -5 becomes FB FF FF FF, and 333 becomes 4D 01 00 00.
std::vector<std::uint8_t> HeaderBytes(std::int32_t magic, std::int32_t levelCount) {
    std::vector<std::uint8_t> bytes(8);
    const auto magicBits = static_cast<std::uint32_t>(magic);
    const auto countBits = static_cast<std::uint32_t>(levelCount);
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<std::uint8_t>(magicBits >> (8 * i));
        bytes[4 + i] = static_cast<std::uint8_t>(countBits >> (8 * i));
    }
    return bytes;
}

struct CheckCase {
    const char* name;
    std::int32_t levelCount;
    std::size_t size;  // bytes in all, header included
    LevelFileProblem expected;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class Check : public testing::TestWithParam<CheckCase> {};

TEST_P(Check, JudgesHeaderCountAndSize) {
    const CheckCase& c = GetParam();
    std::vector<std::uint8_t> bytes = HeaderBytes(333, c.levelCount);
    // Sizes below 8 cut the header short, larger ones add filler of 0x55, so the verdict must come
    // from count and size alone.
    bytes.resize(c.size, 0x55);
    LevelFileHeader header;
    EXPECT_EQ(CheckLevelFile(bytes, header), c.expected);
    // The header is filled in for refused files too, as long as all 8 bytes are there.
    if (c.size >= 8) {
        EXPECT_EQ(header.magic, 333);
        EXPECT_EQ(header.levelCount, c.levelCount);
    }
}

// The count is judged before the size: INT_MAX levels in 8 bytes is TooManyLevels, not Truncated.
// Count101 has all 8 + 101 * 202,512 = 20,453,720 bytes, so only its count can refuse it. Counts
// of zero or below need no more than the header.
INSTANTIATE_TEST_SUITE_P(
    Files, Check,
    testing::Values(CheckCase{"Empty", 1, 0, LevelFileProblem::MissingHeader},
                    CheckCase{"SevenBytes", 0, 7, LevelFileProblem::MissingHeader},
                    CheckCase{"HeaderOfNoLevels", 0, 8, LevelFileProblem::Usable},
                    CheckCase{"NegativeCount", -5, 8, LevelFileProblem::Usable},
                    CheckCase{"LowestCount", INT_MIN, 8, LevelFileProblem::Usable},
                    CheckCase{"OneLevelOneByteShort", 1, 202519, LevelFileProblem::Truncated},
                    CheckCase{"OneLevel", 1, 202520, LevelFileProblem::Usable},
                    CheckCase{"OneLevelAndMore", 1, 202521, LevelFileProblem::Usable},
                    CheckCase{"HundredLevels", 100, 20251208, LevelFileProblem::Usable},
                    CheckCase{"HundredLevelsOneByteShort", 100, 20251207,
                              LevelFileProblem::Truncated},
                    CheckCase{"Count101", 101, 20453720, LevelFileProblem::TooManyLevels},
                    CheckCase{"HighestCount", INT_MAX, 8, LevelFileProblem::TooManyLevels}),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

struct FlagCase {
    const char* name;
    std::size_t fieldOffset;  // within the record
    std::int32_t stored;
    bool LevelCell::*flag;
    bool expected;
};

void PrintTo(const FlagCase& c, std::ostream* os) {
    *os << c.name;
}

class FlagReading : public testing::TestWithParam<FlagCase> {};

// Direction: anything but 0 is right. Marks are inverted: only 0 is a set mark.
TEST_P(FlagReading, MapsTheStoredValueToTheFlag) {
    const FlagCase& c = GetParam();
    std::vector<std::uint8_t> bytes = EncodeLevelFile(*ResetStore(), 1);
    // The offset is asked for by column, then row, while the store is indexed by row first, hence
    // 4, 6 here and [6][4] below.
    const std::size_t at = CellRecordOffset(0, 4, 6) + c.fieldOffset;
    const auto bits = static_cast<std::uint32_t>(c.stored);
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
    auto store = ResetStore();
    DecodeLevelFile(bytes, *store);
    EXPECT_EQ(store->cells[0][6][4].*c.flag, c.expected);
}

// 1 << 24 sets a bit in the highest of the four bytes only, which catches a reader that looks at
// the first byte alone; -1 sets all bits.
INSTANTIATE_TEST_SUITE_P(
    Values, FlagReading,
    testing::Values(
        FlagCase{"Direction0IsLeft", kRecordEnemyDirection, 0, &LevelCell::enemyDirection, false},
        FlagCase{"Direction1IsRight", kRecordEnemyDirection, 1, &LevelCell::enemyDirection, true},
        FlagCase{"Direction7IsRight", kRecordEnemyDirection, 7, &LevelCell::enemyDirection, true},
        FlagCase{"DirectionMinus1IsRight", kRecordEnemyDirection, -1, &LevelCell::enemyDirection,
                 true},
        FlagCase{"DirectionHighByteIsRight", kRecordEnemyDirection, 1 << 24,
                 &LevelCell::enemyDirection, true},
        FlagCase{"Platform0IsSet", kRecordPlatformMark, 0, &LevelCell::platformMark, true},
        FlagCase{"Platform1IsClear", kRecordPlatformMark, 1, &LevelCell::platformMark, false},
        FlagCase{"Platform7IsClear", kRecordPlatformMark, 7, &LevelCell::platformMark, false},
        FlagCase{"PlatformHighByteIsClear", kRecordPlatformMark, 1 << 24, &LevelCell::platformMark,
                 false},
        FlagCase{"Baby0IsSet", kRecordBabyMark, 0, &LevelCell::babyMark, true},
        FlagCase{"Baby7IsClear", kRecordBabyMark, 7, &LevelCell::babyMark, false},
        FlagCase{"BabyMinus1IsClear", kRecordBabyMark, -1, &LevelCell::babyMark, false}),
    [](const testing::TestParamInfo<FlagCase>& info) { return info.param.name; });

struct EncodeCountCase {
    std::int32_t levelsToSave;
    std::int32_t headerCount;
    std::size_t size;
};

class EncodeCount : public testing::TestWithParam<EncodeCountCase> {};

// No count makes a file that the reader would refuse.
TEST_P(EncodeCount, WritesOnlyLevelsTheStoreHoldsAndACountThatMatches) {
    const EncodeCountCase& c = GetParam();
    const std::vector<std::uint8_t> bytes = EncodeLevelFile(*ResetStore(), c.levelsToSave);
    EXPECT_EQ(bytes.size(), c.size);
    EXPECT_EQ(EncodedLevelFileSize(c.levelsToSave), c.size);
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 8),
              HeaderBytes(222, c.headerCount));
    LevelFileHeader header;
    EXPECT_EQ(CheckLevelFile(bytes, header), LevelFileProblem::Usable);
}

// A negative count goes into the header as it is and writes no level, while 101 is lowered to 100
// in both header and size.
INSTANTIATE_TEST_SUITE_P(Counts, EncodeCount,
                         testing::Values(EncodeCountCase{0, 0, 8}, EncodeCountCase{-5, -5, 8},
                                         EncodeCountCase{INT_MIN, INT_MIN, 8},
                                         EncodeCountCase{100, 100, 20251208},
                                         EncodeCountCase{101, 100, 20251208},
                                         EncodeCountCase{INT_MAX, 100, 20251208}));

TEST(StoredLevels, ClampsTheHeaderCountToTheLevelsOfTheStore) {
    EXPECT_EQ(StoredLevels(INT_MIN), 0);
    EXPECT_EQ(StoredLevels(-1), 0);
    EXPECT_EQ(StoredLevels(0), 0);
    EXPECT_EQ(StoredLevels(1), 1);
    EXPECT_EQ(StoredLevels(100), 100);
    EXPECT_EQ(StoredLevels(101), 100);
    EXPECT_EQ(StoredLevels(INT_MAX), 100);
}

TEST(EncodeInto, RefusesABufferOfTheWrongSizeAndWritesNothing) {
    // One byte short of a one-level file: 202,519 bytes. A reset store encodes to no byte of 0xEE,
    // so a single written byte would lower the count below.
    std::vector<std::uint8_t> buffer(LevelFileSize(1) - 1, 0xEE);
    EXPECT_FALSE(EncodeLevelFileInto(*ResetStore(), 1, buffer));
    EXPECT_EQ(std::count(buffer.begin(), buffer.end(), 0xEE),
              static_cast<std::ptrdiff_t>(buffer.size()));
}

TEST(EncodeInto, WritesWhatEncodeReturns) {
    auto store = ResetStore();
    // Level 1 is the second level, so it reaches the file only because two are encoded. The magic
    // 111 is passed to both calls, since the default is 222.
    store->cells[1][2][3] = LevelCell{0xFF, -6, true, 9, -1, true, true};
    store->bonusCount[1] = 201;
    std::vector<std::uint8_t> buffer(LevelFileSize(2));
    ASSERT_TRUE(EncodeLevelFileInto(*store, 2, buffer, 111));
    EXPECT_EQ(buffer, EncodeLevelFile(*store, 2, 111));
}

TEST(Decode, BytesThatCannotBeLoadedLeaveTheStoreUntouched) {
    auto store = ResetStore();
    store->cells[0][0][0].tile = 'z';
    store->platformCount[0] = 9;
    std::vector<std::uint8_t> bytes = EncodeLevelFile(*ResetStore(), 2);
    // Level 0 is still whole in the 405,031 bytes left, yet it must not be decoded: a load is all
    // or nothing.
    bytes.pop_back();
    DecodeLevelFile(bytes, *store);
    EXPECT_EQ(store->cells[0][0][0].tile, 'z');
    EXPECT_EQ(store->platformCount[0], 9);
}

}  // namespace
