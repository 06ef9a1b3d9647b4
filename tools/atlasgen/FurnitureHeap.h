#pragma once

#include <QPainter>

namespace LevelEditor::AtlasGen {

// The heap of old wooden furniture that runs across neighbouring tiles. Its pieces reach the
// cell edges at the same heights, so a row of heap tiles reads as one pile.

// Chairs, boards, a table and round mirrors nearly filling the cell.
void DrawHeapMiddle(QPainter& p);
// Another stretch of the heap, with a clock, a round mirror and a radio set at the bottom.
void DrawHeapWithClockAndRadio(QPainter& p);
// The low boards where the heap ends against the wall; `atLeft` puts them at the left edge.
void DrawHeapEnd(QPainter& p, bool atLeft);

}  // namespace LevelEditor::AtlasGen
