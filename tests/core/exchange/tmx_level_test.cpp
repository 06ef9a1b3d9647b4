/*
 * Checks that levels survive the way out to Tiled's map and world text and back, and that bad text
 * is refused with a message of one line. Most tests build a LevelStore, write a level with
 * WriteLevelTmx, change the text, read it back through ReadMapText and compare stores or look for
 * a part of the message. The tables of cases hold the changes, and a parameterized test runs each
 * entry. Round trips compare encoded file bytes instead. The last test covers the level check's
 * warning about too many platforms or bonuses.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <climits>
#include <functional>
#include <memory>
#include <vector>

#include "exchange/TiledImport.h"
#include "exchange/TiledMapping.h"
#include "exchange/TiledWorld.h"
#include "exchange/TmxLevelReader.h"
#include "exchange/TmxLevelWriter.h"
#include "exchange/TmxMap.h"
#include "exchange/TsxTilesetWriter.h"
#include "level/LevelCheck.h"
#include "level/LevelCodec.h"
#include "level/LevelFileFormat.h"
#include "level/LevelStore.h"
#include "support/test_stores.h"

using namespace LevelEditor;

namespace {

// ---- helpers: reading a map's text as leveltool does, with the tilesets export writes ----

TmxTileset ParsedTileset(const QByteArray& tsx) {
    // A tileset that fails to parse marks the test as failed but does not stop it, so the caller
    // still gets a TmxTileset to go on with.
    TmxTileset tileset;
    EXPECT_EQ(ParseTsxTileset(tsx, tileset).Message(), "");
    return tileset;
}

// Reads map text into level of store; an external tileset is one export writes. Gives what is
// wrong, or nothing.
QString ReadMapText(const QByteArray& text, LevelStore& store, int level) {
    TmxMap map;
    if (const Result parsed = ParseTmxMap(text, map); !parsed) {
        return parsed.Message();
    }
    // Stays parallel to map.tilesets: entry i is the content of reference i, which is how
    // ReadLevelFromTmx can match the two lists. Each branch of the loop must therefore add exactly
    // one entry.
    std::vector<TmxTileset> tilesets;
    for (const TmxTilesetReference& reference : map.tilesets) {
        if (reference.source.isEmpty()) {
            tilesets.push_back(reference.embedded);
        } else if (reference.source == kTilesTilesetFile) {
            tilesets.push_back(ParsedTileset(WriteTilesTsx()));
        } else {
            // Any source other than the tiles file is taken for the sprites. A case that names a
            // third file needs another way in, such as ReadLevelMap or an embedded tileset.
            tilesets.push_back(ParsedTileset(WriteSpritesTsx()));
        }
    }
    return ReadLevelFromTmx(map, tilesets, store, level).Message();
}

// The file export-tmx then import-tmx makes of bytes: every level through its map, the header
// through the world.
std::vector<std::uint8_t> ThroughTiled(const std::vector<std::uint8_t>& bytes) {
    // Level count and magic travel only through the world text, and cells and counters only
    // through the maps, so a loss in either path shows in the bytes at the end. The maps are read
    // into a fresh reset store, so a field the reader drops comes back as its reset value rather
    // than by luck.
    LevelFileHeader header;
    EXPECT_EQ(CheckLevelFile(bytes, header), LevelFileProblem::Usable);
    auto loaded = std::make_unique<LevelStore>();
    DecodeLevelFile(bytes, *loaded);

    TiledWorldLevels world;
    EXPECT_EQ(ReadTiledWorld(WriteTiledWorld(header), world).Message(), "");
    auto imported = ResetStore();
    // The loop follows the maps the world names, not the count in the header. A file whose count
    // is 0 or negative is expected to run it zero times, and the header alone then has to come
    // back.
    for (int level = 0; level < world.maps.size(); ++level) {
        EXPECT_EQ(world.maps[level], LevelMapFileName(level));
        EXPECT_EQ(ReadMapText(WriteLevelTmx(*loaded, level), *imported, level), "")
            << "level " << level;
    }
    return EncodeLevelFile(*imported, world.header.levelCount, world.header.magic);
}

// What the editor saves of a file it loaded: flags folded to 0 or 1, nothing after the last
// level; the header as the file had it.
std::vector<std::uint8_t> AsTheEditorSaves(const std::vector<std::uint8_t>& bytes) {
    LevelFileHeader header;
    CheckLevelFile(bytes, header);
    auto loaded = std::make_unique<LevelStore>();
    DecodeLevelFile(bytes, *loaded);
    return EncodeLevelFile(*loaded, header.levelCount, header.magic);
}

// Stores value as four bytes, lowest first, straight into an encoded file, for values that
// EncodeLevelFile would not write from a store. The 7 used below becomes 07 00 00 00. The cast to
// unsigned makes the shift well defined for negative values too, and the caller must leave four
// bytes of room at offset.
void PutRaw(std::vector<std::uint8_t>& bytes, std::size_t offset, std::int32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> 8 * i);
    }
}

// ---- round trip ----

struct RoundTripCase {
    const char* name;
    std::function<std::vector<std::uint8_t>()> file;
};

// Three levels of the odd store: every tile byte 0x00..0xFF, kinds from -6 and INT_MAX, speeds
// 9 and INT_MIN, counters INT_MIN, INT_MAX and others that disagree with the cells.
std::vector<std::uint8_t> OddFile() {
    // The oddest cells stand in level 99, and a file of three levels would leave them out, so the
    // whole 90 x 90 grid is copied over level 2. Two of its counters go along; the bonus counter
    // of level 2 stays as OddStore set it.
    auto store = OddStore();
    std::copy(&store->cells[99][0][0], &store->cells[99][0][0] + kGridSize * kGridSize,
              &store->cells[2][0][0]);
    store->platformCount[2] = store->platformCount[99];
    store->enemyCount[2] = store->enemyCount[99];
    return EncodeLevelFile(*store, 3, 111);
}

// Flags stored as 7 (a direction reads as right, a mark as clear) and bytes after the level.
std::vector<std::uint8_t> SevensFile() {
    auto store = ResetStore();
    // The store is indexed by row and then column, while CellRecordOffset takes column before row:
    // cells[0][5][6] and CellRecordOffset(0, 6, 5) are the same cell. Swapping them would put the
    // sevens into a cell this case does not mean.
    store->cells[0][5][6] = {'D', 2, false, 3, 1, true, true};
    std::vector<std::uint8_t> bytes = EncodeLevelFile(*store, 1);
    PutRaw(bytes, CellRecordOffset(0, 6, 5) + kRecordEnemyDirection, 7);
    PutRaw(bytes, CellRecordOffset(0, 6, 5) + kRecordPlatformMark, 7);
    // Columns 7 and 8 of the same row are reset cells, so here a raw 7 stands alone: once as a
    // mark, once as a direction with no enemy to carry it.
    PutRaw(bytes, CellRecordOffset(0, 7, 5) + kRecordBabyMark, 7);
    PutRaw(bytes, CellRecordOffset(0, 8, 5) + kRecordEnemyDirection, 7);
    // Bytes past the last level belong to no cell. The expected file lacks them as well, since
    // AsTheEditorSaves encodes from the decoded store.
    bytes.insert(bytes.end(), {1, 2, 3});
    return bytes;
}

// Each hidden field alone, and with the things that show, in cells side by side.
std::vector<std::uint8_t> HiddenFieldsFile() {
    auto store = ResetStore();
    const LevelCell cells[] = {
        {0x00, 0, true, 1, 0, false, false},   // a direction without an enemy
        {0xFF, 0, false, 4, 0, false, false},  // a speed without an enemy
        {'S', 7, false, 1, 0, false, false},   // an enemy kind without a picture
        {'S', -1, true, -5, 5, true, true},    // all of them, and marks
        {'S', 6, true, 0, -3, false, false},   // a pictured enemy with speed 0, a bad bonus
        {'S', 0, false, 1, 4, true, false},    // only things that show
        {'S', INT_MIN, false, INT_MAX, INT_MIN, false, false},
    };
    for (int i = 0; i < static_cast<int>(std::size(cells)); ++i) {
        store->cells[0][0][i] = cells[i];        // row 0, at the map's top edge
        // Mirrored, so that cell 0 of the list lands in the very last column. Together the two
        // rows test the first and last rows and the corner, where a slip of one cell in the
        // position would leave the map.
        store->cells[0][89][89 - i] = cells[i];  // the last row, at the bottom-right corner
    }
    // Two of the seven cells have a platform mark, and each cell is stored twice, which gives 4.
    // Four have a bonus kind other than 0 and four an enemy kind other than 0, which gives 8 of
    // each. Negative kinds and kinds without a picture count too.
    store->platformCount[0] = 4;  // as the cells say
    store->bonusCount[0] = 3;     // the cells hold 8
    store->enemyCount[0] = 8;     // as the cells say
    return EncodeLevelFile(*store, 1);
}

// The last two entries hold no cells at all. They show that a header with an unusual magic or a
// negative count comes back as it was.
const RoundTripCase kRoundTripCases[] = {
    {"ResetLevel", [] { return EncodeLevelFile(*ResetStore(), 1); }},
    {"OddValuesAndCounters", OddFile},
    {"FlagsStoredAsSeven", SevensFile},
    {"HiddenFields", HiddenFieldsFile},
    {"NoLevels", [] { return EncodeLevelFile(*ResetStore(), 0, 5); }},
    {"NegativeLevelCount", [] { return EncodeLevelFile(*ResetStore(), -4, -1); }},
};

// Holds no state; it only ties the table's entry type to the test. The same goes for the other
// empty fixtures below.
class TiledRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(TiledRoundTrip, GivesTheBytesTheEditorWouldSave) {
    const std::vector<std::uint8_t> bytes = GetParam().file();
    // The expected side is not the input itself: the editor also folds flags and drops trailing
    // bytes when it saves, so the input would differ from a correct result for the file of sevens.
    EXPECT_EQ(ThroughTiled(bytes), AsTheEditorSaves(bytes));
}

// The entry's name becomes part of the test's name, so names in a table must be unique and made of
// letters and digits. The other tables follow the same rule.
INSTANTIATE_TEST_SUITE_P(Files, TiledRoundTrip, testing::ValuesIn(kRoundTripCases),
                         [](const auto& info) { return info.param.name; });

TEST(TmxLevelWriter, DrawsOnlyWhatHasAPictureAndHidesTheRest) {
    const std::vector<std::uint8_t> bytes = HiddenFieldsFile();
    auto store = std::make_unique<LevelStore>();
    DecodeLevelFile(bytes, *store);
    const QString text = QString::fromUtf8(WriteLevelTmx(*store, 0));
    // Cell (row 0, column 5): only a platform and bonus 4, which show; no cell data for it.
    EXPECT_TRUE(text.contains(R"(gid="257" x="300" y="60")")) << "platform at column 5";
    // Sprite gids start at 257 with the platform, so bonus 4 is 257 + 4. A tile object stands on
    // its bottom-left corner: column 5 gives x 300, and the bottom edge of row 0 gives y 60.
    EXPECT_TRUE(text.contains(R"(gid="261" x="300" y="60")")) << "bonus 4 at column 5";
    // A cell data rectangle is placed by its top-left corner, so in row 0 it would have y 0,
    // unlike the sprites. That difference lets the search tell the two kinds apart.
    EXPECT_FALSE(text.contains(R"(x="300" y="0")")) << "no cell data for column 5";
    // The counter that agrees is left out, the one that does not is kept.
    EXPECT_TRUE(text.contains(R"(<property name="bonusCount" type="int" value="3"/>)"));
    EXPECT_FALSE(text.contains("platformCount"));
    EXPECT_FALSE(text.contains("enemyCount"));
    // The layer is written hidden, which the reader must accept for this one layer although it
    // refuses other hidden layers.
    EXPECT_TRUE(text.contains(R"(<objectgroup id="6" name="cell data" visible="0">)"));
}

// ---- a designer's edits in the map text ----

// A level with one of each thing, counters as the cells say.
std::unique_ptr<LevelStore> FixtureStore() {
    // The tables below search for this level's exact text, so moving a thing here breaks their
    // patterns. The enemy at row 10, column 10 is written at x 600, y 660; the platform at row 30,
    // column 30 at x 1800, y 1860; bonus 2 has gid 259. One thing of each sort keeps these
    // patterns unique.
    auto store = ResetStore();
    store->cells[0][10][10] = {'S', 3, true, 2, 0, false, false};   // enemy 3, right, speed 2
    store->cells[0][20][20] = {'0', 0, false, 1, 2, false, false};  // bonus 2
    store->cells[0][30][30] = {'S', 0, false, 1, 0, true, false};   // a platform
    store->cells[0][40][40] = {'S', 0, false, 1, 0, false, true};   // the baby
    // Counting, rather than writing 1 three times, keeps the counters in step with the cells.
    // Counters that agree are left out of the map text, so after an edit the reader has to take
    // them from the cells.
    const LevelCellCounts counts = CountLevelCells(*store, 0);
    store->platformCount[0] = counts.platforms;
    store->bonusCount[0] = counts.bonuses;
    store->enemyCount[0] = counts.enemies;
    return store;
}

// The CSV text of the tile layer with the tile at (row, column) replaced.
QString WithTile(QString text, int row, int column, std::uint32_t gid) {
    // Works on CSV data only. It cuts out what stands between the opening and closing tags,
    // changes one field and joins the parts with the same separators, so the rest of the text
    // stays as it was.
    const qsizetype start = text.indexOf(R"(<data encoding="csv">)");
    const qsizetype end = text.indexOf("</data>", start);
    const qsizetype open = text.indexOf('>', start) + 1;
    QStringList lines = text.mid(open, end - open).split('\n');
    // The text after the opening tag begins with a line break, so lines[0] is empty and map row 0
    // is lines[1]. A row ends in a comma, except the last; splitting gives an empty field there,
    // and joining puts the comma back.
    QStringList fields = lines[row + 1].split(',');
    fields[column] = QString::number(gid);
    lines[row + 1] = fields.join(',');
    return text.replace(open, end - open, lines.join('\n'));
}

// One edit told twice: once on the map text, once on the store. The test demands that reading the
// edited text gives the edited store, so sameEditInTheStore must also change whatever follows from
// the edit, such as a counter.
struct EditCase {
    const char* name;
    std::function<QString(QString)> editText;
    std::function<void(LevelStore&)> sameEditInTheStore;
};

// Tile numbers in the text are the code plus 1, because the tiles start at gid 1. Objects are
// mostly found by position, and their cell is the one that holds their centre, 30 pixels right of
// and above the corner for a sprite of 60 pixels.
const EditCase kEditCases[] = {
    {"TileChanged", [](QString text) { return WithTile(text, 5, 7, 'K' + 1); },
     [](LevelStore& s) { s.cells[0][5][7].tile = 'K'; }},
    {"EnemyMovedOneCell",
     [](QString text) { return text.replace(R"(x="600" y="660")", R"(x="660" y="660")"); },
     [](LevelStore& s) {
         LevelCell& from = s.cells[0][10][10];
         LevelCell& to = s.cells[0][10][11];
         // Speed and direction are properties of the enemy's object, so they move with it. The
         // cell it leaves must fall back to the reset values, not keep the old ones or become
         // zero.
         to.enemyKind = from.enemyKind;
         to.enemySpeed = from.enemySpeed;
         to.enemyDirection = from.enemyDirection;
         from.enemyKind = 0;
         from.enemySpeed = kResetCell.enemySpeed;
         from.enemyDirection = kResetCell.enemyDirection;
     }},
    {"BonusDeleted",
     [](QString text) {
         // The bonus object has no properties and so closes itself on one line, which the pattern
         // removes whole. gid 259 is 257 + 2, the bonus of kind 2.
         return text.remove(QRegularExpression(R"( *<object id="\d+" gid="259"[^>]*/>\n)"));
     },
     [](LevelStore& s) {
         s.cells[0][20][20].bonusKind = 0;
         // The map text carries no bonus counter here, so deleting the object is all a designer
         // does, and the counter must follow from the cells.
         --s.bonusCount[0];
     }},
    {"PlatformAdded",
     [](QString text) {
         // The object gives no width or height, as if typed by hand, and still counts as one
         // 60-pixel sprite: its centre is at x 150, y 210, so it goes to column 2, row 3.
         return text.replace(
             R"(<objectgroup id="2" name="platforms">)",
             R"(<objectgroup id="2" name="platforms"><object id="50" gid="257" x="120" y="240"/>)");
     },
     [](LevelStore& s) {
         s.cells[0][3][2].platformMark = true;
         ++s.platformCount[0];
     }},
    {"EnemyAddedWithoutProperties",
     [](QString text) {
         return text.replace(R"(<objectgroup id="4" name="enemies">)",
                             R"(<objectgroup id="4" name="enemies"><object id="50" gid="262" )"
                             R"(x="0" y="5400"/>)");
     },
     [](LevelStore& s) {
         // Only the kind is set: without properties, speed and direction keep the reset values. y
         // 5400 is the map's bottom edge, so the sprite stands in row 89, the last one.
         s.cells[0][89][0].enemyKind = 1;
         ++s.enemyCount[0];
     }},
    {"EnemyKindChangedByItsTile",
     [](QString text) { return text.replace(R"(gid="264" x="600")", R"(gid="267" x="600")"); },
     [](LevelStore& s) { s.cells[0][10][10].enemyKind = 6; }},
    {"ObjectDraggedWithItsCentreInsideItsCell",
     [](QString text) { return text.replace(R"(x="1800" y="1860")", R"(x="1829.5" y="1830.25")"); },
     [](LevelStore&) {}},
    // Tiled's Insert Tile tool centres the picture on the pointer: the picture's centre is in
    // row 30, column 31, where its bottom-left corner is in row 31, column 30.
    {"ObjectDroppedOffGridGoesWhereItsPictureIs",
     [](QString text) { return text.replace(R"(x="1800" y="1860")", R"(x="1845" y="1875")"); },
     [](LevelStore& s) {
         // The centre is at 1845 + 30 = 1875 and 1875 - 30 = 1845; divided by 60, that is column
         // 31 and row 30. Going by the corner would give column 30 and row 31 instead.
         s.cells[0][30][30].platformMark = false;
         s.cells[0][30][31].platformMark = true;
     }},
    {"ObjectDroppedPartlyOffTheLeftEdge",
     [](QString text) { return text.replace(R"(x="1800" y="1860")", R"(x="-29" y="1860")"); },
     [](LevelStore& s) {
         // x -29 puts the centre at x 1, still in column 0, although nearly half of the picture
         // hangs outside the map.
         s.cells[0][30][30].platformMark = false;
         s.cells[0][30][0].platformMark = true;
     }},
    {"ObjectResizedKeepsItsCentre",
     [](QString text) {
         // Both the old and the new object have their centre at x 1830, y 1830: 1770 + 60 and 1890
         // - 60. Half of the object's own size has to be used for this, not a fixed 30.
         return text.replace(R"(x="1800" y="1860" width="60" height="60")",
                             R"(x="1770" y="1890" width="120" height="120")");
     },
     [](LevelStore&) {}},
    {"CellDataRectangleGoesByItsCentre",
     [](QString text) {
         // A rectangle's y is its top edge, so its centre lies below it: 1250 + 30 = 1280 is
         // column 21 and 1330 + 30 = 1360 is row 22. The corner itself is still in column 20. The
         // edit also leaves out the layer's visible attribute, as when a designer has shown the
         // layer.
         return text.replace(
             R"(name="cell data" visible="0"/>)",
             R"(name="cell data"><object id="90" x="1250" y="1330" width="60" height="60">)"
             R"(<properties><property name="enemySpeed" type="int" value="3"/></properties>)"
             "</object></objectgroup>");
     },
     [](LevelStore& s) { s.cells[0][22][21].enemySpeed = 3; }},
    {"BottomLeftObjectAlignment",
     [](QString text) {
         // Naming the alignment that sprites have on this map anyway must change nothing; the
         // refusals below hold the case of another alignment.
         return text.replace(
             R"(<tileset firstgid="257" source="sprites.tsx"/>)",
             R"(<tileset firstgid="257" name="sprites" tilewidth="60" tileheight="60" )"
             R"(tilecount="12" columns="12" objectalignment="bottomleft"/>)");
     },
     [](LevelStore&) {}},
};

class DesignerEdit : public testing::TestWithParam<EditCase> {};

TEST_P(DesignerEdit, ComesBackAsExactlyThatChange) {
    auto store = FixtureStore();
    // The text has to be written before the edit is applied to the store. The other way round, the
    // map would already hold the change and the text edit would be made on top of it.
    const QString text = QString::fromUtf8(WriteLevelTmx(*store, 0));
    const QString edited = GetParam().editText(text);
    // Replacing a pattern that is not found returns the text unchanged, and the cases that expect
    // no change in the store would then pass without testing anything.
    ASSERT_NE(edited, text) << "the edit did not apply";

    auto imported = ResetStore();
    ASSERT_EQ(ReadMapText(edited.toUtf8(), *imported, 0), "");
    GetParam().sameEditInTheStore(*store);
    EXPECT_EQ(FirstDifference(*imported, *store), "");
}

INSTANTIATE_TEST_SUITE_P(Edits, DesignerEdit, testing::ValuesIn(kEditCases),
                         [](const auto& info) { return info.param.name; });

// ---- tile layer data as Tiled may save it ----

QByteArray TileBytes(const LevelStore& store) {
    QByteArray bytes;
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            // Each cell takes four bytes, lowest first, row after row, as Tiled lays out its
            // binary tile data. 'S' is gid 84 and becomes 54 00 00 00 in hexadecimal; the whole
            // map takes 8100 x 4 = 32400 bytes.
            const std::uint32_t gid = kTilesFirstGid + store.cells[0][row][column].tile;
            for (int i = 0; i < 4; ++i) {
                bytes.append(static_cast<char>(gid >> 8 * i));
            }
        }
    }
    return bytes;
}

// The windowBits argument selects the wrapping: MAX_WBITS gives a zlib stream, and 16 more gives a
// gzip stream around the same deflate data.
QByteArray Deflated(const QByteArray& in, int windowBits) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the most the output can need, so a single call with Z_FINISH can write it
    // all and no loop is required.
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, in.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    stream.avail_in = static_cast<uInt>(in.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // The buffer was sized for the worst case, so it is cut to what was written; otherwise zero
    // bytes would trail the stream in the base64 text.
    out.truncate(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// Gives Tiled's oldest form, one element per cell. The 1 is the first gid of the tiles, as in
// TileBytes.
QString XmlTiles(const LevelStore& store) {
    QString tiles;
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            tiles += QString(R"(<tile gid="%1"/>)").arg(1 + store.cells[0][row][column].tile);
        }
    }
    return tiles;
}

QString WithData(const QString& text, const QString& attributes, const QString& content) {
    QString edited = text;
    // Replaces the whole element from its opening tag to its closing one; the 7 is the length of
    // the closing tag. The attributes text must be empty or start with a space, since it is put
    // straight after the element's name.
    const qsizetype start = edited.indexOf("<data ");
    const qsizetype end = edited.indexOf("</data>", start) + 7;
    return edited.replace(start, end - start,
                          QString("<data%1>\n   %2\n  </data>").arg(attributes, content));
}

// Base64 text in indented lines of 76 characters.
QString Wrapped(const QByteArray& base64) {
    QString lines;
    for (qsizetype i = 0; i < base64.size(); i += 76) {
        lines += QString::fromLatin1(base64.mid(i, 76)) + "\n   ";
    }
    return lines;
}

// Rewrites the map text without changing its meaning. The store is passed along so that tile data
// can be built from the cells instead of from the CSV being replaced.
struct EncodingCase {
    const char* name;
    std::function<QString(const QString& text, const LevelStore&)> reencode;
};

// The entries cover each encoding with and without line breaks inside the base64, and last a map
// whose tilesets are embedded and swapped.
const EncodingCase kEncodingCases[] = {
    {"Base64",
     [](const QString& text, const LevelStore& s) {
         return WithData(text, R"( encoding="base64")", TileBytes(s).toBase64());
     }},
    {"Base64Zlib",
     [](const QString& text, const LevelStore& s) {
         return WithData(text, R"( encoding="base64" compression="zlib")",
                         Deflated(TileBytes(s), MAX_WBITS).toBase64());
     }},
    {"Base64Gzip",
     [](const QString& text, const LevelStore& s) {
         return WithData(text, R"( encoding="base64" compression="gzip")",
                         Deflated(TileBytes(s), MAX_WBITS + 16).toBase64());
     }},
    {"XmlTiles",
     [](const QString& text, const LevelStore& s) { return WithData(text, "", XmlTiles(s)); }},
    // Tiled reads base64 broken into lines, as other tools write it.
    {"Base64InLines",
     [](const QString& text, const LevelStore& s) {
         return WithData(text, R"( encoding="base64")", Wrapped(TileBytes(s).toBase64()));
     }},
    {"Base64ZlibInLines",
     [](const QString& text, const LevelStore& s) {
         return WithData(text, R"( encoding="base64" compression="zlib")",
                         Wrapped(Deflated(TileBytes(s), MAX_WBITS).toBase64()));
     }},
    {"EmbeddedTilesetsInOtherOrder",
     [](QString text, const LevelStore&) {
         // The sprites first, at gid 1, and the tiles after them: gids move, meanings stay.
         text.replace(R"(<tileset firstgid="1" source="tiles.tsx"/>)",
                      R"(<tileset firstgid="1" name="sprites" tilewidth="60" tileheight="60" )"
                      R"(tilecount="12" columns="12"><image source="sprites.png"/></tileset>)");
         // The 12 sprites now take gids 1 to 12, so the tiles start at 13 and run to 268.
         text.replace(R"(<tileset firstgid="257" source="sprites.tsx"/>)",
                      R"(<tileset firstgid="13" name="tiles" tilewidth="60" tileheight="60" )"
                      R"(tilecount="256" columns="16"/>)");
         // The space before gid in the pattern keeps firstgid from matching. What matches are the
         // objects, whose gids 257 to 268 become 1 to 12, hence the 256 taken off below.
         static const QRegularExpression gid(R"re( gid="(\d+)")re");
         QString moved;
         qsizetype last = 0;
         for (const auto& match : gid.globalMatch(text)) {
             // The new text is built beside the old one, piece by piece: the part before each
             // match, then the new number. Replacing in place would shift the positions of the
             // matches still to come.
             moved += text.mid(last, match.capturedStart() - last);
             moved += QString(R"( gid="%1")").arg(match.captured(1).toInt() - 256);
             last = match.capturedEnd();
         }
         moved += text.mid(last);
         // The CSV tiles: every gid g becomes g + 12.
         const qsizetype open = moved.indexOf(R"(<data encoding="csv">)") + 21;
         const qsizetype end = moved.indexOf("</data>");
         QStringList fields = moved.mid(open, end - open).split(',');
         for (QString& field : fields) {
             // Tiles move from first gid 1 to 13, so 'S' goes from 84 to 96. A field at the start
             // of a row carries the line break, so it is trimmed first. Joining by commas alone
             // loses the line breaks, which the reader does not need.
             field = QString::number(field.trimmed().toInt() + 12);
         }
         return moved.replace(open, end - open, fields.join(','));
     }},
};

class TiledTileData : public testing::TestWithParam<EncodingCase> {};

TEST_P(TiledTileData, IsReadAsTheSameLevel) {
    const std::vector<std::uint8_t> bytes = OddFile();
    auto store = std::make_unique<LevelStore>();
    DecodeLevelFile(bytes, *store);
    const QString text = QString::fromUtf8(WriteLevelTmx(*store, 0));

    auto imported = ResetStore();
    ASSERT_EQ(ReadMapText(GetParam().reencode(text, *store).toUtf8(), *imported, 0), "");
    // OddFile fills levels 0 to 2 but only level 0 is read here, so the comparison is kept to that
    // level; the others would differ rightly.
    EXPECT_EQ(FirstDifference(*imported, *store, 0, 1), "");
}

INSTANTIATE_TEST_SUITE_P(Forms, TiledTileData, testing::ValuesIn(kEncodingCases),
                         [](const auto& info) { return info.param.name; });

// ---- refusals ----

struct RefusalCase {
    const char* name;
    std::function<QString(QString)> spoil;
    const char* message;  // a part of the one-line message, place included
};

// Puts to in place of every occurrence of from. The check makes a case fail when the writer's text
// has changed and the pattern is gone, and the streamed pattern then says which one to mend.
QString Replaced(QString text, const QString& from, const QString& to) {
    EXPECT_TRUE(text.contains(from)) << from.toStdString();
    return text.replace(from, to);
}

const RefusalCase kRefusalCases[] = {
    {"NotXml", [](QString text) { return text.left(300); }, "not valid XML"},
    // The XML reader's own message quotes the encoding, line breaks and all.
    {"EncodingWithLineBreaks",
     [](QString t) { return Replaced(t, R"(encoding="UTF-8")", "encoding=\"U\n\n\nTF-8\""); },
     "not valid XML"},
    {"OtherWidth",
     [](QString t) {
         // The tile layer has a width and height as well. Taking tilewidth into the pattern picks
         // the map element alone.
         return Replaced(t, R"(width="90" height="90" tilewidth)",
                         R"(width="100" height="90" tilewidth)");
     },
     "line 2: width is 100; a level's width in tiles is 90"},
    {"OtherTileSize",
     [](QString t) { return Replaced(t, R"(tilewidth="60")", R"(tilewidth="32")"); },
     "tilewidth is 32"},
    {"Isometric", [](QString t) { return Replaced(t, "orthogonal", "isometric"); },
     "orientation \"isometric\""},
    {"Zstd",
     [](QString t) {
         // The refusal has to come from the compression attribute, so the content does not matter
         // here.
         return WithData(t, R"( encoding="base64" compression="zstd")", "KLUv/QBYAAA=");
     },
     "zstd compression is not read"},
    {"FlippedTile", [](QString t) { return WithTile(t, 2, 3, 0x80000000u + 'S' + 1); },
     "layer tiles, column 3, row 2: a flipped or rotated tile"},
    {"EmptyCell", [](QString t) { return WithTile(t, 4, 0, 0); },
     "layer tiles, column 0, row 4: an empty cell"},
    {"UnknownTile", [](QString t) { return WithTile(t, 0, 1, 9999); },
     "layer tiles, column 1, row 0: tile 9999 is not in the tileset \"tiles\""},
    {"SpriteAsTile", [](QString t) { return WithTile(t, 0, 1, 257); },
     "tile 257 is not in the tileset \"tiles\""},
    {"TileNumberWithALineBreak",
     [](QString t) { return WithTile(t, 0, 1, 0).replace(",0,", ",@\n84,"); },
     "layer \"tiles\": tile 2: \"@\\u000a84\" is no tile number"},
    {"TooFewTiles", [](QString t) { return Replaced(t, ",84\n</data>", "\n</data>"); },
     "expected 8100 tiles"},
    {"ObjectOutsideTheMap",
     [](QString t) { return Replaced(t, R"(x="1800" y="1860")", R"(x="-31" y="1860")"); },
     "layer platforms, object 1: at x -31, y 1860 (its centre at x -1, y 1830), outside the map"},
    {"ObjectBelowTheMap",
     [](QString t) { return Replaced(t, R"(x="1800" y="1860")", R"(x="1800" y="5430")"); },
     "(its centre at x 1830, y 5400), outside the map"},
    {"TwoObjectsInOneCell",
     [](QString t) {
         // The new object's centre is at x 1840, y 1820, which is column 30, row 30, where the
         // fixture's platform stands. It is put in front of that one, so the fixture's object 1 is
         // the one reported as second.
         return Replaced(
             t, R"(<objectgroup id="2" name="platforms">)",
             R"(<objectgroup id="2" name="platforms"><object id="77" gid="257" x="1810" y="1850"/>)");
     },
     "layer platforms, object 1: a second object in column 30, row 30 (object 77 is there)"},
    {"HiddenObject",
     [](QString t) { return Replaced(t, R"(gid="259")", R"(gid="259" visible="0")"); },
     "layer bonuses, object 2: hidden, so Tiled does not show it; show it"},
    {"HiddenCellDataObject",
     [](QString t) {
         // The hidden layer itself is how the writer leaves it and is accepted; a single hidden
         // object in it is not.
         return Replaced(t, R"(name="cell data" visible="0"/>)",
                         R"(name="cell data" visible="0"><object id="90" x="600" y="600" )"
                         R"(visible="0"/></objectgroup>)");
     },
     "layer cell data, object 90: hidden"},
    {"HiddenObjectLayer",
     [](QString t) { return Replaced(t, R"(name="enemies">)", R"(name="enemies" visible="0">)"); },
     "layer enemies is hidden, so Tiled does not show what it holds; show it"},
    {"HiddenTileLayer",
     [](QString t) {
         return Replaced(t, R"(name="tiles" width)", R"(name="tiles" visible="0" width)");
     },
     "layer tiles is hidden"},
    {"ObjectLayerOffset",
     [](QString t) {
         // One offset is negative and has a fraction, so the message must show the values as
         // given. The tile layer case below sets just one of the two, and the other has to count
         // as 0.
         return Replaced(t, R"(name="platforms">)",
                         R"(name="platforms" offsetx="30" offsety="-12.5">)");
     },
     "layer platforms is drawn 30, -12.5 pixels off its place, so its cells show elsewhere than "
     "they are; set its Offset back to 0, 0"},
    {"TileLayerOffset",
     [](QString t) {
         return Replaced(t, R"(name="tiles" width)", R"(name="tiles" offsety="60" width)");
     },
     "layer tiles is drawn 0, 60 pixels off its place"},
    {"SpritesAlignedByTheirCentre",
     [](QString t) {
         return Replaced(
             t, R"(<tileset firstgid="257" source="sprites.tsx"/>)",
             R"(<tileset firstgid="257" name="sprites" tilewidth="60" )"
             R"(tileheight="60" tilecount="12" columns="12" objectalignment="center"/>)");
     },
     "line 4: tileset \"sprites\" aligns its objects by \"center\"; its sprites stand on their "
     "bottom-left corner: set the tileset's Object Alignment back to Unspecified"},
    {"SecondTileLayer",
     [](QString t) {
         // Copies the whole tile layer and puts the copy right after it under another name; 8 is
         // the length of the closing tag. The copy is valid on its own, so only the number of tile
         // layers is wrong.
         const qsizetype start = t.indexOf("<layer ");
         const qsizetype end = t.indexOf("</layer>") + 8;
         return t.insert(end,
                         t.mid(start, end - start).replace(R"(name="tiles")", R"(name="ground")"));
     },
     "a second tile layer \"ground\"; a level has one, \"tiles\""},
    {"TooManyTilesInCsv", [](QString t) { return Replaced(t, ",84\n</data>", ",84,84\n</data>"); },
     "expected 8100 tiles, found 8101"},
    {"FifthProperty",
     [](QString t) {
         // The enemy already has a direction and a speed, so three more make five. The added names
         // are unknown too, yet the message is about the number, so the limit has to act before
         // names are judged.
         return Replaced(t, R"(<property name="speed" type="int" value="2"/>)",
                         R"(<property name="speed" type="int" value="2"/><property name="a"/>)"
                         R"(<property name="b"/><property name="c"/>)");
     },
     "more than 4 properties; no part of a level has more"},
    {"ClassProperty",
     [](QString t) {
         // The inner property holds a proper int, which must not be taken for the speed. The outer
         // one has no value of its own, so the message quotes an empty text.
         return Replaced(t, R"(<property name="speed" type="int" value="2"/>)",
                         R"(<property name="speed" type="class" propertytype="Speed">)"
                         R"(<properties><property name="value" type="int" value="2"/>)"
                         R"(</properties></property>)");
     },
     "property \"speed\" is class \"\"; expected an int"},
    {"DeepNestingInAProperty",
     [](QString t) {
         // 60000 levels in a single property must be stopped by the limit of 32, long before the
         // innermost element. The expected text ends before the line number, which depends on
         // where the enemy is written.
         return Replaced(t, R"(<property name="speed" type="int" value="2"/>)",
                         R"(<property name="speed">)" + QString("<a>").repeated(60000) +
                             QString("</a>").repeated(60000) + "</property>");
     },
     "elements nested more than 32 deep in the element of line "},
    {"DeepNestingInEditorSettings",
     [](QString t) {
         // One level more than the limit, in an element that has nothing to do with the level, so
         // the limit has to hold for skipped elements too.
         return Replaced(t, R"(<tileset firstgid="1")",
                         "<editorsettings>" + QString("<b>").repeated(33) +
                             QString("</b>").repeated(33) +
                             R"(</editorsettings><tileset firstgid="1")");
     },
     "elements nested more than 32 deep in the element of line 3"},
    {"FlippedObject", [](QString t) { return Replaced(t, R"(gid="259")", R"(gid="2147483907")"); },
     "layer bonuses, object 2: flipped or rotated"},
    {"RotatedObject",
     [](QString t) { return Replaced(t, R"(gid="259")", R"(gid="259" rotation="90")"); },
     "layer bonuses, object 2: flipped or rotated"},
    {"EnemyOnTheBonusLayer", [](QString t) { return Replaced(t, R"(gid="259")", R"(gid="262")"); },
     "layer bonuses, object 2: tile 262 is no sprite of this layer"},
    {"SpeedNoInteger",
     [](QString t) {
         return Replaced(t, R"(name="speed" type="int" value="2")",
                         R"(name="speed" type="int" value="fast")");
     },
     "layer enemies, object 3: property \"speed\" is int \"fast\"; expected an int"},
    {"DirectionUp", [](QString t) { return Replaced(t, R"(value="right")", R"(value="up")"); },
     "expected \"left\" or \"right\""},
    {"UnknownEnemyProperty",
     [](QString t) { return Replaced(t, R"(name="speed")", R"(name="sped")"); },
     "layer enemies, object 3: unknown property \"sped\""},
    {"UnknownLayer", [](QString t) { return Replaced(t, R"(name="babies")", R"(name="notes")"); },
     "unknown object layer \"notes\""},
    {"NoTileLayer",
     [](QString t) { return Replaced(t, R"(name="tiles" width)", R"(name="ground" width)"); },
     "unknown tile layer \"ground\""},
    {"UnknownMapProperty",
     [](QString t) {
         return Replaced(
             t, R"(<tileset firstgid="1")",
             R"(<properties><property name="author" value="me"/></properties><tileset firstgid="1")");
     },
     "map: unknown property \"author\""},
    {"CellDataContradictsAnEnemy",
     [](QString t) {
         // The rectangle has no size, so its centre is its own point: 600 / 60 puts it in column
         // 10, row 10, the enemy's cell. Two sources for one enemyKind are refused rather than
         // letting one win.
         return Replaced(
             t, R"(name="cell data" visible="0"/>)",
             R"(name="cell data" visible="0"><object id="90" x="600" y="600"><properties>)"
             R"(<property name="enemyKind" type="int" value="9"/></properties></object>)"
             "</objectgroup>");
     },
     "layer enemies, object 3: column 10, row 10 has enemyKind in layer \"cell data\" (object 90) "
     "as well"},
    {"RectangleOnAThingLayer",
     [](QString t) {
         // Its position and size would be fine for cell data, but without a gid there is no
         // picture to say what the thing is.
         return Replaced(
             t, R"(<objectgroup id="5" name="babies">)",
             R"(<objectgroup id="5" name="babies"><object id="91" x="0" y="0" width="60" height="60"/>)");
     },
     "layer babies, object 91: not a tile object"},
    {"TemplateObject",
     [](QString t) {
         // A template keeps part of the object in another file, so the map text alone does not
         // tell what it is.
         return Replaced(
             t, R"(<objectgroup id="5" name="babies">)",
             R"(<objectgroup id="5" name="babies"><object id="91" template="baby.tx" x="0" y="60"/>)");
     },
     "an object from a template"},
    {"NoTilesTileset",
     [](QString t) { return Replaced(t, R"(source="tiles.tsx")", R"(source="sprites.tsx")"); },
     "a second tileset \"sprites\""},
};

class TmxRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(TmxRefusal, NamesThePlaceAndWhatIsWrongInOneLine) {
    auto store = FixtureStore();
    const QString text = QString::fromUtf8(WriteLevelTmx(*store, 0));
    auto imported = ResetStore();
    // Level 1 is not the one being read, so its 'q' is still there afterwards unless a failed read
    // touched more than its own level.
    imported->cells[1][0][0].tile = 'q';  // another level, which a refusal leaves alone
    const QString problem = ReadMapText(GetParam().spoil(text).toUtf8(), *imported, 0);
    EXPECT_TRUE(problem.contains(GetParam().message)) << problem.toStdString();
    // Holds for all cases, also those that put line breaks into the encoding name or a tile
    // number, which the message quotes.
    EXPECT_FALSE(problem.contains('\n')) << problem.toStdString();
    EXPECT_EQ(imported->cells[1][0][0].tile, 'q');
}

INSTANTIATE_TEST_SUITE_P(Maps, TmxRefusal, testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return info.param.name; });

// More objects than a level can hold are refused as they come, before they take memory.
TEST(TmxMapLimits, MoreObjectsThanALevelHoldsAreRefused) {
    const QString text = QString::fromUtf8(WriteLevelTmx(*FixtureStore(), 0));
    // 40500 is 8100 cells times five object layers. The fixture's platform, bonus and enemy come
    // before these in the text, so the limit is passed inside the babies layer. The objects also
    // share one cell and carry the platform's gid, so seeing the limit's message proves that
    // counting comes before those checks.
    const QString many =
        QString(R"(<object id="99" gid="257" x="0" y="60"/>)").repeated(kMostTmxObjects);
    auto imported = ResetStore();
    const QString problem = ReadMapText(Replaced(text, R"(<objectgroup id="5" name="babies">)",
                                                 R"(<objectgroup id="5" name="babies">)" + many)
                                            .toUtf8(),
                                        *imported, 0);
    EXPECT_TRUE(problem.contains(
        "more than 40500 objects; a level holds at most one per layer in each cell"))
        << problem.toStdString();
}

// A gid belongs to the tileset with the largest firstgid not above it, however many there are
// (up to the most a map may have) and in whatever order they come.
TEST(TmxTilesets, ManyOthersBeforeTheGamesOnesChangeNothing) {
    auto store = FixtureStore();
    QString text = QString::fromUtf8(WriteLevelTmx(*store, 0));
    QString others;
    // Two less than the most, to leave room for the tiles and the sprites. First gids run down
    // from 1000000 in steps of 3, the size of each tileset, so the list is out of order and the
    // ranges touch without overlapping.
    for (int i = 0; i < kMostTmxTilesets - 2; ++i) {
        others += QString(R"(<tileset firstgid="%1" name="other" tilewidth="60" tileheight="60" )"
                          R"(tilecount="3" columns="3"/>)")
                      .arg(1000000 - 3 * i);
    }
    text = Replaced(text, R"(<tileset firstgid="1")", others + R"(<tileset firstgid="1")");
    auto imported = ResetStore();
    ASSERT_EQ(ReadMapText(text.toUtf8(), *imported, 0), "");
    EXPECT_EQ(FirstDifference(*imported, *store), "");
    // gid 1000000 now does belong to a tileset, the first of the added ones, but not to the tiles,
    // so a tile layer may still not use it.
    EXPECT_TRUE(ReadMapText(WithTile(text, 89, 89, 1000000).toUtf8(), *imported, 0)
                    .contains("column 89, row 89: tile 1000000 is not in the tileset \"tiles\""));
}

// Each tileset may be a file to read: one more than the most a map may have is refused where it
// stands.
TEST(TmxTilesets, OneMoreThanTheMostIsRefused) {
    QString text = QString::fromUtf8(WriteLevelTmx(*FixtureStore(), 0));
    text = Replaced(text, R"(<tileset firstgid="1")",
                    QString(R"(<tileset firstgid="5000" source="other.tsx"/>)"
                            "\n")
                            .repeated(kMostTmxTilesets - 1) +
                        R"(<tileset firstgid="1")");
    TmxMap map;
    const QString problem = ParseTmxMap(text.toUtf8(), map).Message();
    EXPECT_TRUE(problem.contains(
        QString("line %1: more than 64 tilesets; a level uses two").arg(kMostTmxTilesets + 3)))
        << problem.toStdString();
}

// One tileset file named under many paths (through links to the map's folder) is read once.
TEST(TiledFiles, ATilesetNamedUnderManyPathsIsReadOnce) {
    QTemporaryDir folder;
    const QDir dir(folder.path());
    // Each link leads to the folder it lies in, so a, b and any chain of them name the same
    // folder, and each path below reaches the same file by another text.
    ASSERT_TRUE(QFile::link(".", dir.filePath("a")));
    ASSERT_TRUE(QFile::link(".", dir.filePath("b")));
    ASSERT_TRUE(PutFileContents(dir.filePath("tiles.tsx"), WriteTilesTsx()));
    ASSERT_TRUE(PutFileContents(dir.filePath("sprites.tsx"), WriteSpritesTsx()));
    // A tileset that no tile uses, named under many paths.
    ASSERT_TRUE(PutFileContents(
        dir.filePath("other.tsx"),
        QString::fromUtf8(WriteTilesTsx()).replace(R"(name="tiles")", R"(name="other")").toUtf8()));
    auto store = FixtureStore();
    QString text = QString::fromUtf8(WriteLevelTmx(*store, 0));
    QString others;
    const QStringList paths = {"other.tsx",     "a/other.tsx",     "b/other.tsx",
                               "a/b/other.tsx", "b/a/./other.tsx", "a/a/a/other.tsx"};
    // Steps of 300 leave room for the 256 tiles of each, so no two references overlap.
    for (int i = 0; i < paths.size(); ++i) {
        others +=
            QString(R"(<tileset firstgid="%1" source="%2"/>)").arg(100000 + 300 * i).arg(paths[i]);
    }
    text = Replaced(text, R"(<tileset firstgid="1")", others + R"(<tileset firstgid="1")");
    ASSERT_TRUE(PutFileContents(dir.filePath("level-001.tmx"), text.toUtf8()));
    TiledFilesRead read;
    auto imported = ResetStore();
    ASSERT_EQ(
        ReadLevelMap(dir.filePath("level-001.tmx"), read, *imported, 0).Message().toStdString(),
        "");
    EXPECT_EQ(FirstDifference(*imported, *store, 0, 1), "");
    // Eight references lead to three files, so comparing paths as text would give eight tilesets
    // here.
    EXPECT_EQ(read.tilesets.size(), 3U) << "other.tsx, tiles.tsx and sprites.tsx, each once";
    // The folder holds four files, the map and its three tilesets; the links must not add to the
    // list.
    EXPECT_EQ(read.paths.size(), 4) << read.paths.join(", ").toStdString();
}

// ---- objects at the map's edges: the cell is the one of the object's centre ----

struct EdgeCase {
    // The object text decides where it goes: with a gid it is put on the platforms layer, without
    // one into the cell data.
    const char* name;
    const char* object;  // put into its layer
    bool inside;
};

// The map is 90 x 60 = 5400 pixels wide and high. A centre at 0 is inside and one at 5400 is
// outside, since that would be column or row 90. A tile object at x 5369.5 has its centre at
// 5399.5 and is in; at x 5370 it is out. Upwards, y 29.5 gives a centre of -0.5. Rectangles
// without a size are judged by their own point.
const EdgeCase kEdgeCases[] = {
    {"TileObjectAtTheLastColumn", R"(<object id="80" gid="257" x="5369.5" y="60"/>)", true},
    {"TileObjectCentreOnTheRightEdge", R"(<object id="80" gid="257" x="5370" y="60"/>)", false},
    {"TileObjectJustPastTheRightEdge", R"(<object id="80" gid="257" x="5400" y="60"/>)", false},
    {"TileObjectAtTheRightEdgeAndMore", R"(<object id="80" gid="257" x="5459.9" y="60"/>)", false},
    {"TileObjectAtTheLastRow", R"(<object id="80" gid="257" x="0" y="5429.5"/>)", true},
    {"TileObjectCentreOnTheBottomEdge", R"(<object id="80" gid="257" x="0" y="5430"/>)", false},
    {"TileObjectJustPastTheBottomEdge", R"(<object id="80" gid="257" x="0" y="5459.9"/>)", false},
    {"TileObjectAtTheFirstColumn", R"(<object id="80" gid="257" x="-30" y="60"/>)", true},
    {"TileObjectCentreLeftOfTheMap", R"(<object id="80" gid="257" x="-30.5" y="60"/>)", false},
    {"TileObjectCentreAboveTheMap", R"(<object id="80" gid="257" x="0" y="29.5"/>)", false},
    {"RectangleAtTheLastCell", R"(<object id="80" x="5340" y="5340" width="60" height="60"/>)",
     true},
    {"RectangleJustPastTheRightEdge", R"(<object id="80" x="5400" y="0"/>)", false},
    {"RectangleJustPastTheBottomEdge", R"(<object id="80" x="0" y="5400"/>)", false},
    {"RectangleLeftOfTheMap", R"(<object id="80" x="-1" y="0"/>)", false},
};

class ObjectAtTheEdge : public testing::TestWithParam<EdgeCase> {};

TEST_P(ObjectAtTheEdge, IsInsideTheMapWhenItsCentreIs) {
    const QString text = QString::fromUtf8(WriteLevelTmx(*FixtureStore(), 0));
    const bool tileObject = QString(GetParam().object).contains("gid");
    const QString edited =
        tileObject
            ? Replaced(text, R"(<objectgroup id="2" name="platforms">)",
                       R"(<objectgroup id="2" name="platforms">)" + QString(GetParam().object))
            : Replaced(text, R"(name="cell data" visible="0"/>)",
                       R"(name="cell data" visible="0">)" +
                           QString(GetParam().object)
                               .replace("/>", R"(><properties><property name="bonusKind" )"
                                              R"(type="int" value="9"/></properties>)"
                                              "</object>") +
                           "</objectgroup>");
    auto imported = ResetStore();
    const QString problem = ReadMapText(edited.toUtf8(), *imported, 0);
    if (GetParam().inside) {
        EXPECT_EQ(problem, "");
    } else {
        // The object's number and position are asked for as well, so a refusal for some other
        // reason does not pass.
        EXPECT_TRUE(problem.contains("object 80: at x ") && problem.contains("outside the map"))
            << problem.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Objects, ObjectAtTheEdge, testing::ValuesIn(kEdgeCases),
                         [](const auto& info) { return info.param.name; });

TEST(TmxTileData, DecompressionStopsAtTheMapsSize) {
    auto store = FixtureStore();
    const QString text = QString::fromUtf8(WriteLevelTmx(*store, 0));
    // 324000 bytes where the map needs 32400. Repeated data packs small, so the size of the text
    // says little about the size it unpacks to, and the reader has to stop by itself once it has
    // more than a map's worth.
    QByteArray tooMany = TileBytes(*store).repeated(10);  // ten maps' worth
    auto imported = ResetStore();
    const QString problem = ReadMapText(WithData(text, R"( encoding="base64" compression="zlib")",
                                                 Deflated(tooMany, MAX_WBITS).toBase64())
                                            .toUtf8(),
                                        *imported, 0);
    EXPECT_TRUE(problem.contains("the zlib data holds more than the map's tiles"))
        << problem.toStdString();
}

// ---- the world ----

TEST(TiledWorld, LaysTheMapsOutTenToARowAndKeepsTheHeader) {
    const QByteArray world = WriteTiledWorld({222, 12});
    EXPECT_TRUE(world.contains(R"("fileName": "level-012.tmx")"));
    // A map is 5400 pixels wide and ten stand in a row, so level 2 is at x 5400 and level 11
    // begins the second row at y 5400; level 12 has both.
    EXPECT_TRUE(world.contains(R"("x": 5400)"));
    EXPECT_TRUE(world.contains(R"("y": 5400)"));
    TiledWorldLevels read;
    ASSERT_EQ(ReadTiledWorld(world, read).Message(), "");
    EXPECT_EQ(read.header.magic, 222);
    EXPECT_EQ(read.header.levelCount, 12);
    EXPECT_EQ(read.maps.size(), 12);
    EXPECT_FALSE(read.headerTaken);
}

// Tiled 1.8's world tool saves a world without its properties: the maps it names are the
// levels, and the magic number is the one the editor saves.
TEST(TiledWorld, WithoutItsPropertiesHoldsOneLevelPerMapUnderTheSavedMagic) {
    // The maps are listed backwards and their positions are not those the writer gives. The levels
    // must come from the file names, sorted, and not from the order or the place.
    const QByteArray world = R"({"maps": [{"fileName": "level-002.tmx", "x": 0, "y": 5400},
                                          {"fileName": "level-001.tmx", "x": 9000, "y": 0}],
                                 "onlyShowAdjacentMaps": false, "type": "world"})";
    TiledWorldLevels read;
    ASSERT_EQ(ReadTiledWorld(world, read).Message(), "");
    EXPECT_EQ(read.header.magic, 222);
    EXPECT_EQ(read.header.levelCount, 2);
    EXPECT_EQ(read.maps, QStringList({"level-001.tmx", "level-002.tmx"}));
    // Tells the caller that magic and count were assumed and not read; with the properties present
    // the flag stays false, as the test above shows.
    EXPECT_TRUE(read.headerTaken) << "the reader of the world says so";
}

struct WorldRefusalCase {
    const char* name;
    QByteArray world;
    const char* message;
};

// A piece of an object without its braces, to be joined into the worlds below. It promises two
// levels. It must stay above the table, because the table copies it and globals of one file are
// built in the order they are written.
const QByteArray kProperties =
    R"("properties": [{"name": "magic", "type": "int", "value": 222},
                      {"name": "levelCount", "type": "int", "value": 2}])";

// The case with a folder in front of the second map's name shows that only the last part of a path
// names the level. With "maps" given twice the first list would be complete, so taking either one
// silently would hide the other.
const WorldRefusalCase kWorldRefusals[] = {
    {"NotJson", "{\"maps\": [\n}", "not valid JSON at line 2"},
    {"NoMagic",
     R"({"properties": [{"name": "levelCount", "type": "int", "value": 1}], "maps": []})",
     "properties: no int property \"magic\""},
    {"NoPropertiesAndNoMap", R"({"maps": []})",
     "maps: 0 maps, where a world without the properties \"magic\" and \"levelCount\" needs 1 "
     "to 100 maps"},
    {"NoPropertiesAndAGap", R"({"maps": [{"fileName": "level-002.tmx"}]})",
     "maps[0].fileName: \"level-002.tmx\" is no level of a file of 1 level"},
    {"MissingMap", "{" + kProperties + R"(, "maps": [{"fileName": "level-001.tmx"}]})",
     "maps: no map for level 2 (level-002.tmx)"},
    {"MapOfNoLevel", "{" + kProperties + R"(, "maps": [{"fileName": "level-003.tmx"}]})",
     "maps[0].fileName: \"level-003.tmx\" is no level of a file of 2 levels"},
    {"MapNameWithALineBreak", "{" + kProperties + R"(, "maps": [{"fileName": "level\n1.tmx"}]})",
     "maps[0].fileName: \"level\\u000a1.tmx\" is no level"},
    {"MapTwice",
     "{" + kProperties +
         R"(, "maps": [{"fileName": "level-001.tmx"}, {"fileName": "sub/level-001.tmx"}]})",
     "maps[1].fileName: a second map for level 1"},
    {"MapsTwice",
     "{" + kProperties +
         R"(, "maps": [{"fileName": "level-001.tmx"}, {"fileName": "level-002.tmx"}],)"
         R"( "maps": []})",
     "the key \"maps\" a second time in one object"},
    {"TooManyLevels",
     R"({"properties": [{"name": "magic", "type": "int", "value": 1},
                        {"name": "levelCount", "type": "int", "value": 101}]})",
     "levelCount 101 is above the 100 levels"},
};

class TiledWorldRefusal : public testing::TestWithParam<WorldRefusalCase> {};

TEST_P(TiledWorldRefusal, SaysWhatIsWrong) {
    TiledWorldLevels read;
    const QString problem = ReadTiledWorld(GetParam().world, read).Message();
    EXPECT_TRUE(problem.contains(GetParam().message)) << problem.toStdString();
    EXPECT_FALSE(problem.contains('\n')) << problem.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Worlds, TiledWorldRefusal, testing::ValuesIn(kWorldRefusals),
                         [](const auto& info) { return info.param.name; });

// ---- the check's warning for what the editor would not place ----

TEST(LevelCheck, WarnsOfMoreThan200PlatformsOrBonuses) {
    auto store = ResetStore();
    for (int i = 0; i < 201; ++i) {
        // 201 marks fill rows 0 and 1 and 21 cells of row 2. The bonuses start at row 50, well
        // apart, so no cell holds both.
        store->cells[0][i / kGridSize][i % kGridSize].platformMark = true;
    }
    for (int i = 0; i < 200; ++i) {
        store->cells[0][50 + i / kGridSize][i % kGridSize].bonusKind = 1;
    }
    // The counters match the cells, so that a disagreement between them is not among the oddities.
    store->platformCount[0] = 201;
    store->bonusCount[0] = 200;
    const QStringList lines = FindLevelOddities(EncodeLevelFile(*store, 1));
    EXPECT_TRUE(
        lines.contains("level 1: 201 platform marks, more than the 200 the editor "
                       "places in a level"))
        << lines.join('\n').toStdString();
    // Exactly 200 is still allowed, so the bonuses must give no warning. The search is for a part
    // of the text in all lines joined, so it finds the warning whatever number stands before it.
    EXPECT_FALSE(lines.join('\n').contains("bonuses, more than"));
}

}  // namespace
