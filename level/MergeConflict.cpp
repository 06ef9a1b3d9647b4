#include "level/MergeConflict.h"

#include <QDir>
#include <QFileInfo>

namespace LevelEditor {

QString ConflictsFileBeside(const QString& levelFile) {
    const QFileInfo file(levelFile);
    return QDir(file.path()).filePath(file.completeBaseName() + QStringLiteral(".conflicts"));
}

}  // namespace LevelEditor
