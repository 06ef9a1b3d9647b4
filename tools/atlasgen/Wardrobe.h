#pragma once

#include <QPainter>

namespace LevelEditor::AtlasGen {

// The wooden wardrobe; when `open`, its right door stands open on a dark inside with a small
// creature in it.
void DrawWardrobe(QPainter& p, bool open);

}  // namespace LevelEditor::AtlasGen
