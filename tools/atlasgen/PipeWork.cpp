#include "PipeWork.h"

#include <QPainterPath>

#include "ArtColors.h"
#include "Props.h"

namespace LevelEditor::AtlasGen {

namespace {

// The x positions where pipes cross the top and bottom edges.
constexpr double kLeftRun = 18;
constexpr double kCentreRun = 34;
constexpr double kOuterRightRun = 52;
constexpr double kBesideColumnLeft = 9;

const QColor kPuff(255, 196, 160);

// The nozzle hangs from the centre pipe at `joinY`: a grey hook curling to the left that ends
// in a widened mouth.
void DrawHookNozzle(QPainter& p, double joinY) {
    QPainterPath hook;
    hook.moveTo(kCentreRun, joinY - 6);
    hook.lineTo(kCentreRun, joinY);
    hook.cubicTo(kCentreRun, joinY + 14, 18, joinY + 16, 16, joinY + 6);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(18, 18, 22), 7, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(hook);
    p.setPen(QPen(QColor(150, 152, 158), 5, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(hook);
    p.setPen(QPen(QColor(210, 212, 216), 1.5, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(hook.translated(-1, 0));
    p.setPen(QPen(QColor(18, 18, 22), 1));
    p.setBrush(QColor(120, 122, 128));
    p.drawPolygon(QPolygonF({{11, joinY + 1}, {20, joinY + 1}, {19, joinY + 7}, {13, joinY + 7}}));
}

void DrawPuff(QPainter& p, QPointF centre, double radius) {
    p.setPen(Qt::NoPen);
    p.setBrush(kPuff.darker(115));
    p.drawEllipse(centre, radius, radius);
    p.setBrush(kPuff);
    p.drawEllipse(centre - QPointF(radius * 0.2, radius * 0.2), radius * 0.75, radius * 0.75);
}

}  // namespace

void DrawPipeTile(QPainter& p, char code) {
    switch (code) {
        case 'r':
            DrawPipe(p, {{kCentreRun, 0}, {kCentreRun, 60}});
            DrawPipe(p, {{kOuterRightRun, 0}, {kOuterRightRun, 60}});
            break;
        case 't':
            DrawPipe(p, {{kLeftRun, 0}, {kLeftRun, 60}});
            DrawPipe(p, {{kOuterRightRun, 0}, {kOuterRightRun, 60}});
            break;
        case 'u':
            DrawPipe(p, {{kLeftRun, 0}, {kLeftRun, 8}, {kCentreRun, 20}, {kCentreRun, 60}});
            DrawPipe(p, {{kOuterRightRun, 0}, {kOuterRightRun, 60}});
            break;
        default:  // 'y'
            DrawPipe(p, {{kLeftRun, 0}, {kLeftRun, 40}, {kCentreRun, 52}, {kCentreRun, 60}});
            DrawPipe(p, {{kOuterRightRun, 0}, {kOuterRightRun, 60}});
            break;
    }
}

void DrawColumnTile(QPainter& p, char code) {
    switch (code) {
        case 'e':
            DrawPipe(p, {{kBesideColumnLeft, 0}, {kBesideColumnLeft, 60}});
            break;
        case 'q':  // the left pipe comes down and joins the column near the bottom
            DrawPipe(p, {{kBesideColumnLeft, 0}, {kBesideColumnLeft, 42}, {20, 52}});
            break;
        default:  // 'w': the left pipe leaves the column near the top and runs down
            DrawPipe(p, {{20, 8}, {kBesideColumnLeft, 18}, {kBesideColumnLeft, 60}});
            break;
    }
    DrawPipe(p, {{kOuterRightRun, 0}, {kOuterRightRun, 60}});
    DrawSteelColumn(p, code == 'e', code == 'e');
}

void DrawNozzleWithPuffs(QPainter& p) {
    // The centre pipe runs on past the nozzle, so the tile joins pipes above and below.
    DrawPipe(p, {{kOuterRightRun, 0}, {kOuterRightRun, 60}});
    DrawPipe(p, {{kCentreRun, 0}, {kCentreRun, 60}});
    DrawHookNozzle(p, 18);
    DrawPuff(p, {12, 40}, 4);
    DrawPuff(p, {6, 49}, 3);
    DrawPuff(p, {18, 50}, 3.5);
    DrawPuff(p, {9, 57}, 2.5);
    DrawPuff(p, {26, 56}, 2.5);
}

void DrawNozzleWithOnePuff(QPainter& p) {
    // The centre pipe comes down and ends in the nozzle; the right one bends away.
    DrawPipe(p, {{kOuterRightRun, 0}, {kOuterRightRun, 42}, {kCentreRun, 52}, {kCentreRun, 60}});
    DrawPipe(p, {{kCentreRun, 0}, {kCentreRun, 18}});
    DrawHookNozzle(p, 24);
    DrawPuff(p, {15, 41}, 7);
}

}  // namespace LevelEditor::AtlasGen
