#pragma once

#include <QImage>

#include "AtlasLayout.h"

namespace LevelEditor::AtlasGen {

// The figure of a sprite on a transparent 60 x 60 picture: every opaque pixel belongs to the
// figure, every transparent one lies outside it. Drawn without anti-aliasing, so a pixel is
// either wholly figure or wholly background and the mask can follow the figure exactly.
QImage PaintSpriteFigure(SpriteFigure figure);

}  // namespace LevelEditor::AtlasGen
