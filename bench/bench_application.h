#pragma once

namespace LevelEditor {

// Makes the one application object of the benchmark program, on the offscreen platform, the
// first time it is called: a QApplication, since the editor's window needs widgets; what draws
// text with QPainter needs no more. Qt allows one such object in a process, so every benchmark
// that needs it asks here.
void EnsureBenchApplication();

}  // namespace LevelEditor
