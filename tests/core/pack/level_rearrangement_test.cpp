/*
 * Checks how the levels of a file are copied, moved, swapped, inserted and deleted.
 * PlanLevelOperation takes level numbers counted from 1 and either fills a LevelSources or refuses
 * with a message; RearrangedLevelFile builds the new file from the old blocks and that plan, and
 * DescribeRearrangement puts the same plan into words. Most tests start from a file whose levels
 * carry numbers, so each level can be recognized wherever it ends up. The last tests compare whole
 * blocks, the header and the bytes after the levels.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <string>
#include <vector>

#include "level/ByteView.h"
#include "pack/LevelBlocks.h"
#include "pack/LevelRearrangement.h"
#include "support/pack_files.h"

using namespace LevelEditor;

namespace {

// The numbered levels of a file in order, -1 for a reset level.
std::vector<int> Numbers(const QByteArray& file) {
    // The numbers count from 0, so level 1 of an untouched file reads as 0. Three levels with the
    // last one unmarked give 0, 1, -1.
    std::vector<int> numbers;
    for (int level = 0; level < LevelBlocks(BytesOf(file)).Levels(); ++level) {
        numbers.push_back(NumberOf(file, level));
    }
    return numbers;
}

// What to do and to which file. The levels count from 1, as in the messages: copy and move go from
// first to second, swap exchanges the two, and insert and delete use first alone, with second
// given as 0.
struct Operation {
    int levels;  // the file's, all numbered but the last one when unmarkedLast
    LevelOperation operation;
    int first;
    int second;
    // Stands last with a default, so the cases where each level is numbered can leave it out.
    bool unmarkedLast = false;
};

QByteArray FileFor(const Operation& operation) {
    // The second argument is how many levels get a number: 3 levels with the last unmarked ask for
    // 2 and leave level 3 reset.
    return NumberedLevelFile(operation.levels, operation.levels - (operation.unmarkedLast ? 1 : 0));
}

struct RearrangeCase {
    const char* name;
    Operation operation;
    // Numbers from 0 that tell where each level came from: copying level 2 onto 4 of five levels
    // gives 0, 1, 2, 1, 4.
    std::vector<int> numbers;        // of the levels of the result
    std::vector<std::string> lines;  // what the command says
};

class Rearrangement : public testing::TestWithParam<RearrangeCase> {};

TEST_P(Rearrangement, PutsTheLevelsWhereTheCommandSaysAndSaysWhatMoved) {
    const RearrangeCase& c = GetParam();
    const QByteArray file = FileFor(c.operation);
    // The same blocks serve to plan, build and describe, because the plan refers to the levels of
    // this file.
    const LevelBlocks blocks(BytesOf(file));
    LevelSources sources;
    const Result planned = PlanLevelOperation(blocks, c.operation.operation, c.operation.first,
                                              c.operation.second, sources);
    // Without a plan the checks below would mean nothing, so a refusal stops the test here and
    // shows its message.
    ASSERT_TRUE(planned) << planned.Message().toStdString();
    const QByteArray result = RearrangedLevelFile(blocks, sources);
    EXPECT_EQ(Numbers(result), c.numbers);
    EXPECT_EQ(Lines(DescribeRearrangement(blocks, sources)), c.lines);
}

// Moving level 5 to 2 shifts levels 2 to 4 up by one, hence 0, 4, 1, 2, 3, 5. A copy or move past
// the end fills the gap with reset levels: moving level 1 of three to 5 closes the others up to 1
// and 2, resets 3 and 4 and raises the count to 5. An insert adds one level. A delete closes the
// gap but keeps the count, leaving a reset level at the end, so its lines mention no level count.
INSTANTIATE_TEST_SUITE_P(
    Operations, Rearrangement,
    testing::Values(RearrangeCase{"CopyOntoAnotherLevel",
                                  {5, LevelOperation::Copy, 2, 4},
                                  {0, 1, 2, 1, 4},
                                  {"level 2 copied to 4", "level 4 as it was is gone"}},
                    RearrangeCase{"CopyPastTheLastLevel",
                                  {3, LevelOperation::Copy, 1, 6},
                                  {0, 1, 2, -1, -1, 0},
                                  {"level 1 copied to 6", "levels 4 to 5 are reset levels now",
                                   "level count 3 → 6"}},
                    RearrangeCase{"MoveTowardsTheStart",
                                  {6, LevelOperation::Move, 5, 2},
                                  {0, 4, 1, 2, 3, 5},
                                  {"level 5 moved to 2", "levels 2 to 4 moved to 3 to 5"}},
                    RearrangeCase{"MoveTowardsTheEnd",
                                  {6, LevelOperation::Move, 2, 5},
                                  {0, 2, 3, 4, 1, 5},
                                  {"levels 3 to 5 moved to 2 to 4", "level 2 moved to 5"}},
                    RearrangeCase{"MovePastTheLastLevel",
                                  {3, LevelOperation::Move, 1, 5},
                                  {1, 2, -1, -1, 0},
                                  {"levels 2 to 3 moved to 1 to 2", "level 1 moved to 5",
                                   "levels 3 to 4 are reset levels now", "level count 3 → 5"}},
                    RearrangeCase{"Swap",
                                  {3, LevelOperation::Swap, 1, 3},
                                  {2, 1, 0},
                                  {"level 3 moved to 1", "level 1 moved to 3"}},
                    RearrangeCase{"InsertInTheMiddle",
                                  {3, LevelOperation::Insert, 2, 0},
                                  {0, -1, 1, 2},
                                  {"levels 2 to 3 moved to 3 to 4", "level 2 is a reset level now",
                                   "level count 3 → 4"}},
                    RearrangeCase{"InsertAfterTheLastLevel",
                                  {3, LevelOperation::Insert, 4, 0},
                                  {0, 1, 2, -1},
                                  {"level 4 is a reset level now", "level count 3 → 4"}},
                    RearrangeCase{"DeleteInTheMiddle",
                                  {4, LevelOperation::Delete, 2, 0},
                                  {0, 2, 3, -1},
                                  {"levels 3 to 4 moved to 2 to 3", "level 2 as it was is gone",
                                   "level 4 is a reset level now"}},
                    RearrangeCase{"DeleteTheLastLevel",
                                  {4, LevelOperation::Delete, 4, 0},
                                  {0, 1, 2, -1},
                                  {"level 4 as it was is gone", "level 4 is a reset level now"}},
                    RearrangeCase{"DeleteAResetLevel",
                                  {3, LevelOperation::Delete, 3, 0, true},
                                  {0, 1, -1},
                                  {"level 3 as it was is gone (it was a reset level)",
                                   "level 3 is a reset level now"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A full file keeps its 100 levels: the last one falls off when it holds nothing.
TEST(RearrangementOfAFullFile, InsertDropsLevel100WhenItIsAResetLevel) {
    // Numbers the levels but the last, so level 100 is a reset level and may be dropped.
    const QByteArray file = NumberedLevelFile(kLevelCount, kLevelCount - 1);
    const LevelBlocks blocks(BytesOf(file));
    LevelSources sources;
    ASSERT_TRUE(PlanLevelOperation(blocks, LevelOperation::Insert, 1, 0, sources));
    const std::vector<int> numbers = Numbers(RearrangedLevelFile(blocks, sources));
    // Must hold before index 99 is read below.
    ASSERT_EQ(numbers.size(), std::size_t{kLevelCount});
    EXPECT_EQ(numbers[0], -1);
    EXPECT_EQ(numbers[1], 0);
    // The level numbered 98 was level 99 and is now the last one, at index 99.
    EXPECT_EQ(numbers[99], 98);
    // No line about the level count: it stays 100. The dropped level is still named, with the
    // remark that it was a reset level.
    EXPECT_EQ(Lines(DescribeRearrangement(blocks, sources)),
              (std::vector<std::string>{"levels 1 to 99 moved to 2 to 100",
                                        "level 100 as it was is gone (it was a reset level)",
                                        "level 1 is a reset level now"}));
}

// An operation that must be refused, with the exact message.
struct RefusalCase {
    const char* name;
    Operation operation;
    const char* message;
};

class RearrangementRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(RearrangementRefusal, SaysWhyInOneLine) {
    const RefusalCase& c = GetParam();
    const QByteArray file = FileFor(c.operation);
    // Starts with a known value, so the last check can tell a plan left alone from one that was
    // cleared or partly filled.
    LevelSources sources{7};
    const Result planned = PlanLevelOperation(LevelBlocks(BytesOf(file)), c.operation.operation,
                                              c.operation.first, c.operation.second, sources);
    EXPECT_FALSE(planned);
    EXPECT_EQ(planned.Message().toStdString(), c.message);
    EXPECT_EQ(sources, LevelSources{7}) << "a refusal plans nothing";
}

// The source of a copy or move and both levels of a swap must be in the file, while the target of
// a copy or move may be any level up to 100. An insert may go one past the last level: with 3
// levels, 4 is accepted and 5 refused. A full file takes an insert only at 1 to 100 and only when
// level 100 is a reset level. The case for level 101 leaves that level unmarked, so the position
// alone is the reason for the refusal.
INSTANTIATE_TEST_SUITE_P(
    Operations, RearrangementRefusal,
    testing::Values(
        RefusalCase{"CopyFromALevelNotHeld",
                    {3, LevelOperation::Copy, 4, 1},
                    "there is no level 4; the file holds levels 1 to 3"},
        RefusalCase{"CopyOntoItself",
                    {3, LevelOperation::Copy, 2, 2},
                    "level 2 twice: the same level, so nothing would change"},
        RefusalCase{"CopyToLevel101",
                    {3, LevelOperation::Copy, 1, 101},
                    "there is no level 101; levels go from 1 to 100"},
        RefusalCase{"CopyFromAFileOfOneLevel",
                    {1, LevelOperation::Copy, 2, 1},
                    "there is no level 2; the file holds level 1 only"},
        RefusalCase{"MoveFromLevel0",
                    {3, LevelOperation::Move, 0, 1},
                    "there is no level 0; the file holds levels 1 to 3"},
        RefusalCase{"MoveOntoItself",
                    {3, LevelOperation::Move, 3, 3},
                    "level 3 twice: the same level, so nothing would change"},
        RefusalCase{"SwapWithALevelNotHeld",
                    {3, LevelOperation::Swap, 1, 4},
                    "there is no level 4; the file holds levels 1 to 3"},
        RefusalCase{"SwapWithItself",
                    {3, LevelOperation::Swap, 2, 2},
                    "level 2 twice: the same level, so nothing would change"},
        RefusalCase{"InsertAfterTheLevelAfterTheLast",
                    {3, LevelOperation::Insert, 5, 0},
                    "a level goes in at 1 to 4 (the file holds levels 1 to 3), not at 5"},
        RefusalCase{"InsertIntoAFullFile",
                    {kLevelCount, LevelOperation::Insert, 3, 0},
                    "the file holds 100 levels, and level 100 would fall off the end, but it "
                    "holds something; delete or move a level first"},
        RefusalCase{"InsertAtLevel101OfAFullFile",
                    {kLevelCount, LevelOperation::Insert, 101, 0, true},
                    "a level goes in at 1 to 100 (the file holds levels 1 to 100), not at 101"},
        RefusalCase{"DeleteALevelNotHeld",
                    {3, LevelOperation::Delete, 4, 0},
                    "there is no level 4; the file holds levels 1 to 3"},
        RefusalCase{"DeleteFromAFileOfNoLevel",
                    {0, LevelOperation::Delete, 1, 0},
                    "there is no level 1; the file holds no level"}),
    [](const auto& info) { return std::string(info.param.name); });

// A level goes with its counters and every byte of its block, odd ones too; the magic number and
// the bytes after the last level stay.
TEST(RearrangedLevelFile, MovesWholeBlocksAndKeepsTheRest) {
    QByteArray file = NumberedLevelFile(3, 3);
    // Not the 222 that other files here start with, so the check of the header shows that the
    // number was carried over and not written anew.
    PutInt32(BytesOf(file).data(), 7);                        // magic
    // Reads the same as 1 would, so only a comparison of the bytes can show that the 7 was kept.
    PutRecordField(file, 2, 5, 6, kRecordEnemyDirection, 7);  // read as right
    PutCounter(file, 2, LevelCounter::Bonuses, -4);           // disagrees with the cells
    file.append("trailer");
    // Built after the last edit, since append may move the bytes of the file.
    const LevelBlocks blocks(BytesOf(file));
    LevelSources sources;
    // Level 3 goes to the front and the other two shift back, so the result holds the old blocks
    // in the order 2, 0, 1, counted from 0.
    ASSERT_TRUE(PlanLevelOperation(blocks, LevelOperation::Move, 3, 1, sources));
    const QByteArray result = RearrangedLevelFile(blocks, sources);
    // The level count stays 3, so neither the blocks nor the trailer may change the size.
    ASSERT_EQ(result.size(), file.size());
    // The first 8 bytes are the magic number and the level count.
    EXPECT_EQ(result.left(8), file.left(8));
    EXPECT_EQ(BlockOf(result, 0), BlockOf(file, 2));
    EXPECT_EQ(BlockOf(result, 1), BlockOf(file, 0));
    EXPECT_EQ(BlockOf(result, 2), BlockOf(file, 1));
    // The platform counter of the level numbered 2, found at level 1 now: the counters moved along
    // with the cells.
    EXPECT_EQ(CounterOf(result, 0, LevelCounter::Platforms), 1002);
    EXPECT_TRUE(result.endsWith("trailer"));
}

TEST(RearrangedLevelFile, WritesTheNewLevelCountAndResetLevels) {
    const QByteArray file = NumberedLevelFile(2, 2);
    const LevelBlocks blocks(BytesOf(file));
    LevelSources sources;
    // Copies level 1 two places past the end of a file of two levels: level 4 becomes the copy and
    // level 3 the gap to fill.
    ASSERT_TRUE(PlanLevelOperation(blocks, LevelOperation::Copy, 1, 4, sources));
    const QByteArray result = RearrangedLevelFile(blocks, sources);
    EXPECT_EQ(LevelBlocks(BytesOf(result)).Header().levelCount, 4);
    // The size of exactly four levels: this file has no trailer, so nothing may follow the last
    // block.
    EXPECT_EQ(result.size(), static_cast<qsizetype>(LevelFileSize(4)));
    const LevelBlock reset = ResetLevelBlock();
    // Index 2 is level 3, the gap, which must equal a reset block byte for byte. The length is
    // passed along so that a zero byte does not end the copy early.
    EXPECT_EQ(BlockOf(result, 2),
              QByteArray(reinterpret_cast<const char*>(reset.data()), kLevelBlockBytes));
}

}  // namespace
