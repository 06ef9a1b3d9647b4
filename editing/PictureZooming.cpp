#include "editing/PictureZooming.h"

#include "render/PictureGeometry.h"
#include "session/EditorState.h"

namespace LevelEditor {

void ZoomPicture(PictureZoom zoom) {
    editorState.zoom = zoom;
}

void ZoomPictureAround(PictureZoom zoom, int x, int y) {
    const PictureGeometry before(editorState.zoom);
    int row = 0;
    int column = 0;
    if (before.ViewportCellAt(x, y, editorState.cursorY, editorState.cursorX, row, column)) {
        PictureGeometry(zoom).CursorPuttingCellAt(x, y, row, column, editorState.cursorY,
                                                  editorState.cursorX);
    }
    editorState.zoom = zoom;
}

}  // namespace LevelEditor
