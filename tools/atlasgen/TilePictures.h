#pragma once

#include <QImage>

namespace LevelEditor::AtlasGen {

// The 60 x 60 picture of a tile code, drawn on its wall. Returns a null image for a code
// without a picture.
QImage PaintTilePicture(char code);

}  // namespace LevelEditor::AtlasGen
