/*
 * Paints creatures into tile pictures from simple shapes laid back to front, so later shapes cover
 * earlier ones. The blob and the face use fixed coordinates on the 60-pixel cell, while the small
 * creature is placed around a point its caller gives. Each function sets its own pens and brushes
 * and leaves the last ones on the painter.
 */
#include "Creatures.h"

#include <QPainterPath>
#include <QPolygonF>

#include "ArtColors.h"

namespace LevelEditor::AtlasGen {

namespace {

// `look` shifts the pupil and its glint together, so the gaze turns while the white stays put.
void DrawEye(QPainter& p, QPointF centre, double radius, QPointF look) {
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(centre, radius, radius * 1.15);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 10, 10));
    p.drawEllipse(centre + look, radius * 0.42, radius * 0.5);
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(centre + look + QPointF(-1, -1.5), 1, 1);
}

}  // namespace

void DrawBlobWithEyes(QPainter& p) {
    QPainterPath blob;
    blob.moveTo(4, 60);
    blob.cubicTo(4, 40, 10, 18, 30, 16);
    blob.cubicTo(50, 18, 56, 40, 56, 60);
    blob.closeSubpath();
    p.setPen(QPen(QColor(50, 40, 60), 1.5));
    p.setBrush(QColor(8, 6, 10));
    p.drawPath(blob);
    DrawEye(p, {22, 32}, 8, {1.5, 1});
    DrawEye(p, {40, 32}, 8, {1.5, 1});
}

void DrawMonsterFace(QPainter& p) {
    // head
    p.setPen(QPen(QColor(40, 10, 0), 1.5));
    p.setBrush(QColor(240, 150, 60));
    p.drawEllipse(QPointF(30, 31), 22, 24);
    // horns
    p.setBrush(QColor(230, 220, 190));
    // Paired features mirror about x = 30, a point at x having its twin at 60 - x: the horn tips
    // lie at 6 and 54.
    p.drawPolygon(QPolygonF({{12, 16}, {6, 2}, {18, 11}}));
    p.drawPolygon(QPolygonF({{48, 16}, {54, 2}, {42, 11}}));
    // angry brows and crimson eyes
    p.setPen(QPen(QColor(40, 10, 0), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14, 18), QPointF(26, 24));
    p.drawLine(QPointF(46, 18), QPointF(34, 24));
    p.setPen(QPen(QColor(40, 10, 0), 1));
    p.setBrush(QColor(art::kCrimson));
    p.drawPolygon(QPolygonF({{15, 24}, {26, 28}, {16, 31}}));
    p.drawPolygon(QPolygonF({{45, 24}, {34, 28}, {44, 31}}));
    p.setBrush(QColor(255, 240, 120));
    p.drawEllipse(QPointF(19, 28), 1.5, 1.5);
    p.drawEllipse(QPointF(41, 28), 1.5, 1.5);
    // the mouth with its teeth
    p.setBrush(QColor(40, 0, 0));
    p.drawChord(QRectF(14, 30, 32, 22), 180 * 16, 180 * 16);
    p.setBrush(QColor(250, 250, 235));
    for (int tooth = 0; tooth < 5; ++tooth) {
        // The teeth hang from the mouth's flat edge at y = 41; the first spans 16 to 21.6, the
        // last 38.4 to 44, inside the mouth's 14 to 46.
        const double left = 16 + tooth * 5.6;
        p.drawPolygon(QPolygonF({{left, 41}, {left + 5.6, 41}, {left + 2.8, 47}}));
    }
    p.drawPolygon(QPolygonF({{22, 52}, {26, 47}, {30, 52}}));
    p.drawPolygon(QPolygonF({{30, 52}, {34, 47}, {38, 52}}));
}

// All parts are offsets from `centre`, reaching about 10 up, 8 down and 7.5 to either side.
void DrawSmallCreature(QPainter& p, QPointF centre) {
    p.setPen(QPen(QColor(10, 30, 10), 1));
    p.setBrush(QColor(90, 170, 70));
    p.drawEllipse(centre, 7, 8);
    p.drawEllipse(centre + QPointF(-5, -7), 2.5, 3);
    p.drawEllipse(centre + QPointF(5, -7), 2.5, 3);
    p.setBrush(QColor(255, 240, 90));
    p.drawEllipse(centre + QPointF(-3, -1), 2.2, 2.2);
    p.drawEllipse(centre + QPointF(3, -1), 2.2, 2.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0));
    p.drawEllipse(centre + QPointF(-3, -1), 1, 1.5);
    p.drawEllipse(centre + QPointF(3, -1), 1, 1.5);
    p.setPen(QPen(QColor(30, 10, 10), 1));
    p.drawLine(centre + QPointF(-3, 4), centre + QPointF(3, 4));
}

}  // namespace LevelEditor::AtlasGen
