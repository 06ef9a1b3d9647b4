/*
 * Joins the number and the fitting one of the two given noun forms with a space.
 */
#include "level/Counted.h"

#include <QLatin1StringView>

namespace LevelEditor {

QString Counted(qint64 count, const char* singular, const char* plural) {
    const bool one = count == 1 || count == -1;
    return QString::number(count) + ' ' + QLatin1StringView(one ? singular : plural);
}

}  // namespace LevelEditor
