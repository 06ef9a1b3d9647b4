/*
 * Changes the zoom and the view held in editorState, then fits the view to the cursor's cell.
 * FollowingOfState reads the zoom from that state, so a new zoom must be stored before the view is
 * computed.
 */
#include "editing/PictureZooming.h"

#include "render/PictureGeometry.h"
#include "render/ViewFollowing.h"
#include "session/EditorState.h"

namespace LevelEditor {

namespace {

ViewFollowing FollowingOfState() {
    return {editorState.zoom, editorState.stillViewAtEveryZoom, OverviewMapShown(editorState)};
}

}  // namespace

void KeepCursorInView() {
    editorState.view = ViewKeepingCursor(editorState.view, FollowingOfState(), editorState.cursorY,
                                         editorState.cursorX);
}

void ZoomPicture(PictureZoom zoom) {
    editorState.zoom = zoom;
    KeepCursorInView();
}

void ZoomPictureAround(PictureZoom zoom, int x, int y) {
    // Both geometries start from the old view: before finds the cell under the pixel, after puts
    // that cell back there at the new zoom.
    const PictureGeometry before(editorState.zoom, editorState.view);
    const PictureGeometry after(zoom, editorState.view);
    editorState.zoom = zoom;
    int row = 0;
    int column = 0;
    if (after.FollowsCursor() && before.ViewportCellAt(x, y, row, column)) {
        editorState.view = after.ViewPuttingCellAt(x, y, row, column);
        MoveCursorIntoView(editorState.view, FollowingOfState(), editorState.cursorY,
                           editorState.cursorX);
    }
    KeepCursorInView();
}

}  // namespace LevelEditor
