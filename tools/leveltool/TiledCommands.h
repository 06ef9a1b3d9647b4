#pragma once

#include <QString>

namespace LevelEditor {

// leveltool export-tmx and import-tmx: every level of a file as a Tiled map and back (see
// level/TmxLevelWriter.h for what the maps hold).

// Writes into folder (made when missing) level-001.tmx ..., levels.world and the two tilesets
// with their pictures; maps of levels past the file's that an earlier export left there are
// named on standard error. Exit 0, or 2 when the file is refused (nothing written) or a file
// cannot be written.
int RunExportTmx(const QString& path, const QString& folder);

// Reads the world at worldPath and every map it names, and writes the level file to output; a
// world without its properties is said on standard error to have given the editor's header.
// Exit 0; 1 when written but check would call something in it odd (its lines on standard
// error); 2 when anything is refused, and then nothing is written.
int RunImportTmx(const QString& worldPath, const QString& output);

// Reads the map at mapPath as level (1..100) of the level file at into, and writes the file back
// with every other byte as it was. A file of fewer levels grows to hold it, as the editor's
// Save would write it: reset levels between, the count raised, nothing after the last level;
// standard error says so. Exit codes as above.
int RunImportTmxInto(const QString& mapPath, const QString& into, int level);

}  // namespace LevelEditor
