#pragma once

#include <QRect>
#include <QSize>

namespace LevelEditor {

// Where the 800 x 600 editor picture goes on a screen of the given size: centred, with the
// halves rounded down. Nothing is scaled, so on a screen smaller than the picture its left and
// top become negative and part of it lies off the screen.
QRect GameBoxGeometry(QSize screen);

}  // namespace LevelEditor
