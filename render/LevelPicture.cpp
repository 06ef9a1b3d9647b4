#include "render/LevelPicture.h"

#include <QBuffer>
#include <algorithm>
#include <cmath>

namespace LevelEditor {

void DrawLevelPicture(const LevelGrid& grid, const SpriteSet& sprites, PixelBitmap& picture) {
    if (picture.Width() != kLevelPictureSize || picture.Height() != kLevelPictureSize) {
        picture.SetSize(kLevelPictureSize, kLevelPictureSize);
    }
    PixelCanvas& canvas = picture.Canvas();
    // Tiles are copied with whatever copy mode the canvas holds, as in the viewport; on black
    // every mode gives the tile itself.
    canvas.brushColor = clBlack;
    canvas.copyMode = SRCCOPY;
    canvas.FillRect({0, 0, kLevelPictureSize, kLevelPictureSize});
    PixelRect sourceRect{};  // nothing drawn yet: a first code without a picture stays black
    for (int column = 0; column < kGridSize; ++column) {
        for (int row = 0; row < kGridSize; ++row) {
            DrawLevelCell(canvas, sprites, grid[row][column], column * kCellPixels,
                          row * kCellPixels, sourceRect);
        }
    }
}

void DrawLevelMapPicture(const LevelGrid& grid, PixelBitmap& picture) {
    picture.SetSize(kLevelMapSize, kLevelMapSize);
    DrawLevelMap(picture.Canvas(), grid, 0, 0);
}

QImage PictureImage(const PixelBitmap& picture) {
    return QImage(reinterpret_cast<const uchar*>(picture.Bits()), picture.Width(), picture.Height(),
                  picture.Width() * static_cast<qsizetype>(sizeof(std::uint32_t)),
                  QImage::Format_RGB32);
}

QImage ScaledPicture(const QImage& picture, double factor) {
    if (factor >= 1.0) {
        return picture;
    }
    const int width = std::max(1, static_cast<int>(std::lround(picture.width() * factor)));
    const int height = std::max(1, static_cast<int>(std::lround(picture.height() * factor)));
    return picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QByteArray EncodePng(const QImage& picture) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

}  // namespace LevelEditor
