#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "level/Result.h"

namespace LevelEditor {

// Reads the whole file at path into bytes, when it is a regular file (or a symbolic link to one)
// of at most mostBytes bytes. Anything else is refused with the path and the reason, without
// reading from it and without ever waiting: a FIFO (which would block until a writer comes), a
// device (/dev/zero never ends), a socket or a folder, and a file larger than mostBytes (which
// the caller chooses as far more than any file it reads can hold). A failure is one line, such
// as "maps/tiles.tsx: cannot open: No such file or directory" or "maps/tiles.tsx: not a regular
// file but a FIFO; only regular files are read"; bytes is then left as it was.
Result ReadWholeFile(const QString& path, QByteArray& bytes, qint64 mostBytes);

}  // namespace LevelEditor
