#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "files/Result.h"
#include "level/LevelCodec.h"

namespace LevelEditor {

// The Tiled world (levels.world, JSON) that lays a level file's maps out ten to a row, so that
// Tiled's world view shows every level at once. What belongs to the file as a whole, its magic
// number and level count, is in the world's "properties" list in Tiled's own form
// ({"name", "type": "int", "value"}). Tiled 1.8 reads them but its world tool drops them when
// it saves the world; a world without them stands for what the editor would save of the maps:
// magic 222 and one level per map.

// The name of the map of a level (0..99): level-001.tmx for the first.
QString LevelMapFileName(int level);

// The level (0..99) whose map a file name (or the last part of a path) is, level-001.tmx for the
// first; -1 for any other name.
int LevelOfMapFile(const QString& fileName);

// The world for a file with this header: one map per level it holds.
QByteArray WriteTiledWorld(const LevelFileHeader& header);

// What a world says of a level file.
struct TiledWorldLevels {
    LevelFileHeader header;
    // The file names of the maps (as the world gives them, relative to it) in level order.
    QStringList maps;
    // The world has no properties: the header is the one the editor would save of the maps.
    bool headerTaken = false;
};

// Reads a world. The maps must be exactly level-001.tmx .. of the levels the count holds, each
// once, in any order and at any place; a map in Tiled's JSON format (level-001.tmj) is taken
// as a level's name too, for the reader of the map to refuse. Fails with one line that names the
// place and what is wrong, such as "maps[3].fileName: level-120.tmx is no level of a file of 12
// levels".
Result ReadTiledWorld(const QByteArray& text, TiledWorldLevels& world);

}  // namespace LevelEditor
