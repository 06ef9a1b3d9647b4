#include "editing/MouseJump.h"

#include "render/FrameComposition.h"
#include "session/EditorState.h"

namespace LevelEditor {

namespace {

constexpr int kMapBlock = kOverviewMapScale;

// The part of the overview map that responds: exactly the cells the cursor may reach, except
// the top pixel row of the first reachable row.
bool OnJumpArea(int x, int y) {
    return kOverviewMapX + kCursorMinX * kMapBlock <= x &&
           x < kOverviewMapX + (kCursorMaxX + 1) * kMapBlock &&
           kOverviewMapY + kCursorMinY * kMapBlock < y &&
           y < kOverviewMapY + (kCursorMaxY + 1) * kMapBlock;
}

}  // namespace

void ApplyMouseJump() {
    if (!editorState.mouseDown || !OnJumpArea(editorState.mouseX, editorState.mouseY)) {
        return;
    }
    editorState.cursorX = (editorState.mouseX - kOverviewMapX) / kMapBlock;
    editorState.cursorY = (editorState.mouseY - kOverviewMapY) / kMapBlock;
}

}  // namespace LevelEditor
