/*
 * Checks that Counted joins a number to the right form of its noun, with both forms supplied by
 * the caller because a plural such as "enemies" can't be built by adding an s.
 */
#include <gtest/gtest.h>

#include <QString>

#include "level/Counted.h"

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

// The singular goes with 1 and also with -1; 0 and -3 take the plural. The 11 shows that the last
// digit doesn't decide, and 20251244 that digits aren't grouped.
INSTANTIATE_TEST_SUITE_P(Numbers, CountedNoun,
                         testing::Values(CountedCase{1, "level", "levels", "1 level"},
                                         CountedCase{2, "level", "levels", "2 levels"},
                                         CountedCase{0, "level", "levels", "0 levels"},
                                         CountedCase{-1, "level", "levels", "-1 level"},
                                         CountedCase{-3, "level", "levels", "-3 levels"},
                                         CountedCase{1, "enemy", "enemies", "1 enemy"},
                                         CountedCase{20251244, "byte", "bytes", "20251244 bytes"},
                                         CountedCase{11, "cell", "cells", "11 cells"}));

}  // namespace
