#include "Lamps.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include "ArtColors.h"
#include "Props.h"

namespace LevelEditor::AtlasGen {

namespace {

const QColor kLampEdge(12, 36, 16);
const QColor kBrass(200, 160, 70);

QPainterPath GreenShade(double centreX, double top) {
    QPainterPath shade;
    shade.moveTo(centreX - 4, top + 2);
    shade.cubicTo(centreX - 9, top + 3, centreX - 12, top + 8, centreX - 13, top + 13);
    shade.lineTo(centreX + 13, top + 13);
    shade.cubicTo(centreX + 12, top + 8, centreX + 9, top + 3, centreX + 4, top + 2);
    shade.closeSubpath();
    return shade;
}

}  // namespace

void DrawHangingGreenLamp(QPainter& p, double centreX, double shadeTop) {
    p.setPen(QPen(QColor(20, 20, 20), 1.5));
    p.drawLine(QPointF(centreX, 0), QPointF(centreX, shadeTop));
    // the bulb hangs just below the rim, so it shows under the shade
    p.setPen(QPen(kLampEdge, 1));
    p.setBrush(QColor(250, 255, 215));
    p.drawEllipse(QPointF(centreX, shadeTop + 14), 4.5, 3.5);
    QLinearGradient enamel(centreX - 13, 0, centreX + 13, 0);
    enamel.setColorAt(0, QColor(110, 210, 120));
    enamel.setColorAt(0.4, QColor(40, 160, 64));
    enamel.setColorAt(1, QColor(18, 84, 32));
    p.setBrush(enamel);
    p.drawPath(GreenShade(centreX, shadeTop));
    // the lit inside of the rim
    p.setBrush(QColor(200, 255, 190));
    p.drawRect(QRectF(centreX - 12.5, shadeTop + 12, 25, 2));
    p.setBrush(QColor(art::kMetalDark));
    p.drawRect(QRectF(centreX - 2.5, shadeTop - 1, 5, 3));  // the cap the cord goes into
}

void DrawCrimsonWallLamp(QPainter& p) {
    // the brass plate screwed to the wall and the short arm holding the globe
    OutlinedProp(p, kBrass);
    p.drawRoundedRect(QRectF(25.5, 38.5, 9, 13), 3, 3);
    p.drawRect(QRectF(28.5, 33.5, 3, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 90, 30));
    p.drawEllipse(QPointF(30, 48), 1, 1);  // a screw head
    // the crimson glass globe, white hot where the bulb is
    QRadialGradient glass(QPointF(29, 25), 8.5);
    glass.setColorAt(0, QColor(255, 245, 235));
    glass.setColorAt(0.3, QColor(255, 150, 150));
    glass.setColorAt(0.7, QColor(230, 30, 64));
    glass.setColorAt(1, QColor(140, 8, 32));
    p.setPen(QPen(QColor(40, 0, 8), 1));
    p.setBrush(glass);
    p.drawEllipse(QPointF(30, 26), 8, 8.5);
    // brass collar below and cap above the globe
    OutlinedProp(p, kBrass);
    p.drawRect(QRectF(26.5, 32.5, 7, 3));
    p.drawRect(QRectF(28.5, 16.5, 3, 2));
}

}  // namespace LevelEditor::AtlasGen
