/*
 * Checks the function that turns a stroke between two grid cells into the ordered list of cells it
 * crosses, both ends included. A table pins the exact cells of short strokes. A sweep of strokes
 * from (45, 45) then checks ends, length and adjacency.
 */
#include "regions/CellLine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace LevelEditor {
namespace {

struct LineCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must not repeat.
    const char* name;
    CellPoint from;
    CellPoint to;
    std::vector<CellPoint> cells;
};

class CellLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CellLineTest, CrossesTheCellsOfTheStroke) {
    EXPECT_EQ(CellLine(GetParam().from, GetParam().to), GetParam().cells);
}

// Points are row, column. Slant is exactly halfway between rows at column 2 and stays on row 0;
// SteepBack is halfway at row 2 and stays on column 1. A tie keeps to the side the stroke came
// from.
INSTANTIATE_TEST_SUITE_P(
    Lines, CellLineTest,
    ::testing::Values(LineCase{"OneCell", {5, 7}, {5, 7}, {{5, 7}}},
                      LineCase{"Right", {5, 7}, {5, 10}, {{5, 7}, {5, 8}, {5, 9}, {5, 10}}},
                      LineCase{"Left", {5, 10}, {5, 7}, {{5, 10}, {5, 9}, {5, 8}, {5, 7}}},
                      LineCase{"Up", {8, 2}, {6, 2}, {{8, 2}, {7, 2}, {6, 2}}},
                      LineCase{"Diagonal", {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
                      LineCase{"Slant", {0, 0}, {1, 4}, {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}}},
                      LineCase{
                          "SteepBack", {4, 1}, {0, 0}, {{4, 1}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// However long and whichever way, a stroke leaves no gap: each cell touches the one before it,
// and there is one cell for every column or row crossed, whichever are more.
TEST(CellLine, LeavesNoGapInAnyDirection) {
    const CellPoint from{45, 45};
    for (int row = 0; row < 90; row += 7) {
        for (int column = 0; column < 90; column += 5) {
            const std::vector<CellPoint> line = CellLine(from, {row, column});
            ASSERT_EQ(line.front(), from);
            ASSERT_EQ(line.back(), (CellPoint{row, column}));
            // For (0, 20) this is max(45, 25) + 1 = 46 cells.
            const auto expected = std::max(std::abs(row - 45), std::abs(column - 45)) + 1;
            ASSERT_EQ(line.size(), static_cast<std::size_t>(expected));
            // With the length fixed above, steps of at most one also rule out repeated cells.
            for (std::size_t i = 1; i < line.size(); ++i) {
                ASSERT_LE(std::abs(line[i].row - line[i - 1].row), 1);
                ASSERT_LE(std::abs(line[i].column - line[i - 1].column), 1);
            }
        }
    }
}

}  // namespace
}  // namespace LevelEditor
