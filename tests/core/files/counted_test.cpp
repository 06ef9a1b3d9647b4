#include <gtest/gtest.h>

#include <QString>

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
    EXPECT_EQ(Counted(c.count, c.singular, c.plural).toStdString(), c.expected);
}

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
    const char* expected;
};

class RussianCountedNoun : public testing::TestWithParam<RussianCase> {};

TEST_P(RussianCountedNoun, TakesTheFormOfItsLastDigits) {
    EXPECT_EQ(RussianCounted(GetParam().count, QStringLiteral("уровень"), QStringLiteral("уровня"),
                             QStringLiteral("уровней")),
              QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, RussianCountedNoun,
    testing::Values(RussianCase{1, "1 уровень"}, RussianCase{2, "2 уровня"},
                    RussianCase{4, "4 уровня"}, RussianCase{5, "5 уровней"},
                    RussianCase{0, "0 уровней"}, RussianCase{11, "11 уровней"},
                    RussianCase{12, "12 уровней"}, RussianCase{14, "14 уровней"},
                    RussianCase{21, "21 уровень"}, RussianCase{22, "22 уровня"},
                    RussianCase{100, "100 уровней"}, RussianCase{111, "111 уровней"}));

}  // namespace
