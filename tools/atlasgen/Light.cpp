#include "Light.h"

#include <algorithm>
#include <cmath>

namespace LevelEditor::AtlasGen {

namespace {

int Blend(int base, int light, double strength) {
    // The lit surface takes on the light's colour but keeps some of its own texture.
    const double lit = base * (1.0 - 0.55 * strength) + light * 0.85 * strength;
    return std::clamp(static_cast<int>(lit + 0.5), 0, 255);
}

}  // namespace

void AddLight(QImage& picture, QRgb colour, const LightStrength& strength) {
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const double s = std::clamp(strength(x + 0.5, y + 0.5), 0.0, 1.0);
            if (s <= 0.0) {
                continue;
            }
            const QRgb base = picture.pixel(x, y);
            picture.setPixel(
                x, y,
                qRgb(Blend(qRed(base), qRed(colour), s), Blend(qGreen(base), qGreen(colour), s),
                     Blend(qBlue(base), qBlue(colour), s)));
        }
    }
}

void AddHalo(QImage& picture, QRgb colour, const LightStrength& strength) {
    auto mix = [](int base, int light, double s) {
        return std::clamp(static_cast<int>(base + (light - base) * s + 0.5), 0, 255);
    };
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const double s = std::clamp(strength(x + 0.5, y + 0.5), 0.0, 1.0);
            if (s <= 0.0) {
                continue;
            }
            const QRgb base = picture.pixel(x, y);
            picture.setPixel(
                x, y,
                qRgb(mix(qRed(base), qRed(colour), s), mix(qGreen(base), qGreen(colour), s),
                     mix(qBlue(base), qBlue(colour), s)));
        }
    }
}

double CrimsonBandStrength(double x, double /*y*/) {
    const double fromCentre = std::abs(x - 30.0);
    if (fromCentre >= 17.0) {
        return 0.0;
    }
    const double core = fromCentre < 7.0 ? 1.0 : (17.0 - fromCentre) / 10.0;
    return 0.75 * core * core;
}

LightStrength OvalGlow(QPointF centre, double radiusX, double radiusY, double peak) {
    return [=](double x, double y) {
        const double dx = (x - centre.x()) / radiusX;
        const double dy = (y - centre.y()) / radiusY;
        const double d = std::sqrt(dx * dx + dy * dy);
        return d >= 1.0 ? 0.0 : peak * (1.0 - d) * (1.0 - d * 0.5);
    };
}

LightStrength SmoothGlow(QPointF centre, double radiusX, double radiusY, double peak) {
    return [=](double x, double y) {
        const double dx = (x - centre.x()) / radiusX;
        const double dy = (y - centre.y()) / radiusY;
        const double d2 = dx * dx + dy * dy;
        return d2 >= 1.0 ? 0.0 : peak * (1.0 - d2) * (1.0 - d2);
    };
}

LightStrength WideGlow(QPointF centre, double radius, double peak) {
    return [=](double x, double y) {
        const double dx = x - centre.x();
        const double dy = y - centre.y();
        const double d2 = (dx * dx + dy * dy) / (radius * radius);
        return d2 >= 1.0 ? 0.0 : peak * (1.0 - d2 * d2);
    };
}

}  // namespace LevelEditor::AtlasGen
