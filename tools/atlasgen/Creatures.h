#pragma once

#include <QPainter>

namespace LevelEditor::AtlasGen {

// Creatures painted into tile pictures.

// A black blob with two big white eyes rising from the bottom edge.
void DrawBlobWithEyes(QPainter& p);
// A glowing monster face with angry crimson eyes and teeth.
void DrawMonsterFace(QPainter& p);
// A small creature peering out of the dark, used inside the open wardrobe.
void DrawSmallCreature(QPainter& p, QPointF centre);

}  // namespace LevelEditor::AtlasGen
