#include "app/GameBoxPointer.h"

#include <algorithm>

#include "level/GameRules.h"
#include "session/EditorState.h"
#include "session/RegionCommands.h"

namespace LevelEditor {

namespace {

void PutCursorOn(int row, int column) {
    editorState.cursorX = std::clamp(column, kCursorMinX, kCursorMaxX);
    editorState.cursorY = std::clamp(row, kCursorMinY, kCursorMaxY);
}

}  // namespace

void GameBoxPointer::Press(Qt::MouseButton button, int x, int y, Qt::KeyboardModifiers modifiers) {
    editorState.mouseDown = true;
    editorState.mouseX = x;
    editorState.mouseY = y;
    drag_ = Drag::None;
    if (button != Qt::LeftButton) {
        return;
    }
    const bool selecting = modifiers.testFlag(Qt::ShiftModifier);
    int row = 0;
    int column = 0;
    if (editorState.showOverviewMap && geometry_.MapCellAt(x, y, row, column)) {
        // A plain press on the map jumps there in the tick; with Shift it selects from the cell
        // pressed, which may be any cell of the level.
        if (selecting) {
            drag_ = Drag::MapSelect;
            SelectFromAnchor(row, column, true);
        } else {
            EndSelection();
        }
        return;
    }
    if (!geometry_.ViewportCellAt(x, y, editorState.cursorY, editorState.cursorX, row, column)) {
        return;
    }
    drag_ = selecting ? Drag::PictureSelect : Drag::Picture;
    pressX_ = x;
    pressY_ = y;
    pressRow_ = row;
    pressColumn_ = column;
    PutCursorOn(row, column);
    if (selecting) {
        SelectFromAnchor(editorState.cursorY, editorState.cursorX, true);
    } else {
        EndSelection();
    }
}

void GameBoxPointer::Move(int x, int y) {
    editorState.mouseX = x;
    editorState.mouseY = y;
    int row = 0;
    int column = 0;
    switch (drag_) {
        case Drag::None:
            return;
        case Drag::MapSelect:
            static_cast<void>(geometry_.MapCellAt(x, y, row, column));
            SelectFromAnchor(row, column, false);
            return;
        case Drag::Picture:
        case Drag::PictureSelect:
            geometry_.DraggedCell(x, y, pressX_, pressY_, pressRow_, pressColumn_, row, column);
            PutCursorOn(row, column);
            if (drag_ == Drag::PictureSelect) {
                SelectFromAnchor(editorState.cursorY, editorState.cursorX, false);
            }
            return;
    }
}

void GameBoxPointer::Release() {
    editorState.mouseDown = false;
    drag_ = Drag::None;
}

}  // namespace LevelEditor
