#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <compare>

#include "files/Result.h"

namespace LevelEditor {

// Reads the whole file at path into bytes, when it is a regular file (or a symbolic link to one)
// of at most mostBytes bytes. Anything else is refused with the path and the reason, without
// reading from it and without ever waiting: a FIFO (which would block until a writer comes), a
// device (/dev/zero never ends), a socket or a folder, and a file larger than mostBytes (which
// the caller chooses as far more than any file it reads can hold). A failure is one line, such
// as "maps/tiles.tsx: cannot open: No such file or directory" or "maps/tiles.tsx: not a regular
// file but a FIFO; only regular files are read"; bytes is then left as it was.
Result ReadWholeFile(const QString& path, QByteArray& bytes, qint64 mostBytes);

// The same for a file of which only the first mostBytes bytes can matter (the level file, whose
// reader ignores what follows its levels): a longer file is not refused, and the rest of it is
// not read. modified, when given, gets the time the file was last written.
Result ReadFileStart(const QString& path, QByteArray& bytes, qint64 mostBytes,
                     QDateTime* modified = nullptr);

// Reads what an open descriptor gives to its end (standard input: a pipe, a file, a device), in
// steps that never hold more than mostBytes + 1 bytes, so that an endless stream is refused at
// the limit without taking more memory. name is how messages call it ("standard input").
Result ReadStreamToEnd(int descriptor, const QString& name, QByteArray& bytes, qint64 mostBytes);

// Which file a path leads to, whatever the path: the same file named through a link or through
// "a/../" has the same identity.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    auto operator<=>(const FileIdentity&) const = default;
};

// The identity of the file at path (through links); false when there is none to be found.
bool IdentifyFile(const QString& path, FileIdentity& identity);

}  // namespace LevelEditor
