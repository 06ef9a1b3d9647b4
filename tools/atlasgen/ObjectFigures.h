#pragma once

#include <QPainter>

namespace LevelEditor::AtlasGen {

// Sprite figures of things: the platform, the four bonuses, the iron and the teapot.
void DrawPlatformFigure(QPainter& p);
void DrawBottleFigure(QPainter& p);
void DrawPacifierFigure(QPainter& p);
void DrawNappyFigure(QPainter& p);
void DrawRattleFigure(QPainter& p);
void DrawIronFigure(QPainter& p);
void DrawTeapotFigure(QPainter& p);

}  // namespace LevelEditor::AtlasGen
