/*
 * Paints the wardrobe from back to front: the body first, then the left door, then either a
 * matching right door or the dark opening with what belongs to it. Both doors come from one
 * helper.
 */
#include "Wardrobe.h"

#include <QPolygonF>

#include "ArtColors.h"
#include "Creatures.h"

namespace LevelEditor::AtlasGen {

namespace {

const QColor kEdge(30, 16, 6);

// The fixed insets suit a door 46 high: they give two panels of 16 with a gap of 6, and the knob
// at half height sits in that gap.
void DrawDoor(QPainter& p, QRectF door, bool knobAtLeft) {
    p.setPen(QPen(kEdge, 1));
    p.setBrush(QColor(art::kWood));
    p.drawRect(door);
    p.setBrush(QColor(art::kWoodLight).darker(110));
    p.drawRect(door.adjusted(3, 4, -3, -26));
    p.drawRect(door.adjusted(3, 26, -3, -4));
    p.setBrush(QColor(210, 180, 80));
    const double knobX = knobAtLeft ? door.left() + 2.5 : door.right() - 2.5;
    p.drawEllipse(QPointF(knobX, door.center().y()), 1.6, 1.6);
}

}  // namespace

void DrawWardrobe(QPainter& p, bool open) {
    // the carcass with its cornice and feet
    p.setPen(QPen(kEdge, 1));
    p.setBrush(QColor(art::kWoodDark));
    p.drawRect(QRectF(8, 4, 44, 52));
    p.setBrush(QColor(art::kWood));
    p.drawRect(QRectF(5, 2, 50, 5));
    p.setBrush(QColor(art::kWoodDark));
    p.drawRect(QRectF(10, 56, 5, 4));
    p.drawRect(QRectF(45, 56, 5, 4));
    // The knobs flank the line x 30 where the doors meet, at 27.5 here and 32.5 on the right door.
    DrawDoor(p, QRectF(10, 8, 20, 46), false);
    if (!open) {
        DrawDoor(p, QRectF(30, 8, 20, 46), true);
        return;
    }
    p.setBrush(QColor(10, 6, 4));
    p.drawRect(QRectF(30, 8, 20, 46));
    DrawSmallCreature(p, {40, 38});
    // the open door, seen edge-on in perspective beyond the right side
    p.setBrush(QColor(art::kWood));
    // The hinge side at x 50 keeps the closed door's height, 8 to 54, while the outer edge grows
    // to 4 to 58 and so looks nearer.
    p.drawPolygon(QPolygonF({{50, 8}, {59, 4}, {59, 58}, {50, 54}}));
    p.setBrush(QColor(210, 180, 80));
    p.drawEllipse(QPointF(56, 31), 1.4, 1.6);
}

}  // namespace LevelEditor::AtlasGen
