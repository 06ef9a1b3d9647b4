#pragma once

#include <cstdint>

#include "level/LevelStore.h"
#include "level/TilePalette.h"

// Where the cursor may go: a margin of 8 columns and 7 rows stays out of reach on every side.
inline constexpr std::int32_t kCursorMinX = 8;
inline constexpr std::int32_t kCursorMaxX = 81;
inline constexpr std::int32_t kCursorMinY = 7;
inline constexpr std::int32_t kCursorMaxY = 82;

// What the editor knows besides the levels themselves.
struct EditorState {
    std::int32_t currentLevel = 0;  // 0..99, shown as 1..100
    std::int32_t levelsToSave = 1;  // how many leading levels Save writes
    std::int32_t cursorX = 45;      // column under the cursor
    std::int32_t cursorY = 45;      // row under the cursor
    std::int32_t mouseX = 0;        // last mouse position over the picture, in its pixels
    std::int32_t mouseY = 0;
    bool mouseDown = false;
    TilePalette paletteTR{"12345RTYUIOAFVK"};
    TilePalette paletteUY{"789"};
    TilePalette paletteOI{"BLCZXNMm"};
    TilePalette paletteLK{"qwertyu"};
    // Pixels per cell side of the overview map; the mouse jump divides by the same factor.
    static constexpr std::int32_t minimapScale = 3;
};

// The one editor state of the program.
extern EditorState editorState;

// The cell under the cursor, on the current level.
inline LevelCell& CursorCell() {
    return CellAt(editorState.currentLevel, editorState.cursorY, editorState.cursorX);
}
