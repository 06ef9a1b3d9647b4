#pragma once

#include <QApplication>

namespace LevelEditor {

// The one application of a benchmark run, on the offscreen platform, made when first asked for:
// the benchmarks of the window and of the board share it.
QApplication& OffscreenApplication();

}  // namespace LevelEditor
