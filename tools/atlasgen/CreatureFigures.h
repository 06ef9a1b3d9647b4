#pragma once

#include <QPainter>

namespace LevelEditor::AtlasGen {

// Sprite figures of living things: the two insects, the bat, the ghost and the baby.
void DrawBeetleFigure(QPainter& p);
void DrawInsectFigure(QPainter& p);
void DrawBatFigure(QPainter& p);
void DrawGhostFigure(QPainter& p);
void DrawBabyFigure(QPainter& p);

}  // namespace LevelEditor::AtlasGen
