#pragma once

#include <QByteArrayView>
#include <QString>

#include "files/Result.h"

namespace LevelEditor {

// Writes bytes to path so that path afterwards holds either what it held before or all of
// bytes, never a part: the bytes go to a temporary file beside path, which replaces it only once
// every byte was written and flushed, and the folder is synced after the rename. Every file the
// editor and leveltool write goes through here.
//
// What is at path must be a regular file or nothing: a device, a FIFO, a socket or a folder is
// refused (replacing /dev/null with a regular file would break the system's), and so is a
// symbolic link. This is the rule for the files the editor and leveltool name themselves inside
// a folder (the recovery copy, the backups, the maps and pictures of an export): a link planted
// there must not make them write somewhere else.
//
// On failure nothing at path has changed, no temporary file is left, and the message says why in
// one line that names the file, e.g. "out.png: cannot write: No space left on device" or
// "maps/tiles.png: not written: a symbolic link, ...".
Result WriteFileAtomically(const QString& path, QByteArrayView bytes);

// The same for a file the user named (leveltool's -o, the editor's "Levels.dat"): a symbolic link
// there is followed when it leads to a regular file, which is then replaced as above, and the
// link stays a link to it. A link that leads to anything else, or nowhere, is refused.
Result WriteFileAtomicallyThroughLink(const QString& path, QByteArrayView bytes);

// The file that WriteFileAtomicallyThroughLink(path) would replace: path, or the regular file a
// link there leads to (a path without links); or the refusal that the write would give.
Result FileReplacedThroughLink(const QString& path, QString& replaced);

}  // namespace LevelEditor
