#include "MopInBucket.h"

#include <QPainterPath>
#include <QPolygonF>

#include "ArtColors.h"
#include "Props.h"

namespace LevelEditor::AtlasGen {

namespace {

const QColor kStrand(228, 220, 188);
const QColor kStrandEdge(54, 44, 32);

constexpr double kRimY = 43;

void DrawBucket(QPainter& p, double left) {
    OutlinedProp(p, QColor(art::kMetal));
    p.drawPolygon(
        QPolygonF({{left + 1, kRimY}, {left + 25, kRimY}, {left + 22, 59}, {left + 4, 59}}));
    p.setPen(QPen(QColor(art::kMetalLight), 1));
    p.drawLine(QPointF(left + 6, kRimY + 4), QPointF(left + 7, 57));  // a gleam down the side
    p.setPen(QPen(QColor(art::kMetalDark), 1));
    p.drawLine(QPointF(left + 4, 52), QPointF(left + 22, 52));  // a pressed rib
    OutlinedProp(p, QColor(art::kMetalLight));
    p.drawRect(QRectF(left, kRimY - 1, 26, 2));  // the rolled rim
}

// Strands fan out from the clamp at the foot of the handle, over the rim and down the front
// of the bucket; each is a pale rope with a dark edge, so they stay apart at 60 pixels.
void DrawMopStrands(QPainter& p, double left) {
    struct Strand {
        double rimX;
        double hang;  // how far below the rim it ends
    };
    const QPointF clamp(left + 13, 35);
    for (const Strand& strand : {Strand{4, 4}, Strand{7.5, 7}, Strand{11, 9}, Strand{14.5, 5},
                                 Strand{18, 8}, Strand{21.5, 4}}) {
        const double x = left + strand.rimX;
        QPainterPath path;
        path.moveTo(clamp);
        path.quadTo(QPointF(x, 36), QPointF(x, kRimY));
        path.quadTo(QPointF(x + 1.5, kRimY + strand.hang * 0.6),
                    QPointF(x - 0.5, kRimY + strand.hang));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kStrandEdge, 3.6, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(path);
        p.setPen(QPen(kStrand, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(path);
    }
    OutlinedProp(p, QColor(art::kMetal));
    p.drawRect(QRectF(left + 10.5, 31, 5, 4));  // the clamp
}

}  // namespace

void DrawMopInBucket(QPainter& p, double left) {
    DrawBoard(p, {left + 13, 34}, {left + 22, 5}, 2.5, art::kWoodLight);
    DrawBucket(p, left);
    DrawMopStrands(p, left);
}

}  // namespace LevelEditor::AtlasGen
