#pragma once

#include <QString>
#include <map>

#include "exchange/TmxMap.h"
#include "level/LevelCodec.h"
#include "level/LevelStore.h"
#include "level/Result.h"

namespace LevelEditor {

// Levels read from Tiled's files on disk: a map with the external tilesets it names, and a world
// with every map it names. Failures begin with the file they are about.

// External tilesets by their clean path: the maps of a world share them, so that each is read
// and parsed once.
using TilesetsByPath = std::map<QString, TmxTileset>;

// Reads the map at mapPath and the external tilesets it names (relative to the map: those in
// known are taken from there, those read are added to it), and fills level (0..99) of store.
Result ReadLevelMap(const QString& mapPath, TilesetsByPath& known, LevelStore& store, int level);

// Reads the world at worldPath into header, and the maps it names into the levels of store that
// header counts; every other level is reset.
Result ReadWorldLevels(const QString& worldPath, LevelFileHeader& header, LevelStore& store);

}  // namespace LevelEditor
