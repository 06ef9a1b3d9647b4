/*
 * Checks how CellFindings turns findings about single cells into report lines. Cells are added
 * either with the words of the finding or through a handle from FindingFor, and AppendLines then
 * writes one line for each finding that has cells. The level is counted from 0 going in and from 1
 * in the text, while rows and columns keep their numbers.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <string>
#include <vector>

#include "level/CellFindings.h"

using namespace LevelEditor;

namespace {

// Row comes before column here, but the lines name the column first: {1, 2} reads "column 2, row
// 1".
struct Finding {
    int row;
    int column;
    const char* what;
};

struct FindingsCase {
    const char* name;
    std::vector<Finding> findings;
    std::vector<std::string> lines;
};

class CellFindingsLines : public testing::TestWithParam<FindingsCase> {};

TEST_P(CellFindingsLines, GroupCellsThatShareAFinding) {
    CellFindings findings(4);
    for (const Finding& finding : GetParam().findings) {
        findings.Add({4, finding.row, finding.column}, finding.what);
    }
    QStringList lines;
    findings.AppendLines(lines);
    std::vector<std::string> plain;
    for (const QString& line : lines) {
        plain.push_back(line.toStdString());
    }
    EXPECT_EQ(plain, GetParam().lines);
}

// At most three cells are spelled out: five cells give three places "and 2 more". In the last case
// "b" precedes "a" because its first cell was added earlier, so the lines are not sorted by their
// words.
INSTANTIATE_TEST_SUITE_P(
    Findings, CellFindingsLines,
    testing::Values(
        FindingsCase{"None", {}, {}},
        FindingsCase{"OneCell", {{1, 2, "odd"}}, {"level 5, column 2, row 1: odd"}},
        FindingsCase{"ThreeCells",
                     {{1, 2, "odd"}, {1, 3, "odd"}, {7, 0, "odd"}},
                     {"level 5, 3 cells (column 2, row 1; column 3, row 1; column 0, row 7): odd"}},
        FindingsCase{"MoreThanThree",
                     {{1, 2, "odd"}, {1, 3, "odd"}, {7, 0, "odd"}, {8, 8, "odd"}, {9, 9, "odd"}},
                     {"level 5, 5 cells (column 2, row 1; column 3, row 1; column 0, row 7; and 2 "
                      "more): odd"}},
        FindingsCase{"InTheOrderOfTheirFirstCell",
                     {{1, 1, "b"}, {1, 2, "a"}, {1, 3, "b"}},
                     {"level 5, 2 cells (column 1, row 1; column 3, row 1): b",
                      "level 5, column 2, row 1: a"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A caller with many cells names a finding once and adds cells to it by its handle.
TEST(CellFindings, AddsCellsToAFindingByItsHandle) {
    CellFindings findings(0);
    const CellFindings::Finding tiles = findings.FindingFor("tiles");
    // Asking for a handle adds no cell, and a finding without cells must leave no line in the
    // result below.
    const CellFindings::Finding unused = findings.FindingFor("never added to");
    EXPECT_EQ(findings.FindingFor("tiles"), tiles);
    EXPECT_NE(unused, tiles);
    findings.AddTo(tiles, {0, 3, 4});
    // The same words lead to the finding behind the handle, so both cells share one line.
    findings.Add({0, 5, 6}, "tiles");
    QStringList lines;
    findings.AppendLines(lines);
    EXPECT_EQ(lines, QStringList{"level 1, 2 cells (column 4, row 3; column 6, row 5): tiles"});
}

}  // namespace
