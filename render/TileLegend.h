#pragma once

#include <QImage>

#include "render/SpriteSet.h"

namespace LevelEditor {

// A legend of the pictures: every tile code that has a picture, with the code and the key that
// writes it (or the palette keys and its place in the palette), and the thirteen sprites with
// their names and keys, drawn from sprites and their atlas. The text is drawn with QPainter,
// which needs a QGuiApplication (the offscreen platform will do).
QImage DrawTileLegend(const SpriteSet& sprites);

}  // namespace LevelEditor
