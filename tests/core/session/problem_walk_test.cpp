// The walk of F8 and Shift+F8 over conflicts and design problems: in order, round at the ends,
// and from a stop that has gone (decided, mended) to its neighbour by place.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "session/ProblemWalk.h"

namespace LevelEditor {
namespace {

using Kind = ProblemStop::Kind;

// A conflict on level 1, then level 1's own problem, a cell of level 1, two problems of one cell
// of level 3.
const std::vector<ProblemStop> kStops{
    {Kind::Conflict, 0, 48, 45, {}, "conflict"},
    {Kind::Design, 0, -1, -1, "start", "no start"},
    {Kind::Design, 0, 30, 60, "reach", "out of reach"},
    {Kind::Design, 2, 10, 10, "no enemy on S", "enemy on S"},
    {Kind::Design, 2, 10, 10, "start", "second start"},
};

struct WalkCase {
    const char* name;
    std::optional<ProblemStop> from;
    bool forward;
    std::optional<std::size_t> to;
};

class Walk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(Walk, GoesToTheNeighbour) {
    EXPECT_EQ(StepThrough(kStops, GetParam().from, GetParam().forward), GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Walk,
    ::testing::Values(
        WalkCase{"FirstStepForward", std::nullopt, true, 0},
        WalkCase{"FirstStepBack", std::nullopt, false, 4}, WalkCase{"Next", kStops[1], true, 2},
        WalkCase{"Previous", kStops[1], false, 0}, WalkCase{"RoundFromTheLast", kStops[4], true, 0},
        WalkCase{"RoundFromTheFirst", kStops[0], false, 4},
        WalkCase{"TwoProblemsOfOneCellInTurn", kStops[3], true, 4},
        // Gone: the conflict decided, a problem of a cell mended.
        WalkCase{"GoneConflictForward", ProblemStop{Kind::Conflict, 0, 50, 80, {}, "x"}, true, 1},
        WalkCase{"GoneConflictBack", ProblemStop{Kind::Conflict, 0, 50, 80, {}, "x"}, false, 0},
        WalkCase{"GoneCellForward", ProblemStop{Kind::Design, 1, 5, 5, "reach", "x"}, true, 3},
        WalkCase{"GoneCellBack", ProblemStop{Kind::Design, 1, 5, 5, "reach", "x"}, false, 2},
        WalkCase{"GoneAtTheSamePlaceGoesToTheOtherThere",
                 ProblemStop{Kind::Design, 2, 10, 10, "count E at most 1", "x"}, true, 3},
        WalkCase{"GonePastTheLastGoesRound", ProblemStop{Kind::Design, 9, 1, 1, "x", "x"}, true, 0},
        WalkCase{"GoneBeforeTheFirstGoesRound", ProblemStop{Kind::Conflict, 0, 0, 0, {}, "x"},
                 false, 4}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

TEST(Walk, NowhereWithoutStops) {
    EXPECT_EQ(StepThrough({}, std::nullopt, true), std::nullopt);
    EXPECT_EQ(StepThrough({}, kStops[0], false), std::nullopt);
}

}  // namespace
}  // namespace LevelEditor
