#pragma once

#include <QString>
#include <QStringList>

#include "files/Result.h"
#include "level/LevelCodec.h"
#include "level/LevelStore.h"

namespace LevelEditor {

// Writes the levels of store that header counts into folder, which must exist, as Tiled maps
// (level-001.tmx, ...), with the world that shows them all (levels.world) and the two tilesets
// with their pictures drawn from the built-in atlas (see TiledMapping.h for the names). Each file
// is written atomically; a failure names the file.
Result WriteTiledExport(const LevelStore& store, const LevelFileHeader& header,
                        const QString& folder);

// The maps in folder of levels past those header counts (level-004.tmx ... after an export of
// three levels), in level order: what an earlier export of more levels left there, which the
// world does not name.
QStringList LeftoverLevelMaps(const QString& folder, const LevelFileHeader& header);

}  // namespace LevelEditor
