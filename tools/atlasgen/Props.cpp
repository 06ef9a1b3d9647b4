/*
 * Paints small objects through the caller's QPainter, at fixed heights in the cell and mostly with
 * just a horizontal offset to choose. Shapes are layered back to front, so the order of the calls
 * decides what stays visible. The painter's pen and brush are the shared state: a function sets
 * what it needs before drawing and leaves its last settings behind, so a caller must set its own
 * again afterwards. The chair is put together from the board and mirror functions, and the filled
 * props go through one shared outline setup.
 */
#include "Props.h"

#include <QPainterPath>
#include <QPolygonF>

#include "ArtColors.h"

namespace LevelEditor::AtlasGen {

using art::Scaled;

// Both settings outlast the call, so a caller may replace just one of them, as the lantern does
// when it swaps in its glow brush and keeps the edge.
void OutlinedProp(QPainter& p, QColor fill, double penWidth) {
    p.setPen(QPen(QColor(20, 12, 8), penWidth));
    p.setBrush(fill);
}

// The rim is the part of the wooden disc that the smaller glass leaves uncovered: radius 8 gets
// glass of radius 6. The radius has to exceed 2 for that to work.
void DrawRoundMirror(QPainter& p, QPointF centre, double radius) {
    OutlinedProp(p, QColor(art::kWoodDark));
    p.drawEllipse(centre, radius, radius);
    // The bright spot sits up and to the left, 2.4 each way for radius 8. Glass further from it
    // than the radius, at the lower right, keeps the dark end colour.
    QRadialGradient glass(centre - QPointF(radius * 0.3, radius * 0.3), radius);
    glass.setColorAt(0, QColor(225, 235, 240));
    glass.setColorAt(1, QColor(110, 130, 145));
    p.setPen(Qt::NoPen);
    p.setBrush(glass);
    p.drawEllipse(centre, radius - 2, radius - 2);
}

void DrawBoard(QPainter& p, QPointF from, QPointF to, double width, QRgb wood) {
    // The dark stroke is 2 wider than the wood laid over it, which leaves an edge of 1 along each
    // long side. Flat caps stop both strokes at the same points, so the ends get no edge.
    p.setPen(QPen(QColor(25, 14, 8), width + 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(from, to);
    p.setPen(QPen(QColor(wood), width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(from, to);
    p.setPen(QPen(Scaled(wood, 1.3), 1, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(from + QPointF(0, -width / 4), to + QPointF(0, -width / 4));
}

void DrawSmallChair(QPainter& p, double left) {
    const QRgb wood = art::kWood;
    // back legs rising to the mirror, seat, front legs
    DrawBoard(p, {left + 4, 59}, {left + 4, 30}, 3, wood);
    DrawBoard(p, {left + 18, 59}, {left + 18, 30}, 3, wood);
    // Follows the back legs so that the disc overlaps their tops, which end at its centre height
    // of 30.
    DrawRoundMirror(p, {left + 11, 30}, 8);
    OutlinedProp(p, QColor(art::kWoodLight));
    p.drawRect(QRectF(left, 44, 22, 4));
    DrawBoard(p, {left + 1, 48}, {left + 1, 59}, 3, art::kWoodDark);
    DrawBoard(p, {left + 21, 48}, {left + 21, 59}, 3, art::kWoodDark);
}

void DrawOldLantern(QPainter& p, double left) {
    // With the default left of 3 the centre is x 11, where tile "8" puts its extra glow; the two
    // have to move together.
    const double cx = left + 8;
    p.setPen(QPen(QColor(art::kMetalDark), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(cx, 34), 4, 4);  // the carrying ring
    OutlinedProp(p, QColor(art::kMetalDark));
    p.drawPolygon(QPolygonF({{cx - 6, 42}, {cx + 6, 42}, {cx + 3, 38}, {cx - 3, 38}}));
    QRadialGradient glow(QPointF(cx, 49), 7);
    glow.setColorAt(0, QColor(255, 245, 170));
    glow.setColorAt(1, QColor(230, 150, 40));
    // Only the pen of this call counts, since the next line replaces the black fill with the glow.
    OutlinedProp(p, QColor(0, 0, 0));
    p.setBrush(glow);
    p.drawRect(QRectF(cx - 5, 42, 10, 13));
    p.setPen(QPen(QColor(art::kMetalDark), 1.5));
    p.drawLine(QPointF(cx, 42), QPointF(cx, 55));
    OutlinedProp(p, QColor(art::kMetalDark));
    p.drawRect(QRectF(cx - 7, 55, 14, 4));
}

void DrawChestWithCandle(QPainter& p, double left, bool lit) {
    OutlinedProp(p, QColor(art::kWood));
    p.drawRect(QRectF(left, 46, 22, 13));
    p.setPen(QPen(QColor(art::kWoodDark), 1));
    p.drawLine(QPointF(left + 1, 52), QPointF(left + 21, 52));
    OutlinedProp(p, QColor(200, 170, 60));
    p.drawRect(QRectF(left + 9, 50, 4, 4));  // the lock
    OutlinedProp(p, QColor(238, 232, 210));
    p.drawRect(QRectF(left + 8, 32, 6, 14));
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.drawLine(QPointF(left + 11, 32), QPointF(left + 11, 29));
    if (lit) {
        QPainterPath flame;
        // Two curves mirrored about x = left + 11 run from the tip down and back. The foot at y 30
        // overlaps the wick, whose top is at 29.
        flame.moveTo(left + 11, 18);
        flame.cubicTo(left + 15, 24, left + 14, 29, left + 11, 30);
        flame.cubicTo(left + 8, 29, left + 7, 24, left + 11, 18);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 170, 40));
        p.drawPath(flame);
        p.setBrush(QColor(255, 245, 180));
        p.drawEllipse(QPointF(left + 11, 26), 1.5, 3);
    }
}

// Fewer than two points draw nothing. Round joins keep the bends of the path from ending in
// spikes.
void DrawPipe(QPainter& p, const std::vector<QPointF>& path, double width) {
    QPolygonF line(QList<QPointF>(path.begin(), path.end()));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(18, 18, 22), width + 2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPolyline(line);
    p.setPen(QPen(QColor(art::kMetal), width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPolyline(line);
    p.setPen(QPen(QColor(art::kMetalLight), 1, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPolyline(line.translated(-width / 4, 0));
}

void DrawSteelColumn(QPainter& p, bool topPlate, bool bottomPlate) {
    // The gradient is fixed in painter coordinates, not to a shape: its brightest point is x = 18
    // + 0.35 * 24 = 26.4 on column and plates alike, and beyond 18 and 42 the end colours
    // continue.
    QLinearGradient steel(18, 0, 42, 0);
    steel.setColorAt(0, QColor(80, 84, 92));
    steel.setColorAt(0.35, QColor(200, 204, 210));
    steel.setColorAt(1, QColor(60, 62, 70));
    p.setPen(Qt::NoPen);
    p.setBrush(steel);
    p.drawRect(QRectF(19, 0, 22, 60));
    p.setPen(QPen(QColor(20, 20, 24), 1));
    p.drawLine(QPointF(19, 0), QPointF(19, 60));
    p.drawLine(QPointF(41, 0), QPointF(41, 60));
    auto plate = [&p, &steel](double top) {
        p.setPen(QPen(QColor(20, 20, 24), 1));
        // Set on each call, because the rivets of a plate drawn before leave the dark brush
        // behind.
        p.setBrush(steel);
        p.drawRect(QRectF(14, top, 32, 6));
        p.setBrush(QColor(40, 40, 44));  // rivets
        p.drawEllipse(QPointF(17, top + 3), 1.2, 1.2);
        p.drawEllipse(QPointF(43, top + 3), 1.2, 1.2);
    };
    if (topPlate) {
        plate(0);
    }
    if (bottomPlate) {
        // 54 plus the plate's height of 6 ends at the cell's lower edge, 60.
        plate(54);
    }
}

}  // namespace LevelEditor::AtlasGen
