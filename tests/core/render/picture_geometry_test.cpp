#include <gtest/gtest.h>

#include <ostream>

#include "level/GameRules.h"
#include "level/PictureView.h"
#include "level/PictureZoom.h"
#include "regions/Region.h"
#include "render/PictureGeometry.h"
#include "render/ViewFollowing.h"

using namespace LevelEditor;

namespace {

// Where the cells lie at each zoom: the viewport (660 x 540 pixels from (0, 50)) around the
// view's cell, whose corner is at (300, 290) while the picture shows part of the level; the whole
// level centred in the viewport at 6 pixels a cell, wherever the view is.
struct ZoomCase {
    PictureZoom zoom;
    int viewColumn;
    int viewRow;
    CellRect viewport;     // the cells shown
    int x, y;              // a pixel
    int column, row;       // the cell under it
    PixelRect viewPixels;  // where the view's cell lies
};

std::ostream& operator<<(std::ostream& out, const ZoomCase& c) {
    return out << CellPixels(c.zoom) << " px, view " << c.viewColumn << "," << c.viewRow;
}

class PictureGeometryAtZoom : public testing::TestWithParam<ZoomCase> {};

TEST_P(PictureGeometryAtZoom, PlacesTheCellsAndFindsTheCellUnderAPixel) {
    const ZoomCase& c = GetParam();
    const PictureGeometry geometry(c.zoom, {c.viewColumn, c.viewRow});
    EXPECT_EQ(geometry.ViewportCells(), c.viewport);
    EXPECT_EQ(geometry.PixelsOf({c.viewColumn, c.viewRow, 1, 1}), c.viewPixels);
    // The viewport's cells fill it exactly, or at 6 pixels hold the level in its middle.
    const PixelRect shown = geometry.PixelsOf(c.viewport);
    if (geometry.FollowsCursor()) {
        EXPECT_EQ(shown, (PixelRect{0, 50, 660, 590}));
    } else {
        EXPECT_EQ(shown, (PixelRect{60, 50, 600, 590}));
    }
    int row = -1;
    int column = -1;
    ASSERT_TRUE(geometry.ViewportCellAt(c.x, c.y, row, column));
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(row, c.row);
    EXPECT_FALSE(geometry.ViewportCellAt(800, 10, row, column));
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

// A drag is measured against the picture at its press: the cells passed since, whatever the view
// did meanwhile; at 6 pixels a cell the cells under the pointer.
TEST(PictureGeometry, ADragCountsTheCellsPassedSinceThePress) {
    int row = 0;
    int column = 0;
    PictureGeometry(PictureZoom::Half, {45, 45})
        .DraggedCell(331, 289, 300, 290, 45, 45, row, column);
    EXPECT_EQ(column, 46);
    EXPECT_EQ(row, 44);
    // Pressed on cell (50, 50) at 15 pixels a cell, 5 cells right of and below the view's cell,
    // then 2 cells right and 1 up: the same from any view, for views differ by whole cells.
    for (const PictureView view : {PictureView{45, 45}, PictureView{60, 20}}) {
        PictureGeometry(PictureZoom::Quarter, view)
            .DraggedCell(381 + 30, 371 - 15, 381, 371, 50, 50, row, column);
        EXPECT_EQ(column, 52);
        EXPECT_EQ(row, 49);
    }
    PictureGeometry(PictureZoom::Tenth)
        .DraggedCell(60 + 6 * 12, 50 + 6 * 3, 60, 50, 0, 0, row, column);
    EXPECT_EQ(column, 12);
    EXPECT_EQ(row, 3);
}

// Zooming around a pixel: the view goes where the cell lies under the pixel at the new zoom,
// within its reach; where the picture shows the whole level, it stays.
TEST(PictureGeometry, TheViewPuttingACellUnderAPixelStaysInItsReach) {
    EXPECT_EQ(PictureGeometry(PictureZoom::Quarter).ViewPuttingCellAt(330, 275, 50, 60),
              (PictureView{58, 51}));
    EXPECT_EQ(PictureGeometry(PictureZoom::Half).ViewPuttingCellAt(300, 290, 2, 89),
              (PictureView{kCursorMaxX, kCursorMinY}));
    EXPECT_EQ(PictureGeometry(PictureZoom::Tenth, {20, 30}).ViewPuttingCellAt(60, 50, 0, 0),
              (PictureView{20, 30}));
}

// The map (270 x 270 pixels from (520, 5)) hides the viewport's cells from x 520 and down to y
// 274, in part or whole.
TEST(PictureGeometry, TheMapHidesTheCellsOfTheViewportsTopRight) {
    EXPECT_EQ(PictureGeometry(PictureZoom::Quarter).CellsUnderMap(), (CellRect{59, 29, 10, 15}));
    EXPECT_EQ(PictureGeometry(PictureZoom::Half, {10, 70}).CellsUnderMap(),
              (CellRect{17, 62, 5, 8}));
    EXPECT_EQ(PictureGeometry(PictureZoom::Full).CellsUnderMap(), (CellRect{48, 41, 3, 4}));
}

// How the view follows the cursor: one case per rule, each from a view and to the cursor's
// cell, with the view the picture then stands on.
struct FollowCase {
    const char* name;
    PictureZoom zoom;
    bool stillAtEveryZoom;
    bool mapShown;
    PictureView view;
    int cursorColumn;
    int cursorRow;
    PictureView followed;
};

std::ostream& operator<<(std::ostream& out, const FollowCase& c) {
    return out << c.name;
}

class ViewFollowingCursor : public testing::TestWithParam<FollowCase> {};

TEST_P(ViewFollowingCursor, MovesTheViewAsLittleAsKeepsTheCursorInIt) {
    const FollowCase& c = GetParam();
    const ViewFollowing following{c.zoom, c.stillAtEveryZoom, c.mapShown};
    const PictureView followed = ViewKeepingCursor(c.view, following, c.cursorRow, c.cursorColumn);
    EXPECT_EQ(followed, c.followed) << "view " << followed.column << "," << followed.row;
    // The view it gives keeps the cursor: asked again, it stays.
    EXPECT_TRUE(KeepsCursor(followed, following, c.cursorRow, c.cursorColumn));
    EXPECT_EQ(ViewKeepingCursor(followed, following, c.cursorRow, c.cursorColumn), followed);
    // The picture never reaches farther past the grid than one centred on the cursor would.
    EXPECT_EQ(ClampedView(followed), followed);
}

// At 15 pixels a cell the view (45, 45) shows columns 25..68 and rows 29..64; three cells in from
// its edges, the cursor moves the picture nowhere in columns 28..65 and rows 32..61. The map
// hides columns 59..68 of rows 29..43, and the cursor keeps a cell from them.
INSTANTIATE_TEST_SUITE_P(
    Rules, ViewFollowingCursor,
    testing::Values(
        FollowCase{"15 px, a step inside the margin: the picture stands still",
                   PictureZoom::Quarter,
                   false,
                   false,
                   {45, 45},
                   50,
                   50,
                   {45, 45}},
        FollowCase{"15 px, on the last cells before the margin",
                   PictureZoom::Quarter,
                   false,
                   false,
                   {45, 45},
                   65,
                   61,
                   {45, 45}},
        FollowCase{"15 px, on the first cells before the margin, up and left",
                   PictureZoom::Quarter,
                   false,
                   false,
                   {45, 45},
                   28,
                   32,
                   {45, 45}},
        FollowCase{"15 px, one cell into the right margin: one cell of scroll",
                   PictureZoom::Quarter,
                   false,
                   false,
                   {45, 45},
                   66,
                   50,
                   {46, 45}},
        FollowCase{"15 px, one cell into the left margin",
                   PictureZoom::Quarter,
                   false,
                   false,
                   {45, 45},
                   27,
                   50,
                   {44, 45}},
        FollowCase{"15 px, one cell into the top margin",
                   PictureZoom::Quarter,
                   false,
                   false,
                   {45, 45},
                   50,
                   31,
                   {45, 44}},
        FollowCase{"15 px, into the bottom right corner's margin: both ways at once",
                   PictureZoom::Quarter,
                   false,
                   false,
                   {45, 45},
                   66,
                   62,
                   {46, 46}},
        FollowCase{"15 px, out of the viewport by a few cells: scrolled as little",
                   PictureZoom::Quarter,
                   false,
                   false,
                   {45, 45},
                   70,
                   45,
                   {50, 45}},
        FollowCase{"15 px, a jump far out of the viewport: centred",
                   PictureZoom::Quarter,
                   false,
                   false,
                   {45, 45},
                   80,
                   10,
                   {80, 10}},
        FollowCase{"15 px, a jump past half the viewport beyond its edge: centred",
                   PictureZoom::Quarter,
                   false,
                   false,
                   {45, 45},
                   45,
                   82,
                   {45, 82}},
        FollowCase{"15 px, a view past the reach comes back into it",
                   PictureZoom::Quarter,
                   false,
                   false,
                   {95, -4},
                   kCursorMaxX,
                   kCursorMinY,
                   {kCursorMaxX, kCursorMinY}},
        FollowCase{"15 px, a jump to the reach's corner: centred, past the grid as ever",
                   PictureZoom::Quarter,
                   false,
                   false,
                   {45, 45},
                   kCursorMinX,
                   kCursorMinY,
                   {kCursorMinX, kCursorMinY}},
        FollowCase{"15 px, at the reach's corner the picture stands on it",
                   PictureZoom::Quarter,
                   false,
                   false,
                   {kCursorMinX, kCursorMinY},
                   kCursorMinX + 2,
                   kCursorMinY,
                   {kCursorMinX, kCursorMinY}},
        FollowCase{"15 px, beside the map but a cell away",
                   PictureZoom::Quarter,
                   false,
                   true,
                   {45, 45},
                   57,
                   44,
                   {45, 45}},
        FollowCase{"15 px, to the map's left edge: sideways, the shorter way",
                   PictureZoom::Quarter,
                   false,
                   true,
                   {45, 45},
                   58,
                   40,
                   {46, 45}},
        FollowCase{"15 px, to the map's bottom edge: down, the shorter way",
                   PictureZoom::Quarter,
                   false,
                   true,
                   {45, 45},
                   62,
                   43,
                   {45, 43}},
        FollowCase{"15 px, the same cell with the map hidden: no scroll",
                   PictureZoom::Quarter,
                   false,
                   false,
                   {45, 45},
                   62,
                   43,
                   {45, 45}},
        FollowCase{"30 px, one cell into the right margin",
                   PictureZoom::Half,
                   false,
                   false,
                   {45, 45},
                   54,
                   45,
                   {46, 45}},
        FollowCase{"30 px, inside the margin",
                   PictureZoom::Half,
                   false,
                   false,
                   {45, 45},
                   53,
                   51,
                   {45, 45}},
        FollowCase{"30 px, a far jump: centred",
                   PictureZoom::Half,
                   false,
                   false,
                   {45, 45},
                   10,
                   10,
                   {10, 10}},
        FollowCase{"60 px: the cursor in the middle, as it always was",
                   PictureZoom::Full,
                   false,
                   true,
                   {45, 45},
                   46,
                   45,
                   {46, 45}},
        FollowCase{"60 px, still at every zoom: a cell inside the margin",
                   PictureZoom::Full,
                   true,
                   false,
                   {45, 45},
                   47,
                   46,
                   {45, 45}},
        FollowCase{"60 px, still at every zoom: one cell into the margin",
                   PictureZoom::Full,
                   true,
                   false,
                   {45, 45},
                   48,
                   45,
                   {46, 45}},
        FollowCase{"60 px, still at every zoom: a cell beside the map",
                   PictureZoom::Full,
                   true,
                   true,
                   {45, 45},
                   47,
                   44,
                   {46, 45}},
        FollowCase{"6 px: the whole level stands still, the view kept for the zoom back",
                   PictureZoom::Tenth,
                   false,
                   true,
                   {45, 45},
                   10,
                   80,
                   {45, 45}}));

// The wheel zooms the view around the pointer; the cursor then comes into it as little as it
// must, or to the view's cell where the picture centres the cursor.
struct CursorIntoViewCase {
    const char* name;
    PictureZoom zoom;
    bool mapShown;
    PictureView view;
    int cursorColumn;
    int cursorRow;
    int column;
    int row;
};

std::ostream& operator<<(std::ostream& out, const CursorIntoViewCase& c) {
    return out << c.name;
}

class CursorIntoView : public testing::TestWithParam<CursorIntoViewCase> {};

TEST_P(CursorIntoView, MovesTheCursorToTheNearestCellTheViewKeeps) {
    const CursorIntoViewCase& c = GetParam();
    const ViewFollowing following{c.zoom, false, c.mapShown};
    int row = c.cursorRow;
    int column = c.cursorColumn;
    MoveCursorIntoView(c.view, following, row, column);
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(row, c.row);
    EXPECT_TRUE(KeepsCursor(c.view, following, row, column));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, CursorIntoView,
    testing::Values(
        CursorIntoViewCase{
            "kept where it is", PictureZoom::Quarter, true, {45, 45}, 50, 50, 50, 50},
        CursorIntoViewCase{
            "below the margin: up to it", PictureZoom::Quarter, false, {58, 28}, 45, 45, 45, 44},
        CursorIntoViewCase{"out to the top right, then left of the map",
                           PictureZoom::Quarter,
                           true,
                           {45, 45},
                           66,
                           30,
                           57,
                           32},
        CursorIntoViewCase{"beside the map's bottom: under it",
                           PictureZoom::Quarter,
                           true,
                           {45, 45},
                           64,
                           43,
                           64,
                           45},
        CursorIntoViewCase{"far from a view at the reach's corner: to its margin's corner",
                           PictureZoom::Half,
                           false,
                           {kCursorMinX, kCursorMinY},
                           40,
                           40,
                           16,
                           13},
        CursorIntoViewCase{
            "60 px: onto the view's cell", PictureZoom::Full, true, {47, 44}, 45, 45, 47, 44},
        CursorIntoViewCase{"6 px: nowhere", PictureZoom::Tenth, true, {47, 44}, 10, 80, 10, 80}));

}  // namespace
