/*
 * Checks replacing one tile code, enemy kind or bonus kind by another in a level file held as
 * bytes. The tests follow the path of a request: its text is parsed into a ReplaceTerm, the pair
 * of terms is checked, described in words, and applied to a range of levels. The replacement tests
 * start from the small file that ReplaceFile builds, and look at the cells counted per level, the
 * bytes written and what happens to the enemy and bonus counters stored beside the cells.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <climits>
#include <string>
#include <vector>

#include "level/ByteView.h"
#include "pack/CellReplacement.h"
#include "pack/LevelBlocks.h"
#include "support/pack_files.h"

using namespace LevelEditor;

namespace {

struct TermCase {
    const char* text;
    ReplacedThing thing;
    // Signed and wider than a tile byte, because a kind such as enemy:-7 is read as it stands.
    std::int32_t value;
};

class ReplaceTermReading : public testing::TestWithParam<TermCase> {};

TEST_P(ReplaceTermReading, ReadsTheThingAndItsValue) {
    ReplaceTerm term;
    const Result parsed = ParseReplaceTerm(GetParam().text, term);
    ASSERT_TRUE(parsed) << parsed.Message().toStdString();
    EXPECT_EQ(term.thing, GetParam().thing);
    EXPECT_EQ(term.value, GetParam().value);
}

// A single character stands for its own code, so "0" is the character '0' (0x30), while "0X0" is
// the code zero. Parsing doesn't limit kinds to those the editor has: -7 is accepted here, and
// CheckReplacement judges the range of the new kind.
INSTANTIATE_TEST_SUITE_P(Terms, ReplaceTermReading,
                         testing::Values(TermCase{"S", ReplacedThing::Tile, 'S'},
                                         TermCase{"0", ReplacedThing::Tile, '0'},
                                         TermCase{"~", ReplacedThing::Tile, '~'},
                                         TermCase{"0x53", ReplacedThing::Tile, 0x53},
                                         TermCase{"0X0", ReplacedThing::Tile, 0},
                                         TermCase{"0xff", ReplacedThing::Tile, 0xFF},
                                         TermCase{"enemy:2", ReplacedThing::EnemyKind, 2},
                                         TermCase{"enemy:-7", ReplacedThing::EnemyKind, -7},
                                         TermCase{"bonus:0", ReplacedThing::BonusKind, 0}));

class ReplaceTermRefusal : public testing::TestWithParam<const char*> {};

TEST_P(ReplaceTermRefusal, SaysWhatIsExpected) {
    // The term starts with a known value so that the last check can tell whether a refused text
    // wrote to it.
    ReplaceTerm term{ReplacedThing::BonusKind, 3};
    const Result parsed = ParseReplaceTerm(QString::fromUtf8(GetParam()), term);
    EXPECT_FALSE(parsed);
    EXPECT_EQ(parsed.Message().toStdString(),
              "expected a tile code (one character such as S, or its hex code such as 0x53), "
              "enemy:K or bonus:K");
    EXPECT_EQ(term.value, 3) << "a refusal leaves the term as it was";
}

// These sit just outside what is accepted: "0x100" is one more than a byte holds, "Ж" is one
// character but its code is above 0xFF, and 99999999999 doesn't fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(Terms, ReplaceTermRefusal,
                         testing::Values("", "SS", " ", "Ж", "0x100", "0x", "enemy:", "enemy:x",
                                         "enemy:99999999999", "platform", "tile:S"));

struct PairCase {
    const char* name;
    ReplaceTerm from;
    ReplaceTerm to;
    const char* message;  // empty when the pair is taken
};

class ReplacementCheck : public testing::TestWithParam<PairCase> {};

TEST_P(ReplacementCheck, TakesPairsOfTheSameThing) {
    const PairCase& c = GetParam();
    const Result fits = CheckReplacement(c.from, c.to);
    // Comparing the message covers both outcomes, since a pair that is taken must give an empty
    // one.
    EXPECT_EQ(fits.Message().toStdString(), c.message);
}

// The two sides follow different rules. An enemy kind to look for may be one the editor doesn't
// have, such as -3, so that odd values in a file can be replaced, but 0 is refused because it
// means no enemy. The new kind must be within the editor's range, 1 to 6 for enemies and 1 to 4
// for bonuses, or 0 to remove.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ReplacementCheck,
    testing::Values(
        PairCase{"Tiles", {ReplacedThing::Tile, 'S'}, {ReplacedThing::Tile, 0x07}, ""},
        PairCase{"EnemyKinds", {ReplacedThing::EnemyKind, 2}, {ReplacedThing::EnemyKind, 5}, ""},
        PairCase{
            "AnOddKindFound", {ReplacedThing::EnemyKind, -3}, {ReplacedThing::EnemyKind, 1}, ""},
        PairCase{
            "BonusesRemoved", {ReplacedThing::BonusKind, 4}, {ReplacedThing::BonusKind, 0}, ""},
        PairCase{"DifferentThings",
                 {ReplacedThing::Tile, 'S'},
                 {ReplacedThing::EnemyKind, 2},
                 "--from and --to name different things: a tile code is replaced by a tile "
                 "code, an enemy kind by an enemy kind, a bonus kind by a bonus kind"},
        PairCase{"TheSame",
                 {ReplacedThing::Tile, 'S'},
                 {ReplacedThing::Tile, 'S'},
                 "--from and --to are the same; nothing would change"},
        PairCase{"NoEnemyFound",
                 {ReplacedThing::EnemyKind, 0},
                 {ReplacedThing::EnemyKind, 2},
                 "--from enemy:0 is no enemy; give the kind of the enemy cells to change"},
        PairCase{"AnEnemyKindWithoutPicture",
                 {ReplacedThing::EnemyKind, 2},
                 {ReplacedThing::EnemyKind, 7},
                 "--to enemy:7: the editor has enemy kinds 1 to 6 (0 removes)"},
        PairCase{"ANegativeBonusKind",
                 {ReplacedThing::BonusKind, 2},
                 {ReplacedThing::BonusKind, -1},
                 "--to bonus:-1: the editor has bonus kinds 1 to 4 (0 removes)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A printable tile code is shown as hex and character, code 0 as hex alone, and a new bonus kind
// of 0 reads as "no bonus".
TEST(ReplacementText, NamesWhatIsReplacedByWhat) {
    EXPECT_EQ(ReplacementText({ReplacedThing::Tile, 'S'}, {ReplacedThing::Tile, 0}).toStdString(),
              "tile 0x53 \"S\" → 0x00");
    EXPECT_EQ(
        ReplacementText({ReplacedThing::EnemyKind, 2}, {ReplacedThing::EnemyKind, 5}).toStdString(),
        "enemy kind 2 → 5");
    EXPECT_EQ(
        ReplacementText({ReplacedThing::BonusKind, 3}, {ReplacedThing::BonusKind, 0}).toStdString(),
        "bonus kind 3 → no bonus");
}

// Three levels: level 1 holds tile "0" in row 2 and two enemies of kind 2 with an enemy of kind
// 3, counted; level 2 holds one enemy of kind 2 and three "0" tiles, its enemyCount 5 (it
// disagrees); level 3 holds one "0" tile and two bonuses of kind 1, counted.
QByteArray ReplaceFile() {
    QByteArray file = ResetLevelFile(3);
    // Takes the level from 0, so level 1 in the description above is 0 here. It reads the cell,
    // lets change edit it and writes it back, which keeps the other fields. Counters aren't
    // touched by it, hence the separate PutCounter calls.
    const auto put = [&](int level, int row, int column, auto change) {
        LevelCell cell = CellOf(file, level, row, column);
        change(cell);
        PutCell(file, level, row, column, cell);
    };
    for (int column = 0; column < 10; ++column) {
        put(0, 2, column, [](LevelCell& cell) { cell.tile = '0'; });
    }
    put(0, 4, 4, [](LevelCell& cell) { cell.enemyKind = 2; });
    put(0, 4, 5, [](LevelCell& cell) { cell.enemyKind = 2; });
    put(0, 4, 6, [](LevelCell& cell) { cell.enemyKind = 3; });
    PutCounter(file, 0, LevelCounter::Enemies, 3);
    put(1, 7, 7, [](LevelCell& cell) { cell.enemyKind = 2; });
    // The level has a single enemy, so 5 is wrong on purpose: it shows how a removal treats a
    // counter that was already off.
    PutCounter(file, 1, LevelCounter::Enemies, 5);
    for (int row = 10; row < 13; ++row) {
        put(1, row, 20, [](LevelCell& cell) { cell.tile = '0'; });
    }
    // Row 89, column 89 is the last cell of the last level, so a scan that stops one short would
    // miss it.
    put(2, 89, 89, [](LevelCell& cell) { cell.tile = '0'; });
    put(2, 5, 5, [](LevelCell& cell) { cell.bonusKind = 1; });
    put(2, 5, 6, [](LevelCell& cell) { cell.bonusKind = 1; });
    PutCounter(file, 2, LevelCounter::Bonuses, 2);
    return file;
}

struct LevelCount {
    int level;
    qint64 cells;
    // EXPECT_EQ on two vectors of LevelCount needs this comparison of their elements.
    friend bool operator==(const LevelCount&, const LevelCount&) = default;
};

// Reduces the outcome to plain pairs of level and cell count, which a case can list. The expected
// lists have no entry for a level where nothing was replaced.
std::vector<LevelCount> Counts(const ReplaceOutcome& outcome) {
    std::vector<LevelCount> counts;
    for (const ReplacedInLevel& level : outcome.levels) {
        counts.push_back({level.level, level.cells});
    }
    return counts;
}

struct ReplaceCase {
    const char* name;
    ReplaceTerm from;
    ReplaceTerm to;
    // Both ends are included: 1 to 2 covers the second and third levels. The counter lines name
    // levels from 1, so index 0 appears there as "level 1".
    int firstLevel;  // from 0
    int lastLevel;
    std::vector<LevelCount> counts;
    std::vector<std::string> counterLines;
    // True where a counter didn't match the cells.
    bool counterDisagreed;
};

// GoogleTest finds this overload by the argument's type and uses it to print readable counts when
// a comparison fails.
void PrintTo(const LevelCount& count, std::ostream* out) {
    *out << "level " << count.level << ": " << count.cells;
}

class Replacement : public testing::TestWithParam<ReplaceCase> {};

TEST_P(Replacement, CountsPerLevelAndKeepsCountersRight) {
    const ReplaceCase& c = GetParam();
    const QByteArray before = ReplaceFile();
    QByteArray file = before;
    // The final true asks for the change to be written; the dry run further down passes false.
    const ReplaceOutcome outcome =
        ReplaceInLevels(file, c.firstLevel, c.lastLevel, c.from, c.to, true);
    EXPECT_EQ(Counts(outcome), c.counts);
    // The expected total is summed from the case's own list, so outcome.cells must agree with the
    // counts per level.
    qint64 total = 0;
    for (const LevelCount& count : c.counts) {
        total += count.cells;
    }
    EXPECT_EQ(outcome.cells, total);
    EXPECT_EQ(Lines(outcome.counterLines), c.counterLines);
    EXPECT_EQ(outcome.counterDisagreed, c.counterDisagreed);

    // The same again finds nothing more: every cell that held from holds to.
    QByteArray again = file;
    EXPECT_EQ(ReplaceInLevels(again, c.firstLevel, c.lastLevel, c.from, c.to, true).cells, 0);
    // A dry run says the same and changes nothing; compared with a copy of its own, since a
    // QByteArray copied by assignment shares its bytes until one of them is written.
    QByteArray dry(before.constData(), before.size());
    const ReplaceOutcome counted =
        ReplaceInLevels(dry, c.firstLevel, c.lastLevel, c.from, c.to, false);
    EXPECT_EQ(Counts(counted), c.counts);
    EXPECT_EQ(Lines(counted.counterLines), c.counterLines);
    EXPECT_EQ(dry, before);
}

// The reset tile case expects 8099 because a level has 90 × 90 = 8100 cells and one in the third
// level holds "0". Changing one enemy kind to another leaves the number of enemies alone, so no
// counter line is expected; only removal lowers a counter, by the number of cells cleared. In
// level 1 that is 3 − 2 = 1, which matches the enemy left. In level 2 it is 5 − 1 = 4 with no
// enemies left, so the disagreement is reported and not corrected.
INSTANTIATE_TEST_SUITE_P(
    Replacements, Replacement,
    testing::Values(ReplaceCase{"TileAcrossTheFile",
                                {ReplacedThing::Tile, '0'},
                                {ReplacedThing::Tile, 'G'},
                                0,
                                2,
                                {{0, 10}, {1, 3}, {2, 1}},
                                {},
                                false},
                    ReplaceCase{"TileInALevelRange",
                                {ReplacedThing::Tile, '0'},
                                {ReplacedThing::Tile, 'G'},
                                1,
                                2,
                                {{1, 3}, {2, 1}},
                                {},
                                false},
                    ReplaceCase{"TheResetTile",
                                {ReplacedThing::Tile, 'S'},
                                {ReplacedThing::Tile, 's'},
                                2,
                                2,
                                {{2, 8099}},
                                {},
                                false},
                    ReplaceCase{"EnemyKindByKind",
                                {ReplacedThing::EnemyKind, 2},
                                {ReplacedThing::EnemyKind, 5},
                                0,
                                2,
                                {{0, 2}, {1, 1}},
                                {},
                                false},
                    ReplaceCase{
                        "EnemiesRemoved",
                        {ReplacedThing::EnemyKind, 2},
                        {ReplacedThing::EnemyKind, 0},
                        0,
                        2,
                        {{0, 2}, {1, 1}},
                        {"level 1: enemyCount 3 → 1",
                         "level 2: enemyCount 5 → 4, down by the 1 enemy removed as in the editor; "
                         "it did not agree with the cells before (1 enemy) and does not now (0)"},
                        true},
                    ReplaceCase{"BonusesRemoved",
                                {ReplacedThing::BonusKind, 1},
                                {ReplacedThing::BonusKind, 0},
                                0,
                                2,
                                {{2, 2}},
                                {"level 3: bonusCount 2 → 0"},
                                false},
                    ReplaceCase{"NothingFound",
                                {ReplacedThing::BonusKind, 4},
                                {ReplacedThing::BonusKind, 2},
                                0,
                                2,
                                {},
                                {},
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the replaced field changes: a flag stored as 7 next to it keeps its bytes.
TEST(ReplaceInLevels, ChangesOnlyTheBytesOfTheReplacedField) {
    QByteArray file = ReplaceFile();
    // 7 is neither 0 nor 1, so reading the flag as true or false and writing it back would alter
    // these bytes.
    PutRecordField(file, 0, 4, 4, kRecordEnemyDirection, 7);
    // Bytes after the last level must come through unchanged too.
    file.append("trailer");
    QByteArray expected = file;
    // The expected bytes are built by hand: these three cells are the ones holding kind 2, and the
    // kind 3 enemy next to them stays.
    PutRecordField(expected, 0, 4, 4, kRecordEnemyKind, 5);
    PutRecordField(expected, 0, 4, 5, kRecordEnemyKind, 5);
    PutRecordField(expected, 1, 7, 7, kRecordEnemyKind, 5);
    ReplaceInLevels(file, 0, 2, {ReplacedThing::EnemyKind, 2}, {ReplacedThing::EnemyKind, 5}, true);
    EXPECT_EQ(file, expected);
}

// The editor's own removal would take the counter below the lowest value it can hold: it is
// left as it was, and said.
TEST(ReplaceInLevels, LeavesACounterThatCannotGoLower) {
    QByteArray file = ReplaceFile();
    PutCounter(file, 0, LevelCounter::Enemies, INT_MIN);
    // Level 1 has one enemy of kind 3, so the counter would have to drop by 1, which an int at
    // INT_MIN can't do without overflow.
    const ReplaceOutcome outcome = ReplaceInLevels(file, 0, 0, {ReplacedThing::EnemyKind, 3},
                                                   {ReplacedThing::EnemyKind, 0}, true);
    EXPECT_EQ(CounterOf(file, 0, LevelCounter::Enemies), INT_MIN);
    EXPECT_EQ(Lines(outcome.counterLines),
              std::vector<std::string>{
                  "level 1: enemyCount -2147483648 cannot go down by 1; left as it was"});
    // The counter left at INT_MIN doesn't match the cells, so the outcome must report that as
    // well.
    EXPECT_TRUE(outcome.counterDisagreed);
}

}  // namespace
