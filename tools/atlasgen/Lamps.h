#pragma once

#include <QPainter>

namespace LevelEditor::AtlasGen {

// The lamps on the walls. Each draws only the lamp; the light it throws on the wall is laid
// on the picture beforehand (see Light.h).

// A green enamel shade hanging on a cord from the top edge, its bulb showing beneath it.
// `shadeTop` is where the cord meets the shade; the lamp is 26 pixels wide and 18 high.
void DrawHangingGreenLamp(QPainter& p, double centreX, double shadeTop);

// A wall sconce in the middle of the cell: a brass plate and arm holding a crimson glass
// tulip with a bright bulb in it.
void DrawCrimsonWallLamp(QPainter& p);

}  // namespace LevelEditor::AtlasGen
