#pragma once

#include <QImage>
#include <QPointF>
#include <QRgb>
#include <functional>

namespace LevelEditor::AtlasGen {

// Coloured light laid over a picture: each pixel moves towards the light's colour by the
// strength at that pixel (0 leaves it, 1 gives a bright wash of the colour).
using LightStrength = std::function<double(double x, double y)>;

void AddLight(QImage& picture, QRgb colour, const LightStrength& strength);

// A lamp's halo: each pixel is mixed with the light's colour by the strength there, so where
// the halo is strong the wall's own colour and grain give way to an even wash of the light.
// Smooth strengths give a smooth halo, free of the noise that lit grain would leave.
void AddHalo(QImage& picture, QRgb colour, const LightStrength& strength);

// The band of crimson light that crosses a cell from top to bottom in its middle. It depends
// only on x, so cells stacked in a column continue it without a seam.
double CrimsonBandStrength(double x, double y);

// A wide glow that lights most of a cell evenly and fades only near its rim.
LightStrength WideGlow(QPointF centre, double radius, double peak);

// A soft round or oval glow around a centre.
LightStrength OvalGlow(QPointF centre, double radiusX, double radiusY, double peak);

// An oval glow that falls off smoothly, with no edge or kink, from `peak` at the centre to
// nothing at the rim: the shape of a halo.
LightStrength SmoothGlow(QPointF centre, double radiusX, double radiusY, double peak);

}  // namespace LevelEditor::AtlasGen
