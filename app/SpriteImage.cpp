#include "app/SpriteImage.h"

#include "render/SpriteAtlas.h"

SpriteImage::SpriteImage(QWidget* parent) : QWidget(parent) {
    setVisible(false);
    LoadSpriteAtlas(picture_, kBuiltInAtlasPath, &problem_);
}
