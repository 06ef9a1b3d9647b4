#include "files/Counted.h"

#include <QLatin1StringView>

namespace LevelEditor {

QString Counted(qint64 count, const char* singular, const char* plural) {
    const bool one = count == 1 || count == -1;
    return QString::number(count) + ' ' + QLatin1StringView(one ? singular : plural);
}

QString RussianCounted(qint64 count, const QString& one, const QString& few, const QString& many) {
    const qint64 last = (count < 0 ? -count : count) % 100;
    const qint64 digit = last % 10;
    const QString& noun = last >= 11 && last <= 14   ? many
                          : digit == 1               ? one
                          : digit >= 2 && digit <= 4 ? few
                                                     : many;
    return QString::number(count) + ' ' + noun;
}

}  // namespace LevelEditor
