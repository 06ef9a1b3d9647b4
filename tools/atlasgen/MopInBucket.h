#pragma once

#include <QPainter>

namespace LevelEditor::AtlasGen {

// A string mop standing in a metal bucket at the bottom of the cell, its strands spilling
// over the rim; `left` is the x of the bucket's left edge (the drawing is 26 pixels wide).
void DrawMopInBucket(QPainter& p, double left);

}  // namespace LevelEditor::AtlasGen
