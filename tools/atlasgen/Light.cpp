/*
 * Tints an image in place, guided by a strength function of position. One shared loop samples the
 * strength at each pixel and hands the channels to one of two mixing rules. The glow makers return
 * closures holding their own copies of the arguments, so a glow can outlive the call that made it.
 */
#include "Light.h"

#include <algorithm>
#include <cmath>

namespace LevelEditor::AtlasGen {

namespace {

// The lit surface takes on the light's colour but keeps some of its own texture.
int LitChannel(int base, int light, double strength) {
    // The weights sum to 1.3 at full strength, so base 100 under light 200 gives 45 + 170 = 215.
    // Base 200 under 255 would reach about 307, hence the clamp.
    const double lit = base * (1.0 - 0.55 * strength) + light * 0.85 * strength;
    return std::clamp(static_cast<int>(lit + 0.5), 0, 255);
}

// The surface gives way to the light's colour altogether where the light is full.
int HaloChannel(int base, int light, double strength) {
    return std::clamp(static_cast<int>(base + (light - base) * strength + 0.5), 0, 255);
}

// Lays the light over every pixel it reaches, each channel combined by combine.
void Shine(QImage& picture, QRgb colour, const LightStrength& strength,
           int (*combine)(int base, int light, double strength)) {
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const double s = std::clamp(strength(x + 0.5, y + 0.5), 0.0, 1.0);
            if (s <= 0.0) {
                continue;
            }
            // The picture must not be indexed, because setPixel would then take the value as a
            // palette index.
            const QRgb base = picture.pixel(x, y);
            picture.setPixel(
                x, y,
                qRgb(combine(qRed(base), qRed(colour), s), combine(qGreen(base), qGreen(colour), s),
                     combine(qBlue(base), qBlue(colour), s)));
        }
    }
}

}  // namespace

void AddLight(QImage& picture, QRgb colour, const LightStrength& strength) {
    Shine(picture, colour, strength, &LitChannel);
}

void AddHalo(QImage& picture, QRgb colour, const LightStrength& strength) {
    Shine(picture, colour, strength, &HaloChannel);
}

double CrimsonBandStrength(double x, double /*y*/) {
    const double fromCentre = std::abs(x - 30.0);
    if (fromCentre >= 17.0) {
        return 0.0;
    }
    // Full out to 7 pixels, then a squared fade: 12 pixels off gives 0.75 * 0.25 = 0.1875.
    const double core = fromCentre < 7.0 ? 1.0 : (17.0 - fromCentre) / 10.0;
    return 0.75 * core * core;
}

LightStrength OvalGlow(QPointF centre, double radiusX, double radiusY, double peak) {
    return [=](double x, double y) {
        const double dx = (x - centre.x()) / radiusX;
        const double dy = (y - centre.y()) / radiusY;
        const double d = std::sqrt(dx * dx + dy * dy);
        // Halfway to the rim this leaves 0.5 * 0.75 = 0.375 of the peak.
        return d >= 1.0 ? 0.0 : peak * (1.0 - d) * (1.0 - d * 0.5);
    };
}

LightStrength SmoothGlow(QPointF centre, double radiusX, double radiusY, double peak) {
    return [=](double x, double y) {
        const double dx = (x - centre.x()) / radiusX;
        const double dy = (y - centre.y()) / radiusY;
        const double d2 = dx * dx + dy * dy;
        // Squaring flattens the slope at the rim; halfway out, 0.5625 of the peak remains.
        return d2 >= 1.0 ? 0.0 : peak * (1.0 - d2) * (1.0 - d2);
    };
}

LightStrength WideGlow(QPointF centre, double radius, double peak) {
    return [=](double x, double y) {
        const double dx = x - centre.x();
        const double dy = y - centre.y();
        const double d2 = (dx * dx + dy * dy) / (radius * radius);
        // The fourth power of the distance keeps 0.9375 of the peak halfway out.
        return d2 >= 1.0 ? 0.0 : peak * (1.0 - d2 * d2);
    };
}

}  // namespace LevelEditor::AtlasGen
