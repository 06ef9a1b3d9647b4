/*
 * Pins down the exact text that the search for oddities gives for level files and recovery copies.
 * The file tests build the bytes of a two-level file with nothing odd in it, overwrite chosen
 * fields in those bytes, and compare the complete list of lines, so an unexpected extra line fails
 * a test just as a missing one does. The recovery copy tests do the same with one large cached
 * copy, which each case spoils in a value of its own. The store behind the two-level file is
 * shared and reset whenever it is asked for, so its contents must be encoded or counted before the
 * next request.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>
#include <QtEndian>
#include <array>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "level/ByteView.h"
#include "level/LevelCheck.h"
#include "level/LevelCodec.h"
#include "level/LevelFile.h"
#include "level/LevelFileFormat.h"
#include "level/LevelStore.h"
#include "level/RecoveryFile.h"
#include "support/test_stores.h"

using namespace LevelEditor;

namespace {

// The lines as plain strings, which the test framework prints readably.
std::vector<std::string> Lines(const QStringList& lines) {
    std::vector<std::string> plain;
    for (const QString& line : lines) {
        plain.push_back(line.toStdString());
    }
    return plain;
}

// Keeps the lines in the order the check gives them, because the tests compare that order too.
std::vector<std::string> Oddities(const std::vector<std::uint8_t>& bytes) {
    return Lines(FindLevelOddities(bytes));
}

// Shared by all tests here: mapping a fresh 19 MB store is slow.
LevelStore& CleanStore() {
    // Lives until the program ends, so it still holds what the last test wrote; the reset on each
    // call is what keeps the tests independent. A reference kept from an earlier call sees its
    // cells wiped by the next one.
    static const auto store = std::make_unique<LevelStore>();
    ResetLevelStore(*store);
    return *store;
}

// A two-level file the editor could have written: cells edited inside the cursor's reach,
// counters that agree with the cells.
std::vector<std::uint8_t> CleanFile() {
    LevelStore& store = CleanStore();
    for (int level = 0; level < 2; ++level) {
        // The indexes are level, row, column, so this is row 7, column 8. Its values sit at the
        // top of their ranges: enemy kind 6 of 0..6, speed 4 of 1..4 and bonus kind 4 of 0..4.
        store.cells[level][7][8] = LevelCell{'0', 6, true, 4, 4, true, true};  // reach corner
        // The opposite corner of the reach, row 82 and column 81. With the first cell it fixes the
        // reach at columns 8..81 and rows 7..82; an edit one step further out is reported.
        store.cells[level][82][81] = LevelCell{'e', 1, false, 1, 0, false, false};
        store.cells[level][40][40].tile = 'y';
        // The counters must equal what the two corner cells hold: one platform mark and one bonus,
        // both in the first cell, and an enemy in each. Anyone who changes those cells must change
        // these numbers and the counts expected by the tests below.
        store.platformCount[level] = 1;
        store.bonusCount[level] = 1;
        store.enemyCount[level] = 2;
    }
    return EncodeLevelFile(store, 2);
}

// Overwrites four bytes in place, lowest byte first, and never grows the vector, so the offset
// must leave four bytes before its end.
void PutInt32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::int32_t value) {
    // Shifting the unsigned form gives the two's complement bytes of a negative value: -1 becomes
    // four bytes of 0xFF.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

// Offsets of the fields of a cell record, and of the counters in a level block.
enum Field : std::size_t {
    // The tile is a single byte and the other fields take four bytes each with no gaps, so the
    // next field starts at 1 and the last one ends at byte 25.
    kTile = 0,
    kEnemyKind = 1,
    kDirection = 5,
    kSpeed = 9,
    kBonusKind = 13,
    kPlatform = 17,
    kBaby = 21,
};
// The three counters stand at the front of a level block, ahead of its cells.
enum Counter : std::size_t { kPlatforms = 0, kBonuses = 4, kEnemies = 8 };

// Takes the level counted from 0, while the expected lines count from 1: CounterOffset(1,
// kBonuses) is the counter reported under level 2.
std::size_t CounterOffset(int level, Counter counter) {
    return kFileHeaderBytes + level * kLevelBlockBytes + counter;
}

// One field of one cell to overwrite. The level counts from 0, and the row comes before the
// column, the reverse of the order in the expected lines: {0, 12, 13, ...} is reported as level 1,
// column 13, row 12.
struct Change {
    int level;
    int row;
    int column;
    Field field;
    std::int32_t value;  // the tile takes the low byte
};

// Writes straight into the encoded bytes and leaves the counters alone, so a change that adds or
// removes an enemy, bonus or platform mark also makes a counter disagree.
void Apply(std::vector<std::uint8_t>& bytes, const Change& change) {
    // CellRecordOffset takes the column before the row, unlike Change; swapping them would still
    // compile and hit the mirrored cell.
    const std::size_t at = CellRecordOffset(change.level, change.column, change.row) + change.field;
    if (change.field == kTile) {
        // A four-byte write here would also overwrite the first three bytes of the enemy kind that
        // follows the tile.
        bytes[at] = static_cast<std::uint8_t>(change.value);
    } else {
        PutInt32(bytes, at, change.value);
    }
}

TEST(LevelCheck, AFileTheEditorWroteHasNothingOdd) {
    EXPECT_EQ(Oddities(CleanFile()), std::vector<std::string>{});
}

TEST(LevelCheck, AFileWithoutLevelsHasNothingOdd) {
    // The magic number 222 (0xDE) and a level count of -5, both lowest byte first. A negative
    // count is accepted as a file with no levels, so the eight header bytes are a complete file.
    const std::vector<std::uint8_t> noLevels{0xDE, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(Oddities(noLevels), std::vector<std::string>{});
}

// An empty list therefore does not prove that a file can be loaded; a caller has to run the load
// check as well.
TEST(LevelCheck, AFileTheEditorRefusesIsLeftToTheCaller) {
    std::vector<std::uint8_t> truncated = CleanFile();
    // One byte less than the two promised levels need is enough for the file to count as
    // truncated.
    truncated.pop_back();
    EXPECT_EQ(Oddities(truncated), std::vector<std::string>{});
}

// Changes to the clean file that must lead to exactly one line. A change with a side effect, such
// as a new enemy that the counter misses, has to be chosen so that the side effect is the finding
// itself or does not arise.
struct OddityCase {
    const char* name;
    std::vector<Change> changes;
    std::vector<std::pair<std::size_t, std::int32_t>> rawWrites;  // offset, value
    const char* expected;                                         // the one line the check gives
};

class LevelCheckOddity : public testing::TestWithParam<OddityCase> {};

// The raw writes come after the cell changes, so they win where both touch the same bytes.
TEST_P(LevelCheckOddity, GivesOneLineNamingThePlace) {
    const OddityCase& c = GetParam();
    std::vector<std::uint8_t> bytes = CleanFile();
    for (const Change& change : c.changes) {
        Apply(bytes, change);
    }
    for (const auto& [offset, value] : c.rawWrites) {
        PutInt32(bytes, offset, value);
    }
    EXPECT_EQ(Oddities(bytes), std::vector<std::string>{c.expected});
}

// Bad enemy and bonus kinds go into row 7, column 8, which already holds an enemy and a bonus: any
// kind other than 0 counts, so the counters still agree and only the range is reported. A platform
// mark of 2 in a fresh cell reads as clear and leaves the count at 1. The edits outside the reach
// use values that are valid in themselves, so only their place is odd. A baby mark of 0 is such an
// edit, since 0 means set in the file.
INSTANTIATE_TEST_SUITE_P(
    Files, LevelCheckOddity,
    testing::Values(
        OddityCase{"OtherMagic", {}, {{0, 7}}, "magic number 7, not 222"},
        OddityCase{"ClosingMagic",
                   {},
                   {{0, 111}},
                   "magic number 111: loading this file closes the editor"},
        OddityCase{"PlatformCountHigh",
                   {},
                   {{CounterOffset(0, kPlatforms), 3}},
                   "level 1: platformCount is 3, but the cells hold 1 platform mark"},
        OddityCase{"BonusCountNegative",
                   {},
                   {{CounterOffset(1, kBonuses), -1}},
                   "level 2: bonusCount is -1, but the cells hold 1 bonus"},
        OddityCase{"EnemyWithoutCount",
                   {{1, 50, 50, kEnemyKind, 2}},
                   {},
                   "level 2: enemyCount is 2, but the cells hold 3 enemies"},
        OddityCase{"EnemyGoneFromCells",
                   {{0, 7, 8, kEnemyKind, 0}},
                   {},
                   "level 1: enemyCount is 2, but the cells hold 1 enemy"},
        OddityCase{"BonusWithoutCount",
                   {{0, 50, 50, kBonusKind, 2}},
                   {},
                   "level 1: bonusCount is 1, but the cells hold 2 bonuses"},
        OddityCase{"DirectionSeven",
                   {{0, 30, 20, kDirection, 7}},
                   {},
                   "level 1, column 20, row 30: enemyDirection stored as 7, not 0 (left) or 1 "
                   "(right)"},
        OddityCase{"PlatformMarkTwo",
                   {{0, 30, 20, kPlatform, 2}},
                   {},
                   "level 1, column 20, row 30: platformMark stored as 2, not 0 (set) or 1 "
                   "(clear)"},
        OddityCase{"BabyMarkNegative",
                   {{1, 8, 9, kBaby, -1}},
                   {},
                   "level 2, column 9, row 8: babyMark stored as -1, not 0 (set) or 1 (clear)"},
        OddityCase{"EnemyKindSeven",
                   {{0, 7, 8, kEnemyKind, 7}},
                   {},
                   "level 1, column 8, row 7: enemyKind 7 is outside 0..6"},
        OddityCase{"EnemyKindNegative",
                   {{0, 7, 8, kEnemyKind, -1}},
                   {},
                   "level 1, column 8, row 7: enemyKind -1 is outside 0..6"},
        OddityCase{"SpeedNine",
                   {{0, 7, 8, kSpeed, 9}},
                   {},
                   "level 1, column 8, row 7: enemySpeed 9 is outside 1..4"},
        OddityCase{"SpeedZeroWithoutEnemy",
                   {{0, 20, 20, kSpeed, 0}},
                   {},
                   "level 1, column 20, row 20: enemySpeed 0 is outside 1..4"},
        OddityCase{"BonusKindFive",
                   {{0, 7, 8, kBonusKind, 5}},
                   {},
                   "level 1, column 8, row 7: bonusKind 5 is outside 0..4"},
        OddityCase{"BonusKindNegative",
                   {{1, 7, 8, kBonusKind, -4}},
                   {},
                   "level 2, column 8, row 7: bonusKind -4 is outside 0..4"},
        OddityCase{"TileWithoutPicture",
                   {{0, 12, 13, kTile, 'D'}},
                   {},
                   "level 1, column 13, row 12: tile code 0x44 \"D\" has no picture"},
        OddityCase{"TileZero",
                   {{0, 12, 13, kTile, 0x00}},
                   {},
                   "level 1, column 13, row 12: tile code 0x00 has no picture"},
        OddityCase{"TileFF",
                   {{0, 12, 13, kTile, 0xFF}},
                   {},
                   "level 1, column 13, row 12: tile code 0xFF has no picture"},
        OddityCase{"EditedTopLeftCorner",
                   {{0, 0, 0, kTile, 's'}},
                   {},
                   "level 1, column 0, row 0: edited outside the cursor's reach"},
        OddityCase{"EditedAboveReach",
                   {{0, 6, 40, kDirection, 1}},
                   {},
                   "level 1, column 40, row 6: edited outside the cursor's reach"},
        OddityCase{"EditedBelowReach",
                   {{1, 83, 40, kSpeed, 2}},
                   {},
                   "level 2, column 40, row 83: edited outside the cursor's reach"},
        OddityCase{"EditedLeftOfReach",
                   {{0, 40, 7, kBaby, 0}},
                   {},
                   "level 1, column 7, row 40: edited outside the cursor's reach"},
        OddityCase{"EditedRightOfReach",
                   {{0, 40, 82, kTile, '0'}},
                   {},
                   "level 1, column 82, row 40: edited outside the cursor's reach"}),
    [](const testing::TestParamInfo<OddityCase>& info) { return info.param.name; });

// Bytes put behind a complete file. The file still loads, so they are an oddity and not a reason
// to refuse it.
struct BytesAfterCase {
    const char* name;
    std::vector<std::uint8_t> after;
    const char* expected;  // the one line the check gives
};

class LevelCheckBytesAfter : public testing::TestWithParam<BytesAfterCase> {};

TEST_P(LevelCheckBytesAfter, AreOdd) {
    std::vector<std::uint8_t> bytes = CleanFile();
    bytes.insert(bytes.end(), GetParam().after.begin(), GetParam().after.end());
    EXPECT_EQ(Oddities(bytes), std::vector<std::string>{GetParam().expected});
}

// Even a single zero byte is reported, and the two sizes cover the singular and the plural
// wording.
INSTANTIATE_TEST_SUITE_P(
    Files, LevelCheckBytesAfter,
    testing::Values(
        BytesAfterCase{"One", {0}, "1 byte after the last level, which the editor ignores"},
        BytesAfterCase{
            "Three", {1, 2, 3}, "3 bytes after the last level, which the editor ignores"}),
    [](const testing::TestParamInfo<BytesAfterCase>& info) { return info.param.name; });

// The clean file's two levels and 98 fresh ones, as a recovery copy of the first form (a level
// file with a trailer) with save count 2; made once, as it takes 20 MB and a checksum over them.
const QByteArray& CleanCopy() {
    // Built on first use and then shared by all copy tests. The const reference matters: a test
    // that needs other bytes works on its own QByteArray, which detaches from the shared data on
    // its first write.
    static const QByteArray copy = [] {
        const auto store = std::make_unique<LevelStore>();
        // Decoding fills only the two levels that the file holds; the others keep their state from
        // the new store.
        DecodeLevelFile(CleanFile(), *store);
        return FirstVersionRecoveryFile(*store, 2);
    }();
    return copy;
}

// An overload for the QByteArray that recovery copies come in; it ends in the same check as the
// one for vectors.
std::vector<std::string> Oddities(const QByteArray& bytes) {
    return Lines(FindLevelOddities(BytesOf(bytes)));
}

TEST(LevelCheck, TheTrailerOfARecoveryCopyIsNotOdd) {
    EXPECT_EQ(Oddities(CleanCopy()), std::vector<std::string>{});
}

// The function takes the copy by value and returns it spoiled, so the cached one stays intact for
// the next case. A plain function pointer is enough, as the lambdas capture nothing.
struct SpoiledCopyCase {
    const char* name;
    QByteArray (*spoil)(QByteArray copy);
    const char* expected;  // the one line the check gives
};

// Without this the test framework would print the parameter as raw bytes.
void PrintTo(const SpoiledCopyCase& c, std::ostream* os) {
    *os << c.name;
}

// Writes through data(), which gives this copy its own bytes first. The checksum is not brought up
// to date, so a changed field also leaves the trailer with a checksum that no longer fits.
QByteArray WithInt32At(QByteArray bytes, std::size_t at, std::int32_t value) {
    qToLittleEndian(value, bytes.data() + at);
    return bytes;
}

// The trailer starts with an eight-byte tag, followed by the version and the save count with four
// bytes each.
constexpr std::size_t kTagAt = kRecoveryTrailerOffset;
constexpr std::size_t kVersionAt = kTagAt + 8;
constexpr std::size_t kSaveCountAt = kTagAt + 12;

class LevelCheckSpoiledCopy : public testing::TestWithParam<SpoiledCopyCase> {};

// Each case changes only the trailer or the length of the copy, so the levels add no lines of
// their own.
TEST_P(LevelCheckSpoiledCopy, GivesOneLineAboutTheTrailer) {
    EXPECT_EQ(Oddities(GetParam().spoil(CleanCopy())),
              std::vector<std::string>{GetParam().expected});
}

// The cases also fix which problem is named when several apply. With version 2 the checksum is
// wrong too, yet the line speaks of the version; with a byte too many or too few it speaks of the
// size. With another tag the bytes are no trailer at all and are reported as 36 plain extra bytes:
// 20251244 in the whole copy less 20251208 for the header and 100 levels.
INSTANTIATE_TEST_SUITE_P(
    Copies, LevelCheckSpoiledCopy,
    testing::Values(
        SpoiledCopyCase{"ChecksumByteFlipped",
                        [](QByteArray copy) {
                            // Inverting every bit of the last byte is certain to change it,
                            // whatever the checksum is.
                            copy.back() = static_cast<char>(~copy.back());
                            return copy;
                        },
                        "the recovery copy's trailer after the last level is damaged: its checksum "
                        "does not match"},
        SpoiledCopyCase{"SaveCountChanged",
                        [](QByteArray copy) { return WithInt32At(copy, kSaveCountAt, 3); },
                        "the recovery copy's trailer after the last level is damaged: its checksum "
                        "does not match"},
        SpoiledCopyCase{"VersionTwo",
                        [](QByteArray copy) { return WithInt32At(copy, kVersionAt, 2); },
                        "the recovery copy's trailer after the last level is damaged: unknown "
                        "version 2"},
        SpoiledCopyCase{"OneByteExtra", [](QByteArray copy) { return copy + '\0'; },
                        "the recovery copy's trailer after the last level is damaged: 20251245 "
                        "bytes, where a copy has 20251244"},
        SpoiledCopyCase{"LastByteMissing", [](QByteArray copy) { return copy.chopped(1); },
                        "the recovery copy's trailer after the last level is damaged: 20251243 "
                        "bytes, where a copy has 20251244"},
        SpoiledCopyCase{"OtherTag",
                        [](QByteArray copy) { return copy.replace(kTagAt, 8, "LVLSOMET"); },
                        "36 bytes after the last level, which the editor ignores"}),
    [](const testing::TestParamInfo<SpoiledCopyCase>& info) { return info.param.name; });

// The state is given as save count, level, cursor column and cursor row, with the level counted
// from 0. The expected list is empty for a state the editor takes as it is.
struct CopyStateCase {
    const char* name;
    RecoveryState state;
    std::vector<std::string> expected;
};

void PrintTo(const CopyStateCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelCheckCopyState : public testing::TestWithParam<CopyStateCase> {};

// What the editor's recovery copy keeps besides the levels and would not take as it is.
TEST_P(LevelCheckCopyState, NamesWhatTheEditorWouldNotTake) {
    EXPECT_EQ(Lines(FindRecoveryStateOddities(GetParam().state)), GetParam().expected);
}

// The ends are inclusive: save count 100, level index 99 and the cursor at column 81, row 82 give
// no line. A save count outside its range is moved to the nearer end, so -7 becomes 1 and 101
// becomes 100. Level index 100 is named as level 101, and the bad level and the bad cursor each
// get their own line.
INSTANTIATE_TEST_SUITE_P(
    States, LevelCheckCopyState,
    testing::Values(
        CopyStateCase{"Usable", {1, 0, 45, 45}, {}},
        CopyStateCase{"AllAtTheirEnds", {100, 99, 81, 82}, {}},
        CopyStateCase{"SaveCountZero",
                      {0, 0, 45, 45},
                      {"the recovery copy's save count 0 is outside 1..100; the editor takes 1"}},
        CopyStateCase{"SaveCountMinusSeven",
                      {-7, 0, 45, 45},
                      {"the recovery copy's save count -7 is outside 1..100; the editor takes 1"}},
        CopyStateCase{"SaveCountAboveTheStore",
                      {101, 0, 45, 45},
                      {"the recovery copy's save count 101 is outside 1..100; the editor takes "
                       "100"}},
        CopyStateCase{"LevelAndCursor",
                      {1, 100, 7, 45},
                      {"the recovery copy's level 101 is no level of the editor (1..100)",
                       "the recovery copy's cursor at column 7, row 45 is outside its reach"}}),
    [](const testing::TestParamInfo<CopyStateCase>& info) { return info.param.name; });

TEST(LevelCheck, AStrayMarkValueReadsAsClearSoItIsNotCounted) {
    // Load takes only 0 as set: a 2 is a clear mark, so the counter of 1 still agrees.
    std::vector<std::uint8_t> bytes = CleanFile();
    // This cell holds the level's only platform mark, so the count drops from 1 to 0.
    Apply(bytes, {0, 7, 8, kPlatform, 2});
    EXPECT_EQ(Oddities(bytes),
              (std::vector<std::string>{
                  "level 1: platformCount is 1, but the cells hold 0 platform marks",
                  "level 1, column 8, row 7: platformMark stored as 2, not 0 (set) or "
                  "1 (clear)"}));
}

// The lines follow the check's own order, not the order of the changes: the tile is written first
// here, but direction and speed are reported before it and the place comes last.
TEST(LevelCheck, EveryOddityOfACellHasItsOwnLine) {
    std::vector<std::uint8_t> bytes = CleanFile();
    for (const Change& change : {Change{0, 3, 85, kTile, 'P'}, Change{0, 3, 85, kSpeed, 5},
                                 Change{0, 3, 85, kDirection, 2}}) {
        Apply(bytes, change);
    }
    EXPECT_EQ(Oddities(bytes),
              (std::vector<std::string>{
                  "level 1, column 85, row 3: enemyDirection stored as 2, not 0 (left) or 1 "
                  "(right)",
                  "level 1, column 85, row 3: enemySpeed 5 is outside 1..4",
                  "level 1, column 85, row 3: tile code 0x50 \"P\" has no picture",
                  "level 1, column 85, row 3: edited outside the cursor's reach"}));
}

// The same change in every cell of a row from one column to another (inclusive).
std::vector<Change> RowOf(int level, int row, int firstColumn, int lastColumn, Field field,
                          std::int32_t value) {
    // Both ends count, so columns 0 to 89 give 90 changes. If the first column is above the last,
    // the result is empty.
    std::vector<Change> changes;
    for (int column = firstColumn; column <= lastColumn; ++column) {
        changes.push_back({level, row, column, field, value});
    }
    return changes;
}

// Keeps the order of the parts, so where two parts change the same field of a cell, the later one
// wins when they are applied.
std::vector<Change> Joined(std::initializer_list<std::vector<Change>> parts) {
    std::vector<Change> changes;
    for (const std::vector<Change>& part : parts) {
        changes.insert(changes.end(), part.begin(), part.end());
    }
    return changes;
}

// Like OddityCase, but with a list of expected lines, since these cases show what is merged into
// one line and what stays apart.
struct GroupingCase {
    const char* name;
    std::vector<Change> changes;
    std::vector<std::pair<std::size_t, std::int32_t>> rawWrites;  // offset, value
    std::vector<std::string> expected;                            // the lines the check gives
};

void PrintTo(const GroupingCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelCheckGrouping : public testing::TestWithParam<GroupingCase> {};

TEST_P(LevelCheckGrouping, GivesOneLinePerFindingAndLevel) {
    const GroupingCase& c = GetParam();
    std::vector<std::uint8_t> bytes = CleanFile();
    for (const Change& change : c.changes) {
        Apply(bytes, change);
    }
    for (const auto& [offset, value] : c.rawWrites) {
        PutInt32(bytes, offset, value);
    }
    EXPECT_EQ(Oddities(bytes), c.expected);
}

// Cells share a line when level, finding and value all match. The first three are named and the
// rest counted: 11 cells with tile 'D' give three places "and 8 more", while the 'P' keeps its own
// line. Cells are listed row by row whatever the order of the changes, and a line stands where its
// first cell was met. In the first case columns 0..7 and 82..89 lie outside the reach, which makes
// 16 cells. In the last, 70 new enemies and the 2 of the clean file make 72.
INSTANTIATE_TEST_SUITE_P(
    Files, LevelCheckGrouping,
    testing::Values(
        GroupingCase{"WholeRowWithoutPicture",
                     RowOf(0, 40, 0, 89, kTile, 'D'),
                     {},
                     {"level 1, 90 cells (column 0, row 40; column 1, row 40; column 2, row 40; "
                      "and 87 more): tile code 0x44 \"D\" has no picture",
                      "level 1, 16 cells (column 0, row 40; column 1, row 40; column 2, row 40; "
                      "and 13 more): edited outside the cursor's reach"}},
        GroupingCase{"TwoCells",
                     RowOf(1, 20, 30, 31, kSpeed, 9),
                     {},
                     {"level 2, 2 cells (column 30, row 20; column 31, row 20): enemySpeed 9 is "
                      "outside 1..4"}},
        GroupingCase{"ThreeCellsAreAllNamed",
                     RowOf(0, 20, 30, 32, kBonusKind, -2),
                     {{CounterOffset(0, kBonuses), 4}},
                     {"level 1, 3 cells (column 30, row 20; column 31, row 20; column 32, row 20): "
                      "bonusKind -2 is outside 0..4"}},
        GroupingCase{"FourCellsNameOneMore",
                     RowOf(0, 20, 30, 33, kDirection, 5),
                     {},
                     {"level 1, 4 cells (column 30, row 20; column 31, row 20; column 32, row 20; "
                      "and 1 more): enemyDirection stored as 5, not 0 (left) or 1 (right)"}},
        GroupingCase{"CellsOfAColumnByRow",
                     {{0, 30, 9, kBaby, 3}, {0, 10, 9, kBaby, 3}, {0, 20, 9, kBaby, 3}},
                     {},
                     {"level 1, 3 cells (column 9, row 10; column 9, row 20; column 9, row 30): "
                      "babyMark stored as 3, not 0 (set) or 1 (clear)"}},
        GroupingCase{"OtherTileCodesKeepTheirLines",
                     Joined({RowOf(0, 30, 10, 19, kTile, 'D'),
                             {{0, 31, 10, kTile, 'P'}},
                             {{0, 32, 10, kTile, 'D'}}}),
                     {},
                     {"level 1, 11 cells (column 10, row 30; column 11, row 30; column 12, row 30; "
                      "and 8 more): tile code 0x44 \"D\" has no picture",
                      "level 1, column 10, row 31: tile code 0x50 \"P\" has no picture"}},
        GroupingCase{"OtherValuesKeepTheirLines",
                     Joined({RowOf(0, 30, 10, 14, kSpeed, 0), RowOf(0, 31, 10, 14, kSpeed, 5)}),
                     {},
                     {"level 1, 5 cells (column 10, row 30; column 11, row 30; column 12, row 30; "
                      "and 2 more): enemySpeed 0 is outside 1..4",
                      "level 1, 5 cells (column 10, row 31; column 11, row 31; column 12, row 31; "
                      "and 2 more): enemySpeed 5 is outside 1..4"}},
        GroupingCase{"LinesInTheOrderOfTheirFirstCell",
                     {{0, 50, 20, kTile, 'D'}, {0, 20, 50, kSpeed, 7}, {0, 10, 60, kTile, 'D'}},
                     {},
                     {"level 1, 2 cells (column 60, row 10; column 20, row 50): tile code 0x44 "
                      "\"D\" has no picture",
                      "level 1, column 50, row 20: enemySpeed 7 is outside 1..4"}},
        GroupingCase{"EachLevelHasItsOwnLine",
                     Joined({RowOf(0, 60, 20, 21, kTile, 0xFF), RowOf(1, 60, 20, 21, kTile, 0xFF)}),
                     {},
                     {"level 1, 2 cells (column 20, row 60; column 21, row 60): tile code 0xFF has "
                      "no picture",
                      "level 2, 2 cells (column 20, row 60; column 21, row 60): tile code 0xFF has "
                      "no picture"}},
        GroupingCase{"MagicAndCountersStayOneLineEach",
                     Joined({RowOf(1, 45, 10, 79, kEnemyKind, 9)}),
                     {{0, 111}, {CounterOffset(1, kPlatforms), 2}},
                     {"magic number 111: loading this file closes the editor",
                      "level 2: platformCount is 2, but the cells hold 1 platform mark",
                      "level 2: enemyCount is 2, but the cells hold 72 enemies",
                      "level 2, 70 cells (column 10, row 45; column 11, row 45; column 12, row 45; "
                      "and 67 more): enemyKind 9 is outside 0..6"}}),
    [](const testing::TestParamInfo<GroupingCase>& info) { return info.param.name; });

// The count works on a loaded store and takes no account of ranges or reach: these cells are all
// in column 0, and the kinds -3, 7 and -1 are outside their ranges but still count.
TEST(LevelCellCounts, CountMarksAndNonZeroKinds) {
    LevelStore& store = CleanStore();
    store.cells[4][0][0].platformMark = true;
    // One cell can add to all three counts: this one is a platform, a bonus and an enemy.
    store.cells[4][1][0] = LevelCell{'S', -3, false, 1, -1, true, false};
    store.cells[4][2][0].enemyKind = 7;
    store.cells[4][3][0].babyMark = true;  // not counted by anything
    // The level is an index from 0, the same one that the cells above were written under.
    const LevelCellCounts counts = CountLevelCells(store, 4);
    EXPECT_EQ(counts.platforms, 2);
    EXPECT_EQ(counts.bonuses, 1);
    EXPECT_EQ(counts.enemies, 2);
}

}  // namespace
