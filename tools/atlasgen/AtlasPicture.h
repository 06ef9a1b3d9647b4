#pragma once

#include <QImage>
#include <QRect>

#include "AtlasLayout.h"

namespace LevelEditor::AtlasGen {

// The whole 540 x 540 atlas in full colour (Format_RGB32): tile pictures, sprite images with
// their masks below them, and the unused cells.
QImage PaintAtlas();

// The pixels of one atlas cell as a rectangle.
QRect CellRect(AtlasCell cell);

}  // namespace LevelEditor::AtlasGen
