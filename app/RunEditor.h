#pragma once

#include <QString>

#include "session/DocumentFile.h"

namespace LevelEditor {

class EditorApplication;

// The text shown when the editor's pictures cannot be loaded.
inline const QString kCannotLoadPictures = QStringLiteral("Не удается загрузить рисунки... :(");

// Builds the window on the primary screen with the real keyboard and sound, working on file,
// and runs the editor until the window is closed or SIGTERM, SIGINT or SIGHUP ends it, keeping a
// copy of the unsaved work (LevelDocument). Without its pictures (the atlas at atlasPath) no tick
// ever runs: the reason goes to standard error, a message box says that the pictures cannot be
// loaded, and it returns. Returns the program's exit code, 0.
int RunEditor(EditorApplication& application, const QString& atlasPath, const DocumentFile& file);

}  // namespace LevelEditor
