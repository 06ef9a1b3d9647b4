#pragma once

#include <Qt>

#include "render/PictureGeometry.h"

namespace LevelEditor {

// The mouse over the editor picture (GameBox): a press records the mouse for the tick's jump on
// the map and moves the cursor to the cell pressed in the picture; a drag in the picture moves
// it along; with Shift held, a press and drag in the picture or on the map (whose every cell it
// reaches, the border rows too) selects the rectangle from the cell pressed. A plain press
// anywhere ends the selection.
class GameBoxPointer {
public:
    void Press(Qt::MouseButton button, int x, int y, Qt::KeyboardModifiers modifiers);
    void Move(int x, int y);
    void Release();

private:
    // A drag, measured against the picture as it was at the press: the cell and pixel pressed,
    // and whether it selects (Shift) and where (picture or map).
    enum class Drag { None, Picture, PictureSelect, MapSelect };

    PictureGeometry geometry_;
    Drag drag_ = Drag::None;
    int pressRow_ = 0;
    int pressColumn_ = 0;
    int pressX_ = 0;
    int pressY_ = 0;
};

}  // namespace LevelEditor
