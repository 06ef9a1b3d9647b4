#include "FramedPicture.h"

#include <QPainterPath>
#include <QRadialGradient>

#include "Props.h"

namespace LevelEditor::AtlasGen {

namespace {

const QColor kSkin(240, 200, 166);
const QColor kHair(118, 52, 24);
const QColor kDress(52, 84, 180);

void PaintLandscape(QPainter& p, QRectF inside) {
    p.fillRect(inside, QColor(120, 160, 200));
    QRectF land = inside;
    land.setTop(inside.center().y());
    p.fillRect(land, QColor(70, 120, 60));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 220, 120));
    p.drawEllipse(inside.topLeft() + QPointF(inside.width() * 0.7, inside.height() * 0.3), 2.5,
                  2.5);
}

// Head and shoulders, large enough that the face reads at 60 pixels: long hair framing a
// light face, dark eyes, a red mouth, a blue dress with a white collar, on a dim green ground.
void PaintPortrait(QPainter& p, QRectF inside) {
    const QPointF c = inside.center();
    QRadialGradient ground(c + QPointF(0, -4), inside.height() * 0.7);
    ground.setColorAt(0, QColor(84, 124, 96));
    ground.setColorAt(1, QColor(30, 52, 40));
    p.fillRect(inside, ground);
    p.save();
    p.setClipRect(inside);
    const QPointF face = c + QPointF(0, -5);
    // the hair behind the head, falling in two locks beside the neck
    OutlinedProp(p, kHair);
    p.drawRoundedRect(QRectF(face.x() - 8.5, face.y() - 9, 17, 16), 8, 8);
    p.drawRoundedRect(QRectF(face.x() - 8.5, face.y(), 4.5, 13), 2, 2);
    p.drawRoundedRect(QRectF(face.x() + 4, face.y(), 4.5, 13), 2, 2);
    OutlinedProp(p, kSkin);
    p.drawRect(QRectF(face.x() - 2.5, face.y() + 5, 5, 7));  // the neck
    OutlinedProp(p, kDress);
    p.drawEllipse(QPointF(c.x(), inside.bottom() + 5), 13, 14);  // the shoulders
    OutlinedProp(p, QColor(245, 245, 235));
    p.drawChord(QRectF(c.x() - 6, inside.bottom() - 13, 12, 8), 180 * 16, 180 * 16);
    OutlinedProp(p, kSkin);
    p.drawEllipse(face, 5.5, 7);
    OutlinedProp(p, kHair);
    p.drawChord(QRectF(face.x() - 6, face.y() - 7.5, 12, 8), 0, 180 * 16);  // the fringe
    // eyes and mouth on whole pixels, so they stay crisp
    p.fillRect(QRectF(face.x() - 2, face.y(), 1, 2), QColor(30, 20, 16));
    p.fillRect(QRectF(face.x() + 1, face.y(), 1, 2), QColor(30, 20, 16));
    p.fillRect(QRectF(face.x() - 1, face.y() + 4, 2, 1), QColor(200, 40, 50));
    p.restore();
}

}  // namespace

void DrawFramedPicture(QPainter& p, QRectF frame, double degrees, PictureSubject subject) {
    p.save();
    p.translate(frame.center());
    p.rotate(degrees);
    const QRectF local(-frame.width() / 2, -frame.height() / 2, frame.width(), frame.height());
    // a nail and the string the picture hangs from
    p.setPen(QPen(QColor(150, 140, 120), 1));
    p.drawLine(local.topLeft() + QPointF(3, 0), QPointF(0, local.top() - 6));
    p.drawLine(local.topRight() + QPointF(-3, 0), QPointF(0, local.top() - 6));
    OutlinedProp(p, QColor(196, 150, 60));
    p.drawRect(local);
    p.setPen(QPen(QColor(120, 84, 30), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(local.adjusted(2, 2, -2, -2));
    const QRectF inside = local.adjusted(3, 3, -3, -3);
    if (subject == PictureSubject::Landscape) {
        PaintLandscape(p, inside);
    } else {
        PaintPortrait(p, inside);
    }
    p.restore();
}

}  // namespace LevelEditor::AtlasGen
