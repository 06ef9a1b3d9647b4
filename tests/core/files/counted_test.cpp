/*
 * Checks how a number and the words around it agree in messages, first in English, then in
 * Russian. Table rows go through parameterised tests, and the Russian table feeds two of them, one
 * for the noun after the number and one for the verb before it. The last test covers a different
 * rule, where a list is singular for exactly one item.
 */
#include <gtest/gtest.h>

#include <QString>
#include <utility>
#include <vector>

#include "files/Counted.h"

using namespace LevelEditor;

namespace {

struct CountedCase {
    qint64 count;
    const char* singular;
    const char* plural;
    const char* expected;
};

class CountedNoun : public testing::TestWithParam<CountedCase> {};

TEST_P(CountedNoun, TakesTheSingularForOneOnly) {
    const CountedCase& c = GetParam();
    // As a std::string the result is compared with the expected text by content, and a failure
    // prints it readably.
    EXPECT_EQ(Counted(c.count, c.singular, c.plural).toStdString(), c.expected);
}

// The sign plays no part in the choice, so -1 is singular and -3 plural. Zero is plural, and so is
// 11, since English ignores the last digit.
INSTANTIATE_TEST_SUITE_P(Numbers, CountedNoun,
                         testing::Values(CountedCase{1, "level", "levels", "1 level"},
                                         CountedCase{2, "level", "levels", "2 levels"},
                                         CountedCase{0, "level", "levels", "0 levels"},
                                         CountedCase{-1, "level", "levels", "-1 level"},
                                         CountedCase{-3, "level", "levels", "-3 levels"},
                                         CountedCase{1, "enemy", "enemies", "1 enemy"},
                                         CountedCase{20251244, "byte", "bytes", "20251244 bytes"},
                                         CountedCase{11, "cell", "cells", "11 cells"}));

struct RussianCase {
    qint64 count;
    const char* expected;  // the count with its noun
    const char* verb;  // the verb before it, singular or plural: "сохраняется 21 уровень"
};

class RussianCountedNoun : public testing::TestWithParam<RussianCase> {};

TEST_P(RussianCountedNoun, TakesTheFormOfItsLastDigits) {
    EXPECT_EQ(RussianCounted(GetParam().count, QStringLiteral("уровень"), QStringLiteral("уровня"),
                             QStringLiteral("уровней")),
              QString::fromUtf8(GetParam().expected));
}

// This verb has two forms where the noun has three, so the plural is passed for both the second
// and the third.
TEST_P(RussianCountedNoun, AWordBeforeTheNumberAgreesAlike) {
    const QString plural = QStringLiteral("сохраняются");
    EXPECT_EQ(RussianForm(GetParam().count, QStringLiteral("сохраняется"), plural, plural),
              QString::fromUtf8(GetParam().verb));
}

// The last two digits decide before the last one: 11, 12, 14, 111 and 112 take the third form,
// while 21 and 101 take the first and 22 the second.
INSTANTIATE_TEST_SUITE_P(
    Numbers, RussianCountedNoun,
    testing::Values(
        RussianCase{1, "1 уровень", "сохраняется"}, RussianCase{2, "2 уровня", "сохраняются"},
        RussianCase{4, "4 уровня", "сохраняются"}, RussianCase{5, "5 уровней", "сохраняются"},
        RussianCase{0, "0 уровней", "сохраняются"}, RussianCase{11, "11 уровней", "сохраняются"},
        RussianCase{12, "12 уровней", "сохраняются"}, RussianCase{14, "14 уровней", "сохраняются"},
        RussianCase{21, "21 уровень", "сохраняется"}, RussianCase{22, "22 уровня", "сохраняются"},
        RussianCase{25, "25 уровней", "сохраняются"},
        RussianCase{100, "100 уровней", "сохраняются"},
        RussianCase{101, "101 уровень", "сохраняется"},
        RussianCase{111, "111 уровней", "сохраняются"},
        RussianCase{112, "112 уровней", "сохраняются"},
        RussianCase{-1, "-1 уровень", "сохраняется"}, RussianCase{-3, "-3 уровня", "сохраняются"}));

// A list agrees by how many it names, not by what that count ends in: 21 levels are several.
TEST(RussianListForm, IsSingularForOneItemOnly) {
    const QString one = QStringLiteral("Уровень");
    const QString several = QStringLiteral("Уровни");
    // 21 is the telling row: RussianCounted gives it the singular noun, but a list of 21 items
    // takes the plural.
    for (const auto& [items, expected] : std::vector<std::pair<std::size_t, QString>>{
             {1, one}, {2, several}, {5, several}, {11, several}, {21, several}, {0, several}}) {
        EXPECT_EQ(RussianListForm(items, one, several), expected) << items << " items";
    }
}

}  // namespace
