#include "render/LevelThumbnail.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cstring>

#include "render/FrameComposition.h"

namespace LevelEditor {

namespace {

// What a cell shows and the size it is scaled to; cells alike in both share one picture.
struct ScaledLook {
    PixelRect tile;
    std::array<const MaskedSprite*, 4> overlays{};
    int width = 0;
    int height = 0;

    friend bool operator==(const ScaledLook&, const ScaledLook&) = default;
};

size_t qHash(const ScaledLook& look, size_t seed = 0) {
    return qHashMulti(seed, look.tile.left, look.tile.top, look.tile.right, look.tile.bottom,
                      look.overlays[0], look.overlays[1], look.overlays[2], look.overlays[3],
                      look.width, look.height);
}

// Where the cell of index i (0 .. 90, 90 being the far edge) begins in a thumbnail.
int CellEdge(int i, int side) {
    return i * side / kGridSize;
}

// The cell drawn at full size, as the level picture draws it after tileBefore, then scaled.
QImage ScaledCell(const LevelCell& cell, const SpriteSet& sprites, PixelRect tileBefore, int width,
                  int height) {
    PixelBitmap picture(kCellPixels, kCellPixels);
    DrawLevelCell(picture.Canvas(), sprites, cell, 0, 0, tileBefore);
    // The image shares the bitmap's pixels, which go with it: whatever is returned is a copy.
    const QImage full = PictureImage(picture);
    if (width == kCellPixels && height == kCellPixels) {
        return full.copy();
    }
    return full.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

void CopyInto(QImage& thumbnail, const QImage& cell, int left, int top) {
    const auto rowBytes = static_cast<std::size_t>(cell.width()) * sizeof(QRgb);
    for (int y = 0; y < cell.height(); ++y) {
        std::memcpy(thumbnail.scanLine(top + y) + left * sizeof(QRgb), cell.constScanLine(y),
                    rowBytes);
    }
}

}  // namespace

QImage DrawLevelThumbnail(const LevelGrid& grid, const SpriteSet& sprites, int side) {
    side = std::clamp(side, 1, kLevelPictureSize);
    QImage thumbnail(side, side, QImage::Format_RGB32);
    thumbnail.fill(Qt::black);
    QHash<ScaledLook, QImage> scaledLooks;
    PixelRect tile{};  // nothing drawn yet: a first code without a picture stays black
    // Column by column, each from the top, as the level picture is drawn: a code without a
    // picture shows the tile drawn before it.
    for (int column = 0; column < kGridSize; ++column) {
        const int left = CellEdge(column, side);
        const int width = CellEdge(column + 1, side) - left;
        for (int row = 0; row < kGridSize; ++row) {
            const int top = CellEdge(row, side);
            const int height = CellEdge(row + 1, side) - top;
            const LevelCell& cell = grid[row][column];
            const PixelRect tileBefore = tile;
            const CellLayers layers = LayersOf(cell, sprites, tile);
            if (width == 0 || height == 0) {
                continue;
            }
            const ScaledLook look{layers.tile, layers.overlays, width, height};
            auto scaled = scaledLooks.constFind(look);
            if (scaled == scaledLooks.constEnd()) {
                scaled =
                    scaledLooks.insert(look, ScaledCell(cell, sprites, tileBefore, width, height));
            }
            CopyInto(thumbnail, *scaled, left, top);
        }
    }
    return thumbnail;
}

}  // namespace LevelEditor
