#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "files/Result.h"
#include "level/GameRules.h"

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
    QString objectAlignment;  // empty when the text gives none ("unspecified")
};

// A tileset of a map: embedded (source empty), or an external TSX file that the caller reads.
struct TmxTilesetReference {
    std::uint32_t firstGid = 0;
    QString source;
    TmxTileset embedded;
    qint64 line = 0;
};

// How Tiled shows a layer: hidden (visible="0") or drawn shifted by its offset in pixels.
struct TmxLayerView {
    bool visible = true;
    double offsetX = 0;
    double offsetY = 0;
};

struct TmxTileLayer {
    QString name;
    TmxLayerView view;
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
    std::optional<double> width;  // as the text gives it; Tiled leaves out a size of 0
    std::optional<double> height;
    double rotation = 0;
    bool visible = true;
    std::vector<TmxProperty> properties;
    qint64 line = 0;
};

struct TmxObjectLayer {
    QString name;
    TmxLayerView view;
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

// What a map can hold and still be a level, so that no text costs more than a level's worth of
// memory to read: one tile layer, an object of each of the five object layers in each cell, and
// the four properties of the object that has the most ("cell data"); elements nested no deeper
// than Tiled writes them (class properties inside class properties); and far more tilesets than
// the two a level uses, each of which may be a file to read.
inline constexpr int kMostTmxTileLayers = 1;
inline constexpr int kMostTmxObjects = 5 * kGridSize * kGridSize;
inline constexpr int kMostTmxProperties = 4;
inline constexpr int kMostTmxNesting = 32;
inline constexpr int kMostTmxTilesets = 64;

// Reads TMX text into map: tile layer data in CSV, base64 (line-wrapped or not), base64 with
// zlib or gzip, or XML tiles, as Tiled writes them (zstd is refused). A map of another kind or
// size is refused at its first line, before any layer data is taken into memory; so is a map that
// holds more than the limits above, without recursion however deep its elements nest. A failure
// is one line that begins with the place, such as "line 12: unknown encoding \"hex\"".
Result ParseTmxMap(const QByteArray& text, TmxMap& map);

// Reads a TSX file's tileset; failures as above.
Result ParseTsxTileset(const QByteArray& text, TmxTileset& tileset);

}  // namespace LevelEditor
