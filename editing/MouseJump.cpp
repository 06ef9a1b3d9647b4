#include "editing/MouseJump.h"

#include "render/FrameComposition.h"
#include "render/PictureGeometry.h"
#include "session/EditorState.h"

namespace LevelEditor {

void ApplyMouseJump() {
    const PictureGeometry geometry;
    int row = 0;
    int column = 0;
    // A hidden map moves nothing: the picture lies under the mouse there.
    if (!editorState.mouseDown || !OverviewMapShown(editorState) ||
        !geometry.OnCursorArea(editorState.mouseX, editorState.mouseY) ||
        !geometry.MapCellAt(editorState.mouseX, editorState.mouseY, row, column)) {
        return;
    }
    editorState.cursorX = column;
    editorState.cursorY = row;
}

}  // namespace LevelEditor
