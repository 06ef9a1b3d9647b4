#pragma once

#include <Qt>
#include <functional>

#include "editing/KeyboardCommands.h"
#include "level/PictureZoom.h"
#include "render/PictureGeometry.h"

namespace LevelEditor {

// The mouse over the editor picture (GameBox), at the zoom and view it shows: a press moves the
// cursor to the cell pressed, in the picture or on the map, at once (a tap of a touchpad is up
// again before the next tick), and records the mouse for the tick's jump while the button is
// held on the map; a drag moves it along, cell by cell, so that keys held paint every cell
// crossed (StrokeCursorTo). With Shift held, a press in the picture or on
// the map (whose every cell it reaches, the border rows too) extends the selection to the cell
// pressed, from where it began or, with nothing selected, from the cursor's cell; a drag from
// there selects the rectangle from the cell pressed to the cell under the pointer.
// Where the picture shows the whole level, it reaches every cell as the map does, and a press
// beside the level does nothing. A plain press anywhere else ends the selection. The wheel with
// Ctrl held zooms around the cell under the pointer.
class GameBoxPointer {
public:
    // Takes the cursor to a cell of the level; the pointer's moves of the cursor all go through
    // it. Without one the cursor is only put there, kept within its reach.
    using CursorMover = std::function<void(int row, int column, CursorStroke stroke)>;
    void SetCursorMover(CursorMover mover) { moveCursor_ = std::move(mover); }

    void Press(Qt::MouseButton button, int x, int y, Qt::KeyboardModifiers modifiers);
    void Move(int x, int y);
    void Release();
    // A turn of the wheel by angle (in eighths of a degree, up is positive) at (x, y); gives
    // whether it changed the zoom. Small turns (a touchpad's) add up to a step.
    bool Wheel(int x, int y, int angle, Qt::KeyboardModifiers modifiers);

private:
    // A drag, measured against the picture as it was at the press: the cell and pixel pressed,
    // and whether it selects (Shift) and where (picture or map).
    enum class Drag { None, Map, Picture, PictureSelect, MapSelect };

    void PressOnMap(int x, int y, bool selecting, int row, int column);
    void DragOnMap(int x, int y);
    void PressInPicture(int x, int y, bool selecting);
    void DragInPicture(int x, int y);
    // A Shift+press extends the selection to the cell pressed; once the drag leaves that cell it
    // selects the rectangle from it to the cell under the pointer instead.
    void BeginSelecting(int row, int column);
    void DragSelectionTo(int row, int column);

    void MoveCursor(int row, int column, CursorStroke stroke);

    CursorMover moveCursor_;
    PictureGeometry geometry_;
    Drag drag_ = Drag::None;
    int pressRow_ = 0;
    int pressColumn_ = 0;
    int pressX_ = 0;
    int pressY_ = 0;
    // The cell a Shift+press selected to, and whether the drag has left it.
    int selectRow_ = 0;
    int selectColumn_ = 0;
    bool selectionDragged_ = false;
    // The part of a step the wheel has turned so far.
    int wheelAngle_ = 0;
};

}  // namespace LevelEditor
