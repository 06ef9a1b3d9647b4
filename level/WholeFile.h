#pragma once

#include <QByteArray>
#include <QString>

#include "level/Result.h"

namespace LevelEditor {

// Reads the whole file at path into bytes. A failure names the file and says why, such as
// "maps/tiles.tsx: cannot open: No such file or directory"; bytes is then left as it was.
Result ReadWholeFile(const QString& path, QByteArray& bytes);

}  // namespace LevelEditor
