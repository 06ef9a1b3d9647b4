/*
 * Builds the text in one pass, run by run.
 */
#include "session/LevelNumbers.h"

#include <QStringList>

namespace LevelEditor {

QString LevelNumbers(const std::vector<int>& levels) {
    QStringList parts;
    for (std::size_t first = 0; first < levels.size();) {
        std::size_t last = first;
        while (last + 1 < levels.size() && levels[last + 1] == levels[last] + 1) {
            ++last;
        }
        // The difference is one less than the run's length: levels 12 to 19 give 7 and become
        // "13–20", while 4 and 5 give 1 and stay "5, 6".
        if (last - first >= 2) {
            parts << QStringLiteral("%1–%2").arg(levels[first] + 1).arg(levels[last] + 1);
        } else {
            for (std::size_t i = first; i <= last; ++i) {
                parts << QString::number(levels[i] + 1);
            }
        }
        first = last + 1;
    }
    return parts.join(QStringLiteral(", "));
}

}  // namespace LevelEditor
