#pragma once

#include <QString>
#include <QWidget>

#include "platform/PixelCanvas.h"
#include "render/SpriteAtlas.h"

namespace LevelEditor {

// The hidden image that holds the sprite atlas. It is never shown or painted: the drawing
// code only reads its picture.
class SpriteImage : public QWidget {
    Q_OBJECT

public:
    // Loads the atlas at atlasPath, by default the one built into the program.
    explicit SpriteImage(QWidget* parent = nullptr, const QString& atlasPath = kBuiltInAtlasPath);

    const PixelBitmap& Picture() const { return picture_; }
    // Why the atlas could not be loaded; empty when it was.
    const QString& Problem() const { return problem_; }

private:
    PixelBitmap picture_;
    QString problem_;
};

}  // namespace LevelEditor
