#pragma once

#include <sys/types.h>

#include <QString>

namespace LevelEditor {

// What a path that is not a regular file names, as messages word it: "a folder", "a FIFO",
// "a character device", "a block device", "a socket", "a symbolic link".
QString FileKindName(mode_t mode);

}  // namespace LevelEditor
