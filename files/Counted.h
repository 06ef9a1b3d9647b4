#pragma once

#include <QString>
#include <QtGlobal>
#include <cstddef>

namespace LevelEditor {

// A number with its noun, for the messages of the level check and leveltool: "1 level",
// "2 levels", "0 bytes". English takes the singular for one (and minus one) only.
QString Counted(qint64 count, const char* singular, const char* plural);

// The form of a Russian word that agrees with a number, by its last two digits: one after 1,
// 21, 101 (but not 11 or 111), few after 2 to 4, 22 to 24 (but not 12 to 14), many after the
// rest. A word before the number agrees too: "сохраняется 21", "сохраняются 22", "выделено 5".
QString RussianForm(qint64 count, const QString& one, const QString& few, const QString& many);

// A number with its noun in Russian, for the window, the noun in the form RussianForm picks:
// "1 уровень", "3 уровня", "5 уровней", "11 уровней", "21 уровень".
QString RussianCounted(qint64 count, const QString& one, const QString& few, const QString& many);

// The form of a Russian word that agrees with a list of items (levels named one by one or as
// runs): one for a single item, several for more, whatever their count ends in: "Уровень 13
// изменён", "Уровни 13, 14 изменены", "Уровни 1–21 изменены".
QString RussianListForm(std::size_t items, const QString& one, const QString& several);

}  // namespace LevelEditor
