/*
 * Writes tileset descriptions as XML in memory and returns the bytes, leaving it to the caller to
 * store them. Both public functions share one writer and differ in the names, the counts and the
 * function that gives each tile its type.
 */
#include "exchange/TsxTilesetWriter.h"

#include <QString>
#include <QXmlStreamWriter>
#include <functional>

#include "exchange/TiledMapping.h"
#include "files/MessageText.h"
#include "level/GameRules.h"

namespace LevelEditor {

namespace {

QString SpriteName(int tile) {
    // The platform and the baby are picked out first, because the comparison further down would
    // call them a bonus or an enemy.
    if (tile == kPlatformSpriteTile) {
        return "platform";
    }
    if (tile == kBabySpriteTile) {
        return "baby";
    }
    if (tile < kFirstEnemySpriteTile) {
        // Distance from the first bonus tile plus the first kind: the tile after the first bonus
        // is "bonus 2".
        return QString("bonus %1").arg(tile - kFirstBonusSpriteTile + kFirstBonusKind);
    }
    return QString("enemy %1").arg(tile - kFirstEnemySpriteTile + kFirstEnemyKind);
}

// Attributes go to the element begun last, so each element's must be written before the next one
// starts. columns must not be 0, as the height is divided by it.
QByteArray WriteTsx(const char* name, int tileCount, int columns, const char* image,
                    const std::function<QString(int)>& typeOf) {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement("tileset");
    xml.writeAttribute("version", kTmxVersion);
    xml.writeAttribute("tiledversion", kTiledVersion);
    xml.writeAttribute("name", name);
    xml.writeAttribute("tilewidth", QString::number(kTiledTileSize));
    xml.writeAttribute("tileheight", QString::number(kTiledTileSize));
    xml.writeAttribute("tilecount", QString::number(tileCount));
    xml.writeAttribute("columns", QString::number(columns));
    xml.writeEmptyElement("image");
    xml.writeAttribute("source", image);
    xml.writeAttribute("width", QString::number(columns * kTiledTileSize));
    // Rounds up to whole rows: 256 tiles in 16 columns give 271 / 16 = 16 rows, or 960 pixels at
    // 60 each.
    xml.writeAttribute("height",
                       QString::number((tileCount + columns - 1) / columns * kTiledTileSize));
    for (int tile = 0; tile < tileCount; ++tile) {
        xml.writeEmptyElement("tile");
        xml.writeAttribute("id", QString::number(tile));
        xml.writeAttribute("type", typeOf(tile));
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

}  // namespace

QByteArray WriteTilesTsx() {
    // Each tile's type names its code as leveltool check does.
    return WriteTsx(kTilesTilesetName, kTileCodeCount, kTilesImageColumns, kTilesImageFile,
                    [](int code) { return CodeName(static_cast<std::uint8_t>(code)); });
}

QByteArray WriteSpritesTsx() {
    // The tile count serves as the column count too, which makes the image a single row.
    return WriteTsx(kSpritesTilesetName, kSpriteTileCount, kSpriteTileCount, kSpritesImageFile,
                    SpriteName);
}

}  // namespace LevelEditor
