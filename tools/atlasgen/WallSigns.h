#pragma once

#include <QPainter>

namespace LevelEditor::AtlasGen {

// Signs and marks on the walls.

// A brown crack running across the bricks.
void DrawBrickCrack(QPainter& p);
// A dark doorway in a crimson-lit frame with a green arrow pointing up.
void DrawDoorwayWithUpArrow(QPainter& p);
// A large blue arrow pointing both left and right.
void DrawBlueDoubleArrow(QPainter& p);
// A green outlined arrow leaving a magenta ring with a figure in it; `pointingLeft` chooses
// the direction (the sign pointing right is the mirror image).
void DrawExitSign(QPainter& p, bool pointingLeft);

}  // namespace LevelEditor::AtlasGen
