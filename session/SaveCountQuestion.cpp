/*
 * Finds the unsaved levels that a Save would leave out and words the question offering a higher
 * save count. UnsavedPastCount picks the levels; its result, once known not to be empty, goes to
 * SaveCountQuestion, which gets the new count from SaveCountCovering. Levels are zero-based
 * indexes here, while counts are one higher than the last index they cover.
 */
#include "session/SaveCountQuestion.h"

#include "files/Counted.h"
#include "level/EmptyLevels.h"
#include "level/LevelCodec.h"
#include "session/LevelNumbers.h"

namespace LevelEditor {

std::vector<int> UnsavedPastCount(const std::vector<int>& unsaved, std::int32_t levelsToSave) {
    const int written = StoredLevels(levelsToSave);
    std::vector<int> past;
    for (const int level : unsaved) {
        // With 12 levels written, indexes 0 to 11 are covered, so index 12 is the first one past
        // the count.
        if (level >= written) {
            past.push_back(level);
        }
    }
    return past;
}

namespace {

// "Вместе с ними сохранятся 44 пустых уровня.", or nothing when none is empty.
QString EmptyLevelsWrittenToo(int empty) {
    // The sentence below starts with a space to part it from the question, so it is left out whole
    // when there is nothing to say.
    if (empty == 0) {
        return {};
    }
    return QStringLiteral(" Вместе с ними %1 %2.")
        .arg(RussianForm(empty, QStringLiteral("сохранится"), QStringLiteral("сохранятся"),
                         QStringLiteral("сохранятся")),
             RussianCounted(empty, QStringLiteral("пустой уровень"),
                            QStringLiteral("пустых уровня"), QStringLiteral("пустых уровней")));
}

}  // namespace

QString SaveCountQuestion(const LevelStore& store, const std::vector<int>& pastCount,
                          std::int32_t levelsToSave) {
    const int written = StoredLevels(levelsToSave);
    const std::int32_t covering = SaveCountCovering(pastCount);
    const QString levels =
        RussianListForm(pastCount.size(), QStringLiteral("Уровень"), QStringLiteral("Уровни"));
    const QString changed =
        RussianListForm(pastCount.size(), QStringLiteral("изменён"), QStringLiteral("изменены"));
    // The count of empty levels starts at the first level the present count leaves out. For index
    // 56 and 13 written levels, covering is 57 and the range holds indexes 13 to 56: 44 levels, of
    // which 43 are empty if only index 56 has work.
    return QStringLiteral("%1 %2 %3, но %4 только %5. Сохранять %6?")
               .arg(levels, LevelNumbers(pastCount), changed,
                    RussianForm(written, QStringLiteral("сохраняется"),
                                QStringLiteral("сохраняются"), QStringLiteral("сохраняются")),
                    QString::number(written),
                    RussianCounted(covering, QStringLiteral("уровень"), QStringLiteral("уровня"),
                                   QStringLiteral("уровней"))) +
           EmptyLevelsWrittenToo(EmptyLevelsAmong(store, written, StoredLevels(covering)));
}

// Relies on ascending order, where the last index is the highest: 12 and 14 give 15. An empty list
// has no last element to read.
std::int32_t SaveCountCovering(const std::vector<int>& pastCount) {
    return pastCount.back() + 1;
}

}  // namespace LevelEditor
