#pragma once

namespace LevelEditor {

// While a mouse button is held on the picture and the mouse lies on the overview map, shown,
// moves the cursor to the map cell under the mouse.
void ApplyMouseJump();

}  // namespace LevelEditor
