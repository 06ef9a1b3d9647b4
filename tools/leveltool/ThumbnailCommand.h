#pragma once

#include <QString>

namespace LevelEditor {

// leveltool thumbnail -s SIZE IN OUT: the first level of the level file IN as a PNG picture of
// at most SIZE x SIZE pixels (see DrawLevelThumbnail), for a file manager's thumbnailer. A file
// that holds no level shows level 1 as the editor does after loading it: reset. Exit 0, or 2
// with one line that says why nothing was written.
int RunThumbnail(const QString& path, const QString& output, int size);

}  // namespace LevelEditor
