/*
 * Works out where a paste would land, and keeps two separate settings for the overview map, so
 * hiding it over the whole level leaves it as it was at the nearer zooms.
 */
#include "session/EditorState.h"

namespace LevelEditor {

EditorState editorState;

CellRect PasteTarget(const EditorState& state) {
    if (!state.selection.IsEmpty() || state.clipboardWidth <= 0 || state.clipboardHeight <= 0) {
        return {};
    }
    return {state.cursorX, state.cursorY, state.clipboardWidth, state.clipboardHeight};
}

bool OverviewMapShown(const EditorState& state) {
    return ShowsWholeLevel(state.zoom) ? state.showOverviewMapOverWholeLevel
                                       : state.showOverviewMap;
}

void ToggleOverviewMap(EditorState& state) {
    // A reference, so the flip changes the state's own field.
    bool& shown =
        ShowsWholeLevel(state.zoom) ? state.showOverviewMapOverWholeLevel : state.showOverviewMap;
    shown = !shown;
}

}  // namespace LevelEditor
