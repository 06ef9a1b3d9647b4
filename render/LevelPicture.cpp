#include "render/LevelPicture.h"

#include <QBuffer>
#include <QHash>
#include <QImageWriter>
#include <algorithm>
#include <cmath>

#include "render/IndexedLevelPicture.h"
#include "render/ScaledSprites.h"

namespace LevelEditor {

namespace {

// Qt's PNG writer takes zlib's level from a quality: (100 - quality) * 9 / 91.
constexpr int kPngQuality = 80;

}  // namespace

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

void DrawScaledLevelPicture(const LevelGrid& grid, const ScaledSpriteSet& scaled,
                            PixelBitmap& picture) {
    const int side = scaled.cellSide;
    const int size = kGridSize * side;
    if (picture.Width() != size || picture.Height() != size) {
        picture.SetSize(size, size);
    }
    // Every look covers its whole cell, black where it has no tile: nothing to clear first.
    PixelRect sourceRect{};  // nothing drawn yet: a first code without a picture stays black
    for (int column = 0; column < kGridSize; ++column) {
        for (int row = 0; row < kGridSize; ++row) {
            DrawScaledLevelCell(picture.Canvas(), scaled, grid[row][column], column * side,
                                row * side, sourceRect);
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
    // Qt would give an indexed picture back in its own few colours; smoothing wants RGB.
    return picture.convertToFormat(QImage::Format_RGB32)
        .scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

LevelPictureMaker::LevelPictureMaker(const SpriteSet& sprites) : sprites_(sprites) {
    if (std::optional<IndexedAtlas> atlas = IndexAtlas(sprites)) {
        indexedAtlas_ = std::make_unique<const IndexedAtlas>(std::move(*atlas));
    }
}

LevelPictureMaker::~LevelPictureMaker() = default;

QImage LevelPictureMaker::Draw(const LevelGrid& grid) const {
    if (indexedAtlas_ != nullptr) {
        return DrawIndexedLevelPicture(grid, sprites_, *indexedAtlas_);
    }
    PixelBitmap picture;
    DrawLevelPicture(grid, sprites_, picture);
    return PictureImage(picture).copy();
}

std::optional<QImage> IndexedExactly(const QImage& picture) {
    if (picture.format() == QImage::Format_Indexed8) {
        return picture;
    }
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    QHash<QRgb, int> indexOf;
    QList<QRgb> palette;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        std::uint8_t* to = indexed.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            auto known = indexOf.constFind(from[x]);
            if (known == indexOf.constEnd()) {
                if (palette.size() == 256) {
                    return std::nullopt;
                }
                known = indexOf.insert(from[x], static_cast<int>(palette.size()));
                palette.append(from[x]);
            }
            to[x] = static_cast<std::uint8_t>(*known);
        }
    }
    indexed.setColorTable(palette);
    return indexed;
}

QByteArray EncodePng(const QImage& picture) {
    const std::optional<QImage> indexed = IndexedExactly(picture);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(kPngQuality);
    // A level picture has no transparency: a scaled one that Qt gave an alpha channel is
    // written without it, as RGB.
    writer.write(indexed ? *indexed : picture.convertToFormat(QImage::Format_RGB32));
    return png;
}

}  // namespace LevelEditor
