#pragma once

#include <QImage>
#include <QRgb>

namespace LevelEditor::AtlasGen {

// A wall of bricks in courses 15 pixels high with bricks 30 pixels long, every other course
// shifted by half a brick. The pattern repeats every 60 pixels in both directions, so cells
// drawn on it join seamlessly when tiles sit side by side.
struct BrickStyle {
    QRgb brick;
    QRgb mortar;
    unsigned salt;  // chooses the brick-to-brick variation
};

QImage PaintBrickWall(const BrickStyle& style);

// Dark brown bricks with black mortar.
QImage DarkWall();
// Bright terracotta bricks with grey mortar.
QImage TerracottaWall();

}  // namespace LevelEditor::AtlasGen
