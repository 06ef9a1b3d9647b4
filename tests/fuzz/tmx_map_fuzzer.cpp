// Feeds arbitrary text to the reader of level maps, as import-tmx reads a map: parsed, its
// tilesets resolved (embedded; tiles.tsx and sprites.tsx as export-tmx writes them; any other
// file a tileset "other" of three tiles, which no cell may use), and given its meaning for the
// game. Whatever it refuses must come with a one-line reason; whatever it
// accepts must come back the same when written as a map and read again.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzRequire.h"
#include "exchange/TiledMapping.h"
#include "exchange/TmxLevelReader.h"
#include "exchange/TmxLevelWriter.h"
#include "exchange/TmxMap.h"
#include "exchange/TsxTilesetWriter.h"
#include "level/LevelStore.h"

using namespace LevelEditor;

namespace {

// 19 MB each: too large for the stack, and kept between inputs to spare the allocation.
LevelStore imported;
LevelStore reimported;

TmxTileset Parsed(const QByteArray& tsx) {
    TmxTileset tileset;
    Require(ParseTsxTileset(tsx, tileset).Ok());
    return tileset;
}

// What a map reads as level 0 of store: empty, or the one-line reason it is refused.
QString ReadMap(const QByteArray& text, LevelStore& store) {
    static const TmxTileset tiles = Parsed(WriteTilesTsx());
    static const TmxTileset sprites = Parsed(WriteSpritesTsx());
    static const TmxTileset other{"other", kTiledTileSize, kTiledTileSize, 3, {}};
    TmxMap map;
    if (const Result parsed = ParseTmxMap(text, map); !parsed) {
        return parsed.Message();
    }
    std::vector<TmxTileset> tilesets;
    for (const TmxTilesetReference& reference : map.tilesets) {
        tilesets.push_back(reference.source.isEmpty()                ? reference.embedded
                           : reference.source == kTilesTilesetFile   ? tiles
                           : reference.source == kSpritesTilesetFile ? sprites
                                                                     : other);
    }
    return ReadLevelFromTmx(map, tilesets, store, 0).Message();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString problem = ReadMap(text, imported);
    if (!problem.isEmpty()) {
        Require(IsOneCleanLine(problem));
        return 0;
    }
    Require(ReadMap(WriteLevelTmx(imported, 0), reimported).isEmpty());
    Require(reimported.platformCount[0] == imported.platformCount[0] &&
            reimported.bonusCount[0] == imported.bonusCount[0] &&
            reimported.enemyCount[0] == imported.enemyCount[0]);
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            Require(reimported.cells[0][row][column] == imported.cells[0][row][column]);
        }
    }
    return 0;
}
