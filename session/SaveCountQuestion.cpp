#include "session/SaveCountQuestion.h"

#include "files/Counted.h"
#include "level/LevelCodec.h"
#include "session/LevelNumbers.h"

namespace LevelEditor {

std::vector<int> UnsavedPastCount(const std::vector<int>& unsaved, std::int32_t levelsToSave) {
    const int written = StoredLevels(levelsToSave);
    std::vector<int> past;
    for (const int level : unsaved) {
        if (level >= written) {
            past.push_back(level);
        }
    }
    return past;
}

QString SaveCountQuestion(const std::vector<int>& pastCount, std::int32_t levelsToSave) {
    const int written = StoredLevels(levelsToSave);
    // "сохраняется только 1", "сохраняется только 21", "сохраняются только 12"
    const int lastTwo = written % 100;
    const bool one = lastTwo % 10 == 1 && lastTwo != 11;
    return QStringLiteral("Уровни %1 изменены, но %2 только %3. Сохранять %4?")
        .arg(LevelNumbers(pastCount),
             one ? QStringLiteral("сохраняется") : QStringLiteral("сохраняются"),
             QString::number(written),
             RussianCounted(SaveCountCovering(pastCount), QStringLiteral("уровень"),
                            QStringLiteral("уровня"), QStringLiteral("уровней")));
}

std::int32_t SaveCountCovering(const std::vector<int>& pastCount) {
    return pastCount.back() + 1;
}

}  // namespace LevelEditor
