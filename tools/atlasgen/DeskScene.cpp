/*
 * Paints a person working at a computer behind a desk, seen from the side. The parts overlap and
 * are drawn back to front: chair and person, then computer, then desk. The worker value changes
 * only the shirt and the hair; the pose and furniture stay the same.
 */
#include "DeskScene.h"

#include <QPainterPath>

#include "ArtColors.h"

namespace LevelEditor::AtlasGen {

namespace {

const QColor kEdge(25, 15, 10);

void DrawComputer(QPainter& p) {
    p.setPen(QPen(kEdge, 1));
    p.setBrush(QColor(210, 205, 190));
    p.drawRect(QRectF(34, 18, 22, 18));  // the monitor
    p.setBrush(QColor(40, 90, 140));
    p.drawRect(QRectF(37, 21, 16, 12));
    p.setPen(QPen(QColor(150, 220, 255), 1));
    p.drawLine(QPointF(39, 24), QPointF(49, 24));
    p.drawLine(QPointF(39, 27), QPointF(46, 27));
    p.setPen(QPen(kEdge, 1));
    p.setBrush(QColor(190, 185, 170));
    p.drawRect(QRectF(42, 36, 6, 3));
    p.drawRect(QRectF(26, 38, 18, 3));  // the keyboard
}

void DrawPerson(QPainter& p, DeskWorker worker) {
    // Any value other than PinkShirt gets the green shirt and the dark, longer hair.
    const bool pink = worker == DeskWorker::PinkShirt;
    const QColor shirt = pink ? QColor(245, 140, 190) : QColor(60, 170, 80);
    const QColor hair = pink ? QColor(150, 100, 50) : QColor(25, 18, 14);
    p.setPen(QPen(kEdge, 1));
    // the chair back behind the person
    p.setBrush(QColor(60, 60, 70));
    p.drawRoundedRect(QRectF(4, 26, 8, 22), 2, 2);
    // body and arm reaching to the keyboard
    p.setBrush(shirt);
    QPainterPath body;
    body.moveTo(9, 41);
    body.cubicTo(8, 28, 12, 24, 18, 24);
    body.cubicTo(24, 24, 27, 30, 27, 41);
    body.closeSubpath();
    p.drawPath(body);
    // The arm is a single thick stroke, in a darker shade of the shirt so that it stands out
    // against the body.
    p.setPen(QPen(shirt.darker(130), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 30), QPointF(30, 37));
    // head
    p.setPen(QPen(kEdge, 1));
    p.setBrush(QColor(240, 196, 160));
    p.drawEllipse(QPointF(19, 17), 6, 7);
    p.setBrush(hair);
    // Angles are in sixteenths of a degree, so this is the upper half of the ellipse, a cap ending
    // at y = 15.5.
    p.drawChord(QRectF(12.5, 9.5, 13, 12), 0, 180 * 16);
    if (!pink) {
        p.drawRect(QRectF(12.5, 15, 3, 8));  // longer dark hair at the back
    }
}

}  // namespace

void DrawDeskScene(QPainter& p, DeskWorker worker) {
    DrawPerson(p, worker);
    DrawComputer(p);
    // the desk top and its front panel
    p.setPen(QPen(kEdge, 1));
    p.setBrush(QColor(art::kWoodLight));
    // Drawn last so that the desk top covers the body's lower edge at y = 41 and part of the chair
    // back.
    p.drawRect(QRectF(2, 41, 57, 4));
    p.setBrush(QColor(art::kWood));
    p.drawRect(QRectF(24, 45, 33, 15));
    p.setBrush(QColor(art::kWoodDark));
    p.drawRect(QRectF(4, 45, 4, 15));
    p.setBrush(QColor(200, 170, 80));
    p.drawRect(QRectF(38, 51, 6, 2));
}

}  // namespace LevelEditor::AtlasGen
