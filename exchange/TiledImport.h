#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <map>

#include "exchange/TmxMap.h"
#include "files/Result.h"
#include "files/WholeFile.h"
#include "level/LevelCodec.h"
#include "level/LevelStore.h"

namespace LevelEditor {

// Levels read from Tiled's files on disk: a map with the external tilesets it names, and a world
// with every map it names. Failures begin with the file they are about.

// The most bytes read of each file. The largest map of a level, a thing or hidden data of every
// kind in every cell, is 4.1 MB as export-tmx or Tiled writes it (4.2 MB with XML tiles); a
// tileset or a world is a few kilobytes. Only regular files are read (see ReadWholeFile): a path in
// a world or a map that names a device, a FIFO or a larger file is refused before anything is read
// from it.
inline constexpr qint64 kMostMapBytes = qint64{8} << 20;      // 8 MiB
inline constexpr qint64 kMostTilesetBytes = qint64{1} << 20;  // 1 MiB
inline constexpr qint64 kMostWorldBytes = qint64{1} << 20;    // 1 MiB

// The files an import read: its external tilesets by the file they are, so that a tileset that
// the maps of a world share, or that one map names under many paths (through links, "a/../"), is
// read and parsed once; and the path of every file read, world, maps and tilesets, so that the
// import's output can be told from them.
struct TiledFilesRead {
    std::map<FileIdentity, TmxTileset> tilesets;
    QStringList paths;
};

// Reads the map at mapPath and the external tilesets it names (relative to the map: those in
// read are taken from there, those read are added to it), and fills level (0..99) of store.
// A map or tileset in Tiled's JSON format is refused with the tiled command that makes a TMX
// map of it.
Result ReadLevelMap(const QString& mapPath, TiledFilesRead& read, LevelStore& store, int level);

// Reads the world at worldPath into header, and the maps it names into the levels of store that
// header counts; every other level is reset. A world without its properties gives the header
// the editor would save, and note then says so in one line; otherwise note is left empty.
Result ReadWorldLevels(const QString& worldPath, LevelFileHeader& header, LevelStore& store,
                       QString& note, TiledFilesRead& read);

// The command of Tiled that makes the TMX map at tmxPath of the map at path, with every tileset
// inside it: "tiled --export-map --embed-tilesets maps/level-001.tmj maps/level-001.tmx".
QString TiledExportMapCommand(const QString& path, const QString& tmxPath);

}  // namespace LevelEditor
