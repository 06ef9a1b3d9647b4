#pragma once

#include <QImage>
#include <QString>
#include <memory>

#include "files/Result.h"
#include "platform/PixelCanvas.h"
#include "render/LevelPicture.h"
#include "render/SpriteSet.h"

namespace LevelEditor {

// The pictures leveltool draws with: the built-in atlas, its sprites, and the maker of
// whole-level pictures that draws with them.
struct Art {
    PixelBitmap atlas;
    SpriteSet sprites;
    std::unique_ptr<LevelPictureMaker> maker;
};

Result LoadArt(std::unique_ptr<Art>& art);

// Writes picture as a PNG file to output ("-": standard output): kExitOk, or the error
// reported and kExitError.
int WritePng(const QImage& picture, const QString& output);

}  // namespace LevelEditor
