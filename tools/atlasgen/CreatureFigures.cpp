#include "CreatureFigures.h"

#include <QPainterPath>
#include <QPolygon>

#include "FigureInk.h"

namespace LevelEditor::AtlasGen {

using namespace ink;

namespace {

void DrawDotEyes(QPainter& p, QPoint left, QPoint right, const QColor& white) {
    Outlined(p, white);
    p.drawEllipse(left, 3, 3);
    p.drawEllipse(right, 3, 3);
    Flat(p, kOutline);
    p.drawRect(left.x(), left.y() - 1, 2, 2);
    p.drawRect(right.x(), right.y() - 1, 2, 2);
}

// A leg as a brown stroke with a black rim, and a foot turned forward on the ground.
void DrawOutlinedLeg(QPainter& p, const QPolygon& leg) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kOutline, 4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPolyline(leg);
    const QPoint foot = leg.back();
    p.drawLine(foot, foot + QPoint(3, 0));
    p.setPen(QPen(kBrown, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPolyline(leg);
}

void DrawStripedAbdomen(QPainter& p) {
    const QRect abdomen(3, 24, 26, 20);
    Outlined(p, kBrown);
    p.drawEllipse(abdomen);
    QPainterPath inside;
    inside.addEllipse(abdomen.adjusted(1, 1, -1, -1));
    p.save();
    p.setClipPath(inside);
    Flat(p, kOrange);
    for (int stripe = 7; stripe < 28; stripe += 6) {
        p.drawRect(stripe, 24, 3, 20);
    }
    p.restore();
    Flat(p, kWhite);
    p.drawRect(11, 27, 5, 1);  // a gleam on the shell
}

void DrawInsectHead(QPainter& p) {
    BlackLine(p, 1);  // antennae, bent forward
    p.drawPolyline(QPolygon({QPoint(46, 22), QPoint(44, 11), QPoint(52, 4)}));
    p.drawPolyline(QPolygon({QPoint(50, 22), QPoint(51, 13), QPoint(57, 9)}));
    Outlined(p, kBrown);
    p.drawRect(51, 3, 2, 2);  // their knobbed tips
    p.drawRect(56, 8, 2, 2);
    Outlined(p, kBrown);
    p.drawPolygon(QPolygon({QPoint(52, 30), QPoint(59, 33), QPoint(53, 36)}));  // jaw
    Outlined(p, kOrange);
    p.drawEllipse(41, 19, 14, 14);
    Outlined(p, kYellow);
    p.drawEllipse(47, 22, 6, 6);  // the eye looks ahead
    Flat(p, kOutline);
    p.drawRect(51, 24, 2, 3);
}

}  // namespace

void DrawBeetleFigure(QPainter& p) {
    BlackLine(p, 1);  // antennae and legs
    p.drawLine(26, 10, 20, 2);
    p.drawLine(34, 10, 40, 2);
    BlackLine(p, 2);
    p.drawLine(18, 28, 8, 22);
    p.drawLine(42, 28, 52, 22);
    p.drawLine(18, 38, 8, 40);
    p.drawLine(42, 38, 52, 40);
    p.drawLine(24, 50, 20, 59);
    p.drawLine(36, 50, 40, 59);
    Outlined(p, kTan);
    p.drawEllipse(17, 18, 26, 34);  // the wing cases
    Flat(p, kTanShade);
    p.drawRect(36, 24, 4, 24);
    p.setPen(QPen(kOutline, 1));
    p.drawLine(30, 20, 30, 51);
    Outlined(p, kTanShade);
    p.drawEllipse(22, 8, 16, 12);  // the head
    DrawDotEyes(p, {26, 13}, {34, 13}, kWhite);
}

void DrawInsectFigure(QPainter& p) {
    // Seen from the side, walking to the right: striped abdomen, thorax, head with a big eye.
    // The far legs are plain black strokes behind the body; the near legs are brown with an
    // outline, bent at the knee, their feet on the bottom rows of the cell.
    BlackLine(p, 2);
    p.drawPolyline(QPolygon({QPoint(33, 38), QPoint(40, 43), QPoint(44, 56)}));
    p.drawPolyline(QPolygon({QPoint(30, 38), QPoint(27, 45), QPoint(25, 56)}));
    p.drawPolyline(QPolygon({QPoint(27, 37), QPoint(17, 42), QPoint(9, 55)}));
    for (const QPolygon& leg : {QPolygon({QPoint(38, 38), QPoint(47, 42), QPoint(53, 57)}),
                                QPolygon({QPoint(34, 39), QPoint(34, 46), QPoint(31, 57)}),
                                QPolygon({QPoint(30, 38), QPoint(22, 44), QPoint(16, 57)})}) {
        DrawOutlinedLeg(p, leg);
    }
    DrawStripedAbdomen(p);
    Outlined(p, kBrown);
    p.drawEllipse(26, 34, 6, 5);  // the narrow waist
    Outlined(p, kOrange);
    p.drawEllipse(29, 28, 15, 12);  // thorax
    Flat(p, kBrown);
    p.drawChord(30, 29, 13, 10, 200 * 16, 140 * 16);  // its shaded underside
    DrawInsectHead(p);
}

void DrawBatFigure(QPainter& p) {
    Outlined(p, kGrey);
    QPainterPath wings;  // scalloped wings spread wide
    wings.moveTo(30, 22);
    wings.lineTo(10, 14);
    wings.lineTo(2, 30);
    wings.quadTo(8, 30, 10, 36);
    wings.quadTo(14, 32, 18, 38);
    wings.quadTo(22, 34, 28, 38);
    wings.lineTo(32, 38);
    wings.quadTo(38, 34, 42, 38);
    wings.quadTo(46, 32, 50, 36);
    wings.quadTo(52, 30, 58, 30);
    wings.lineTo(50, 14);
    wings.closeSubpath();
    p.drawPath(wings);
    p.setPen(QPen(kGreyDark, 1));
    p.drawLine(10, 15, 10, 35);
    p.drawLine(50, 15, 50, 35);
    Outlined(p, kGreyDark);
    p.drawEllipse(23, 18, 14, 22);                                              // body
    p.drawPolygon(QPolygon({QPoint(24, 22), QPoint(25, 12), QPoint(29, 19)}));  // ears
    p.drawPolygon(QPolygon({QPoint(36, 22), QPoint(35, 12), QPoint(31, 19)}));
    Flat(p, kRed);
    p.drawRect(26, 23, 2, 2);
    p.drawRect(32, 23, 2, 2);
    Flat(p, kWhite);
    p.drawRect(28, 29, 1, 2);  // fangs
    p.drawRect(31, 29, 1, 2);
}

void DrawGhostFigure(QPainter& p) {
    Outlined(p, kWhite);
    QPainterPath sheet;
    sheet.moveTo(12, 56);
    sheet.lineTo(12, 26);
    sheet.cubicTo(12, 4, 48, 4, 48, 26);
    sheet.lineTo(48, 56);
    sheet.quadTo(44, 50, 40, 56);
    sheet.quadTo(36, 50, 32, 56);
    sheet.quadTo(28, 50, 24, 56);
    sheet.quadTo(20, 50, 16, 56);
    sheet.quadTo(14, 52, 12, 56);
    p.drawPath(sheet);
    Flat(p, kWhiteShade);
    p.drawRect(40, 24, 6, 26);
    Flat(p, kOutline);
    p.drawEllipse(21, 20, 6, 9);
    p.drawEllipse(33, 20, 6, 9);
    p.drawEllipse(26, 34, 8, 8);  // the wailing mouth
}

void DrawBabyFigure(QPainter& p) {
    // arms spread wide
    Outlined(p, kPink);
    p.drawPolygon(QPolygon({QPoint(20, 28), QPoint(4, 18), QPoint(2, 22), QPoint(18, 34)}));
    p.drawPolygon(QPolygon({QPoint(40, 28), QPoint(56, 18), QPoint(58, 22), QPoint(42, 34)}));
    p.drawEllipse(0, 14, 6, 6);
    p.drawEllipse(54, 14, 6, 6);
    // legs
    p.drawRect(21, 46, 6, 10);
    p.drawRect(33, 46, 6, 10);
    p.drawEllipse(19, 54, 9, 5);
    p.drawEllipse(32, 54, 9, 5);
    // body and the white nappy
    Outlined(p, kPink);
    p.drawEllipse(18, 24, 24, 24);
    Flat(p, kPinkShade);
    p.drawRect(36, 28, 3, 12);
    Outlined(p, kWhite);
    p.drawChord(18, 30, 24, 20, 180 * 16, 180 * 16);
    p.drawRect(18, 39, 24, 3);
    // head with the mouth wide open
    Outlined(p, kPink);
    p.drawEllipse(19, 3, 22, 22);
    Flat(p, kPinkShade);
    p.drawEllipse(17, 12, 4, 5);  // ears
    p.drawEllipse(39, 12, 4, 5);
    DrawDotEyes(p, {25, 11}, {35, 11}, kWhite);
    Outlined(p, kMouth);
    p.drawEllipse(25, 15, 10, 8);
    Flat(p, kPinkShade);
    p.drawRect(28, 20, 4, 2);  // the tongue
}

}  // namespace LevelEditor::AtlasGen
