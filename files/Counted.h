#pragma once

#include <QString>
#include <QtGlobal>

namespace LevelEditor {

// A number with its noun, for the messages of the level check and leveltool: "1 level",
// "2 levels", "0 bytes". English takes the singular for one (and minus one) only.
QString Counted(qint64 count, const char* singular, const char* plural);

// The same in Russian, for the window: "1 уровень", "3 уровня", "5 уровней", "11 уровней",
// "21 уровень". one is the form after 1, few after 2 to 4, many after 0 and 5 to 20.
QString RussianCounted(qint64 count, const QString& one, const QString& few, const QString& many);

}  // namespace LevelEditor
