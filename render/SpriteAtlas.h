#pragma once

#include <QString>

#include "files/Result.h"
#include "platform/PixelCanvas.h"

namespace LevelEditor {

// The one picture every tile and sprite is drawn from: a square grid of 9 x 9 cells of
// 60 x 60 pixels.
inline constexpr int kAtlasCellSize = 60;
inline constexpr int kAtlasCellsPerSide = 9;
inline constexpr int kAtlasSize = kAtlasCellSize * kAtlasCellsPerSide;  // 540

// The whole atlas cell in column c, row r (both 0..8), as a rectangle in atlas pixels.
constexpr PixelRect AtlasCellRect(int column, int row) {
    return {column * kAtlasCellSize, row * kAtlasCellSize, (column + 1) * kAtlasCellSize,
            (row + 1) * kAtlasCellSize};
}

// The atlas compiled into the program.
inline const QString kBuiltInAtlasPath = QStringLiteral(":/atlas.bmp");

// Reads the picture at path (a file or a Qt resource) into atlas, 540 x 540 pixels. Fails and
// leaves atlas as it was when the picture cannot be read or has another size; the message then
// says why in a sentence fit for a message box.
Result LoadSpriteAtlas(PixelBitmap& atlas, const QString& path = kBuiltInAtlasPath);

}  // namespace LevelEditor
