/*
 * Paints the tiles of a furniture pile in a 60 by 60 cell from back to front: the dark mass goes
 * down first, then boards and props that cover what was drawn before them. The order of the calls
 * therefore decides what lies on top. Tiles join at y = 14, where both the dark mass and a board
 * reach the edge, so that height has to change in all the tile functions together.
 */
#include "FurnitureHeap.h"

#include <QPolygonF>

#include "ArtColors.h"
#include "Props.h"

namespace LevelEditor::AtlasGen {

namespace {

// The pile's dark mass behind the pieces; it meets both cell edges at y = 14.
void DrawHeapShadow(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(38, 22, 12));
    p.drawPolygon(QPolygonF({{0, 60}, {0, 14}, {12, 8}, {30, 5}, {46, 9}, {60, 14}, {60, 60}}));
}

void DrawTable(QPainter& p) {
    DrawBoard(p, {8, 24}, {40, 20}, 5, art::kWoodLight);  // the tilted top
    DrawBoard(p, {12, 26}, {14, 46}, 3, art::kWood);
    DrawBoard(p, {36, 22}, {33, 44}, 3, art::kWood);
}

void DrawChairBack(QPainter& p, double left, double top) {
    // The posts lean 2 pixels to the right over their 22 pixels of height; the rungs are shifted
    // by 1, the middle of that lean.
    DrawBoard(p, {left, top + 22}, {left + 2, top}, 3, art::kWood);
    DrawBoard(p, {left + 12, top + 22}, {left + 14, top}, 3, art::kWood);
    for (double rung : {4.0, 10.0, 16.0}) {
        DrawBoard(p, {left + 1, top + rung}, {left + 13, top + rung}, 2, art::kWoodDark);
    }
}

}  // namespace

void DrawHeapMiddle(QPainter& p) {
    DrawHeapShadow(p);
    DrawBoard(p, {0, 14}, {60, 14}, 4, art::kWoodDark);  // the board the tiles share
    DrawChairBack(p, 40, 8);
    DrawTable(p);
    DrawRoundMirror(p, {22, 42}, 9);
    DrawBoard(p, {0, 54}, {60, 50}, 5, art::kWood);
    DrawBoard(p, {2, 32}, {26, 58}, 3, art::kWoodLight);
    DrawRoundMirror(p, {50, 40}, 6);
    DrawBoard(p, {44, 30}, {60, 34}, 3, art::kWoodLight);
}

void DrawHeapWithClockAndRadio(QPainter& p) {
    DrawHeapShadow(p);
    DrawBoard(p, {0, 14}, {60, 14}, 4, art::kWoodDark);
    DrawChairBack(p, 4, 10);
    // a round clock face
    p.setPen(QPen(QColor(20, 12, 8), 1));
    p.setBrush(QColor(art::kWood));
    p.drawEllipse(QPointF(30, 22), 9, 9);
    p.setBrush(QColor(236, 228, 200));
    p.drawEllipse(QPointF(30, 22), 6.5, 6.5);
    // Both hands are shorter than the face's radius of 6.5, so neither runs onto the wooden rim.
    p.setPen(QPen(QColor(20, 20, 20), 1.5));
    p.drawLine(QPointF(30, 22), QPointF(30, 17));
    p.drawLine(QPointF(30, 22), QPointF(34, 23));
    DrawRoundMirror(p, {50, 26}, 7);
    DrawBoard(p, {0, 36}, {60, 38}, 4, art::kWood);
    // the radio set at the bottom: cabinet, speaker cloth, dial and knobs
    p.setPen(QPen(QColor(20, 12, 8), 1));
    p.setBrush(QColor(110, 60, 30));
    p.drawRoundedRect(QRectF(12, 41, 36, 19), 4, 4);
    p.setBrush(QColor(200, 180, 130));
    p.drawRoundedRect(QRectF(15, 44, 16, 12), 2, 2);
    p.setPen(QPen(QColor(130, 110, 70), 1));
    // The lines fall at x = 17, 20, 23, 26 and 29, inside the cloth's span of 15 to 31.
    for (double x = 17; x < 31; x += 3) {
        p.drawLine(QPointF(x, 45), QPointF(x, 55));
    }
    p.setPen(QPen(QColor(20, 12, 8), 1));
    p.setBrush(QColor(240, 220, 150));
    p.drawRect(QRectF(34, 44, 11, 5));
    p.setBrush(QColor(40, 30, 20));
    p.drawEllipse(QPointF(36.5, 53.5), 2, 2);
    p.drawEllipse(QPointF(42.5, 53.5), 2, 2);
}

void DrawHeapEnd(QPainter& p, bool atLeft) {
    // Boards slope down from the pile's height at the edge to the floor.
    const double edge = atLeft ? 0 : 60;
    // Inward offsets are multiplied by this sign, so one set of numbers serves both sides: 14
    // pixels inward is x = 14 from the left edge and x = 46 from the right.
    const double inward = atLeft ? 1 : -1;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(38, 22, 12));
    p.drawPolygon(
        QPolygonF({{edge, 60}, {edge, 14}, {edge + inward * 14, 30}, {edge + inward * 22, 60}}));
    DrawBoard(p, {edge, 14}, {edge + inward * 20, 58}, 4, art::kWoodDark);
    DrawBoard(p, {edge, 38}, {edge + inward * 16, 44}, 3, art::kWood);
}

}  // namespace LevelEditor::AtlasGen
