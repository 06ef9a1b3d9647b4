#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "level/Result.h"

namespace LevelEditor {

// A Tiled map as its TMX text says it, before any meaning for the game is given to it: what
// the reader of level maps needs and nothing more. Each part keeps the line it began on, so
// that a refusal can say where to look.

struct TmxProperty {
    QString name;
    QString type;  // "string" when the text gives none, as Tiled does
    QString value;
    qint64 line = 0;
};

// A tileset as a map or a TSX file describes it.
struct TmxTileset {
    QString name;
    int tileWidth = 0;
    int tileHeight = 0;
    int tileCount = 0;
};

// A tileset of a map: embedded (source empty), or an external TSX file that the caller reads.
struct TmxTilesetReference {
    std::uint32_t firstGid = 0;
    QString source;
    TmxTileset embedded;
    qint64 line = 0;
};

struct TmxTileLayer {
    QString name;
    std::vector<std::uint32_t> gids;  // width * height of the map, row after row
    qint64 line = 0;
};

struct TmxObject {
    int id = 0;
    QString shape;  // empty for a rectangle or a tile object, else "ellipse", "point", ...
    bool hasGid = false;
    std::uint32_t gid = 0;
    double x = 0;
    double y = 0;
    double rotation = 0;
    std::vector<TmxProperty> properties;
    qint64 line = 0;
};

struct TmxObjectLayer {
    QString name;
    std::vector<TmxObject> objects;
    qint64 line = 0;
};

// Only maps a level can be are read: orthogonal, finite, 90 x 90 tiles of 60 x 60 pixels.
struct TmxMap {
    std::vector<TmxProperty> properties;
    std::vector<TmxTilesetReference> tilesets;
    std::vector<TmxTileLayer> tileLayers;
    std::vector<TmxObjectLayer> objectLayers;
};

// Reads TMX text into map: tile layer data in CSV, base64, base64 with zlib or gzip, or XML
// tiles, as Tiled writes them (zstd is refused). A map of another kind or size is refused at
// its first line, before any layer data is taken into memory. A failure is one line that begins
// with the place, such as "line 12: unknown encoding \"hex\"".
Result ParseTmxMap(const QByteArray& text, TmxMap& map);

// Reads a TSX file's tileset; failures as above.
Result ParseTsxTileset(const QByteArray& text, TmxTileset& tileset);

}  // namespace LevelEditor
