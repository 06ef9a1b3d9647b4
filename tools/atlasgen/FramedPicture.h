#pragma once

#include <QPainter>
#include <QRectF>

namespace LevelEditor::AtlasGen {

// What a framed picture on the wall shows.
enum class PictureSubject {
    Landscape,  // blue sky, green land, a yellow sun
    Portrait,   // a woman with auburn hair in a blue dress, head and shoulders
};

// A gilt-framed picture hanging by a string from a nail, turned by `degrees` about its centre.
void DrawFramedPicture(QPainter& p, QRectF frame, double degrees, PictureSubject subject);

}  // namespace LevelEditor::AtlasGen
