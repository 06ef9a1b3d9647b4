#pragma once

#include <QString>
#include <cstdint>

#include "files/DatedFiles.h"
#include "files/Result.h"
#include "level/LevelFileNames.h"
#include "level/LevelStore.h"

namespace LevelEditor {

// Every Save keeps the level file it replaces: the folder named after the file beside it
// ("Levels.backup" beside "Levels.dat", "castle.backup" beside "castle.bin"; LevelFileNames.h)
// holds the last kLevelBackupsKept of them, named by the time they were replaced and their number
// in the order they were made ("Levels.backup/Levels.2026-12-17_10-32-05.4.dat"; the last are
// told by that number, DatedFiles.h), so that a Save made by mistake loses nothing.
inline constexpr char kLevelBackupFolder[] = "Levels.backup";
inline constexpr int kLevelBackupsKept = 10;

// The backups of the level file that names names, in folder.
DatedFiles LevelBackups(const QString& folder, const LevelFileNames& names);

// Saves as SaveLevelFile does, keeping the file it replaces as the newest backup beside path.
// The backup is taken before the file is replaced, and it stays only when the Save succeeded:
// a failed Save leaves the backups as they were. A file that holds the same bytes as the newest
// backup is not kept again, so that Saves with nothing changed do not push the real backups out.
// A symbolic link at path is written through to the regular file it leads to (and stays a link);
// the backup holds that file's bytes. A hard link costs neither time nor space, and the Save then
// puts a new file in its place; where the file system has none, the file is copied. A file that
// cannot be kept is not replaced. backupPath gets the backup kept (empty when none was). Older
// backups beyond kLevelBackupsKept are removed, never the one just kept.
Result SaveLevelFileKeepingBackup(const QString& path, const LevelStore& store,
                                  std::int32_t levelsToSave, QString& backupPath);

}  // namespace LevelEditor
