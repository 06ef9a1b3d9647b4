// The first level of a level file read from its start alone, as the thumbnail reads it: the
// check must decide as the check of the whole file does, and the level must be the one a Load
// of the whole file puts in the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <span>
#include <vector>

#include "level/FirstLevel.h"
#include "level/LevelCodec.h"
#include "support/test_stores.h"

using namespace LevelEditor;

namespace {

struct StartCase {
    const char* name;
    std::int32_t levelCount;  // in the header
    int levelsHeld;           // level blocks written after it
    std::size_t cut;          // bytes taken off the end of those (0: none)
    std::size_t padding;      // zero bytes after them
    LevelFileProblem problem;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

const StartCase kStartCases[] = {
    {"OneLevel", 1, 1, 0, 0, LevelFileProblem::Usable},
    {"OneLevelPaddedFar", 1, 1, 0, 5'000'000, LevelFileProblem::Usable},
    {"ThreeLevels", 3, 3, 0, 0, LevelFileProblem::Usable},
    {"NoLevel", 0, 0, 0, 0, LevelFileProblem::Usable},
    {"ANegativeCount", -5, 0, 0, 100, LevelFileProblem::Usable},
    {"TheFirstLevelCutShort", 1, 1, 1, 0, LevelFileProblem::Truncated},
    {"ThreePromisedOneHeld", 3, 1, 0, 0, LevelFileProblem::Truncated},
    {"ThreePromisedOneHeldAndPaddingEnough", 3, 1, 0, 2 * kLevelBlockBytes,
     LevelFileProblem::Usable},
    {"ThreePromisedAndPaddingAByteShort", 3, 1, 0, 2 * kLevelBlockBytes - 1,
     LevelFileProblem::Truncated},
    {"ACountAboveTheStore", 101, 1, 0, 0, LevelFileProblem::TooManyLevels},
    {"OnePromisedTheHeaderAlone", 1, 0, 0, 0, LevelFileProblem::Truncated},
};

// The file: the header, the first levels of OddStore() (every level different) as held, cut
// and padded.
std::vector<std::uint8_t> FileOf(const StartCase& c) {
    std::vector<std::uint8_t> bytes = EncodeLevelFile(*OddStore(), c.levelsHeld);
    PutInt32(bytes.data() + 4, c.levelCount);
    bytes.resize(bytes.size() - c.cut + c.padding, 0);
    return bytes;
}

class FirstLevelStart : public testing::TestWithParam<StartCase> {};

TEST_P(FirstLevelStart, DecidesAsTheWholeFileAndGivesTheLevelALoadGives) {
    const StartCase& c = GetParam();
    const std::vector<std::uint8_t> whole = FileOf(c);
    const std::span<const std::uint8_t> start(whole.data(),
                                              std::min(whole.size(), kFirstLevelBytes));
    LevelFileHeader header;
    LevelFileHeader wholeHeader;
    EXPECT_EQ(CheckLevelFileStart(start, whole.size(), header), c.problem);
    EXPECT_EQ(CheckLevelFile(whole, wholeHeader), c.problem);
    if (c.problem != LevelFileProblem::Usable) {
        return;
    }
    auto grid = std::make_unique<LevelGrid[]>(1);
    DecodeFirstLevel(start, header, grid[0]);
    auto loaded = ResetStore();
    DecodeLevelFile(whole, *loaded);
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            ASSERT_EQ(grid[0][row][column], loaded->cells[0][row][column])
                << "row " << row << ", column " << column;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, FirstLevelStart, testing::ValuesIn(kStartCases),
                         [](const auto& info) { return info.param.name; });

// A start shorter than the first level of a file whose size promises it (a file that shrank
// while it was read) is refused, not read past its end.
TEST(FirstLevelStart, AStartShorterThanTheFileSaysIsTruncated) {
    const std::vector<std::uint8_t> file = EncodeLevelFile(*OddStore(), 1);
    LevelFileHeader header;
    EXPECT_EQ(CheckLevelFileStart(std::span(file).first(kFirstLevelBytes - 1), file.size(), header),
              LevelFileProblem::Truncated);
    EXPECT_EQ(CheckLevelFileStart(std::span(file).first(7), file.size(), header),
              LevelFileProblem::MissingHeader);
}

}  // namespace
