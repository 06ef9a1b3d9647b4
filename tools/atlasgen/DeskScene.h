#pragma once

#include <QPainter>

namespace LevelEditor::AtlasGen {

// A person seated at a desk with a computer, in front of the terracotta wall.
enum class DeskWorker { PinkShirt, GreenShirt };

void DrawDeskScene(QPainter& p, DeskWorker worker);

}  // namespace LevelEditor::AtlasGen
