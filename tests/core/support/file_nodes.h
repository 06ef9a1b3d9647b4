#pragma once

#include <QString>
#include <QStringList>

namespace LevelEditor {

// What a test puts where the program is about to write a file: a FIFO (any user can make one),
// a character device of the test's own (the null device's numbers: only root can make one, and
// a system's /dev/null is never tried), or a symbolic link to either.
enum class FileNode { Fifo, LinkToAFifo, Device, LinkToADevice };

// "Fifo", "LinkToAFifo", ...: for test names.
const char* FileNodeName(FileNode node);
bool IsLink(FileNode node);
// The kind of node a write must refuse, as messages word it: "not a regular file but a FIFO".
QString RefusedKind(FileNode node);

// Makes node at path (a link's target beside it, named "node"); false when it cannot be made
// here (a device node without root).
bool MakeFileNode(FileNode node, const QString& path);

// What the folder holds, each entry's name, kind and device numbers, and a regular file's size
// and bytes: equal before and after, the nodes were not touched.
QStringList FolderInventory(const QString& folder);

}  // namespace LevelEditor
