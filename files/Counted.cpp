/*
 * Joins numbers to nouns for messages, choosing the noun's form by the rules of English or
 * Russian.
 */
#include "files/Counted.h"

#include <QLatin1StringView>

namespace LevelEditor {

QString Counted(qint64 count, const char* singular, const char* plural) {
    const bool one = count == 1 || count == -1;
    return QString::number(count) + ' ' + QLatin1StringView(one ? singular : plural);
}

QString RussianForm(qint64 count, const QString& one, const QString& few, const QString& many) {
    const qint64 last = (count < 0 ? -count : count) % 100;
    const qint64 digit = last % 10;
    // The teens are tested before the last digit, or 12 would take few. So 111 leaves 11 and takes
    // many, while 121 leaves 21 and takes one.
    return last >= 11 && last <= 14   ? many
           : digit == 1               ? one
           : digit >= 2 && digit <= 4 ? few
                                      : many;
}

QString RussianCounted(qint64 count, const QString& one, const QString& few, const QString& many) {
    return QString::number(count) + ' ' + RussianForm(count, one, few, many);
}

QString RussianListForm(std::size_t items, const QString& one, const QString& several) {
    return items == 1 ? one : several;
}

}  // namespace LevelEditor
