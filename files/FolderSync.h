#pragma once

#include <QString>

#include "files/Result.h"

namespace LevelEditor {

// Makes the names in folder durable: a file renamed, linked or removed there is on the disk only
// once its folder is, and a power cut before that can bring back the old name, although the
// file's own bytes were synced. Call it after the change, before telling anyone it is done. A
// file system that cannot sync a folder (it keeps no such state) counts as done.
Result SyncFolder(const QString& folder);

}  // namespace LevelEditor
