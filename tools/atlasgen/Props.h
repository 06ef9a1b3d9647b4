#pragma once

#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QRgb>
#include <vector>

namespace LevelEditor::AtlasGen {

// Small objects that several tile pictures share, drawn in cell coordinates (0..60).

// Sets the painter to fill with `fill` inside the dark brown edge every prop is drawn with.
void OutlinedProp(QPainter& p, QColor fill, double penWidth = 1.0);

// The small wooden chair with a round mirror for a back, standing at the lower right.
void DrawSmallChair(QPainter& p, double left = 36);
// The old lantern with a warm light, standing at the lower left.
void DrawOldLantern(QPainter& p, double left = 3);
// A small wooden chest at the bottom with a candle on it, lit or not.
void DrawChestWithCandle(QPainter& p, double left, bool lit);
// A thin metal pipe along a path of points (vertical and diagonal runs).
void DrawPipe(QPainter& p, const std::vector<QPointF>& path, double width = 4);
// The grey steel column in the middle of a cell, from top to bottom.
void DrawSteelColumn(QPainter& p, bool topPlate, bool bottomPlate);
// A round mirror with a wooden rim.
void DrawRoundMirror(QPainter& p, QPointF centre, double radius);
// A wooden board from one point to another.
void DrawBoard(QPainter& p, QPointF from, QPointF to, double width, QRgb wood);

}  // namespace LevelEditor::AtlasGen
