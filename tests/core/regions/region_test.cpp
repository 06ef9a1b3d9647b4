/*
 * Checks two operations on rectangles of cells: spanning two corner cells given in either order,
 * and cutting a rectangle down to its part within the 90 by 90 grid. Both are table tests, where a
 * case struct feeds a parameterised fixture and its name becomes the name of the test. Expected
 * rectangles read column first, although the corners are given row first.
 */
#include <gtest/gtest.h>

#include "regions/Region.h"

using namespace LevelEditor;

namespace {

struct SpanningCase {
    const char* name;
    // Both corners belong to the rectangle, so a side is the difference plus one: rows 10 and 19
    // with columns 20 and 39 give {20, 10, 20, 10}.
    int rowA, columnA, rowB, columnB;
    CellRect expected;  // column, row, width, height
};

class CellRectSpanning : public testing::TestWithParam<SpanningCase> {};

TEST_P(CellRectSpanning, IncludesBothCellsInEitherOrder) {
    const SpanningCase& c = GetParam();
    EXPECT_EQ(CellRect::Spanning(c.rowA, c.columnA, c.rowB, c.columnB), c.expected);
    EXPECT_EQ(CellRect::Spanning(c.rowB, c.columnB, c.rowA, c.columnA), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, CellRectSpanning,
    testing::Values(SpanningCase{"OneCell", 7, 8, 7, 8, {8, 7, 1, 1}},
                    SpanningCase{"DownRight", 10, 20, 19, 39, {20, 10, 20, 10}},
                    SpanningCase{"DownLeft", 10, 39, 19, 20, {20, 10, 20, 10}},
                    SpanningCase{"OneRow", 45, 0, 45, 89, {0, 45, 90, 1}},
                    SpanningCase{"OneColumn", 0, 3, 89, 3, {3, 0, 1, 90}},
                    SpanningCase{"WholeGrid", 89, 89, 0, 0, {0, 0, 90, 90}}),
    [](const testing::TestParamInfo<SpanningCase>& info) { return info.param.name; });

struct InGridCase {
    const char* name;
    CellRect rect;
    CellRect expected;
};

class CellRectInGrid : public testing::TestWithParam<InGridCase> {};

TEST_P(CellRectInGrid, KeepsThePartWithinTheGrid) {
    EXPECT_EQ(GetParam().rect.InGrid(), GetParam().expected);
}

// The cut leaves the far edge in place: column -3 with width 12 covers -3 to 8, so 0 to 8 remain,
// 9 wide. Where nothing remains the result is the default rectangle, not an empty one at the old
// position.
INSTANTIATE_TEST_SUITE_P(
    Rects, CellRectInGrid,
    testing::Values(InGridCase{"Inside", {10, 20, 12, 8}, {10, 20, 12, 8}},
                    InGridCase{"WholeGrid", {0, 0, 90, 90}, {0, 0, 90, 90}},
                    InGridCase{"PastTheRightEdge", {85, 20, 12, 8}, {85, 20, 5, 8}},
                    InGridCase{"PastTheBottomEdge", {10, 86, 12, 8}, {10, 86, 12, 4}},
                    InGridCase{"BeforeTheLeftEdge", {-3, 20, 12, 8}, {0, 20, 9, 8}},
                    InGridCase{"AboveTheTopEdge", {10, -7, 12, 8}, {10, 0, 12, 1}},
                    InGridCase{"OverEveryEdge", {-5, -5, 100, 100}, {0, 0, 90, 90}},
                    InGridCase{"LastCell", {89, 89, 3, 3}, {89, 89, 1, 1}},
                    InGridCase{"WhollyRight", {90, 20, 5, 5}, {}},
                    InGridCase{"WhollyAbove", {10, -8, 5, 8}, {}},
                    InGridCase{"Empty", {10, 20, 0, 8}, {}},
                    InGridCase{"NegativeSize", {10, 20, 5, -2}, {}}),
    [](const testing::TestParamInfo<InGridCase>& info) { return info.param.name; });

}  // namespace
