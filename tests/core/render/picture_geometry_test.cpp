#include <gtest/gtest.h>

#include <ostream>

#include "level/PictureZoom.h"
#include "regions/Region.h"
#include "render/PictureGeometry.h"

using namespace LevelEditor;

namespace {

// Where the cells lie at each zoom: the viewport (660 x 540 pixels from (0, 50)) around the
// cursor, whose cell has its corner at (300, 290) while the picture follows it; the whole level
// centred in the viewport at 6 pixels a cell.
struct ZoomCase {
    PictureZoom zoom;
    int cursorColumn;
    int cursorRow;
    CellRect viewport;       // the cells shown
    int x, y;                // a pixel
    int column, row;         // the cell under it
    PixelRect cursorPixels;  // where the cursor's cell lies
};

std::ostream& operator<<(std::ostream& out, const ZoomCase& c) {
    return out << CellPixels(c.zoom) << " px, cursor " << c.cursorColumn << "," << c.cursorRow;
}

class PictureGeometryAtZoom : public testing::TestWithParam<ZoomCase> {};

TEST_P(PictureGeometryAtZoom, PlacesTheCellsAndFindsTheCellUnderAPixel) {
    const ZoomCase& c = GetParam();
    const PictureGeometry geometry(c.zoom);
    EXPECT_EQ(geometry.ViewportCells(c.cursorRow, c.cursorColumn), c.viewport);
    EXPECT_EQ(geometry.PixelsOf({c.cursorColumn, c.cursorRow, 1, 1}, c.cursorRow, c.cursorColumn),
              c.cursorPixels);
    // The viewport's cells fill it exactly, or at 6 pixels hold the level in its middle.
    const PixelRect shown = geometry.PixelsOf(c.viewport, c.cursorRow, c.cursorColumn);
    if (geometry.FollowsCursor()) {
        EXPECT_EQ(shown, (PixelRect{0, 50, 660, 590}));
    } else {
        EXPECT_EQ(shown, (PixelRect{60, 50, 600, 590}));
    }
    int row = -1;
    int column = -1;
    ASSERT_TRUE(geometry.ViewportCellAt(c.x, c.y, c.cursorRow, c.cursorColumn, row, column));
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(row, c.row);
    EXPECT_FALSE(geometry.ViewportCellAt(800, 10, c.cursorRow, c.cursorColumn, row, column));
}

INSTANTIATE_TEST_SUITE_P(
    Zooms, PictureGeometryAtZoom,
    testing::Values(
        ZoomCase{
            PictureZoom::Full, 45, 45, {40, 41, 11, 9}, 420, 230, 47, 44, {300, 290, 360, 350}},
        ZoomCase{
            PictureZoom::Half, 45, 45, {35, 37, 22, 18}, 420, 230, 49, 43, {300, 290, 330, 320}},
        // Near the grid's corner the picture reaches past it.
        ZoomCase{PictureZoom::Half, 8, 7, {-2, -1, 22, 18}, 0, 50, -2, -1, {300, 290, 330, 320}},
        ZoomCase{
            PictureZoom::Quarter, 45, 45, {25, 29, 44, 36}, 299, 289, 44, 44, {300, 290, 315, 305}},
        ZoomCase{PictureZoom::Quarter,
                 81,
                 82,
                 {61, 66, 44, 36},
                 659,
                 589,
                 104,
                 101,
                 {300, 290, 315, 305}},
        // The whole level stands still wherever the cursor is.
        ZoomCase{PictureZoom::Tenth, 45, 45, {0, 0, 90, 90}, 60, 50, 0, 0, {330, 320, 336, 326}},
        ZoomCase{PictureZoom::Tenth, 8, 82, {0, 0, 90, 90}, 599, 589, 89, 89, {108, 542, 114, 548}},
        ZoomCase{PictureZoom::Tenth, 8, 82, {0, 0, 90, 90}, 59, 49, -1, -1, {108, 542, 114, 548}}));

// A drag is measured against the picture at its press: a picture that follows the cursor has
// moved the pressed cell under the pointer's old place, one that stands still has not.
TEST(PictureGeometry, ADragCountsTheCellsPassedSinceThePress) {
    int row = 0;
    int column = 0;
    PictureGeometry(PictureZoom::Half).DraggedCell(331, 289, 300, 290, 45, 45, row, column);
    EXPECT_EQ(column, 46);
    EXPECT_EQ(row, 44);
    PictureGeometry(PictureZoom::Tenth)
        .DraggedCell(60 + 6 * 12, 50 + 6 * 3, 60, 50, 0, 0, row, column);
    EXPECT_EQ(column, 12);
    EXPECT_EQ(row, 3);
}

// Zooming around a pixel: the cursor goes where the cell lies under the pixel at the new zoom,
// within its reach; where the picture stands still, it stays.
TEST(PictureGeometry, TheCursorPuttingACellUnderAPixelStaysInItsReach) {
    int row = 45;
    int column = 45;
    PictureGeometry(PictureZoom::Quarter).CursorPuttingCellAt(330, 275, 50, 60, row, column);
    EXPECT_EQ(column, 58);
    EXPECT_EQ(row, 51);
    PictureGeometry(PictureZoom::Half).CursorPuttingCellAt(300, 290, 2, 89, row, column);
    EXPECT_EQ(column, 81);
    EXPECT_EQ(row, 7);
    PictureGeometry(PictureZoom::Tenth).CursorPuttingCellAt(60, 50, 0, 0, row, column);
    EXPECT_EQ(column, 81);
    EXPECT_EQ(row, 7);
}

}  // namespace
