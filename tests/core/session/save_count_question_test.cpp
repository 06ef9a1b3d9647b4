// What Save asks when unsaved work lies past the save count: the levels changed, named in the
// number that agrees with how many; the count that would write them; and the empty levels that
// count would write besides, counted from the store.
#include <gtest/gtest.h>

#include <QString>
#include <ostream>
#include <utility>
#include <vector>

#include "level/EmptyLevels.h"
#include "level/LevelStore.h"
#include "session/SaveCountQuestion.h"
#include "support/test_stores.h"

namespace LevelEditor {
namespace {

struct QuestionCase {
    const char* name;
    int levelsToSave;
    std::vector<int> pastCount;                 // levels 0..99 changed past the count
    std::vector<std::pair<int, int>> designed;  // runs of levels (first, last) holding anything
    const char* question;
};

void PrintTo(const QuestionCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveCountQuestionText : public testing::TestWithParam<QuestionCase> {};

TEST_P(SaveCountQuestionText, NamesTheLevelsTheCountAndTheEmptyLevelsWrittenBesides) {
    const QuestionCase& c = GetParam();
    auto store = ResetStore();
    for (const auto& [first, last] : c.designed) {
        for (int level = first; level <= last; ++level) {
            store->cells[level][45][45].tile = '1';
        }
    }

    EXPECT_EQ(SaveCountQuestion(*store, c.pastCount, c.levelsToSave),
              QString::fromUtf8(c.question));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveCountQuestionText,
    testing::Values(
        // Level 57 changed back to empty, nothing designed after level 13: all 44 are empty.
        QuestionCase{"FortyFourEmpty",
                     13,
                     {56},
                     {{0, 12}},
                     "Уровень 57 изменён, но сохраняются только 13. Сохранять 57 уровней? "
                     "Вместе с ними сохранятся 44 пустых уровня."},
        QuestionCase{"TheChangedLevelIsNoneOfThem",
                     13,
                     {56},
                     {{0, 12}, {56, 56}},
                     "Уровень 57 изменён, но сохраняются только 13. Сохранять 57 уровней? "
                     "Вместе с ними сохранятся 43 пустых уровня."},
        QuestionCase{"NoneEmpty",
                     13,
                     {56},
                     {{0, 56}},
                     "Уровень 57 изменён, но сохраняются только 13. Сохранять 57 уровней?"},
        // Empty levels within the count are written anyway: they are not said.
        QuestionCase{"EmptyOnlyWithinTheCount",
                     12,
                     {12},
                     {{12, 12}},
                     "Уровень 13 изменён, но сохраняются только 12. Сохранять 13 уровней?"},
        QuestionCase{"OneEmptyBetweenTwoChanged",
                     12,
                     {12, 14},
                     {{12, 12}, {14, 14}},
                     "Уровни 13, 15 изменены, но сохраняются только 12. Сохранять 15 уровней? "
                     "Вместе с ними сохранится 1 пустой уровень."},
        QuestionCase{"TwentyOneEmpty",
                     1,
                     {1, 23},
                     {{1, 1}, {23, 23}},
                     "Уровни 2, 24 изменены, но сохраняется только 1. Сохранять 24 уровня? "
                     "Вместе с ними сохранится 21 пустой уровень."},
        QuestionCase{"FiveEmptyAmongDesigned",
                     21,
                     {21, 22, 23, 40},
                     {{21, 35}},
                     "Уровни 22–24, 41 изменены, но сохраняется только 21. Сохранять 41 уровень? "
                     "Вместе с ними сохранятся 5 пустых уровней."},
        QuestionCase{"OneEmptyUpToTheLastLevel",
                     50,
                     {97, 99},
                     {{50, 97}, {99, 99}},
                     "Уровни 98, 100 изменены, но сохраняются только 50. Сохранять 100 уровней? "
                     "Вместе с ними сохранится 1 пустой уровень."}),
    [](const testing::TestParamInfo<QuestionCase>& info) { return info.param.name; });

// A level with nothing in its cells but a counter is not empty: Save writes what it holds.
TEST(EmptyLevels, AreThoseLikeAResetLevelInEveryCellAndCounter) {
    auto store = ResetStore();
    store->cells[3][0][0].babyMark = true;
    store->enemyCount[4] = 1;
    store->cells[5][89][89].tile = 'E';

    EXPECT_EQ(EmptyLevelsAmong(*store, 0, 10), 7);
    EXPECT_EQ(EmptyLevelsAmong(*store, 3, 6), 0);
    EXPECT_EQ(EmptyLevelsAmong(*store, 6, 6), 0);
    EXPECT_EQ(EmptyLevelsAmong(*store, 90, 120), 10);
}

}  // namespace
}  // namespace LevelEditor
