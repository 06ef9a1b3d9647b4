/*
 * Draws signs and wall marks as fixed vector shapes in a cell 60 wide. Depth comes from layering,
 * with a broad dark stroke or fill first and a lighter or smaller one over it. Only the exit sign
 * changes the painter's transform, and it restores the painter afterwards; the others leave their
 * pen and brush set.
 */
#include "WallSigns.h"

#include <QPainterPath>
#include <QPolygonF>

#include "ArtColors.h"

namespace LevelEditor::AtlasGen {

namespace {

// Lists the corners clockwise from the tip, with `shaft` being half the shaft's width. For the
// doorway's arrow, tip (30, 17) and size 22 by 34, the head spans x 19 to 41 and ends at y 32.3,
// the shaft is about 9.8 wide and the foot is at y 51.
QPolygonF UpArrow(QPointF tip, double width, double height) {
    const double half = width / 2;
    const double shaft = width / 4.5;
    const double headHeight = height * 0.45;
    return QPolygonF({tip,
                      {tip.x() + half, tip.y() + headHeight},
                      {tip.x() + shaft, tip.y() + headHeight},
                      {tip.x() + shaft, tip.y() + height},
                      {tip.x() - shaft, tip.y() + height},
                      {tip.x() - shaft, tip.y() + headHeight},
                      {tip.x() - half, tip.y() + headHeight}});
}

void DrawRingWithFigure(QPainter& p, QPointF centre) {
    p.setPen(QPen(QColor(230, 40, 200), 3));
    p.setBrush(QColor(40, 10, 40));
    p.drawEllipse(centre, 10, 10);
    // a little running figure inside the ring
    p.setPen(QPen(QColor(250, 230, 250), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(QColor(250, 230, 250));
    p.drawEllipse(centre + QPointF(0, -5), 1.8, 1.8);
    p.drawLine(centre + QPointF(0, -3), centre + QPointF(-1, 2));
    p.drawLine(centre + QPointF(-1, 2), centre + QPointF(-4, 6));
    p.drawLine(centre + QPointF(-1, 2), centre + QPointF(3, 6));
    p.drawLine(centre + QPointF(-4, -1), centre + QPointF(4, -2));
}

}  // namespace

void DrawBrickCrack(QPainter& p) {
    QPainterPath crack;
    crack.moveTo(4, 8);
    crack.lineTo(14, 17);
    crack.lineTo(12, 26);
    crack.lineTo(24, 33);
    crack.lineTo(30, 31);
    crack.lineTo(38, 42);
    crack.lineTo(50, 46);
    crack.lineTo(56, 55);
    // Starts a side branch at a corner the main crack already passes through, so the two meet
    // without a gap.
    crack.moveTo(24, 33);
    crack.lineTo(22, 42);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(80, 40, 20), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(crack);
    p.setPen(QPen(QColor(120, 64, 34), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Shifted one pixel right and down, the thin light line leaves the dark stroke showing mainly
    // on the upper left.
    p.drawPath(crack.translated(1, 1));
}

void DrawDoorwayWithUpArrow(QPainter& p) {
    // the crimson-lit frame and the dark opening
    p.setPen(QPen(QColor(20, 0, 0), 1));
    p.setBrush(QColor(200, 30, 50));
    p.drawRect(QRectF(10, 6, 40, 54));
    p.setBrush(QColor(245, 90, 90));
    p.drawRect(QRectF(12, 8, 36, 3));
    p.setBrush(QColor(12, 8, 10));
    // Leaves 5 of the frame at each side and 6 above, and runs to the cell's bottom edge so that
    // the doorway has no sill.
    p.drawRect(QRectF(15, 12, 30, 48));
    p.setPen(QPen(QColor(0, 90, 20), 1.5));
    p.setBrush(QColor(60, 235, 80));
    p.drawPolygon(UpArrow({30, 17}, 22, 34));
}

void DrawBlueDoubleArrow(QPainter& p) {
    // Symmetric about x 30 and y 30: each corner x has a partner that adds up to 60, such as 3 and
    // 57.
    const QPolygonF arrow({{3, 30},
                           {19, 14},
                           {19, 23},
                           {41, 23},
                           {41, 14},
                           {57, 30},
                           {41, 46},
                           {41, 37},
                           {19, 37},
                           {19, 46}});
    p.setPen(QPen(QColor(10, 20, 70), 2));
    p.setBrush(QColor(40, 90, 235));
    p.drawPolygon(arrow);
    p.setPen(QPen(QColor(140, 180, 255), 1.5));
    p.drawLine(QPointF(20, 26), QPointF(40, 26));
}

void DrawExitSign(QPainter& p, bool pointingLeft) {
    // Keeps the mirrored transform, and the pen and brush set below, from reaching the caller's
    // later drawing.
    p.save();
    if (!pointingLeft) {
        // Together the two calls map x to 60 - x, so the arrow's tip moves from 3 to 57 and the
        // ring from 41 to 19. In the opposite order the tip would land at -63, outside the cell.
        p.translate(60, 0);
        p.scale(-1, 1);
    }
    // The arrow runs left from the ring; it is outlined in green, dark inside.
    const QPolygonF arrow({{3, 30}, {15, 19}, {15, 25}, {30, 25}, {30, 35}, {15, 35}, {15, 41}});
    p.setPen(QPen(QColor(60, 240, 90), 2.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(QColor(10, 40, 15));
    p.drawPolygon(arrow);
    // Follows the arrow so that the ring, reaching left to 41 - 11.5 = 29.5 with its pen, covers
    // the middle of the blunt end at x 30.
    DrawRingWithFigure(p, {41, 30});
    p.restore();
}

}  // namespace LevelEditor::AtlasGen
