#pragma once

namespace LevelEditor {

// The chords of undo, the selection, the clipboard, the level, the map, the zoom, the kept copies
// and the walk through problems and conflicts. None is a command key of the tick (those are
// polled), and none is used by Escape.
enum class EditorChord {
    None,
    Undo,             // Ctrl+Z: the last step undone
    Redo,             // Ctrl+Shift+Z: the last undone step redone
    SelectAll,        // Ctrl+A: the whole level
    SelectConnected,  // Ctrl+M: the cursor's code, connected
    SelectCode,       // Ctrl+F: every cell with the cursor's code, or a tile key's pressed next
    EndSelection,     // Ctrl+Shift+A
    Copy,             // Ctrl+C
    Cut,              // Ctrl+X
    Paste,            // Ctrl+V: the region's top-left cell at the cursor
    PasteAtOrigin,    // Ctrl+Shift+V: where the region was copied from
    Reset,            // Delete: the selected cells, or the cursor's, reset
    PreviousLevel,    // Page Up
    NextLevel,        // Page Down
    TenLevelsBack,    // Ctrl+Page Up
    TenLevelsOn,      // Ctrl+Page Down
    ToggleMap,        // Ctrl+H: hides and shows the overview map
    ZoomOut,          // Ctrl+minus: the picture a step farther out
    ZoomIn,           // Ctrl+plus, Ctrl+=: a step nearer in
    ZoomToNearest,    // Ctrl+0: back to 60 pixels a cell
    KeptCopies,       // Ctrl+Shift+O: the copies the folder keeps, to bring one back
    NextProblem,      // F8: the next merge conflict or design problem
    PreviousProblem,  // Shift+F8: the previous one
    KeepOurs,         // Ctrl+1: at a merge conflict, our cell stays
    TakeTheirs,       // Ctrl+2: at a merge conflict, their cell is taken
    LevelBoard,       // F2: the board of all levels
    GoToPlace,        // Ctrl+G: asks for a level, a cell, or both, and goes there
};

// Does what a chord asks of the editor state alone (the selection, the level shown, the map, the
// zoom) and gives true; false for a chord that is not of that kind.
bool ApplyStateChord(EditorChord chord);

}  // namespace LevelEditor
