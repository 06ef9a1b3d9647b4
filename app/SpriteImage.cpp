#include "app/SpriteImage.h"

#include "render/SpriteAtlas.h"

namespace LevelEditor {

SpriteImage::SpriteImage(QWidget* parent, const QString& atlasPath) : QWidget(parent) {
    setVisible(false);
    LoadSpriteAtlas(picture_, atlasPath, &problem_);
}

}  // namespace LevelEditor
