#include "app/SpriteImage.h"

#include "render/SpriteAtlas.h"

namespace LevelEditor {

SpriteImage::SpriteImage(QWidget* parent) : QWidget(parent) {
    setVisible(false);
    LoadSpriteAtlas(picture_, kBuiltInAtlasPath, &problem_);
}

}  // namespace LevelEditor
