#pragma once

#include <QString>
#include <QtGlobal>

namespace LevelEditor {

// A number with its noun, for the messages of the level check and leveltool: "1 level",
// "2 levels", "0 bytes". English takes the singular for one (and minus one) only.
QString Counted(qint64 count, const char* singular, const char* plural);

}  // namespace LevelEditor
