#pragma once

#include <cstdint>

#include "level/GameRules.h"
#include "level/LevelFile.h"
#include "level/LevelStore.h"
#include "level/TileKeys.h"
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
};

// The one editor state of the program.
extern EditorState editorState;

// The cell under the cursor, on the current level.
inline LevelCell& CursorCell() {
    return CellAt(editorState.currentLevel, editorState.cursorY, editorState.cursorX);
}

}  // namespace LevelEditor
