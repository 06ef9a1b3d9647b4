/*
 * Writes two Tiled tilesets as XML, one for the tile codes and one for the sprites. Both go
 * through WriteTsx, which is given the name, the tile count and the image and asks a naming
 * function, CodeName or SpriteName, for the type of each tile. The text is returned as bytes; no
 * file is written here.
 */
#include "level/TsxTilesetWriter.h"

#include <QString>
#include <QXmlStreamWriter>
#include <functional>

#include "level/GameRules.h"
#include "level/TiledMapping.h"

namespace LevelEditor {

namespace {

// The code as leveltool check names it: hex, and the character when it is printable ASCII.
QString CodeName(int code) {
    const QString hex = "0x" + QString::number(code, 16).toUpper().rightJustified(2, '0');
    // Code 0x53 becomes 0x53 "S", while a space, 0x20, stays bare hex.
    return code >= 0x21 && code <= 0x7E ? QString("%1 \"%2\"").arg(hex, QChar(code)) : hex;
}

// The order of the tests matters: a tile that is neither platform nor baby and lies below the
// first enemy tile counts as a bonus.
QString SpriteName(int tile) {
    if (tile == kPlatformSpriteTile) {
        return "platform";
    }
    if (tile == kBabySpriteTile) {
        return "baby";
    }
    if (tile < kFirstEnemySpriteTile) {
        return QString("bonus %1").arg(tile - kFirstBonusSpriteTile + kFirstBonusKind);
    }
    return QString("enemy %1").arg(tile - kFirstEnemySpriteTile + kFirstEnemyKind);
}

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
    // The attributes written next belong to this element until another one starts.
    xml.writeEmptyElement("image");
    xml.writeAttribute("source", image);
    xml.writeAttribute("width", QString::number(columns * kTiledTileSize));
    // Rows are rounded up: 10 tiles in 4 columns give 13 / 4 = 3 rows.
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
    return WriteTsx(kTilesTilesetName, kTileCodeCount, kTilesImageColumns, kTilesImageFile,
                    CodeName);
}

QByteArray WriteSpritesTsx() {
    return WriteTsx(kSpritesTilesetName, kSpriteTileCount, kSpriteTileCount, kSpritesImageFile,
                    SpriteName);
}

}  // namespace LevelEditor
