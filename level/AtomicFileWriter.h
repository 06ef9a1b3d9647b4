#pragma once

#include <QByteArrayView>
#include <QString>

#include "level/Result.h"

namespace LevelEditor {

// Writes bytes to path so that path afterwards holds either what it held before or all of
// bytes, never a part: the bytes go to a temporary file beside path, which replaces it only once
// every byte was written and flushed. Every file the editor and leveltool write goes through
// here.
//
// On failure nothing at path has changed, no temporary file is left, and the message says why in
// one line that names the file, e.g. "out.png: cannot write: No space left on device".
Result WriteFileAtomically(const QString& path, QByteArrayView bytes);

}  // namespace LevelEditor
