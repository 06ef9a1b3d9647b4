/*
 * Carries out the chords that need only the shared editor state, by calls into the selection,
 * level, map and zoom code. The result tells whether the chord was of this kind, not whether
 * anything changed.
 */
#include "editing/EditorChord.h"

#include "editing/PictureZooming.h"
#include "session/EditorState.h"
#include "session/RegionCommands.h"

namespace LevelEditor {

namespace {

// The selection ends whatever comes of the step, as the outcome of ChangeLevelBy is not looked at.
void ChangeLevelAndEndSelection(int step) {
    ChangeLevelBy(step);
    EndSelection();
}

}  // namespace

bool ApplyStateChord(EditorChord chord) {
    switch (chord) {
        case EditorChord::SelectAll:
            SelectWholeLevel();
            return true;
        case EditorChord::SelectConnected:
            SelectConnectedCode();
            return true;
        case EditorChord::SelectCode:
            // The cursor's code at once; a tile key pressed next selects its code instead.
            SelectCursorCode();
            // Lasts for one press: SelectsTileCode clears it at the next command key, even one
            // that is no tile key and acts as usual.
            editorState.tileKeySelects = true;
            return true;
        case EditorChord::EndSelection:
            EndSelection();
            return true;
        case EditorChord::PreviousLevel:
            ChangeLevelAndEndSelection(-1);
            return true;
        case EditorChord::NextLevel:
            ChangeLevelAndEndSelection(+1);
            return true;
        case EditorChord::TenLevelsBack:
            ChangeLevelAndEndSelection(-10);
            return true;
        case EditorChord::TenLevelsOn:
            ChangeLevelAndEndSelection(+10);
            return true;
        case EditorChord::ToggleMap:
            ToggleOverviewMap(editorState);
            return true;
        case EditorChord::ZoomOut:
            ZoomPicture(ZoomedOut(editorState.zoom));
            return true;
        case EditorChord::ZoomIn:
            ZoomPicture(ZoomedIn(editorState.zoom));
            return true;
        case EditorChord::ZoomToNearest:
            ZoomPicture(PictureZoom::Full);
            return true;
        // None, Undo, Copy and the like change nothing here, and neither would a new chord without
        // its own case.
        default:
            return false;
    }
}

}  // namespace LevelEditor
