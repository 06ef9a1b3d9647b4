#pragma once

#include <QPainter>

namespace LevelEditor::AtlasGen {

// Pipes and the steel column. Pipes leave the top and bottom edges at fixed x positions so
// that tiles stacked in a column join up.

// "r", "t", "u" and "y": thin pipes on the dark wall.
void DrawPipeTile(QPainter& p, char code);
// "e", "q" and "w": the steel column with thin pipes beside it.
void DrawColumnTile(QPainter& p, char code);
// The grey hook-shaped nozzle on its pipe, blowing scattered peach-coloured puffs.
void DrawNozzleWithPuffs(QPainter& p);
// The same nozzle with one round puff; the right-hand pipe bends away at the bottom.
void DrawNozzleWithOnePuff(QPainter& p);

}  // namespace LevelEditor::AtlasGen
