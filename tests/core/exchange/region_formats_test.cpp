/*
 * Checks the two forms a region of cells can be written in, exact bytes and JSON text, by writing
 * and reading back, by looking at the layout, and by damaging valid input. The round trips run the
 * same regions through both forms. The refusal tests start from one small valid region, spoil it
 * in a single respect and compare the whole message. They read into a region that already holds
 * something, which has to be unchanged afterwards, so both readers must finish their checks before
 * they touch their output.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <climits>
#include <cstring>
#include <functional>
#include <string>

#include "exchange/RegionFormats.h"
#include "level/LevelCodec.h"
#include "level/LevelFileFormat.h"

using namespace LevelEditor;

namespace {

Region ResetRegion(int width, int height, int originColumn, int originRow) {
    // The cells lie row after row in one vector, and its length has to be width times height. The
    // origin is where the region's top left cell stood in the level.
    return Region{width, height,
                  std::vector<LevelCell>(static_cast<std::size_t>(width * height), kResetCell),
                  originColumn, originRow};
}

// What a region held before a refused read: it must hold the same afterwards.
Region Untouched() {
    Region region = ResetRegion(2, 1, 30, 40);
    // Its size, origin and cell differ from those of the damaged input below, so a reader that
    // wrote just some fields before refusing would be noticed.
    region.At(0, 1) = LevelCell{'G', 5, true, 3, 2, true, false};
    return region;
}

// ---- round trips ----

enum class Form { Exact, Text };

// Sends a region through one of the two forms and returns the reader's result. The tests can then
// treat both forms alike.
Result WriteAndRead(Form form, const Region& region, Region& read) {
    return form == Form::Exact ? DecodeRegion(EncodeRegion(region), read)
                               : ReadRegionText(RegionText(region), read);
}

struct RoundTripCase {
    const char* name;
    // Builds the region when the test runs, so the list of cases holds functions and not whole
    // grids.
    std::function<Region()> make;
};

class RegionRoundTrip : public testing::TestWithParam<std::tuple<RoundTripCase, Form>> {};

TEST_P(RegionRoundTrip, GivesBackEveryFieldAndTheOrigin) {
    const auto& [c, form] = GetParam();
    const Region region = c.make();
    // Begins with other contents, so a field that the reader forgot to set would keep a wrong
    // value and fail the comparison.
    Region read = Untouched();
    const Result result = WriteAndRead(form, region, read);
    // Stops on a refusal and prints its message, which says more than two unequal regions would.
    ASSERT_TRUE(result.Ok()) << result.Message().toStdString();
    EXPECT_EQ(read, region);
}

Region OneResetCell() {
    return ResetRegion(1, 1, 0, 0);
}

Region OneOddCellInTheLastCorner() {
    // The furthest origin there is: a region one cell wide may start at column 89, since 89 + 1 is
    // the grid's 90.
    Region region = ResetRegion(1, 1, 89, 89);
    // Sets each field away from its reset value, with the 32-bit limits among them.
    region.At(0, 0) = LevelCell{0xFF, INT_MIN, true, INT_MAX, -1, true, true};
    return region;
}

Region EveryTileByte() {
    Region region = ResetRegion(16, 16, 70, 3);
    for (int code = 0; code < 256; ++code) {
        // Sixteen codes to a row: 0xA7, for example, goes to row 10, column 7.
        region.At(code / 16, code % 16).tile = static_cast<std::uint8_t>(code);
    }
    return region;
}

// Characters that JSON escapes, and values at and past what the game knows.
Region OddValues() {
    Region region = ResetRegion(4, 3, 12, 60);
    region.At(0, 0).tile = '"';
    region.At(0, 1).tile = '\\';
    region.At(0, 2).tile = '\n';
    region.At(0, 3).tile = 0x7F;
    // None of these numbers is refused: the forms carry what a cell holds and do not judge whether
    // it makes sense.
    region.At(1, 0) = LevelCell{0x80, -1, false, 0, INT_MIN, false, false};
    region.At(1, 1) = LevelCell{'S', 0, true, 1, 0, false, false};  // a direction alone
    // Differs from a reset cell in its speed alone, so the text form has to list it for that one
    // field.
    region.At(1, 2) = LevelCell{'S', 0, false, -7, 0, false, false};
    region.At(2, 0) = LevelCell{'E', 6, true, 4, 4, true, false};
    // Combines the tile byte 0x00 with values at the 32-bit limits. The cells of this region that
    // are not set here stay reset; the text form leaves them out of its list, and reading must
    // still bring them back.
    region.At(2, 3) = LevelCell{0x00, INT_MAX, false, INT_MIN, INT_MAX, false, true};
    return region;
}

Region OneRowAtTheBottom() {
    // A region as wide as the grid fits at origin column 0 alone, and one row high it can stand as
    // low as row 89. The marked cell is the last in the row, where a width off by one would lose
    // it.
    Region region = ResetRegion(90, 1, 0, 89);
    region.At(0, 89).platformMark = true;
    return region;
}

Region OneColumnAtTheRight() {
    // The counterpart of the row above: full height, so the origin row must be 0, at the last
    // column. With a width of 1, mixing up rows and columns would show at once.
    Region region = ResetRegion(1, 90, 89, 0);
    region.At(89, 0).bonusKind = 3;
    return region;
}

// A whole level, every cell different from its neighbours.
Region WholeLevel() {
    Region region = ResetRegion(kGridSize, kGridSize, 0, 0);
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            // Counts the cells from 0 to 8099. Row 3, column 30 is n = 300 and gets tile 44 (300
            // less 256), kind 3, direction true, speed 300000, bonus kind -300 and both marks.
            const int n = row * kGridSize + column;
            region.At(row, column) = LevelCell{static_cast<std::uint8_t>(n),
                                               n % 7 - 3,
                                               n % 2 == 0,
                                               n * 1000,
                                               -n,
                                               n % 3 == 0,
                                               n % 5 == 0};
        }
    }
    return region;
}

INSTANTIATE_TEST_SUITE_P(
    Regions, RegionRoundTrip,
    testing::Combine(testing::Values(RoundTripCase{"OneResetCell", OneResetCell},
                                     RoundTripCase{"OneOddCellInTheLastCorner",
                                                   OneOddCellInTheLastCorner},
                                     RoundTripCase{"EveryTileByte", EveryTileByte},
                                     RoundTripCase{"OddValues", OddValues},
                                     RoundTripCase{"OneRowAtTheBottom", OneRowAtTheBottom},
                                     RoundTripCase{"OneColumnAtTheRight", OneColumnAtTheRight},
                                     RoundTripCase{"WholeLevel", WholeLevel}),
                     testing::Values(Form::Exact, Form::Text)),
    [](const auto& info) {
        // Joins region and form, as in "OddValues_Text", because each region runs twice and test
        // names must not repeat.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Form::Exact ? "_Exact" : "_Text");
    });

// A region neither form can hold gives nothing, rather than bytes that could not be read back.
TEST(RegionForms, AreEmptyForARegionThatCannotBeRead) {
    // Claims 3 x 2 cells but holds 5 after the last one is taken off. Writing it by its size would
    // read past the vector's end.
    Region shortOfCells = ResetRegion(3, 2, 0, 0);
    shortOfCells.cells.pop_back();
    // In turn: no cells at all, wider than the grid, past the right edge (88 + 3 is 91), above the
    // top edge, and short of a cell.
    for (const Region& region :
         {ResetRegion(0, 0, 0, 0), ResetRegion(91, 1, 0, 0), ResetRegion(3, 2, 88, 0),
          ResetRegion(3, 2, 0, -1), shortOfCells}) {
        EXPECT_TRUE(EncodeRegion(region).isEmpty());
        EXPECT_TRUE(RegionText(region).isEmpty());
    }
}

// ---- the exact form ----

std::int32_t Int32At(const QByteArray& bytes, std::size_t offset) {
    // The offset counts bytes from the start of the region's bytes, header included.
    return TakeInt32(reinterpret_cast<const std::uint8_t*>(bytes.constData()) + offset);
}

TEST(RegionExactForm, IsTagVersionSizeOriginThenTheLevelFilesCellRecordsRowAfterRow) {
    Region region = ResetRegion(2, 2, 5, 6);
    region.At(1, 0) = LevelCell{'E', -4, true, 9, 2, true, false};
    const QByteArray bytes = EncodeRegion(region);
    // The header is 8 bytes of tag and five 32-bit numbers, 28 in total, and a cell takes 25
    // bytes.
    ASSERT_EQ(bytes.size(), 28 + 4 * 25);
    EXPECT_EQ(bytes.first(8), QByteArray("LVREGION"));
    EXPECT_EQ(Int32At(bytes, 8), 1);
    EXPECT_EQ(Int32At(bytes, 12), 2);  // width
    EXPECT_EQ(Int32At(bytes, 16), 2);  // height
    EXPECT_EQ(Int32At(bytes, 20), 5);  // origin column
    EXPECT_EQ(Int32At(bytes, 24), 6);  // origin row
    // Row 1, column 0 in a region two wide is record 1 * 2 + 0 = 2, the third, and starts at byte
    // 28 + 50 = 78.
    const auto* third = reinterpret_cast<const std::uint8_t*>(bytes.constData()) + 28 + 2 * 25;
    std::uint8_t record[kCellRecordBytes];
    // Encoded with the level file's own function, so the two formats cannot drift apart without
    // this test failing.
    EncodeCellRecord(region.At(1, 0), record);
    EXPECT_EQ(std::memcmp(third, record, kCellRecordBytes), 0);
    // The marks are stored the other way round from the field: true is written as 0. Code that
    // builds or edits records by hand has to keep to that.
    EXPECT_EQ(Int32At(bytes, 28 + 2 * 25 + kRecordPlatformMark), 0);  // a set mark is 0
}

QByteArray ValidBytes() {
    // Three by two cells at column 4, row 5. This leaves origin columns 0..87 and origin rows
    // 0..88 as the valid ranges that the messages below quote.
    Region region = ResetRegion(3, 2, 4, 5);
    region.At(1, 2) = LevelCell{'0', 3, true, 2, 0, false, false};
    return EncodeRegion(region);  // 28 + 6 * 25 = 178 bytes
}

// Overwrites four bytes in place and leaves the length alone, so offset + 4 must not pass the end.
void SetInt32(QByteArray& bytes, std::size_t offset, std::int32_t value) {
    PutInt32(reinterpret_cast<std::uint8_t*>(bytes.data()) + offset, value);
}

// Record 1 * 3 + 2 = 5, at bytes 153 to 177, the end of the data.
constexpr std::size_t kLastRecord = 28 + 5 * 25;  // row 1, column 2

struct ExactRefusalCase {
    const char* name;
    // Changes the valid bytes in place, including their length where a case needs it.
    std::function<void(QByteArray&)> damage;
    // The complete message, compared for equality and not just searched for.
    const char* expected;
};

class RegionExactRefusal : public testing::TestWithParam<ExactRefusalCase> {};

TEST_P(RegionExactRefusal, SaysWhatIsWrongAndLeavesTheRegion) {
    const ExactRefusalCase& c = GetParam();
    QByteArray bytes = ValidBytes();
    c.damage(bytes);
    Region region = Untouched();
    EXPECT_EQ(DecodeRegion(bytes, region).Message().toStdString(), c.expected);
    // Untouched builds a new region with the same contents each time, so this compares with the
    // state before the read.
    EXPECT_EQ(region, Untouched());
}

// The offsets 8, 12, 16, 20 and 24 are version, width, height, origin column and origin row. The
// tag is judged before the length, so empty input counts as no region and not as cut short. Sizes
// are judged before the length is worked out: HugeWidth gets a range message. In OneCellShort the
// height becomes 3, which asks for 28 + 9 * 25 = 253 bytes where 178 are there. BabyMarkLarge
// stores 256, whose lowest byte is 0, so a check of one byte alone would miss it.
INSTANTIATE_TEST_SUITE_P(
    Bytes, RegionExactRefusal,
    testing::Values(
        ExactRefusalCase{"Empty", [](QByteArray& b) { b.clear(); },
                         "not a region: it does not begin with \"LVREGION\""},
        ExactRefusalCase{"Text", [](QByteArray& b) { b = "{\"width\": 3}"; },
                         "not a region: it does not begin with \"LVREGION\""},
        ExactRefusalCase{"OtherTag", [](QByteArray& b) { b[7] = 'S'; },
                         "not a region: it does not begin with \"LVREGION\""},
        ExactRefusalCase{"TagAlone", [](QByteArray& b) { b.truncate(8); },
                         "cut short: 8 bytes, where the header alone has 28"},
        ExactRefusalCase{"HeaderCutShort", [](QByteArray& b) { b.truncate(27); },
                         "cut short: 27 bytes, where the header alone has 28"},
        ExactRefusalCase{"LaterVersion", [](QByteArray& b) { SetInt32(b, 8, 2); },
                         "unknown version 2"},
        ExactRefusalCase{"VersionZero", [](QByteArray& b) { SetInt32(b, 8, 0); },
                         "unknown version 0"},
        ExactRefusalCase{"WidthZero", [](QByteArray& b) { SetInt32(b, 12, 0); },
                         "width 0 is outside 1..90"},
        ExactRefusalCase{"WidthPastTheGrid", [](QByteArray& b) { SetInt32(b, 12, 91); },
                         "width 91 is outside 1..90"},
        ExactRefusalCase{"HugeWidth", [](QByteArray& b) { SetInt32(b, 12, INT_MAX); },
                         "width 2147483647 is outside 1..90"},
        ExactRefusalCase{"NegativeHeight", [](QByteArray& b) { SetInt32(b, 16, -1); },
                         "height -1 is outside 1..90"},
        ExactRefusalCase{"OriginColumnPastTheGrid", [](QByteArray& b) { SetInt32(b, 20, 88); },
                         "origin column 88 is outside 0..87 (width is 3)"},
        ExactRefusalCase{"NegativeOriginColumn", [](QByteArray& b) { SetInt32(b, 20, -1); },
                         "origin column -1 is outside 0..87 (width is 3)"},
        ExactRefusalCase{"OriginRowPastTheGrid", [](QByteArray& b) { SetInt32(b, 24, 89); },
                         "origin row 89 is outside 0..88 (height is 2)"},
        ExactRefusalCase{"OneByteShort", [](QByteArray& b) { b.chop(1); },
                         "cut short: 177 bytes, where a region of 3 x 2 cells has 178"},
        ExactRefusalCase{"OneCellShort", [](QByteArray& b) { SetInt32(b, 16, 3); },
                         "cut short: 178 bytes, where a region of 3 x 3 cells has 253"},
        ExactRefusalCase{"OneByteTooMany", [](QByteArray& b) { b.append('\0'); },
                         "too long: 179 bytes, where a region of 3 x 2 cells has 178"},
        ExactRefusalCase{"OneCellTooMany", [](QByteArray& b) { SetInt32(b, 12, 2); },
                         "too long: 178 bytes, where a region of 2 x 2 cells has 128"},
        ExactRefusalCase{
            "DirectionNeitherZeroNorOne",
            [](QByteArray& b) { SetInt32(b, kLastRecord + kRecordEnemyDirection, 2); },
            "column 2, row 1: the enemy direction is stored as 2, where only 0 and 1 are "
            "written"},
        ExactRefusalCase{
            "PlatformMarkNegative",
            [](QByteArray& b) { SetInt32(b, 28 + kRecordPlatformMark, -1); },
            "column 0, row 0: the platform mark is stored as -1, where only 0 and 1 are written"},
        ExactRefusalCase{
            "BabyMarkLarge", [](QByteArray& b) { SetInt32(b, 28 + 25 + kRecordBabyMark, 256); },
            "column 1, row 0: the baby mark is stored as 256, where only 0 and 1 are written"}),
    [](const testing::TestParamInfo<ExactRefusalCase>& info) { return info.param.name; });

// ---- the text form ----

QJsonObject TextObject(const Region& region) {
    // Parses the text again, so the tests depend on keys and values and not on line breaks or the
    // order of keys.
    return QJsonDocument::fromJson(RegionText(region)).object();
}

TEST(RegionTextForm, HoldsSizeOriginTileRowsAndTheCellsThatHoldMoreThanATile) {
    Region region = ResetRegion(3, 2, 7, 8);
    region.At(0, 1).tile = 'G';                                     // a tile alone: not listed
    region.At(1, 2) = LevelCell{'0', 3, true, 2, 0, false, false};  // listed second
    region.At(1, 0).babyMark = true;                                // listed first
    const QJsonObject object = TextObject(region);
    // QJsonObject sorts its keys, hence the alphabetical list.
    EXPECT_EQ(object.keys(),
              (QStringList{"cells", "height", "originColumn", "originRow", "tiles", "width"}));
    EXPECT_EQ(object["width"].toInt(), 3);
    EXPECT_EQ(object["height"].toInt(), 2);
    EXPECT_EQ(object["originColumn"].toInt(), 7);
    EXPECT_EQ(object["originRow"].toInt(), 8);
    // One string for each row, as long as the region is wide. The tile '0' of the listed cell is
    // here too, because the list itself carries no tile.
    EXPECT_EQ(object["tiles"].toArray(), (QJsonArray{"SGS", "SS0"}));
    const QJsonArray cells = object["cells"].toArray();
    ASSERT_EQ(cells.size(), 2);
    // Row and column count from the region's own corner: this cell is row 1, not row 9 as it would
    // be in the level with the origin at row 8. All eight fields are written though babyMark alone
    // was changed.
    EXPECT_EQ(cells[0].toObject(), (QJsonObject{{"row", 1},
                                                {"column", 0},
                                                {"enemyKind", 0},
                                                {"enemyDirection", "left"},
                                                {"enemySpeed", 1},
                                                {"bonusKind", 0},
                                                {"platformMark", false},
                                                {"babyMark", true}}));
    EXPECT_EQ(cells[1]["column"].toInt(), 2);
    EXPECT_EQ(cells[1]["enemyKind"].toInt(), 3);
    EXPECT_EQ(cells[1]["enemyDirection"].toString(), "right");
}

// What a person might type: keys and cells in another order, on a few lines.
TEST(RegionTextForm, ReadsTextWrittenByHand) {
    const QByteArray text = R"({"tiles": ["SS", "0E", "66"], "originRow": 80, "originColumn": 3,
        "cells": [{"column": 1, "row": 2, "bonusKind": 4, "enemyKind": 0, "enemySpeed": 1,
                   "enemyDirection": "left", "platformMark": true, "babyMark": false},
                  {"row": 0, "column": 0, "bonusKind": 0, "enemyKind": 2, "enemySpeed": 3,
                   "enemyDirection": "right", "platformMark": false, "babyMark": false}],
        "height": 3, "width": 2})";
    // Width 2, height 3, origin column 3, origin row 80; the text names them in another order.
    Region expected = ResetRegion(2, 3, 3, 80);
    expected.At(1, 0).tile = '0';
    expected.At(1, 1).tile = 'E';
    expected.At(2, 0).tile = '6';
    // Put together from two places: the tile '6' comes from the rows of tiles and the other fields
    // from the list of cells.
    expected.At(2, 1) = LevelCell{'6', 0, false, 1, 4, true, false};
    expected.At(0, 0) = LevelCell{'S', 2, true, 3, 0, false, false};
    Region read;
    const Result result = ReadRegionText(text, read);
    ASSERT_TRUE(result.Ok()) << result.Message().toStdString();
    EXPECT_EQ(read, expected);
}

// A valid text of a 3 x 2 region at column 4, row 5, with one listed cell at row 1, column 2.
QJsonObject ValidText() {
    // Built by hand and not by RegionText, so the refusal tests do not lean on the writer. It has
    // the size and origin of ValidBytes, which makes the ranges in the messages the same.
    return QJsonObject{
        {"width", 3},
        {"height", 2},
        {"originColumn", 4},
        {"originRow", 5},
        {"tiles", QJsonArray{"SSS", "S0S"}},
        {"cells", QJsonArray{QJsonObject{{"row", 1},
                                         {"column", 2},
                                         {"enemyKind", 3},
                                         {"enemyDirection", "right"},
                                         {"enemySpeed", 2},
                                         {"bonusKind", 0},
                                         {"platformMark", false},
                                         {"babyMark", false}}}},
    };
}

// The listed cell with one field changed, or removed when value is undefined.
std::function<void(QJsonObject&)> CellField(const char* key, QJsonValue value) {
    // Holds its own copy of the value, because the function runs long after CellField has
    // returned. The key is kept as a pointer, so it has to be a string literal or something else
    // that lives as long.
    return [key, value](QJsonObject& text) {
        QJsonArray cells = text["cells"].toArray();
        QJsonObject cell = cells[0].toObject();
        if (value.isUndefined()) {
            cell.remove(key);
        } else {
            cell[key] = value;
        }
        // Both the cell and the array are copies, so they go back in from the inside out; leaving
        // out the second step would send the valid text to the reader.
        cells[0] = cell;
        text["cells"] = cells;
    };
}

// Does for a key of the whole text what CellField does for a key of the cell. A key that is not
// there yet is added, which the cases for unknown keys use.
std::function<void(QJsonObject&)> Top(const char* key, QJsonValue value) {
    return [key, value](QJsonObject& text) {
        if (value.isUndefined()) {
            text.remove(key);
        } else {
            text[key] = value;
        }
    };
}

std::function<void(QJsonObject&)> TileRow(int row, const QString& tiles) {
    // Replaces one row that exists already and leaves the number of rows alone, so a case about a
    // row's length cannot fail on the row count instead.
    return [row, tiles](QJsonObject& text) {
        QJsonArray rows = text["tiles"].toArray();
        rows[row] = tiles;
        text["tiles"] = rows;
    };
}

// Stands for a removed key in the list of cases. It is not JSON null, which OriginAsNull puts in
// as a value and which gets a message of its own.
const QJsonValue kRemoved(QJsonValue::Undefined);

struct TextRefusalCase {
    const char* name;
    // Receives the parsed object, so the text stays well-formed JSON whatever the case does to it.
    // Broken JSON is left to RegionOtherText.
    std::function<void(QJsonObject&)> edit;
    const char* expected;
};

class RegionTextRefusal : public testing::TestWithParam<TextRefusalCase> {};

TEST_P(RegionTextRefusal, NamesThePlaceAndWhatIsWrongAndLeavesTheRegion) {
    const TextRefusalCase& c = GetParam();
    QJsonObject text = ValidText();
    c.edit(text);
    Region region = Untouched();
    // The edited object is written out as text first, so the reader goes through its whole path
    // from bytes to region.
    EXPECT_EQ(ReadRegionText(QJsonDocument(text).toJson(), region).Message().toStdString(),
              c.expected);
    EXPECT_EQ(region, Untouched());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RegionTextRefusal,
    testing::Values(
        TextRefusalCase{"MissingWidth", Top("width", kRemoved), "width: missing"},
        TextRefusalCase{"MissingCells", Top("cells", kRemoved), "cells: missing"},
        TextRefusalCase{"UnknownKey", Top("comment", "a floor"), "comment: unknown key"},
        TextRefusalCase{"KeyOfALevel", Top("platformCount", 0), "platformCount: unknown key"},
        TextRefusalCase{"KeyWithLineBreak", Top("wid\nth", 3), R"(wid\u000ath: unknown key)"},
        TextRefusalCase{"WidthAsString", Top("width", "3"),
                        "width: expected an integer, found a string"},
        TextRefusalCase{"WidthNotWhole", Top("width", 2.5),
                        "width: expected an integer, found 2.5"},
        TextRefusalCase{"WidthZero", Top("width", 0), "width: 0 is outside 1..90"},
        TextRefusalCase{"HeightPastTheGrid", Top("height", 91), "height: 91 is outside 1..90"},
        TextRefusalCase{"HugeHeight", Top("height", 1e300),
                        "height: 1e+300 is outside 32-bit integers"},
        TextRefusalCase{"OriginColumnPastTheGrid", Top("originColumn", 88),
                        "originColumn: 88 is outside 0..87 (width is 3)"},
        TextRefusalCase{"NegativeOriginRow", Top("originRow", -1),
                        "originRow: -1 is outside 0..88 (height is 2)"},
        TextRefusalCase{"OriginAsNull", Top("originRow", QJsonValue::Null),
                        "originRow: expected an integer, found null"},
        TextRefusalCase{"TilesNotArray", Top("tiles", "SSS"),
                        "tiles: expected an array, found a string"},
        TextRefusalCase{"TooFewRows", Top("tiles", QJsonArray{"SSS"}),
                        "tiles: expected 2 rows, found 1"},
        TextRefusalCase{"TooManyRows", Top("tiles", QJsonArray{"SSS", "SSS", "SSS"}),
                        "tiles: expected 2 rows, found 3"},
        TextRefusalCase{"ShortRow", TileRow(1, "SS"), "tiles[1]: expected 3 characters, found 2"},
        TextRefusalCase{"LongRow", TileRow(0, "SSSS"), "tiles[0]: expected 3 characters, found 4"},
        TextRefusalCase{"RowNotString", Top("tiles", QJsonArray{"SSS", 5}),
                        "tiles[1]: expected a string, found a number"},
        TextRefusalCase{"CodePointAboveFF", TileRow(0, QString("S") + QChar(0x100) + "S"),
                        "tiles[0][1]: code point U+0100 is above U+00FF"},
        TextRefusalCase{"CodePointOutsideTheBasicPlane",
                        TileRow(1, "SS" + QString::fromUcs4(U"\U0001F600")),
                        "tiles[1][2]: code point U+1F600 is above U+00FF"},
        TextRefusalCase{"CellsNotArray", Top("cells", QJsonObject{}),
                        "cells: expected an array, found an object"},
        TextRefusalCase{"CellNotObject", Top("cells", QJsonArray{true}),
                        "cells[0]: expected an object, found a boolean"},
        TextRefusalCase{"CellRowPastTheRegion", CellField("row", 2),
                        "cells[0].row: 2 is outside 0..1"},
        TextRefusalCase{"CellColumnPastTheRegion", CellField("column", 3),
                        "cells[0].column: 3 is outside 0..2"},
        TextRefusalCase{"CellListedTwice",
                        [](QJsonObject& text) {
                            QJsonArray cells = text["cells"].toArray();
                            // Repeats the cell unchanged, so position alone makes it a duplicate;
                            // the message names the second entry, index 1.
                            cells.append(cells[0]);
                            text["cells"] = cells;
                        },
                        "cells[1]: column 2, row 1 is listed twice"},
        TextRefusalCase{"MissingCellField", CellField("babyMark", kRemoved),
                        "cells[0].babyMark: missing"},
        TextRefusalCase{"UnknownCellField", CellField("tile", "S"), "cells[0].tile: unknown key"},
        TextRefusalCase{"KindPast32Bits", CellField("enemyKind", 2147483648.0),
                        "cells[0].enemyKind: 2147483648 is outside 32-bit integers"},
        TextRefusalCase{"SpeedAsBoolean", CellField("enemySpeed", true),
                        "cells[0].enemySpeed: expected an integer, found a boolean"},
        TextRefusalCase{"DirectionWord", CellField("enemyDirection", "up"),
                        R"(cells[0].enemyDirection: expected "left" or "right", found "up")"},
        TextRefusalCase{"DirectionNumber", CellField("enemyDirection", 1),
                        R"(cells[0].enemyDirection: expected "left" or "right", found a number)"},
        TextRefusalCase{
            "DirectionWithEscape", CellField("enemyDirection", "\x1b[2J"),
            R"(cells[0].enemyDirection: expected "left" or "right", found "\u001b[2J")"},
        TextRefusalCase{"MarkAsNumber", CellField("platformMark", 1),
                        "cells[0].platformMark: expected true or false, found a number"}),
    [](const testing::TestParamInfo<TextRefusalCase>& info) { return info.param.name; });

struct OtherTextCase {
    const char* name;
    // A QByteArray and not a C string, because the exact form given as text holds zero bytes, at
    // which a C string would end.
    QByteArray text;
    const char* expected;
};

class RegionOtherText : public testing::TestWithParam<OtherTextCase> {};

TEST_P(RegionOtherText, IsRefusedWithAWordAndLeavesTheRegion) {
    const OtherTextCase& c = GetParam();
    Region region = Untouched();
    EXPECT_EQ(ReadRegionText(c.text, region).Message().toStdString(), c.expected);
    EXPECT_EQ(region, Untouched());
}

// KeyTwice is reported at the second key's opening quote, column 14. In NotUtf8 the byte 0xC3
// opens a two-byte character and 0x28 cannot continue it. LevelFileJson and TiledMapJson hold
// unknown keys as well, but a missing key is what gets reported. The last case is 16 MiB of spaces
// and one more: it gets the size message and not a syntax error, so the length is looked at before
// the JSON.
INSTANTIATE_TEST_SUITE_P(
    Texts, RegionOtherText,
    testing::Values(
        OtherTextCase{"Empty", "", "not valid JSON at line 1, column 1: illegal value"},
        OtherTextCase{"Words", "a floor of bricks",
                      "not valid JSON at line 1, column 2: illegal value"},
        OtherTextCase{"MissingColonOnLineThree", "{\n  \"width\": 3,\n  \"height\" 2}",
                      "not valid JSON at line 3, column 13: missing name separator"},
        OtherTextCase{"Array", "[1, 2]", "expected an object at the top, found an array"},
        OtherTextCase{"KeyTwice", R"({"width": 3, "width": 2})",
                      "not valid JSON at line 1, column 14: the key \"width\" a second time in "
                      "one object"},
        OtherTextCase{"NotUtf8", "{\"width\": 3,\n\"tiles\": [\"\xc3\x28\"]}",
                      "not UTF-8 text: line 2 holds bytes that are not UTF-8, which JSON text is"},
        OtherTextCase{"ExactFormAsText", ValidBytes(),
                      "not valid JSON at line 1, column 2: illegal value"},
        OtherTextCase{"LevelFileJson", R"({"magic": 222, "levelCount": 0, "levels": []})",
                      "width: missing"},
        OtherTextCase{"TiledMapJson", R"({"width": 3, "height": 2, "layers": [], "type": "map"})",
                      "originColumn: missing"},
        OtherTextCase{"LargerThanAnyRegion", QByteArray(16 * 1024 * 1024 + 1, ' '),
                      "16777217 bytes, more than the text of any region (at most 16777216 "
                      "bytes)"}),
    [](const testing::TestParamInfo<OtherTextCase>& info) { return info.param.name; });

// Takes a length alone, so a caller can ask before it makes the UTF-8 copy. A character takes at
// least one byte in UTF-8, so more characters than the byte limit are too many whatever they are.
// The reverse does not hold: a text within this count may still be too long in bytes, which
// ReadRegionText checks for itself.
TEST(RegionTextLength, IsCheckedBeforeTheTextIsConverted) {
    EXPECT_TRUE(CheckRegionTextLength(0));
    // The limit itself, 16777216, still passes; one more is refused below.
    EXPECT_TRUE(CheckRegionTextLength(16 * 1024 * 1024));
    EXPECT_EQ(CheckRegionTextLength(16 * 1024 * 1024 + 1).Message().toStdString(),
              "16777217 characters, more than the text of any region (at most 16777216 bytes)");
    EXPECT_FALSE(CheckRegionTextLength(300'000'000));
}

}  // namespace
