/*
 * Checks that level files survive the trip to JSON and back, that the exported text keeps its
 * form, and that faulty text is refused with a one-line message. A round trip edits a reset store,
 * encodes it to bytes, decodes those into a second store, exports that, imports the text into a
 * third and compares the bytes encoded from it with the first ones. Refusals come in two kinds:
 * one changes a single place in a valid exported object, the other gives raw text for faults that
 * a JSON object cannot carry. The stores are shared between tests, so what a store holds lasts
 * until FreshStore is next called for its slot.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <array>
#include <climits>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "exchange/LevelJson.h"
#include "level/LevelCodec.h"
#include "level/LevelStore.h"

using namespace LevelEditor;

namespace {

// A store is 19 MB, and mapping that much fresh memory is slow, so the tests take turns with
// three that live for the whole run; each is reset when it is handed out.
enum StoreSlot { kMade, kLoaded, kImported };

// Gives the same store for the same slot each time and wipes it on the way, so a second call also
// clears what an earlier pointer shows. A test that needs two stores at once has to name two
// slots.
LevelStore* FreshStore(StoreSlot slot = kMade) {
    static std::array<std::unique_ptr<LevelStore>, 3> stores;
    // Allocated at the first request for the slot and kept until the program ends.
    if (!stores[slot]) {
        stores[slot] = std::make_unique<LevelStore>();
    }
    // Needed on later calls, where the store still holds the edits of the test before; they would
    // otherwise turn up in the next export.
    ResetLevelStore(*stores[slot]);
    return stores[slot].get();
}

// ---- bytes -> text -> bytes ----

struct RoundTripCase {
    // Becomes part of the test's name, so it has to be unique in the list and made of letters,
    // digits or underscores.
    const char* name;
    std::int32_t magic;
    // Goes into the file header as it stands. It may be zero or negative, and then no level
    // follows the header.
    std::int32_t levelCount;
    // Runs on a store that has just been reset, so it sets just what differs from a reset level.
    std::function<void(LevelStore&)> edit;
};

class LevelJsonRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(LevelJsonRoundTrip, ExportThenImportGivesTheSameBytes) {
    const RoundTripCase& c = GetParam();
    LevelStore* store = FreshStore();
    c.edit(*store);
    // The reference for the whole trip: the last check compares against these bytes, not against
    // the store.
    const std::vector<std::uint8_t> bytes = EncodeLevelFile(*store, c.levelCount, c.magic);

    LevelStore* loaded = FreshStore(kLoaded);
    // The export below works on what was decoded from the bytes, so the trip covers the binary
    // reader as well as the two JSON steps.
    DecodeLevelFile(bytes, *loaded);
    LevelFileHeader header;
    // Fills the header that the export needs. The magic numbers 222, 111 and -1 used by the cases
    // must all come out as usable here.
    ASSERT_EQ(CheckLevelFile(bytes, header), LevelFileProblem::Usable);
    const QByteArray text = ExportLevelJson(*loaded, header);

    LevelStore* imported = FreshStore(kImported);
    LevelFileHeader importedHeader;
    const QString problem = ImportLevelJson(text, *imported, importedHeader).Message();
    // An empty message means the import succeeded. Stopping here keeps a refused import from
    // showing up as a puzzling difference in bytes.
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    EXPECT_EQ(importedHeader.magic, c.magic);
    EXPECT_EQ(importedHeader.levelCount, c.levelCount);
    // Encoding again with the imported header compares tiles, cell fields and counters in one
    // step. A level past levelCount is not in the bytes and so is not compared.
    EXPECT_EQ(EncodeLevelFile(*imported, importedHeader.levelCount, importedHeader.magic), bytes);
}

// Picks values at the edges of what the text must carry: the lowest and highest tile byte in
// opposite corners, characters that JSON has to escape, and 0x7F beside 0x80, where UTF-8 goes
// from one byte to two.
void OddTilesAndValues(LevelStore& store) {
    store.cells[0][0][0].tile = 0x00;
    store.cells[0][89][89].tile = 0xFF;
    store.cells[0][45][45].tile = '"';
    store.cells[0][45][46].tile = '\\';
    store.cells[0][10][3].tile = 0x7F;
    store.cells[0][10][4].tile = 0x80;
    store.cells[0][10][5].tile = '\n';
    LevelCell& odd = store.cells[0][20][30];
    odd = LevelCell{'D', -1, true, 9, -7, true, true};
    // The 32-bit limits have to come back exactly, which holds because a JSON number read as a
    // double represents any 32-bit integer without rounding.
    store.cells[0][0][89] = LevelCell{'S', INT_MIN, false, INT_MAX, INT_MAX, false, false};
    store.cells[0][89][0] = LevelCell{'S', 0, true, 1, 0, false, false};  // direction alone
}

void EveryByteAsATile(LevelStore& store) {
    for (int code = 0; code < 256; ++code) {
        // Fills the grid row by row, 90 codes to a row. Code 255 lands on row 2, column 75, since
        // 255 / 90 is 2 and 255 % 90 is 75.
        store.cells[0][code / kGridSize][code % kGridSize].tile = static_cast<std::uint8_t>(code);
    }
}

// The counters are stored values, not sums over the cells. This edit sets them against the cells
// in both directions, so an exporter or importer that recounted them would change the bytes. It
// needs a levelCount of at least 2 for its second half to reach the file.
void CountersThatDisagree(LevelStore& store) {
    store.platformCount[0] = 5;  // no marks at all
    store.bonusCount[0] = -3;
    store.enemyCount[0] = INT_MIN;
    store.cells[0][40][40].platformMark = true;
    store.platformCount[1] = 0;  // a mark, but no count
    store.cells[1][41][41].platformMark = true;
}

// Makes the values depend on the level, so that levels swapped or written twice would show. Level
// 1, for example, gets the tile '1' at row 8, column 8, and a cell with enemy kind 2, direction
// true and speed 3.
void ThreeDifferentLevels(LevelStore& store) {
    for (int level = 0; level < 3; ++level) {
        store.cells[level][7 + level][8].tile = static_cast<std::uint8_t>('0' + level);
        store.cells[level][50][60] =
            LevelCell{'e', level + 1, level == 1, level + 2, 4, true, level == 2};
        store.enemyCount[level] = 1;
        store.bonusCount[level] = 1;
        store.platformCount[level] = 1;
    }
}

// Leaves the reset store as it is, for the cases where the header is what matters.
void NoChange(LevelStore&) {}

// The counts cover none, negative ones down to INT_MIN, and 100, the highest the import takes.
// HundredLevels edits the first three levels and leaves the other 97 reset, so it also checks that
// plain levels are written out in full number.
INSTANTIATE_TEST_SUITE_P(
    Files, LevelJsonRoundTrip,
    testing::Values(RoundTripCase{"OddTilesAndValues", 222, 1, OddTilesAndValues},
                    RoundTripCase{"EveryByteAsATile", 222, 1, EveryByteAsATile},
                    RoundTripCase{"CountersThatDisagree", 222, 2, CountersThatDisagree},
                    RoundTripCase{"ThreeLevels", 222, 3, ThreeDifferentLevels},
                    RoundTripCase{"NoLevels", 222, 0, NoChange},
                    RoundTripCase{"NegativeCount", 222, -5, NoChange},
                    RoundTripCase{"LowestCount", 222, INT_MIN, NoChange},
                    RoundTripCase{"OneResetLevel", 222, 1, NoChange},
                    RoundTripCase{"ClosingMagic", 111, 1, OddTilesAndValues},
                    RoundTripCase{"NegativeMagic", -1, 2, CountersThatDisagree},
                    RoundTripCase{"HundredLevels", 222, 100, ThreeDifferentLevels}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

// ---- the form of the text ----

QJsonObject ExportedObject(const LevelStore& store, std::int32_t levelCount) {
    // The header is made up here rather than read from a file, so a test can ask for any count,
    // including a negative one. Parsing the text again lets the tests look at values and not at
    // spacing.
    const QJsonDocument document =
        QJsonDocument::fromJson(ExportLevelJson(store, LevelFileHeader{222, levelCount}));
    return document.object();
}

TEST(LevelJsonForm, TopLevelHoldsMagicCountAndOneObjectPerLevel) {
    LevelStore* store = FreshStore();
    const QJsonObject file = ExportedObject(*store, 2);
    // QJsonObject gives its keys sorted, so this list is alphabetical whatever the order in the
    // text.
    EXPECT_EQ(file.keys(), (QStringList{"levelCount", "levels", "magic"}));
    EXPECT_EQ(file["magic"].toInt(), 222);
    EXPECT_EQ(file["levelCount"].toInt(), 2);
    EXPECT_EQ(file["levels"].toArray().size(), 2);
    // A negative count writes no levels but is itself kept, so that the import can restore the
    // header.
    EXPECT_EQ(ExportedObject(*store, -5)["levels"].toArray().size(), 0);
    EXPECT_EQ(ExportedObject(*store, -5)["levelCount"].toInt(), -5);
}

TEST(LevelJsonForm, TilesAreRowsOfCodePointsEqualToTheBytes) {
    LevelStore* store = FreshStore();
    // The store is indexed by level, row, column, and the text follows it: the array index is the
    // row and the position in the string is the column.
    store->cells[0][3][4].tile = 'G';    // column 4, row 3
    store->cells[0][89][0].tile = 0xFF;  // last row, first column
    store->cells[0][0][89].tile = 0x00;
    const QJsonArray tiles = ExportedObject(*store, 1)["levels"][0]["tiles"].toArray();
    ASSERT_EQ(tiles.size(), 90);
    EXPECT_EQ(tiles[0].toString().size(), 90);
    EXPECT_EQ(tiles[3].toString().at(4), QChar('G'));
    // The neighbour still holds the reset tile 'S', which would catch a row shifted by one place.
    EXPECT_EQ(tiles[3].toString().at(3), QChar('S'));
    // A tile byte becomes the code point of the same number, so 0xFF is U+00FF and no code page
    // comes into it.
    EXPECT_EQ(tiles[89].toString().at(0).unicode(), 0xFF);
    // The zero byte is an ordinary character of the row and does not end it; the row's length of
    // 90 above includes it.
    EXPECT_EQ(tiles[0].toString().at(89).unicode(), 0x00);
}

TEST(LevelJsonForm, CellsListOnlyWhatDiffersBesidesTheTileByRowThenColumn) {
    LevelStore* store = FreshStore();
    store->cells[0][10][2].tile = '0';                                    // tile only: not listed
    // Set before its left neighbour on purpose: the list follows the grid, not the order of the
    // edits.
    store->cells[0][30][5].bonusKind = 3;                                 // listed second
    store->cells[0][30][4].babyMark = true;                               // listed first (same row)
    store->cells[0][31][0] = LevelCell{'S', 6, true, 4, 0, true, false};  // third
    store->platformCount[0] = 7;
    const QJsonObject level = ExportedObject(*store, 1)["levels"][0].toObject();
    // One platform mark is set, yet 7 is written: the counter goes out as stored.
    EXPECT_EQ(level["platformCount"].toInt(), 7);
    const QJsonArray cells = level["cells"].toArray();
    ASSERT_EQ(cells.size(), 3);
    EXPECT_EQ(cells[0]["row"].toInt(), 30);
    EXPECT_EQ(cells[0]["column"].toInt(), 4);
    EXPECT_TRUE(cells[0]["babyMark"].toBool());
    EXPECT_EQ(cells[1]["column"].toInt(), 5);
    EXPECT_EQ(cells[1]["bonusKind"].toInt(), 3);
    const QJsonObject third = cells[2].toObject();
    // A listed cell carries all eight keys, even those that hold the reset value. The tile is not
    // among them, as it stands in the rows of tiles.
    EXPECT_EQ(third.keys(), (QStringList{"babyMark", "bonusKind", "column", "enemyDirection",
                                         "enemyKind", "enemySpeed", "platformMark", "row"}));
    EXPECT_EQ(third["row"].toInt(), 31);
    EXPECT_EQ(third["enemyKind"].toInt(), 6);
    EXPECT_EQ(third["enemyDirection"].toString(), "right");
    EXPECT_EQ(third["enemySpeed"].toInt(), 4);
    EXPECT_TRUE(third["platformMark"].toBool());
    // The direction was not set on this cell; false is written as a word too.
    EXPECT_EQ(cells[0]["enemyDirection"].toString(), "left");
}

TEST(LevelJsonImport, SmallestTextIsAHeaderWithoutLevels) {
    LevelStore* store = FreshStore();
    LevelFileHeader header;
    const QString problem =
        ImportLevelJson(R"({"magic": 7, "levelCount": -2, "levels": []})", *store, header)
            .Message();
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    EXPECT_EQ(header.magic, 7);
    EXPECT_EQ(header.levelCount, -2);
    // Two little-endian 32-bit numbers, the magic and then the count: 7 is 07 00 00 00 and -2 is
    // FE FF FF FF. No level bytes follow a negative count.
    EXPECT_EQ(EncodeLevelFile(*store, header.levelCount, header.magic),
              (std::vector<std::uint8_t>{7, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}));
}

TEST(LevelJsonImport, LevelsPastTheTextAreReset) {
    LevelStore* store = FreshStore();
    // Dirties a level that the text does not mention. The import has to clear it, or the store
    // would mix the new file with what was open before.
    store->cells[5][40][40].tile = '0';
    store->enemyCount[5] = 3;
    LevelFileHeader header;
    ASSERT_TRUE(ImportLevelJson(R"({"magic": 222, "levelCount": 0, "levels": []})", *store, header)
                    .Message()
                    .isEmpty());
    EXPECT_EQ(store->cells[5][40][40].tile, 'S');
    EXPECT_EQ(store->enemyCount[5], 0);
}

TEST(LevelJsonImport, CellsMayComeInAnyOrder) {
    LevelStore* store = FreshStore();
    QJsonObject file = ExportedObject(*store, 1);
    QJsonObject level = file["levels"][0].toObject();
    // Writes out all eight fields, because a listed cell that lacks one is refused.
    const auto cell = [](int row, int column, int bonusKind) {
        return QJsonObject{{"row", row},
                           {"column", column},
                           {"enemyKind", 0},
                           {"enemyDirection", "left"},
                           {"enemySpeed", 1},
                           {"bonusKind", bonusKind},
                           {"platformMark", false},
                           {"babyMark", false}};
    };
    // Row 60 stands before row 8, the reverse of what the export writes.
    level["cells"] = QJsonArray{cell(60, 10, 2), cell(8, 70, 4)};
    file["levels"] = QJsonArray{level};
    LevelFileHeader header;
    ASSERT_TRUE(ImportLevelJson(QJsonDocument(file).toJson(), *store, header).Message().isEmpty());
    EXPECT_EQ(store->cells[0][60][10].bonusKind, 2);
    EXPECT_EQ(store->cells[0][8][70].bonusKind, 4);
}

// ---- refusals ----

// A copy of value with the element at path (object keys and array indices, joined by dots)
// replaced, or removed when replacement is undefined; an index one past the end appends.
QJsonValue Edited(const QJsonValue& value, std::span<const QString> path,
                  const QJsonValue& replacement) {
    // The path is used up, so whatever stands here is replaced whole. This is also how an appended
    // or newly added value gets in.
    if (path.empty()) {
        return replacement;
    }
    // Removal has to happen one step early, in the container that holds the element, since a value
    // cannot take itself out.
    const bool last = path.size() == 1;
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        const int index = path[0].toInt();
        if (last && replacement.isUndefined()) {
            array.removeAt(index);
        } else if (index == array.size()) {
            // For "levels.0.tiles.90" the rows number 90, so index 90 equals the size and the
            // replacement becomes a 91st row.
            array.append(Edited(QJsonValue(), path.subspan(1), replacement));
        } else {
            // The changed child is put back into a copy of its parent at each level, so the
            // caller's value stays as it was.
            array[index] = Edited(array.at(index), path.subspan(1), replacement);
        }
        return array;
    }
    QJsonObject object = value.toObject();
    if (last && replacement.isUndefined()) {
        object.remove(path[0]);
    } else {
        // A key that is not there yet is added, which is how "levels.0.comment" brings in an
        // unknown key.
        object[path[0]] = Edited(object.value(path[0]), path.subspan(1), replacement);
    }
    return object;
}

// Not valid JSON itself, so it cannot clash with a real replacement.
constexpr const char* kRemove = "<remove>";

struct RefusalCase {
    const char* name;
    const char* path;        // where the valid text is changed
    QByteArray replacement;  // a JSON value, or kRemove
    const char* expected;    // part of the message
};

class LevelJsonRefusal : public testing::TestWithParam<RefusalCase> {
protected:
    // Two levels; the first has one listed cell, at row 2, column 5.
    static QJsonObject ValidFile() {
        // Uses the default slot, which the test asks for again afterwards. That works because the
        // object returned is a copy in JSON and does not point into the store.
        LevelStore* store = FreshStore();
        store->cells[0][2][5] = LevelCell{'0', 3, true, 2, 1, false, false};
        store->enemyCount[0] = 1;
        store->bonusCount[0] = 1;
        return ExportedObject(*store, 2);
    }
};

TEST_P(LevelJsonRefusal, NamesThePlaceAndWhatIsWrong) {
    const RefusalCase& c = GetParam();
    const QStringList path = QString(c.path).split('.');
    // Undefined is what Edited takes as the sign to remove; JSON null is a different value and is
    // used as a replacement by CounterAsNull.
    QJsonValue replacement(QJsonValue::Undefined);
    if (c.replacement != kRemove) {
        QJsonParseError error;
        // A JSON document has an array or an object at its top, so a bare 2.5 or null is wrapped
        // in an array for parsing and taken out again below.
        const QJsonDocument wrapped =
            QJsonDocument::fromJson(QByteArray("[") + c.replacement + "]", &error);
        // Catches a mistyped case, which would otherwise put an undefined value in and quietly
        // turn into a removal.
        ASSERT_EQ(error.error, QJsonParseError::NoError) << c.replacement.toStdString();
        replacement = wrapped.array().at(0);
    }
    const QJsonValue file = Edited(ValidFile(), path, replacement);
    LevelStore* store = FreshStore();
    LevelFileHeader header;
    const QString problem =
        ImportLevelJson(QJsonDocument(file.toObject()).toJson(), *store, header).Message();
    // Looks for a part of the message, so a case can leave out a tail such as the one after
    // "levelCount: 101 is above".
    EXPECT_TRUE(problem.contains(c.expected)) << "message: " << problem.toStdString();
    // The message must stay on one line even when it quotes a key or a word that holds a line
    // break.
    EXPECT_FALSE(problem.contains('\n'));
}

const QByteArray kRow89 = QByteArray(89, 'S');

// Positions in a row count characters. CodePointAboveFF has five S before its odd character, hence
// index 5. CodePointOutsideBasicPlane adds one character to 89, which makes 90 although QString
// stores it as two units, so the row is refused for the character at index 89 and not for its
// length.
INSTANTIATE_TEST_SUITE_P(
    Texts, LevelJsonRefusal,
    testing::Values(
        RefusalCase{"MissingMagic", "magic", kRemove, "magic: missing"},
        RefusalCase{"MissingLevels", "levels", kRemove, "levels: missing"},
        RefusalCase{"MissingTiles", "levels.1.tiles", kRemove, "levels[1].tiles: missing"},
        RefusalCase{"MissingCounter", "levels.0.bonusCount", kRemove,
                    "levels[0].bonusCount: missing"},
        RefusalCase{"MissingCellField", "levels.0.cells.0.babyMark", kRemove,
                    "levels[0].cells[0].babyMark: missing"},
        RefusalCase{"UnknownKey", "levels.0.comment", "\"hi\"", "levels[0].comment: unknown key"},
        RefusalCase{"UnknownTopKey", "version", "1", "version: unknown key"},
        RefusalCase{"MagicAsString", "magic", "\"222\"",
                    "magic: expected an integer, found a string"},
        RefusalCase{"MagicNotWhole", "magic", "2.5", "magic: expected an integer, found 2.5"},
        RefusalCase{"MagicAboveInt32", "magic", "2147483648",
                    "magic: 2147483648 is outside 32-bit integers"},
        RefusalCase{"CounterBelowInt32", "levels.1.enemyCount", "-2147483649",
                    "levels[1].enemyCount: -2147483649 is outside 32-bit integers"},
        RefusalCase{"HugeSpeed", "levels.0.cells.0.enemySpeed", "1e300",
                    "levels[0].cells[0].enemySpeed: 1e+300 is outside 32-bit integers"},
        RefusalCase{"CounterAsNull", "levels.0.platformCount", "null",
                    "levels[0].platformCount: expected an integer, found null"},
        RefusalCase{"CountAbove100", "levelCount", "101", "levelCount: 101 is above"},
        RefusalCase{"CountAboveLevels", "levelCount", "3",
                    "levels: expected 3 levels (levelCount is 3), found 2"},
        RefusalCase{"CountBelowLevels", "levelCount", "1",
                    "levels: expected 1 level (levelCount is 1), found 2"},
        RefusalCase{"NegativeCountWithLevels", "levelCount", "-1", "levels: expected 0 levels"},
        RefusalCase{"LevelsNotArray", "levels", "{}", "levels: expected an array, found an object"},
        RefusalCase{"LevelNotObject", "levels.1", "5",
                    "levels[1]: expected an object, found a number"},
        RefusalCase{"ShortRow", "levels.1.tiles.17", "\"" + kRow89 + "\"",
                    "levels[1].tiles[17]: expected 90 characters, found 89"},
        RefusalCase{"LongRow", "levels.0.tiles.0", "\"" + kRow89 + "SS\"",
                    "levels[0].tiles[0]: expected 90 characters, found 91"},
        RefusalCase{"RowNotString", "levels.0.tiles.2", "[1, 2]",
                    "levels[0].tiles[2]: expected a string, found an array"},
        RefusalCase{"TooFewRows", "levels.0.tiles.89", kRemove,
                    "levels[0].tiles: expected 90 rows, found 89"},
        RefusalCase{"TooManyRows", "levels.0.tiles.90", "\"x\"",
                    "levels[0].tiles: expected 90 rows, found 91"},
        RefusalCase{"CodePointAboveFF", "levels.0.tiles.3",
                    "\"SSSSS\\u0100" + QByteArray(84, 'S') + "\"",
                    "levels[0].tiles[3][5]: code point U+0100 is above U+00FF"},
        RefusalCase{"CodePointOutsideBasicPlane", "levels.0.tiles.3",
                    "\"" + kRow89 + "\\ud83d\\ude00\"",
                    "levels[0].tiles[3][89]: code point U+1F600 is above U+00FF"},
        RefusalCase{"CellsNotArray", "levels.0.cells", "{}",
                    "levels[0].cells: expected an array, found an object"},
        RefusalCase{"CellNotObject", "levels.0.cells.0", "true",
                    "levels[0].cells[0]: expected an object, found a boolean"},
        RefusalCase{"RowPastGrid", "levels.0.cells.0.row", "90",
                    "levels[0].cells[0].row: 90 is outside 0..89"},
        RefusalCase{"NegativeColumn", "levels.0.cells.0.column", "-1",
                    "levels[0].cells[0].column: -1 is outside 0..89"},
        RefusalCase{"DuplicateCell", "levels.0.cells.1",
                    R"({"row": 2, "column": 5, "enemyKind": 0, "enemyDirection": "left",
                        "enemySpeed": 1, "bonusKind": 1, "platformMark": false,
                        "babyMark": false})",
                    "levels[0].cells[1]: column 5, row 2 is listed twice"},
        RefusalCase{"DirectionWord", "levels.0.cells.0.enemyDirection", "\"up\"",
                    "levels[0].cells[0].enemyDirection: expected \"left\" or \"right\", "
                    "found \"up\""},
        RefusalCase{"DirectionNumber", "levels.0.cells.0.enemyDirection", "1",
                    "enemyDirection: expected \"left\" or \"right\", found a number"},
        RefusalCase{"MarkAsNumber", "levels.0.cells.0.platformMark", "1",
                    "levels[0].cells[0].platformMark: expected true or false, found a number"},
        RefusalCase{"KindAsBool", "levels.0.cells.0.enemyKind", "false",
                    "levels[0].cells[0].enemyKind: expected an integer, found a boolean"},
        RefusalCase{"DirectionWithLineBreak", "levels.0.cells.0.enemyDirection", R"("up\nward")",
                    R"(found "up\u000award")"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// A fault given as raw text: broken syntax, a key twice in one object or bytes that are not UTF-8
// cannot be built by editing a QJsonObject.
struct TextRefusalCase {
    const char* name;
    const char* text;
    const char* expected;
};

class LevelJsonTextRefusal : public testing::TestWithParam<TextRefusalCase> {};

TEST_P(LevelJsonTextRefusal, NamesWhatIsWrong) {
    const TextRefusalCase& c = GetParam();
    LevelStore* store = FreshStore();
    LevelFileHeader header;
    const QString problem = ImportLevelJson(c.text, *store, header).Message();
    EXPECT_TRUE(problem.contains(c.expected)) << "message: " << problem.toStdString();
    EXPECT_FALSE(problem.contains('\n'));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LevelJsonTextRefusal,
    testing::Values(
        TextRefusalCase{"Empty", "", "not valid JSON at line 1, column 1: "},
        TextRefusalCase{"Cut", R"({"magic": 222, "levelCount")", "not valid JSON"},
        TextRefusalCase{"MissingColonOnLineThree", "{\n  \"magic\": 222,\n  \"levelCount\" 2}",
                        "not valid JSON at line 3, column 17: missing name separator"},
        TextRefusalCase{"WindowsLineBreaks", "{\r\n  \"magic\": 222,\r\n  \"levelCount\" 2}",
                        "not valid JSON at line 3, column 17: "},
        TextRefusalCase{"TrailingComma", "{\"magic\": 222,\n}",
                        "not valid JSON at line 2, column 2: "},
        TextRefusalCase{"ColumnInCharactersNotBytes", "{\"\u00e9\u00e9\": x}",
                        "not valid JSON at line 1, column 8: "},
        TextRefusalCase{"CharacterOutsideTheBasicPlaneIsOneColumn", "{\"\U0001F600\": x}",
                        "not valid JSON at line 1, column 7: "},
        TextRefusalCase{"LineAfterTextInGreek", "{\"\u03b1\u03b2\": 1,\n\"\u03b3\" 2}",
                        "not valid JSON at line 2, column 6: "},
        TextRefusalCase{"Array", "[]", "expected an object at the top"},
        TextRefusalCase{"Binary", "\x01\x02\x03", "not valid JSON"},
        TextRefusalCase{"KeyTwice",
                        R"({"magic": 222, "magic": 111, "levelCount": 0,)"
                        R"( "levels": []})",
                        "not valid JSON at line 1, column 16: the key \"magic\" a "
                        "second time in one object"},
        TextRefusalCase{"KeyTwiceOnceWithAnEscape",
                        "{\"magic\": 222,\n\"levelCount\": 0, \"levels\": [],\n  "
                        "\"m\\u0061gic\": 111}",
                        "not valid JSON at line 3, column 3: the key \"magic\" a "
                        "second time in one object"},
        TextRefusalCase{"KeyTwiceInALevel",
                        R"({"magic": 222, "levelCount": 1, "levels": [{)"
                        R"("tiles": [], "cells": [], "bonusCount": 0,)"
                        R"( "platformCount": 0, "enemyCount": 0, "cells": []}]})",
                        "the key \"cells\" a second time in one object"},
        TextRefusalCase{"TwoCommas", R"({"magic": 222,, "levelCount": 0, "levels": []})",
                        "not valid JSON at line 1, column 16: unterminated object"},
        TextRefusalCase{"NotUtf8InAString",
                        "{\"magic\": 222, \"levelCount\": 1,\n\"levels\": "
                        "[{\"tiles\": [\"\xff\xfe\"]}]}",
                        "not UTF-8 text: line 2 holds bytes that are not UTF-8"},
        TextRefusalCase{"NotUtf8OutsideAString", "{\"magic\": \xe9}",
                        "not UTF-8 text: line 1 holds bytes that are not UTF-8"},
        TextRefusalCase{"KeyWithLineBreak",
                        R"({"magic": 111, "level\nCount": -5, "levelCount": -5,)"
                        R"( "levels": []})",
                        R"(level\u000aCount: unknown key)"}),
    [](const testing::TestParamInfo<TextRefusalCase>& info) { return info.param.name; });

}  // namespace
