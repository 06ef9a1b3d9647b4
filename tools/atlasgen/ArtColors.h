#pragma once

#include <QColor>
#include <QRgb>

namespace LevelEditor::AtlasGen {

// The named colours of the art. Sprite colours are kept to a small set, because every colour
// a sprite uses gets its own exact entry in the picture's palette.
namespace art {

inline constexpr QRgb kBlack = qRgb(0, 0, 0);
inline constexpr QRgb kWhite = qRgb(255, 255, 255);
inline constexpr QRgb kMaroon = qRgb(128, 0, 0);
inline constexpr QRgb kLightGrey = qRgb(192, 192, 192);

inline constexpr QRgb kCursorRed = qRgb(255, 0, 0);
inline constexpr QRgb kCursorBlue = qRgb(0, 0, 255);

inline constexpr QRgb kCrimson = qRgb(220, 20, 60);
inline constexpr QRgb kLampGreen = qRgb(40, 255, 80);
// The green lamp's light where it falls on a wall close by: paler than the lamp, so its halo
// reads as soft light rather than paint.
inline constexpr QRgb kLampGreenHalo = qRgb(120, 255, 130);

inline constexpr QRgb kWoodDark = qRgb(92, 56, 28);
inline constexpr QRgb kWood = qRgb(140, 88, 44);
inline constexpr QRgb kWoodLight = qRgb(188, 130, 72);
inline constexpr QRgb kMetalDark = qRgb(70, 72, 78);
inline constexpr QRgb kMetal = qRgb(128, 132, 140);
inline constexpr QRgb kMetalLight = qRgb(190, 194, 200);

// A colour made lighter (factor > 1) or darker (factor < 1), kept in range.
inline QColor Scaled(QRgb colour, double factor) {
    auto channel = [factor](int value) {
        const int scaled = static_cast<int>(value * factor + 0.5);
        return scaled < 0 ? 0 : (scaled > 255 ? 255 : scaled);
    };
    return QColor(channel(qRed(colour)), channel(qGreen(colour)), channel(qBlue(colour)));
}

}  // namespace art

}  // namespace LevelEditor::AtlasGen
