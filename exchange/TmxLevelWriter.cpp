/*
 * Turns one level of a LevelStore into TMX text in a single forward pass. Write puts out the map
 * element and its children in a fixed order, and the methods it calls rely on the right parent
 * element being open at that moment, since QXmlStreamWriter keeps the nesting. Small free
 * functions decide for a cell which sprite objects it needs and whether anything remains for the
 * "cell data" layer. The counting pass and the writing passes ask these same functions, which
 * keeps nextobjectid in step with the ids handed out from nextObjectId_.
 */
#include "exchange/TmxLevelWriter.h"

#include <QString>
#include <QXmlStreamWriter>

#include "exchange/TiledMapping.h"
#include "level/LevelCheck.h"

namespace LevelEditor {

namespace {

// Ids as Tiled numbers them: layers 1..6 in drawing order, objects from 1 across all layers.
enum LayerId { kTilesLayerId = 1, kFirstObjectLayerId = 2 };

class TmxLevelWriter {
public:
    // Holds store by reference and writes through the pointer to out, so both must outlive the
    // writer. level indexes the arrays of the store directly and must be in 0..99.
    TmxLevelWriter(const LevelStore& store, int level, QByteArray& out)
        : store_(store), level_(level), xml_(&out) {
        // Tiled indents by one space; matching it keeps diffs of re-saved maps small.
        xml_.setAutoFormatting(true);
        xml_.setAutoFormattingIndent(1);
    }

    // To be called once per writer: nextObjectId_ is not set back, and a second call would append
    // a second document to the same text.
    void Write();

private:
    const LevelCell& Cell(int row, int column) const { return store_.cells[level_][row][column]; }

    void WriteMapAttributes(int nextObjectId);
    void WriteCounterProperties();
    void WriteTilesetReferences();
    void WriteTileLayer();
    void WriteThingLayer(int layerId, const char* name,
                         int (*spriteTile)(const LevelCell&));  // -1: nothing in the cell
    void WriteEnemyProperties(const LevelCell& cell);
    void WriteCellDataLayer(int layerId);
    void WriteCellDataProperties(const LevelCell& cell);
    void WriteProperty(const char* name, std::int32_t value);
    void WriteProperty(const char* name, const char* value);
    int CountObjects() const;

    const LevelStore& store_;
    int level_;
    QXmlStreamWriter xml_;
    // Runs on through the four thing layers and the cell data layer, so an id is unique in the
    // whole map and not just in its layer.
    int nextObjectId_ = 1;
};

// Like the three functions below, gives a tile number local to the sprites tileset, or -1 for no
// object; WriteThingLayer adds kSpritesFirstGid.
int PlatformTile(const LevelCell& cell) {
    return cell.platformMark ? kPlatformSpriteTile : -1;
}

// Pictured kinds map to consecutive tiles: kFirstBonusKind gives kFirstBonusSpriteTile, the kind
// after it the next tile. A non-zero kind without a picture gives -1 here and is kept by
// HiddenFieldsOf instead.
int BonusTile(const LevelCell& cell) {
    return IsPicturedBonus(cell.bonusKind)
               ? kFirstBonusSpriteTile + cell.bonusKind - kFirstBonusKind
               : -1;
}

int EnemyTile(const LevelCell& cell) {
    return IsPicturedEnemy(cell.enemyKind)
               ? kFirstEnemySpriteTile + cell.enemyKind - kFirstEnemyKind
               : -1;
}

int BabyTile(const LevelCell& cell) {
    return cell.babyMark ? kBabySpriteTile : -1;
}

// What a cell holds that neither its tile nor its objects show.
struct HiddenFields {
    // These flags say which fields must be written; the values themselves are taken from the cell
    // again in WriteCellDataProperties.
    bool enemyKind = false;
    bool enemySpeed = false;
    bool enemyDirection = false;
    bool bonusKind = false;

    bool Any() const { return enemyKind || enemySpeed || enemyDirection || bonusKind; }
};

// Complements BonusTile and EnemyTile: a value goes either into an object or into the cell data,
// not both. For a pictured enemy the three enemy flags stay false, because WriteEnemyProperties
// puts its speed and direction on the object.
HiddenFields HiddenFieldsOf(const LevelCell& cell) {
    HiddenFields hidden;
    hidden.bonusKind = cell.bonusKind != 0 && !IsPicturedBonus(cell.bonusKind);
    if (!IsPicturedEnemy(cell.enemyKind)) {
        // Without an enemy object the speed and direction have no object to ride on.
        hidden.enemyKind = cell.enemyKind != 0;
        // Compared with the reset cell rather than with zero, so that untouched cells produce no
        // cell data object. A missing property therefore stands for the reset value.
        hidden.enemySpeed = cell.enemySpeed != kResetCell.enemySpeed;
        hidden.enemyDirection = cell.enemyDirection != kResetCell.enemyDirection;
    }
    return hidden;
}

const char* DirectionName(bool right) {
    return right ? "right" : "left";
}

// The calls fix both the drawing order and the object numbering. A new layer needs its own id
// here, its objects added to CountObjects, and a higher nextlayerid in WriteMapAttributes.
void TmxLevelWriter::Write() {
    xml_.writeStartDocument();
    xml_.writeStartElement("map");
    // One past the last id used: with 3 objects the ids are 1 to 3 and nextobjectid is 4.
    WriteMapAttributes(CountObjects() + 1);
    WriteCounterProperties();
    WriteTilesetReferences();
    WriteTileLayer();
    WriteThingLayer(kFirstObjectLayerId, kPlatformsLayer, PlatformTile);
    WriteThingLayer(kFirstObjectLayerId + 1, kBonusesLayer, BonusTile);
    WriteThingLayer(kFirstObjectLayerId + 2, kEnemiesLayer, EnemyTile);
    WriteThingLayer(kFirstObjectLayerId + 3, kBabiesLayer, BabyTile);
    WriteCellDataLayer(kFirstObjectLayerId + 4);
    xml_.writeEndElement();
    xml_.writeEndDocument();
}

// Tiled wants nextobjectid before the objects come, so they are counted first.
int TmxLevelWriter::CountObjects() const {
    int count = 0;
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            const LevelCell& cell = Cell(row, column);
            // Must make the same tests as the layers do, or nextobjectid would be wrong. A cell
            // with a platform, an unpictured bonus and a pictured enemy counts 1 + 0 + 1 + 0 + 1 =
            // 3, the last for its cell data.
            count += int(PlatformTile(cell) >= 0) + int(BonusTile(cell) >= 0) +
                     int(EnemyTile(cell) >= 0) + int(BabyTile(cell) >= 0) +
                     int(HiddenFieldsOf(cell).Any());
        }
    }
    return count;
}

void TmxLevelWriter::WriteMapAttributes(int nextObjectId) {
    xml_.writeAttribute("version", kTmxVersion);
    xml_.writeAttribute("tiledversion", kTiledVersion);
    xml_.writeAttribute("orientation", "orthogonal");
    xml_.writeAttribute("renderorder", "right-down");
    xml_.writeAttribute("width", QString::number(kGridSize));
    xml_.writeAttribute("height", QString::number(kGridSize));
    xml_.writeAttribute("tilewidth", QString::number(kTiledTileSize));
    xml_.writeAttribute("tileheight", QString::number(kTiledTileSize));
    xml_.writeAttribute("infinite", "0");
    // The layers have the ids 1 to 6, so this is 2 + 5 = 7.
    xml_.writeAttribute("nextlayerid", QString::number(kFirstObjectLayerId + 5));
    xml_.writeAttribute("nextobjectid", QString::number(nextObjectId));
}

// Compares the counters kept in the store with what the cells really hold, and writes just those
// that differ. A stored 12 against 10 counted platforms is written as 12; a counter that agrees is
// left out, as it can be had from the cells.
void TmxLevelWriter::WriteCounterProperties() {
    const LevelCellCounts counts = CountLevelCells(store_, level_);
    const struct {
        const char* name;
        std::int32_t stored;
        std::int32_t counted;
    } counters[] = {
        {kPlatformCountProperty, store_.platformCount[level_], counts.platforms},
        {kBonusCountProperty, store_.bonusCount[level_], counts.bonuses},
        {kEnemyCountProperty, store_.enemyCount[level_], counts.enemies},
    };
    bool any = false;
    for (const auto& counter : counters) {
        if (counter.stored == counter.counted) {
            continue;
        }
        // Opened at the first difference, so that a level whose counters all agree gets no empty
        // properties element.
        if (!any) {
            xml_.writeStartElement("properties");
            any = true;
        }
        WriteProperty(counter.name, counter.stored);
    }
    if (any) {
        xml_.writeEndElement();
    }
}

// The firstgid values must be the ones WriteTileLayer and WriteThingLayer add to their tile
// numbers, since a gid finds its tile by subtracting the firstgid of its tileset.
void TmxLevelWriter::WriteTilesetReferences() {
    xml_.writeEmptyElement("tileset");
    xml_.writeAttribute("firstgid", QString::number(kTilesFirstGid));
    xml_.writeAttribute("source", kTilesTilesetFile);
    xml_.writeEmptyElement("tileset");
    xml_.writeAttribute("firstgid", QString::number(kSpritesFirstGid));
    xml_.writeAttribute("source", kSpritesTilesetFile);
}

// CSV as Tiled writes it: a row per line, each but the last ending in a comma.
void TmxLevelWriter::WriteTileLayer() {
    xml_.writeStartElement("layer");
    xml_.writeAttribute("id", QString::number(kTilesLayerId));
    xml_.writeAttribute("name", kTilesLayer);
    xml_.writeAttribute("width", QString::number(kGridSize));
    xml_.writeAttribute("height", QString::number(kGridSize));
    xml_.writeStartElement("data");
    xml_.writeAttribute("encoding", "csv");
    QString csv = "\n";
    // Room for three digits and a comma per cell and a newline per row. This is just a
    // reservation; longer numbers still fit.
    csv.reserve(kGridSize * kGridSize * 4 + kGridSize);
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            // In TMX a gid of 0 means an empty cell, so tile 0 has to be written as
            // kTilesFirstGid.
            csv += QString::number(kTilesFirstGid + Cell(row, column).tile);
            // False for the very last cell alone; the last cell of any other row still gets its
            // comma before the newline.
            if (row + 1 < kGridSize || column + 1 < kGridSize) {
                csv += ',';
            }
        }
        csv += '\n';
    }
    xml_.writeCharacters(csv);
    xml_.writeEndElement();
    xml_.writeEndElement();
}

// One pass over the grid per layer, row by row. The layer element is written even when no cell has
// such a thing.
void TmxLevelWriter::WriteThingLayer(int layerId, const char* name,
                                     int (*spriteTile)(const LevelCell&)) {
    xml_.writeStartElement("objectgroup");
    xml_.writeAttribute("id", QString::number(layerId));
    xml_.writeAttribute("name", name);
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            const LevelCell& cell = Cell(row, column);
            const int tile = spriteTile(cell);
            if (tile < 0) {
                continue;
            }
            xml_.writeStartElement("object");
            xml_.writeAttribute("id", QString::number(nextObjectId_++));
            xml_.writeAttribute("gid", QString::number(kSpritesFirstGid + tile));
            // A tile object stands on its bottom-left corner.
            xml_.writeAttribute("x", QString::number(column * kTiledTileSize));
            // The bottom edge of the cell, hence row + 1: with tiles of 60 pixels, row 2 and
            // column 3 give x 180 and y 180, though the cell begins at y 120.
            xml_.writeAttribute("y", QString::number((row + 1) * kTiledTileSize));
            xml_.writeAttribute("width", QString::number(kTiledTileSize));
            xml_.writeAttribute("height", QString::number(kTiledTileSize));
            // The function pointer tells which layer this is. Passing a wrapper around EnemyTile
            // instead would silently drop the direction and speed.
            if (spriteTile == EnemyTile) {
                WriteEnemyProperties(cell);
            }
            xml_.writeEndElement();
        }
    }
    xml_.writeEndElement();
}

// Writes both values even when they equal those of the reset cell, because HiddenFieldsOf reports
// nothing about a pictured enemy.
void TmxLevelWriter::WriteEnemyProperties(const LevelCell& cell) {
    xml_.writeStartElement("properties");
    WriteProperty(kDirectionProperty, DirectionName(cell.enemyDirection));
    WriteProperty(kSpeedProperty, cell.enemySpeed);
    xml_.writeEndElement();
}

// Hidden, so that neither Tiled nor tmxrasterizer draws the rectangles over the level.
void TmxLevelWriter::WriteCellDataLayer(int layerId) {
    xml_.writeStartElement("objectgroup");
    xml_.writeAttribute("id", QString::number(layerId));
    xml_.writeAttribute("name", kCellDataLayer);
    xml_.writeAttribute("visible", "0");
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            const LevelCell& cell = Cell(row, column);
            if (!HiddenFieldsOf(cell).Any()) {
                continue;
            }
            xml_.writeStartElement("object");
            xml_.writeAttribute("id", QString::number(nextObjectId_++));
            xml_.writeAttribute("x", QString::number(column * kTiledTileSize));
            // A rectangle without a gid is placed by its top-left corner, unlike the tile objects:
            // row 2 gives y 120 here, not 180.
            xml_.writeAttribute("y", QString::number(row * kTiledTileSize));
            xml_.writeAttribute("width", QString::number(kTiledTileSize));
            xml_.writeAttribute("height", QString::number(kTiledTileSize));
            WriteCellDataProperties(cell);
            xml_.writeEndElement();
        }
    }
    xml_.writeEndElement();
}

// Called for cells where Any() holds, so the properties element has at least one entry.
void TmxLevelWriter::WriteCellDataProperties(const LevelCell& cell) {
    const HiddenFields hidden = HiddenFieldsOf(cell);
    xml_.writeStartElement("properties");
    // Alphabetical, the order in which Tiled writes properties back.
    if (hidden.bonusKind) {
        WriteProperty(kBonusKindProperty, cell.bonusKind);
    }
    if (hidden.enemyDirection) {
        WriteProperty(kEnemyDirectionProperty, DirectionName(cell.enemyDirection));
    }
    if (hidden.enemyKind) {
        WriteProperty(kEnemyKindProperty, cell.enemyKind);
    }
    if (hidden.enemySpeed) {
        WriteProperty(kEnemySpeedProperty, cell.enemySpeed);
    }
    xml_.writeEndElement();
}

// Without the type attribute Tiled would take the number for a string. The attributes must
// directly follow writeEmptyElement, which is what they attach to.
void TmxLevelWriter::WriteProperty(const char* name, std::int32_t value) {
    xml_.writeEmptyElement("property");
    xml_.writeAttribute("name", name);
    xml_.writeAttribute("type", "int");
    xml_.writeAttribute("value", QString::number(value));
}

// A string property has no type attribute in Tiled's own files.
void TmxLevelWriter::WriteProperty(const char* name, const char* value) {
    xml_.writeEmptyElement("property");
    xml_.writeAttribute("name", name);
    xml_.writeAttribute("value", value);
}

}  // namespace

// The writer is a temporary that is gone at the end of its statement, so nothing points at out any
// more when it is returned.
QByteArray WriteLevelTmx(const LevelStore& store, int level) {
    QByteArray out;
    TmxLevelWriter(store, level, out).Write();
    return out;
}

}  // namespace LevelEditor
