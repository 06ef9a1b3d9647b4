/*
 * Reads Tiled maps, singly or through a world file, into the level store. For each map it loads
 * the text, parses it, finds each tileset the map refers to and hands map and tilesets on to fill
 * one level. A TiledFilesRead is passed through all calls: it gathers the paths of files read and
 * keeps parsed tilesets, so maps that share one do not load it again. Files in Tiled's JSON format
 * are refused with a command that converts them.
 */
#include "exchange/TiledImport.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <utility>
#include <vector>

#include "exchange/TiledWorld.h"
#include "exchange/TmxLevelReader.h"
#include "files/Counted.h"
#include "files/MessageText.h"
#include "files/WholeFile.h"

namespace LevelEditor {

namespace {

// Tiled's JSON formats (.tmj maps, .tsj tilesets) begin with an object, TMX and TSX with "<".
bool IsJsonText(const QByteArray& text) {
    // Judges by content, not by file name. White space before the brace is skipped, but only the
    // first 64 bytes are looked at, so a large file is not copied to find out.
    const QByteArray start = text.left(64).trimmed();
    return start.startsWith('{');
}

// The same path, ending in .tmx instead of what it ends in.
QString TmxPathFor(const QString& path) {
    // Only the last suffix is replaced: "cave.old.tmj" becomes "cave.old.tmx" in the same folder.
    const QFileInfo info(path);
    return QDir::cleanPath(info.dir().filePath(info.completeBaseName() + ".tmx"));
}

Result JsonMapRefusal(const QString& mapPath) {
    return Result::Failure(
        QString("%1: a map in Tiled's JSON format, which import-tmx does not "
                "read; make a TMX map of it with: %2")
            .arg(Quoted(mapPath, -1), TiledExportMapCommand(mapPath, TmxPathFor(mapPath))));
}

// The tileset a map refers to: its own embedded one, or the external file it names, read once.
Result TilesetOf(const TmxTilesetReference& reference, const QString& mapPath,
                 const QDir& mapFolder, TiledFilesRead& read, TmxTileset& tileset) {
    if (reference.source.isEmpty()) {
        tileset = reference.embedded;
        return {};
    }
    // A relative source is resolved against the folder of the map, not the working directory.
    const QString tsxPath = QDir::cleanPath(mapFolder.filePath(reference.source));
    FileIdentity identity;
    // Parsed tilesets are kept by file identity rather than by path text. When the file cannot be
    // identified, the lookup result is ignored and the tileset is not kept either, as unidentified
    // files would otherwise share one entry.
    const bool identified = IdentifyFile(tsxPath, identity);
    if (const auto found = read.tilesets.find(identity);
        identified && found != read.tilesets.end()) {
        tileset = found->second;
        return {};
    }
    const QString place =
        QString("%1: line %2: tileset").arg(Quoted(mapPath, -1)).arg(reference.line);
    QByteArray tsx;
    if (const Result readTsx = ReadWholeFile(tsxPath, tsx, kMostTilesetBytes); !readTsx) {
        return readTsx.About(place);
    }
    // Noted as soon as the bytes are in, so a file that is refused further on is listed too.
    read.paths << tsxPath;
    if (IsJsonText(tsx)) {
        // Exported with its tilesets inside, the map needs no tileset file at all.
        return Result::Failure(
            QString("%1 %2 is in Tiled's JSON format, which import-tmx does "
                    "not read; put the tilesets into the map with: %3")
                .arg(place, Quoted(reference.source, -1), TiledExportMapCommand(mapPath, mapPath)));
    }
    if (const Result parsed = ParseTsxTileset(tsx, tileset); !parsed) {
        return parsed.About(Quoted(tsxPath, -1));
    }
    if (identified) {
        // Only a tileset that parsed gets here, so a later hit can be used without checking it
        // again.
        read.tilesets.emplace(identity, tileset);
    }
    return {};
}

QString TakenHeaderNote(const QString& worldPath, const LevelFileHeader& header) {
    return QString(
               "%1: no properties \"magic\" and \"levelCount\" (Tiled's world tool drops "
               "them when it saves a world); taken as the editor saves: magic %2 and %3, one "
               "per map")
        .arg(Quoted(worldPath, -1))
        .arg(header.magic)
        .arg(Counted(header.levelCount, "level", "levels"));
}

}  // namespace

// Both paths go through ShellWord, since the command is meant to be copied from a message into a
// shell.
QString TiledExportMapCommand(const QString& path, const QString& tmxPath) {
    return QString("tiled --export-map --embed-tilesets %1 %2")
        .arg(ShellWord(path), ShellWord(tmxPath));
}

// Fills one level of store. It does not reset that level itself; ReadWorldLevels resets the whole
// store before its first call.
Result ReadLevelMap(const QString& mapPath, TiledFilesRead& read, LevelStore& store, int level) {
    QByteArray text;
    if (const Result readMap = ReadWholeFile(mapPath, text, kMostMapBytes); !readMap) {
        return readMap;
    }
    read.paths << mapPath;
    if (IsJsonText(text)) {
        return JsonMapRefusal(mapPath);
    }
    TmxMap map;
    if (const Result parsed = ParseTmxMap(text, map); !parsed) {
        return parsed.About(Quoted(mapPath, -1));
    }
    const QDir mapFolder = QFileInfo(mapPath).dir();
    // Kept parallel to map.tilesets: entry i is the tileset that reference i resolves to, which is
    // how ReadLevelFromTmx gets them paired.
    std::vector<TmxTileset> tilesets(map.tilesets.size());
    for (std::size_t i = 0; i < map.tilesets.size(); ++i) {
        if (const Result found = TilesetOf(map.tilesets[i], mapPath, mapFolder, read, tilesets[i]);
            !found) {
            return found;
        }
    }
    return ReadLevelFromTmx(map, tilesets, store, level).About(Quoted(mapPath, -1));
}

Result ReadWorldLevels(const QString& worldPath, LevelFileHeader& header, LevelStore& store,
                       QString& note, TiledFilesRead& read) {
    QByteArray text;
    if (const Result readWorld = ReadWholeFile(worldPath, text, kMostWorldBytes); !readWorld) {
        return readWorld;
    }
    read.paths << worldPath;
    TiledWorldLevels world;
    if (const Result parsed = ReadTiledWorld(text, world); !parsed) {
        return parsed.About(Quoted(worldPath, -1));
    }
    const QDir worldFolder = QFileInfo(worldPath).dir();
    // All names are checked before the store is reset, so a world that names a .tmj map is refused
    // with the store untouched. The suffix is compared exactly; a JSON map under another name is
    // caught by its content in ReadLevelMap.
    for (const QString& name : world.maps) {
        if (QFileInfo(name).suffix() == "tmj") {
            const QString mapPath = QDir::cleanPath(worldFolder.filePath(name));
            return Result::Failure(
                QString("%1: %2 is a map in Tiled's JSON format, which import-tmx does not "
                        "read; make a TMX map of it with: %3, and name %4 in the world")
                    .arg(Quoted(worldPath, -1), Quoted(name, -1),
                         TiledExportMapCommand(mapPath, TmxPathFor(mapPath)),
                         Quoted(QFileInfo(TmxPathFor(name)).fileName(), -1)));
        }
    }
    ResetLevelStore(store);
    // A map's position in the world's list decides its level: the first becomes level 0. Levels
    // past the last map stay as the reset left them. A failure here leaves the maps read so far in
    // the store.
    for (int level = 0; level < world.maps.size(); ++level) {
        const QString mapPath = QDir::cleanPath(worldFolder.filePath(world.maps[level]));
        if (const Result readMap = ReadLevelMap(mapPath, read, store, level); !readMap) {
            return readMap;
        }
    }
    // Header and note are set only after every map has been read, so a failure leaves both as the
    // caller had them.
    header = world.header;
    note = world.headerTaken ? TakenHeaderNote(worldPath, header) : QString();
    return {};
}

}  // namespace LevelEditor
