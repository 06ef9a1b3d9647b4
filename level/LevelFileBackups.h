#pragma once

#include <QString>

#include "level/Result.h"

namespace LevelEditor {

// Every Save keeps the level file it replaces: the folder "Levels.backup" beside the file holds
// the last kLevelBackupsKept of them, named by the time they were replaced
// ("Levels.backup/Levels.2026-12-17_10-32-05.dat"), so that a Save made by mistake loses nothing.
inline constexpr char kLevelBackupFolder[] = "Levels.backup";
inline constexpr int kLevelBackupsKept = 10;

// Keeps the file at path as the newest backup beside it, when there is a file there; gives the
// backup's path (empty when there was nothing to keep). On failure the Save must not go on. A hard
// link costs neither time nor space, and the Save then puts a new file in its place; where the file
// system has no links, the file is copied. Older backups beyond kLevelBackupsKept are removed.
Result KeepLevelBackup(const QString& path, QString& backupPath);

}  // namespace LevelEditor
