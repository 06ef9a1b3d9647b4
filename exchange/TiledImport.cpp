#include "exchange/TiledImport.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <utility>
#include <vector>

#include "exchange/TiledWorld.h"
#include "exchange/TmxLevelReader.h"
#include "level/MessageText.h"
#include "level/WholeFile.h"

namespace LevelEditor {

namespace {

// The tileset a map refers to: its own embedded one, or the external file it names, read once.
Result TilesetOf(const TmxTilesetReference& reference, const QString& mapPath,
                 TilesetsByPath& known, TmxTileset& tileset) {
    if (reference.source.isEmpty()) {
        tileset = reference.embedded;
        return {};
    }
    const QString tsxPath = QDir::cleanPath(QFileInfo(mapPath).dir().filePath(reference.source));
    if (const auto found = known.find(tsxPath); found != known.end()) {
        tileset = found->second;
        return {};
    }
    QByteArray tsx;
    if (const Result read = ReadWholeFile(tsxPath, tsx); !read) {
        return read.About(
            QString("%1: line %2: tileset").arg(Quoted(mapPath, -1)).arg(reference.line));
    }
    if (const Result parsed = ParseTsxTileset(tsx, tileset); !parsed) {
        return parsed.About(Quoted(tsxPath, -1));
    }
    known.emplace(tsxPath, tileset);
    return {};
}

}  // namespace

Result ReadLevelMap(const QString& mapPath, TilesetsByPath& known, LevelStore& store, int level) {
    QByteArray text;
    if (const Result read = ReadWholeFile(mapPath, text); !read) {
        return read;
    }
    TmxMap map;
    if (const Result parsed = ParseTmxMap(text, map); !parsed) {
        return parsed.About(Quoted(mapPath, -1));
    }
    std::vector<TmxTileset> tilesets(map.tilesets.size());
    for (std::size_t i = 0; i < map.tilesets.size(); ++i) {
        if (const Result found = TilesetOf(map.tilesets[i], mapPath, known, tilesets[i]); !found) {
            return found;
        }
    }
    return ReadLevelFromTmx(map, tilesets, store, level).About(Quoted(mapPath, -1));
}

Result ReadWorldLevels(const QString& worldPath, LevelFileHeader& header, LevelStore& store) {
    QByteArray text;
    if (const Result read = ReadWholeFile(worldPath, text); !read) {
        return read;
    }
    QStringList maps;
    if (const Result world = ReadTiledWorld(text, header, maps); !world) {
        return world.About(Quoted(worldPath, -1));
    }
    ResetLevelStore(store);
    const QDir worldFolder = QFileInfo(worldPath).dir();
    TilesetsByPath tilesets;
    for (int level = 0; level < maps.size(); ++level) {
        const QString mapPath = QDir::cleanPath(worldFolder.filePath(maps[level]));
        if (const Result read = ReadLevelMap(mapPath, tilesets, store, level); !read) {
            return read;
        }
    }
    return {};
}

}  // namespace LevelEditor
