#pragma once

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPen>

namespace LevelEditor::AtlasGen {

// The small set of flat colours the sprite figures are drawn with, and the pen helpers that
// give every figure its one-pixel black outline. No gradients: each colour used here gets an
// exact palette entry, so the sprites keep their colours in the indexed picture.
namespace ink {

inline const QColor kOutline(0, 0, 0);
inline const QColor kWhite(250, 250, 250);
inline const QColor kWhiteShade(200, 204, 214);
inline const QColor kGrey(150, 154, 162);
inline const QColor kGreyLight(200, 204, 210);
inline const QColor kGreyDark(96, 100, 108);
inline const QColor kPink(250, 170, 170);
inline const QColor kPinkShade(214, 120, 126);
inline const QColor kMouth(140, 20, 40);
inline const QColor kLightBlue(150, 210, 245);
inline const QColor kLightBlueShade(96, 160, 210);
inline const QColor kBlue(40, 80, 220);
inline const QColor kYellow(250, 220, 60);
inline const QColor kYellowShade(205, 165, 30);
inline const QColor kCrimson(220, 20, 60);
inline const QColor kTan(214, 180, 120);
inline const QColor kTanShade(160, 124, 70);
inline const QColor kOrange(240, 140, 40);
inline const QColor kBrown(120, 66, 28);
inline const QColor kPlank(196, 140, 80);
inline const QColor kPlankShade(140, 90, 45);
inline const QColor kRoot(90, 60, 36);
inline const QColor kRed(230, 40, 40);

// Fill with `fill` and outline in black.
inline void Outlined(QPainter& p, const QColor& fill) {
    p.setPen(QPen(kOutline, 1));
    p.setBrush(fill);
}

// Fill with `fill`, no outline (for shading inside an outlined shape).
inline void Flat(QPainter& p, const QColor& fill) {
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
}

// A black line `width` pixels thick (antennae, cords).
inline void BlackLine(QPainter& p, double width) {
    p.setPen(QPen(kOutline, width, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
}

}  // namespace ink

}  // namespace LevelEditor::AtlasGen
