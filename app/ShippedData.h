#pragma once

#include <QString>
#include <QStringList>

namespace LevelEditor {

// The folders that hold the files shipped with the editor (its sounds, in a folder "Sound"), in
// the order they are looked in: the program's own folder (a build folder, where the build copies
// them beside the program), then the data folder of an installation, share/level-editor beside
// the program's bin/. The data folder is found from the program's folder, never by a path fixed
// at build time, so that the program finds its own files wherever it is installed or unpacked.
QStringList ShippedDataFolders(const QString& programFolder);

}  // namespace LevelEditor
