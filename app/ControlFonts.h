#pragma once

#include <QFont>
#include <QString>

namespace LevelEditor {

// The faces the window's captions are drawn in. The design asks for "MS Sans Serif" and
// "Comic Sans MS"; neither exists here, and the Comic face that stands in for the latter has
// no Cyrillic letters, so a Russian caption in it would be drawn half in one face and half in
// another. Every caption with Cyrillic letters therefore uses the sans face, in the design's
// size and weight; only captions without them (the arrow buttons, the digits of the spin
// edits) keep the Comic face.
inline const QString kSansFace = QStringLiteral("DejaVu Sans");
inline const QString kComicFace = QStringLiteral("Comic Neue");

// A font of the given face whose character height is pixelHeight pixels.
QFont CaptionFont(const QString& face, int pixelHeight, bool bold);

// The same with the letters a pixel closer together: the sans face is wider than the design's,
// and the labels of the save-count row have fixed widths that its large text must fit.
QFont TightCaptionFont(const QString& face, int pixelHeight, bool bold);

}  // namespace LevelEditor
