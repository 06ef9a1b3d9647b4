/*
 * Fills one level of the store from a parsed TMX map and its tilesets, refusing whatever the level
 * could not hold or would show differently in Tiled. The tilesets are indexed and the layers
 * checked first, since the later steps look up gids and trust layer names without checking again.
 * Then come the tiles, the "cell data" objects, the things drawn as sprites, and last the
 * counters, which are counted from the finished cells. Each step returns false at the first
 * problem, with its message kept in one shared string that becomes the result.
 */
#include "exchange/TmxLevelReader.h"

#include <QStringList>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

#include "exchange/TiledMapping.h"
#include "files/MessageText.h"
#include "level/LevelCheck.h"

namespace LevelEditor {

namespace {

// 90 x 90 = 8100 cells; arrays of this size are indexed by row * kGridSize + column.
constexpr int kCells = kGridSize * kGridSize;

// Other covers a tileset the map may carry but whose tiles no cell or object may use.
enum class TilesetKind { Tiles, Sprites, Other };

// Where a gid points: a tileset and a tile in it.
struct TileRef {
    TilesetKind kind = TilesetKind::Other;
    // Counted from 0 within the tileset, not a gid.
    int tile = 0;
};

// A cell's fields that "cell data" has set, so that objects that say otherwise are caught.
struct CellDataSet {
    // Kept so that a refusal can name the object that came first.
    int objectId = 0;  // 0: no cell data object in the cell
    // These flags record that a property was given, whatever its value, so a value equal to the
    // cell's default still counts as set.
    bool enemyKind = false;
    bool enemySpeed = false;
    bool enemyDirection = false;
    bool bonusKind = false;
};

// Reads one map into one level. It holds references to the map, the tilesets and the store, so
// these must outlive it, and tilesets_[i] must be the tileset that map_.tilesets[i] names.
class TmxLevelReader {
public:
    TmxLevelReader(const TmxMap& map, const std::vector<TmxTileset>& tilesets, LevelStore& store,
                   int level)
        : map_(map), tilesets_(tilesets), store_(store), level_(level), cellData_(kCells) {}

    Result Read();

private:
    // Returns false so that a check can store its message and stop in one statement: return
    // Fail(...).
    bool Fail(const QString& what) {
        error_ = what;
        return false;
    }
    bool FailAt(const TmxObject& object, const QString& layer, const QString& what) {
        return Fail(QString("line %1: layer %2, object %3: %4")
                        .arg(object.line)
                        .arg(layer)
                        .arg(object.id)
                        .arg(what));
    }
    // Row comes before column here, while messages name the column first.
    LevelCell& Cell(int row, int column) { return store_.cells[level_][row][column]; }

    bool ReadLayers();
    bool KnowTilesets();
    bool CheckSpritesAlignment(const TmxTileset& sprites, qint64 line);
    std::optional<TileRef> Lookup(std::uint32_t gid) const;
    bool CheckLayerNames();
    bool CheckLayerView(const QString& name, const TmxLayerView& view, qint64 line, bool mayHide);
    bool ReadTiles();
    bool ReadCellData(const TmxObjectLayer& layer);
    bool ReadCellDataProperty(const TmxObject& object, const TmxProperty& property, LevelCell& cell,
                              CellDataSet& set);
    bool ReadThings(const TmxObjectLayer& layer);
    bool PlaceThing(const TmxObjectLayer& layer, const TmxObject& object, int tile, int row,
                    int column);
    bool ReadEnemyProperties(const TmxObject& object, LevelCell& cell, const CellDataSet& set);
    bool ObjectCell(const TmxObjectLayer& layer, const TmxObject& object, bool tileObject, int& row,
                    int& column);
    bool CheckShown(const TmxObjectLayer& layer, const TmxObject& object);
    bool ReadCounters();
    // place says where the property is; it is called only for a refusal.
    using Place = std::function<QString()>;
    // On a refusal out may already have been overwritten; the whole read fails then, so the value
    // is not used.
    bool IntValue(const TmxProperty& property, const Place& place, std::int32_t& out);
    bool DirectionValue(const TmxProperty& property, const Place& place, bool& right);

    const TmxMap& map_;
    const std::vector<TmxTileset>& tilesets_;
    LevelStore& store_;
    int level_;
    std::vector<CellDataSet> cellData_;
    // Each tileset (its index in the map) by its firstgid; the first of two with one firstgid.
    std::map<std::uint32_t, std::size_t> tilesetsByFirstGid_;
    // Holds the message of the check that failed; Read looks at it only after a step returned
    // false.
    QString error_;
};

Result TmxLevelReader::Read() {
    // The steps below write only what the map mentions, so the level is reset first and nothing of
    // an earlier one remains. A failed read leaves the level partly filled.
    ResetLevels(store_, level_, level_ + 1);
    // The counters come second because they are counted from the cells that ReadLayers fills.
    if (ReadLayers() && ReadCounters()) {
        return {};
    }
    return Result::Failure(error_);
}

bool TmxLevelReader::ReadLayers() {
    // The order matters: ReadTiles needs the firstgid index that KnowTilesets builds, and relies
    // on CheckLayerNames for there being exactly one tile layer, named "tiles".
    if (!KnowTilesets() || !CheckLayerNames() || !ReadTiles()) {
        return false;
    }
    // The hidden data first, so that objects that contradict it are caught whatever the order
    // of the layers.
    for (const TmxObjectLayer& layer : map_.objectLayers) {
        if (layer.name == kCellDataLayer && !ReadCellData(layer)) {
            return false;
        }
    }
    for (const TmxObjectLayer& layer : map_.objectLayers) {
        if (layer.name != kCellDataLayer && !ReadThings(layer)) {
            return false;
        }
    }
    return true;
}

// Builds the index that Lookup searches and holds the two known tilesets to the size the game
// uses. Other tilesets are indexed too, so that their gids are not taken for tiles of a neighbour.
bool TmxLevelReader::KnowTilesets() {
    bool haveTiles = false;
    for (std::size_t i = 0; i < map_.tilesets.size(); ++i) {
        tilesetsByFirstGid_.emplace(map_.tilesets[i].firstGid, i);
        const TmxTileset& tileset = tilesets_[i];
        const qint64 line = map_.tilesets[i].line;
        const bool tiles = tileset.name == kTilesTilesetName;
        if (!tiles && tileset.name != kSpritesTilesetName) {
            continue;  // another tileset may be there, as long as no cell uses it
        }
        // A different count or tile size would mean that tile numbers no longer stand for the tile
        // codes and sprites of TiledMapping.h. ReadTiles also relies on the 256 when it narrows a
        // tile to a byte.
        const int expected = tiles ? kTileCodeCount : kSpriteTileCount;
        if (tileset.tileCount != expected || tileset.tileWidth != kTiledTileSize ||
            tileset.tileHeight != kTiledTileSize) {
            return Fail(QString("line %1: tileset \"%2\" has %3 tiles of %4 x %5 pixels; the "
                                "game's has %6 of %7 x %7")
                            .arg(line)
                            .arg(tileset.name)
                            .arg(tileset.tileCount)
                            .arg(tileset.tileWidth)
                            .arg(tileset.tileHeight)
                            .arg(expected)
                            .arg(kTiledTileSize));
        }
        // Comparing with the earlier tilesets is enough, as each pair is met once; two unknown
        // tilesets may share a name, since they never get here.
        for (std::size_t j = 0; j < i; ++j) {
            if (tilesets_[j].name == tileset.name) {
                return Fail(
                    QString("line %1: a second tileset \"%2\"").arg(line).arg(tileset.name));
            }
        }
        if (!tiles && !CheckSpritesAlignment(tileset, line)) {
            return false;
        }
        haveTiles = haveTiles || tiles;
    }
    // Only "tiles" is required, because every cell needs a tile. A map without "sprites" is fine
    // until an object needs one, and ReadThings refuses that object.
    return haveTiles ? true
                     : Fail(QString("no tileset \"%1\" (%2), whose tiles are the tile codes")
                                .arg(kTilesTilesetName, kTilesTilesetFile));
}

// Tiled places a tile object by the corner or side its tileset's object alignment names; the
// exported sprites leave it unspecified, which on an orthogonal map is the bottom-left corner.
// Another alignment draws every sprite elsewhere than the cell it is read into.
bool TmxLevelReader::CheckSpritesAlignment(const TmxTileset& sprites, qint64 line) {
    // An empty string is accepted like "unspecified": the tileset then gives no alignment of its
    // own.
    const QString& alignment = sprites.objectAlignment;
    if (alignment.isEmpty() || alignment == "unspecified" || alignment == "bottomleft") {
        return true;
    }
    return Fail(QString("line %1: tileset \"%2\" aligns its objects by \"%3\"; its sprites "
                        "stand on their bottom-left corner: set the tileset's Object Alignment "
                        "back to Unspecified")
                    .arg(line)
                    .arg(kSpritesTilesetName, Quoted(alignment)));
}

// As Tiled does: a gid belongs to the tileset with the largest firstgid not above it.
std::optional<TileRef> TmxLevelReader::Lookup(std::uint32_t gid) const {
    // upper_bound finds the first firstgid above the gid, so the entry before it is the owner.
    // With firstgids 1 and 257, gid 256 is tile 255 of the first tileset and gid 260 is tile 3 of
    // the second. Callers refuse flip bits beforehand, as those would push the gid far past any
    // tileset.
    auto above = tilesetsByFirstGid_.upper_bound(gid);
    // No tileset starts at or below this gid, so there is nothing to step back to.
    if (above == tilesetsByFirstGid_.begin()) {
        return std::nullopt;
    }
    const auto [firstGid, index] = *--above;
    const TmxTileset& tileset = tilesets_[index];
    const std::uint32_t tile = gid - firstGid;
    // A gid in the gap after a tileset belongs to none: 269 would be tile 12 of the 12 sprites.
    // The max keeps a negative count from turning into a huge unsigned one.
    if (tile >= static_cast<std::uint32_t>(std::max(tileset.tileCount, 0))) {
        return std::nullopt;
    }
    const TilesetKind kind = tileset.name == kTilesTilesetName     ? TilesetKind::Tiles
                             : tileset.name == kSpritesTilesetName ? TilesetKind::Sprites
                                                                   : TilesetKind::Other;
    return TileRef{kind, static_cast<int>(tile)};
}

// Accepts the known layer names, each at most once. ReadThings later takes a layer's meaning from
// its name alone, so an unknown name must not pass here.
bool TmxLevelReader::CheckLayerNames() {
    const QStringList objectLayers{kPlatformsLayer, kBonusesLayer, kEnemiesLayer, kBabiesLayer,
                                   kCellDataLayer};
    // Shared by both kinds of layer; the tile layer's name is not among the object layers' names,
    // so the two cannot clash.
    QStringList seen;
    const auto check = [&](const QString& name, qint64 line, bool tileLayer) {
        const bool known = tileLayer ? name == kTilesLayer : objectLayers.contains(name);
        if (!known) {
            return Fail(QString("line %1: unknown %2 layer \"%3\"; a level has the tile layer "
                                "\"%4\" and the object layers \"%5\"")
                            .arg(line)
                            .arg(tileLayer ? "tile" : "object", Quoted(name), kTilesLayer,
                                 objectLayers.join("\", \"")));
        }
        if (seen.contains(name)) {
            return Fail(QString("line %1: a second layer \"%2\"").arg(line).arg(name));
        }
        seen << name;
        return true;
    };
    for (const TmxTileLayer& layer : map_.tileLayers) {
        if (!check(layer.name, layer.line, true) ||
            !CheckLayerView(layer.name, layer.view, layer.line, false)) {
            return false;
        }
    }
    for (const TmxObjectLayer& layer : map_.objectLayers) {
        // "cell data" alone may be hidden; an offset is refused on it too, since its objects are
        // matched to cells by position.
        if (!check(layer.name, layer.line, false) ||
            !CheckLayerView(layer.name, layer.view, layer.line, layer.name == kCellDataLayer)) {
            return false;
        }
    }
    // The object layers are optional: a missing one means that the level has none of its things.
    return seen.contains(kTilesLayer)
               ? true
               : Fail(QString("no tile layer \"%1\", which holds the cells' tiles")
                          .arg(kTilesLayer));
}

// What Tiled shows of a layer is what comes back: a hidden layer (but "cell data", which export
// hides) or one drawn off its place would come back other than it looks.
bool TmxLevelReader::CheckLayerView(const QString& name, const TmxLayerView& view, qint64 line,
                                    bool mayHide) {
    // Refused rather than skipped, so that what the layer holds is neither lost nor brought in
    // unseen.
    if (!view.visible && !mayHide) {
        return Fail(QString("line %1: layer %2 is hidden, so Tiled does not show what it holds; "
                            "show it (the eye in the Layers view) or delete it")
                        .arg(line)
                        .arg(name));
    }
    if (view.offsetX != 0 || view.offsetY != 0) {
        return Fail(QString("line %1: layer %2 is drawn %3, %4 pixels off its place, so its "
                            "cells show elsewhere than they are; set its Offset back to 0, 0")
                        .arg(line)
                        .arg(name)
                        .arg(view.offsetX)
                        .arg(view.offsetY));
    }
    return true;
}

// Runs over the gids row by row: index 185 is row 2, column 5. Each layer must hold kCells gids,
// which is not checked here.
bool TmxLevelReader::ReadTiles() {
    for (const TmxTileLayer& layer : map_.tileLayers) {
        for (int i = 0; i < kCells; ++i) {
            const int row = i / kGridSize;
            const int column = i % kGridSize;
            const std::uint32_t gid = layer.gids[i];
            // Made only for a refusal: 8,100 messages per map would cost more than the reading.
            const auto place = [&] {
                return QString("line %1: layer %2, column %3, row %4")
                    .arg(layer.line)
                    .arg(kTilesLayer)
                    .arg(column)
                    .arg(row);
            };
            // In TMX a gid of 0 means no tile. It is caught before Lookup to give a message of its
            // own.
            if (gid == 0) {
                return Fail(place() + ": an empty cell; every cell of a level has a tile");
            }
            // Must come before Lookup, which takes the whole number as a gid and would report a
            // flipped tile as one missing from the tileset.
            if (gid & kGidFlipBits) {
                return Fail(place() + ": a flipped or rotated tile; the game has none");
            }
            const std::optional<TileRef> ref = Lookup(gid);
            if (!ref || ref->kind != TilesetKind::Tiles) {
                return Fail(place() + QString(": tile %1 is not in the tileset \"%2\"")
                                          .arg(gid)
                                          .arg(kTilesTilesetName));
            }
            // Fits a byte, because KnowTilesets accepts the "tiles" tileset only with 256 tiles
            // and Lookup keeps the tile below that count.
            Cell(row, column).tile = static_cast<std::uint8_t>(ref->tile);
        }
    }
    return true;
}

// The cell an object belongs to: the one that holds the centre of its picture (of its
// rectangle, in "cell data"), where a person sees it; Tiled's Insert Tile tool centres the
// picture on the pointer. A tile object's position is its bottom-left corner and its size the
// tile's unless the text gives another; a rectangle's position is its top-left corner. Export
// puts an object exactly on its cell, so its centre is the cell's.
bool TmxLevelReader::ObjectCell(const TmxObjectLayer& layer, const TmxObject& object,
                                bool tileObject, int& row, int& column) {
    // A rectangle without a size counts as a point, so its centre is its position.
    const double width = object.width.value_or(tileObject ? kTiledTileSize : 0);
    const double height = object.height.value_or(tileObject ? kTiledTileSize : 0);
    const double centreX = object.x + width / 2;
    // y grows downwards: a tile object at x 120, y 180 reaches up to y 120, so its centre is 150,
    // 150, in column 2, row 2. A 60 x 60 rectangle for the same cell stands at 120, 120 and its
    // centre is found by adding.
    const double centreY = tileObject ? object.y - height / 2 : object.y + height / 2;
    // Floor, not truncation: a centre at x -30 gives -1 and is refused, where truncation would
    // give column 0.
    const double x = std::floor(centreX / kTiledTileSize);
    const double y = std::floor(centreY / kTiledTileSize);
    // Written as a negated "inside" test so that NaN, for which every comparison is false, is
    // refused as well. It also comes before the casts, which are defined only for values that fit
    // an int.
    if (!(x >= 0 && x < kGridSize && y >= 0 && y < kGridSize)) {
        return FailAt(object, layer.name,
                      QString("at x %1, y %2 (its centre at x %3, y %4), outside the map")
                          .arg(object.x)
                          .arg(object.y)
                          .arg(centreX)
                          .arg(centreY));
    }
    row = static_cast<int>(y);
    column = static_cast<int>(x);
    return true;
}

// Export writes no hidden object; one hidden in Tiled would come back unseen.
bool TmxLevelReader::CheckShown(const TmxObjectLayer& layer, const TmxObject& object) {
    // Applies to "cell data" objects too: their layer may be hidden, but not a single object
    // within it.
    return object.visible ? true
                          : FailAt(object, layer.name,
                                   "hidden, so Tiled does not show it; show it (the eye in the "
                                   "Objects view) or delete it");
}

bool TmxLevelReader::IntValue(const TmxProperty& property, const Place& place, std::int32_t& out) {
    bool ok = false;
    // toInt gives 0 and clears ok on text that is no int or is out of range, so ok must be tested
    // before the value is trusted.
    out = property.value.toInt(&ok);
    // The declared type counts as well as the text: "3" given as a string is refused.
    if (property.type != "int" || !ok) {
        return Fail(
            QString("%1: property \"%2\" is %3 \"%4\"; expected an int")
                .arg(place(), property.name, Quoted(property.type), Quoted(property.value)));
    }
    return true;
}

bool TmxLevelReader::DirectionValue(const TmxProperty& property, const Place& place, bool& right) {
    // The match is exact, so "Left" or an empty value is refused instead of falling through to
    // left.
    if (property.type != "string" || (property.value != "left" && property.value != "right")) {
        return Fail(
            QString("%1: property \"%2\" is %3 \"%4\"; expected \"left\" or \"right\"")
                .arg(place(), property.name, Quoted(property.type), Quoted(property.value)));
    }
    right = property.value == "right";
    return true;
}

// Reads the raw fields of cells from rectangles and notes in cellData_ which fields were given.
// PlaceThing and ReadEnemyProperties test those notes, so this runs before any layer of things.
bool TmxLevelReader::ReadCellData(const TmxObjectLayer& layer) {
    for (const TmxObject& object : layer.objects) {
        // A rectangle is an object with neither a tile nor a named shape such as an ellipse.
        if (object.hasGid || !object.shape.isEmpty()) {
            return FailAt(object, layer.name, "expected a rectangle");
        }
        int row = 0;
        int column = 0;
        if (!CheckShown(layer, object) || !ObjectCell(layer, object, false, row, column)) {
            return false;
        }
        CellDataSet& set = cellData_[row * kGridSize + column];
        // One object per cell, so that two of them cannot give the same field different values
        // with the later one winning silently.
        if (set.objectId != 0) {
            return FailAt(object, layer.name,
                          QString("a second object in column %1, row %2 (object %3 is there)")
                              .arg(column)
                              .arg(row)
                              .arg(set.objectId));
        }
        // Stored before the properties are read, so even an object without properties occupies its
        // cell.
        set.objectId = object.id;
        for (const TmxProperty& property : object.properties) {
            if (!ReadCellDataProperty(object, property, Cell(row, column), set)) {
                return false;
            }
        }
    }
    return true;
}

bool TmxLevelReader::ReadCellDataProperty(const TmxObject& object, const TmxProperty& property,
                                          LevelCell& cell, CellDataSet& set) {
    // Uses the property's own line rather than the object's, which points closer to the text to
    // mend.
    const auto place = [&] {
        return QString("line %1: layer %2, object %3")
            .arg(property.line)
            .arg(kCellDataLayer)
            .arg(object.id);
    };
    // Each branch sets its flag beside the field it fills. The kind is not limited to those with a
    // picture, as this layer is where the other kinds travel.
    if (property.name == kEnemyKindProperty) {
        set.enemyKind = true;
        return IntValue(property, place, cell.enemyKind);
    }
    if (property.name == kEnemySpeedProperty) {
        set.enemySpeed = true;
        return IntValue(property, place, cell.enemySpeed);
    }
    if (property.name == kEnemyDirectionProperty) {
        set.enemyDirection = true;
        return DirectionValue(property, place, cell.enemyDirection);
    }
    if (property.name == kBonusKindProperty) {
        set.bonusKind = true;
        return IntValue(property, place, cell.bonusKind);
    }
    // An unknown name is refused rather than ignored, so a misspelt property does not vanish on
    // import.
    return Fail(QString("%1: unknown property \"%2\"; cell data has %3, %4, %5 and %6")
                    .arg(place(), Quoted(property.name), kBonusKindProperty,
                         kEnemyDirectionProperty, kEnemyKindProperty, kEnemySpeedProperty));
}

// The sprite tiles each layer takes: [first, last].
bool SpriteRangeOf(const QString& layer, int& first, int& last) {
    // With the constants of TiledMapping.h the ranges are platform 0, bonuses 1..4, enemies 5..10
    // and baby 11. They do not overlap, so a sprite fits one layer only.
    if (layer == kPlatformsLayer) {
        first = last = kPlatformSpriteTile;
    } else if (layer == kBonusesLayer) {
        first = kFirstBonusSpriteTile;
        last = kFirstEnemySpriteTile - 1;
    } else if (layer == kEnemiesLayer) {
        first = kFirstEnemySpriteTile;
        last = kBabySpriteTile - 1;
    } else if (layer == kBabiesLayer) {
        first = last = kBabySpriteTile;
    } else {
        return false;
    }
    return true;
}

// Reads one layer of sprites. Each object passes the checks of form, tile, visibility and place in
// turn before PlaceThing writes to its cell.
bool TmxLevelReader::ReadThings(const TmxObjectLayer& layer) {
    int first = 0;
    int last = 0;
    // The result can be ignored: CheckLayerNames has let through only known names, and "cell data"
    // is not passed here.
    SpriteRangeOf(layer.name, first, last);
    // Made anew for each layer, so a platform and a bonus may share a cell but two bonuses may
    // not.
    std::vector<int> placed(kCells, 0);  // the object id in each cell
    for (const TmxObject& object : layer.objects) {
        if (!object.hasGid || !object.shape.isEmpty()) {
            return FailAt(object, layer.name,
                          "not a tile object; place things with the tiles of the tileset "
                          "\"sprites\"");
        }
        // The flip bits are tested before Lookup, which expects a plain gid.
        if ((object.gid & kGidFlipBits) != 0 || object.rotation != 0) {
            return FailAt(object, layer.name, "flipped or rotated; the game has neither");
        }
        const std::optional<TileRef> ref = Lookup(object.gid);
        // With the sprites at firstgid 257, gid 262 is tile 5, the first enemy: accepted in
        // "enemies", refused in "bonuses", whose range is 1..4.
        if (!ref || ref->kind != TilesetKind::Sprites || ref->tile < first || ref->tile > last) {
            return FailAt(object, layer.name,
                          QString("tile %1 is no sprite of this layer (tiles %2..%3 of the "
                                  "tileset \"sprites\")")
                              .arg(object.gid)
                              .arg(first)
                              .arg(last));
        }
        int row = 0;
        int column = 0;
        if (!CheckShown(layer, object) || !ObjectCell(layer, object, true, row, column)) {
            return false;
        }
        // A reference into placed, so the assignment after the check marks the cell as taken.
        int& here = placed[row * kGridSize + column];
        if (here != 0) {
            return FailAt(object, layer.name,
                          QString("a second object in column %1, row %2 (object %3 is there)")
                              .arg(column)
                              .arg(row)
                              .arg(here));
        }
        here = object.id;
        if (!PlaceThing(layer, object, ref->tile, row, column)) {
            return false;
        }
    }
    return true;
}

// Writes one checked object into its cell. The tile must already lie in the layer's range, as the
// kind is worked out from it by subtraction alone.
bool TmxLevelReader::PlaceThing(const TmxObjectLayer& layer, const TmxObject& object, int tile,
                                int row, int column) {
    LevelCell& cell = Cell(row, column);
    const CellDataSet& set = cellData_[row * kGridSize + column];
    const auto contradicts = [&](const char* field) {
        return FailAt(object, layer.name,
                      QString("column %1, row %2 has %3 in layer \"%4\" (object %5) as well")
                          .arg(column)
                          .arg(row)
                          .arg(field, kCellDataLayer)
                          .arg(set.objectId));
    };
    if (layer.name == kEnemiesLayer) {
        // Refused even if both name the same kind: a field may come from one place only. Cell data
        // that gives just a speed or direction does not stand in the way of the enemy.
        if (set.enemyKind) {
            return contradicts(kEnemyKindProperty);
        }
        // Tile 7 gives 7 - 5 + 1 = enemy kind 3.
        cell.enemyKind = tile - kFirstEnemySpriteTile + kFirstEnemyKind;
        return ReadEnemyProperties(object, cell, set);
    }
    // Tested after the enemies have returned, so it applies to platforms, bonuses and babies.
    if (!object.properties.empty()) {
        return FailAt(object, layer.name,
                      QString("unknown property \"%1\"; only enemies have properties")
                          .arg(Quoted(object.properties.front().name)));
    }
    if (layer.name == kBonusesLayer) {
        if (set.bonusKind) {
            return contradicts(kBonusKindProperty);
        }
        cell.bonusKind = tile - kFirstBonusSpriteTile + kFirstBonusKind;
    } else if (layer.name == kPlatformsLayer) {
        cell.platformMark = true;
    } else {
        // Only "babies" is left here, since the other layer names were handled above or never
        // reach this method.
        cell.babyMark = true;
    }
    return true;
}

// An enemy without a speed or direction of its own takes its cell's, as in the editor.
bool TmxLevelReader::ReadEnemyProperties(const TmxObject& object, LevelCell& cell,
                                         const CellDataSet& set) {
    const auto place = [&] {
        return QString("line %1: layer %2, object %3")
            .arg(object.line)
            .arg(kEnemiesLayer)
            .arg(object.id);
    };
    for (const TmxProperty& property : object.properties) {
        // Just two names are allowed, so once the unknown ones are refused, speed being false
        // means direction.
        const bool speed = property.name == kSpeedProperty;
        if (!speed && property.name != kDirectionProperty) {
            return Fail(
                QString("%1: unknown property \"%2\"; an enemy has \"%3\" and \"%4\"")
                    .arg(place(), Quoted(property.name), kDirectionProperty, kSpeedProperty));
        }
        // The flags are separate, so an enemy may carry its own speed while cell data gives the
        // direction.
        if (speed ? set.enemySpeed : set.enemyDirection) {
            return Fail(QString("%1: %2 is in layer \"%3\" (object %4) as well")
                            .arg(place(), property.name, kCellDataLayer)
                            .arg(set.objectId));
        }
        // Only the chosen reader runs, so the field the property does not name keeps its value
        // from the cell data or the reset.
        if (speed ? !IntValue(property, place, cell.enemySpeed)
                  : !DirectionValue(property, place, cell.enemyDirection)) {
            return false;
        }
    }
    return true;
}

// A counter the map gives is kept as it is; the others are counted from the cells.
bool TmxLevelReader::ReadCounters() {
    // Counts after all layers are in, so cell data and sprites are both in the cells. The
    // properties below then replace single counters: a platformCount of 7 stays 7 even if the
    // cells give 5.
    const LevelCellCounts counts = CountLevelCells(store_, level_);
    store_.platformCount[level_] = counts.platforms;
    store_.bonusCount[level_] = counts.bonuses;
    store_.enemyCount[level_] = counts.enemies;
    for (const TmxProperty& property : map_.properties) {
        const auto place = [&] { return QString("line %1: map").arg(property.line); };
        // Picks the store's array of counters by name, with nullptr for an unknown name; that must
        // be refused before the array is indexed by level.
        std::int32_t* counter = property.name == kPlatformCountProperty ? store_.platformCount
                                : property.name == kBonusCountProperty  ? store_.bonusCount
                                : property.name == kEnemyCountProperty  ? store_.enemyCount
                                                                        : nullptr;
        if (counter == nullptr) {
            return Fail(QString("%1: unknown property \"%2\"; a level map has only %3, %4 and %5")
                            .arg(place(), Quoted(property.name), kPlatformCountProperty,
                                 kBonusCountProperty, kEnemyCountProperty));
        }
        if (!IntValue(property, place, counter[level_])) {
            return false;
        }
    }
    return true;
}

}  // namespace

Result ReadLevelFromTmx(const TmxMap& map, const std::vector<TmxTileset>& tilesets,
                        LevelStore& store, int level) {
    // The reader pairs the two lists by index, so a shorter list of tilesets would be read past
    // its end.
    if (tilesets.size() != map.tilesets.size()) {
        return Result::Failure("the map's tilesets were not all read");
    }
    // A new reader for each call, so no flags, tileset index or message carry over from one level
    // to the next. The level must be a valid index of the store; it is not checked here.
    return TmxLevelReader(map, tilesets, store, level).Read();
}

}  // namespace LevelEditor
