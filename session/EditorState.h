#pragma once

#include <cstdint>

#include "level/GameRules.h"
#include "level/LevelFile.h"
#include "level/LevelStore.h"
#include "level/PictureView.h"
#include "level/PictureZoom.h"
#include "level/TileKeys.h"
#include "regions/CellSelection.h"
#include "session/TilePalette.h"

namespace LevelEditor {

// The range of the save-count control: Save writes at least the first level (kFewestLevelsToSave)
// and at most the first 50 through it (a loaded file's larger count is kept).
inline constexpr std::int32_t kMostLevelsToSave = 50;

// What the editor knows besides the levels themselves.
struct EditorState {
    std::int32_t currentLevel = 0;                    // 0..99, shown as 1..100
    std::int32_t levelsToSave = kFewestLevelsToSave;  // how many leading levels Save writes
    std::int32_t cursorX = kCursorStartX;             // column under the cursor
    std::int32_t cursorY = kCursorStartY;             // row under the cursor
    std::int32_t mouseX = 0;  // last mouse position over the picture, in its pixels
    std::int32_t mouseY = 0;
    bool mouseDown = false;
    TilePalette paletteTR{kPaletteTR.codes};
    TilePalette paletteUY{kPaletteUY.codes};
    TilePalette paletteOI{kPaletteOI.codes};
    TilePalette paletteLK{kPaletteLK.codes};

    // The cells the next change acts on, on the current level; empty when the change acts on the
    // cursor's cell alone. A rectangle grows from its anchor, the cell where it was begun.
    CellSelection selection;
    std::int32_t anchorX = 0;
    std::int32_t anchorY = 0;
    // The size of the region on the clipboard (0 x 0 when it holds none): a paste puts its
    // top-left cell at the cursor, and the picture shows where it would land.
    std::int32_t clipboardWidth = 0;
    std::int32_t clipboardHeight = 0;
    // After Ctrl+F the next tile key selects every cell of its code instead of writing it
    // (tileKeySelects), and writes nothing while it stays held (selectingKey, its virtual key).
    bool tileKeySelects = false;
    int selectingKey = 0;
    // How near the picture shows the level.
    PictureZoom zoom = PictureZoom::Full;
    // The cell the picture stands on while it shows part of the level; it follows the cursor
    // once a tick (editing/PictureZooming.h).
    PictureView view;
    // The designer's setting: the picture stands still at 60 pixels a cell too, as at 30 and 15,
    // instead of keeping the cursor in its middle.
    bool stillViewAtEveryZoom = false;
    // Whether the overview map is drawn over the picture's top right: while the picture shows
    // part of the level, and while it shows the whole level (where the map would hide a part of
    // it and says nothing the picture does not).
    bool showOverviewMap = true;
    bool showOverviewMapOverWholeLevel = false;
};

// Whether the overview map shows at the state's zoom.
bool OverviewMapShown(const EditorState& state);
// Shows the map at the state's zoom if it is hidden there, hides it if it shows.
void ToggleOverviewMap(EditorState& state);

// Where a paste of the clipboard's region would land while nothing is selected: its top-left
// cell at the cursor (it may reach past the grid); empty otherwise.
CellRect PasteTarget(const EditorState& state);

// The one editor state of the program.
extern EditorState editorState;

// The cell under the cursor, on the current level.
inline LevelCell& CursorCell() {
    return CellAt(editorState.currentLevel, editorState.cursorY, editorState.cursorX);
}

}  // namespace LevelEditor
