#include "ObjectFigures.h"

#include <QPainterPath>
#include <QPolygon>

#include "FigureInk.h"

namespace LevelEditor::AtlasGen {

using namespace ink;

namespace {

// A ring: an outer ellipse with the inner one left open, so the background shows through.
void DrawRing(QPainter& p, QRect outer, QRect hole, const QColor& fill) {
    QPainterPath ring;
    ring.addEllipse(outer);
    ring.addEllipse(hole);  // the default odd-even fill leaves this open
    Outlined(p, fill);
    p.drawPath(ring);
}

}  // namespace

void DrawPlatformFigure(QPainter& p) {
    // roots and boards around the foot of the post
    p.setPen(QPen(kRoot, 2));
    p.drawLine(28, 50, 14, 59);
    p.drawLine(32, 50, 46, 59);
    p.drawLine(26, 54, 20, 59);
    Outlined(p, kPlankShade);
    p.drawPolygon(QPolygon({QPoint(8, 52), QPoint(24, 46), QPoint(26, 50), QPoint(10, 56)}));
    p.drawPolygon(QPolygon({QPoint(36, 48), QPoint(52, 54), QPoint(50, 58), QPoint(34, 52)}));
    // the post with two metal bands
    Outlined(p, kPlankShade);
    p.drawRect(25, 11, 10, 46);
    Flat(p, kPlank);
    p.drawRect(27, 12, 3, 44);
    Outlined(p, kGrey);
    p.drawRect(24, 22, 12, 3);
    p.drawRect(24, 40, 12, 3);
    // planks across the top of the cell
    for (int plank = 0; plank < 3; ++plank) {
        Outlined(p, plank % 2 ? kPlankShade : kPlank);
        p.drawRect(plank * 20, 0, 19, 10);
        Flat(p, kOutline);
        p.drawRect(plank * 20 + 3, 4, 1, 1);  // nail heads
        p.drawRect(plank * 20 + 16, 4, 1, 1);
    }
}

void DrawBottleFigure(QPainter& p) {
    Outlined(p, kYellow);  // the teat
    p.drawEllipse(26, 4, 8, 12);
    Outlined(p, kWhite);  // the collar
    p.drawRect(22, 15, 16, 5);
    Outlined(p, kLightBlue);
    p.drawRoundedRect(20, 20, 20, 36, 5, 5);
    Flat(p, kLightBlueShade);
    p.drawRect(34, 23, 4, 31);
    Flat(p, kWhite);
    p.drawRect(24, 23, 2, 28);  // a gleam
    p.setPen(QPen(kBlue, 1));
    for (int mark = 28; mark <= 48; mark += 5) {
        p.drawLine(30, mark, 33, mark);
    }
}

void DrawPacifierFigure(QPainter& p) {
    // ring handle, shield, teat
    DrawRing(p, QRect(20, 4, 20, 22), QRect(25, 9, 10, 12), kPink);
    Flat(p, kPinkShade);
    p.drawRect(29, 22, 2, 4);
    Outlined(p, kLightBlue);
    p.drawEllipse(12, 24, 36, 14);
    Flat(p, kLightBlueShade);
    p.drawEllipse(18, 32, 24, 4);
    Outlined(p, kYellow);
    p.drawRoundedRect(25, 37, 10, 16, 4, 4);
    Flat(p, kYellowShade);
    p.drawRect(31, 40, 2, 10);
}

void DrawNappyFigure(QPainter& p) {
    Outlined(p, kWhite);
    QPainterPath nappy;
    nappy.moveTo(8, 16);
    nappy.lineTo(52, 16);
    nappy.lineTo(46, 30);
    nappy.cubicTo(40, 44, 36, 50, 30, 50);
    nappy.cubicTo(24, 50, 20, 44, 14, 30);
    nappy.closeSubpath();
    p.drawPath(nappy);
    Flat(p, kWhiteShade);
    p.drawRect(10, 17, 40, 3);  // the waistband's fold
    p.drawEllipse(24, 36, 12, 10);
    Outlined(p, kLightBlue);  // the fastening tabs
    p.drawRect(5, 18, 7, 6);
    p.drawRect(48, 18, 7, 6);
}

void DrawRattleFigure(QPainter& p) {
    Outlined(p, kBlue);  // the handle with its knob
    p.drawRect(27, 32, 6, 20);
    p.drawEllipse(24, 50, 12, 8);
    Outlined(p, kYellow);
    p.drawEllipse(14, 4, 32, 30);
    Flat(p, kCrimson);
    p.drawPie(15, 5, 30, 28, 90 * 16, 180 * 16);  // the ball's crimson half
    Flat(p, kYellowShade);
    p.drawEllipse(36, 18, 6, 10);
    Flat(p, kWhite);
    p.drawEllipse(22, 10, 4, 4);
}

void DrawIronFigure(QPainter& p) {
    // the cord snakes to a plug
    BlackLine(p, 2);
    QPainterPath cord;
    cord.moveTo(52, 38);
    cord.cubicTo(58, 46, 50, 54, 40, 52);
    cord.cubicTo(30, 50, 24, 58, 14, 56);
    p.drawPath(cord);
    Outlined(p, kGreyDark);
    p.drawRect(6, 52, 8, 8);
    p.setPen(QPen(kGreyLight, 1));
    p.drawLine(2, 54, 5, 54);
    p.drawLine(2, 57, 5, 57);
    // the soleplate and body, pointing left
    Outlined(p, kGrey);
    p.drawPolygon(QPolygon({QPoint(4, 42), QPoint(18, 24), QPoint(52, 24), QPoint(54, 42)}));
    Flat(p, kGreyLight);
    p.drawPolygon(
        QPolygon({QPoint(12, 36), QPoint(20, 27), QPoint(48, 27), QPoint(48, 30), QPoint(22, 30)}));
    Outlined(p, kGreyDark);
    p.drawRect(4, 42, 50, 3);
    // the handle
    Outlined(p, kGrey);
    p.drawRoundedRect(24, 10, 26, 6, 3, 3);
    p.drawRect(26, 15, 4, 9);
    p.drawRect(44, 15, 4, 9);
    Flat(p, kRed);
    p.drawEllipse(34, 32, 4, 4);  // the heat knob's light
}

void DrawTeapotFigure(QPainter& p) {
    // handle and spout behind the body
    DrawRing(p, QRect(38, 20, 18, 24), QRect(43, 25, 8, 14), kGrey);
    Outlined(p, kGrey);
    p.drawPolygon(QPolygon({QPoint(18, 38), QPoint(4, 20), QPoint(8, 18), QPoint(20, 30)}));
    // the round body, lid and knob
    Outlined(p, kGrey);
    p.drawEllipse(12, 18, 36, 36);
    Flat(p, kGreyDark);
    p.drawChord(16, 34, 28, 18, 180 * 16, 180 * 16);
    Flat(p, kGreyLight);
    p.drawEllipse(20, 24, 7, 10);
    Outlined(p, kGreyLight);
    p.drawRect(16, 16, 28, 4);
    Outlined(p, kGreyDark);
    p.drawEllipse(26, 9, 8, 7);
}

}  // namespace LevelEditor::AtlasGen
