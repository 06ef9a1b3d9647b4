#include "session/EditorState.h"

namespace LevelEditor {

EditorState editorState;

CellRect PasteTarget(const EditorState& state) {
    if (!state.selection.IsEmpty() || state.clipboardWidth <= 0 || state.clipboardHeight <= 0) {
        return {};
    }
    return {state.cursorX, state.cursorY, state.clipboardWidth, state.clipboardHeight};
}

}  // namespace LevelEditor
