#include "app/GameBoxPointer.h"

#include <algorithm>

#include "editing/PictureZooming.h"
#include "level/GameRules.h"
#include "session/EditorState.h"
#include "session/RegionCommands.h"

namespace LevelEditor {

namespace {

// One notch of a mouse wheel.
constexpr int kWheelStep = 120;

void PutCursorOn(int row, int column) {
    editorState.cursorX = std::clamp(column, kCursorMinX, kCursorMaxX);
    editorState.cursorY = std::clamp(row, kCursorMinY, kCursorMaxY);
}

bool InGrid(int row, int column) {
    return row >= 0 && row < kGridSize && column >= 0 && column < kGridSize;
}

// Shift with a press extends the selection to the cell pressed: from where the selection began,
// or from the cursor's cell when nothing was selected.
void ExtendSelectionTo(int row, int column) {
    if (editorState.selection.IsEmpty()) {
        SelectFromAnchor(editorState.cursorY, editorState.cursorX, true);
    }
    SelectFromAnchor(row, column, false);
}

}  // namespace

void GameBoxPointer::Press(Qt::MouseButton button, int x, int y, Qt::KeyboardModifiers modifiers) {
    editorState.mouseDown = true;
    editorState.mouseX = x;
    editorState.mouseY = y;
    drag_ = Drag::None;
    geometry_ = PictureGeometry(editorState.zoom, editorState.view);
    const bool selecting = modifiers.testFlag(Qt::ShiftModifier);
    int row = 0;
    int column = 0;
    if (OverviewMapShown(editorState) && geometry_.MapCellAt(x, y, row, column)) {
        PressOnMap(x, y, selecting && button == Qt::LeftButton, row, column);
        return;
    }
    if (button == Qt::LeftButton) {
        PressInPicture(x, y, selecting);
    }
}

void GameBoxPointer::PressOnMap(int x, int y, bool selecting, int row, int column) {
    // With Shift the press extends the selection to the cell pressed, which may be any cell of
    // the level.
    if (selecting) {
        drag_ = Drag::MapSelect;
        BeginSelecting(row, column);
        return;
    }
    // A plain press on the map, with any button, jumps there now and again at every tick the
    // button stays down.
    EndSelection();
    drag_ = Drag::Map;
    if (geometry_.OnCursorArea(x, y)) {
        MoveCursor(row, column, CursorStroke::Jump);
    }
}

void GameBoxPointer::DragOnMap(int x, int y) {
    int row = 0;
    int column = 0;
    // Off the cursor's part of the map the cursor stays where the drag last took it.
    if (geometry_.MapCellAt(x, y, row, column) && geometry_.OnCursorArea(x, y)) {
        MoveCursor(row, column, CursorStroke::Line);
    }
}

void GameBoxPointer::MoveCursor(int row, int column, CursorStroke stroke) {
    if (moveCursor_) {
        moveCursor_(row, column, stroke);
    } else {
        PutCursorOn(row, column);
    }
}

void GameBoxPointer::PressInPicture(int x, int y, bool selecting) {
    int row = 0;
    int column = 0;
    if (!geometry_.ViewportCellAt(x, y, row, column)) {
        return;
    }
    // The whole level stands still in the picture: beside it there is no cell to take.
    if (!geometry_.FollowsCursor() && !InGrid(row, column)) {
        return;
    }
    drag_ = selecting ? Drag::PictureSelect : Drag::Picture;
    pressX_ = x;
    pressY_ = y;
    pressRow_ = row;
    pressColumn_ = column;
    if (!selecting) {
        EndSelection();
    } else if (geometry_.FollowsCursor()) {
        BeginSelecting(std::clamp(row, kCursorMinY, kCursorMaxY),
                       std::clamp(column, kCursorMinX, kCursorMaxX));
    } else {
        BeginSelecting(row, column);
    }
    if (selecting) {
        PutCursorOn(row, column);
    } else {
        MoveCursor(row, column, CursorStroke::Jump);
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
        case Drag::Map:
            DragOnMap(x, y);
            return;
        case Drag::MapSelect:
            static_cast<void>(geometry_.MapCellAt(x, y, row, column));
            DragSelectionTo(row, column);
            return;
        case Drag::Picture:
        case Drag::PictureSelect:
            DragInPicture(x, y);
            return;
    }
}

void GameBoxPointer::DragInPicture(int x, int y) {
    // The picture was zoomed under the drag: its cells are no longer those it began on.
    if (geometry_.Zoom() != editorState.zoom) {
        drag_ = Drag::None;
        return;
    }
    int row = 0;
    int column = 0;
    geometry_.DraggedCell(x, y, pressX_, pressY_, pressRow_, pressColumn_, row, column);
    if (drag_ != Drag::PictureSelect) {
        MoveCursor(row, column, CursorStroke::Line);
        return;
    }
    PutCursorOn(row, column);
    if (geometry_.FollowsCursor()) {
        DragSelectionTo(editorState.cursorY, editorState.cursorX);
    } else {
        // As on the map: a drag beside the level takes the nearest cell of its edge.
        DragSelectionTo(std::clamp(row, 0, kGridSize - 1), std::clamp(column, 0, kGridSize - 1));
    }
}

void GameBoxPointer::BeginSelecting(int row, int column) {
    ExtendSelectionTo(row, column);
    selectRow_ = row;
    selectColumn_ = column;
    selectionDragged_ = false;
}

void GameBoxPointer::DragSelectionTo(int row, int column) {
    if (!selectionDragged_ && (row != selectRow_ || column != selectColumn_)) {
        selectionDragged_ = true;
        SelectFromAnchor(selectRow_, selectColumn_, true);
    }
    if (selectionDragged_) {
        SelectFromAnchor(row, column, false);
    }
}

void GameBoxPointer::Release() {
    editorState.mouseDown = false;
    drag_ = Drag::None;
}

bool GameBoxPointer::Wheel(int x, int y, int angle, Qt::KeyboardModifiers modifiers) {
    if (!modifiers.testFlag(Qt::ControlModifier)) {
        wheelAngle_ = 0;
        return false;
    }
    // A turn back the other way starts a step afresh.
    if ((wheelAngle_ > 0 && angle < 0) || (wheelAngle_ < 0 && angle > 0)) {
        wheelAngle_ = 0;
    }
    wheelAngle_ += angle;
    const PictureZoom before = editorState.zoom;
    while (wheelAngle_ >= kWheelStep) {
        ZoomPictureAround(ZoomedIn(editorState.zoom), x, y);
        wheelAngle_ -= kWheelStep;
    }
    while (wheelAngle_ <= -kWheelStep) {
        ZoomPictureAround(ZoomedOut(editorState.zoom), x, y);
        wheelAngle_ += kWheelStep;
    }
    return editorState.zoom != before;
}

}  // namespace LevelEditor
