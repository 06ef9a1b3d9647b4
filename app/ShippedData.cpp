#include "app/ShippedData.h"

#include <QDir>

namespace LevelEditor {

QStringList ShippedDataFolders(const QString& programFolder) {
    // EDITOR_DATA_FROM_PROGRAM: the installed data folder relative to the installed program's,
    // as the install rules lay them out ("../share/level-editor").
    return {programFolder,
            QDir::cleanPath(programFolder + QStringLiteral("/" EDITOR_DATA_FROM_PROGRAM))};
}

}  // namespace LevelEditor
