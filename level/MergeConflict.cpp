#include "level/MergeConflict.h"

#include <QDir>
#include <QFileInfo>

#include "level/LevelFileNames.h"

namespace LevelEditor {

QString ConflictsFileBeside(const QString& levelFile) {
    const QFileInfo file(levelFile);
    const QString name = LevelFileNames(levelFile).conflicts;
    // A name without a folder stays one: "Levels.conflicts", not "./Levels.conflicts".
    return levelFile.contains('/') ? QDir(file.path()).filePath(name) : name;
}

}  // namespace LevelEditor
