#include "editing/MouseJump.h"

#include "level/EditorState.h"

namespace {

// The part of the overview map that responds: exactly the cells the cursor may reach, except
// the top pixel row of the first reachable row.
bool OnJumpArea(int x, int y) {
    return 543 < x && x < 766 && 26 < y && y < 254;
}

// Where the overview map is drawn inside the picture.
constexpr int kMapLeft = 520;
constexpr int kMapTop = 5;

}  // namespace

void ApplyMouseJump() {
    if (!editorState.mouseDown || !OnJumpArea(editorState.mouseX, editorState.mouseY)) {
        return;
    }
    editorState.cursorX = (editorState.mouseX - kMapLeft) / EditorState::minimapScale;
    editorState.cursorY = (editorState.mouseY - kMapTop) / EditorState::minimapScale;
}
