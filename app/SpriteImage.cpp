/*
 * Loads the sprite atlas once, at construction, and keeps any failure message for callers.
 */
#include "app/SpriteImage.h"

#include "render/SpriteAtlas.h"

namespace LevelEditor {

SpriteImage::SpriteImage(QWidget* parent, const QString& atlasPath) : QWidget(parent) {
    setVisible(false);
    problem_ = LoadSpriteAtlas(picture_, atlasPath).Message();
}

}  // namespace LevelEditor
