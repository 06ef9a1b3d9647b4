/*
 * Turns a file name into a path relative to the current directory.
 */
#include "session/DocumentFile.h"

namespace LevelEditor {

QString DocumentFile::PathOf(const QString& name) const {
    return QDir::current().relativeFilePath(QDir(folder_).absoluteFilePath(name));
}

}  // namespace LevelEditor
