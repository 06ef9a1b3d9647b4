#include "AtlasPicture.h"

#include <QPainter>

#include "ArtColors.h"
#include "SpriteFigures.h"
#include "TilePictures.h"

namespace LevelEditor::AtlasGen {

namespace {

void PlaceTiles(QPainter& atlas) {
    for (const TileCell& tile : kTileCells) {
        atlas.drawImage(CellRect(tile.cell).topLeft(), PaintTilePicture(tile.code));
    }
}

// The image shows the figure on pure black; the mask is black on the figure and white
// everywhere else. Both come from the same figure, so they always agree.
void PlaceSprite(QImage& atlas, const SpriteCell& sprite) {
    const QImage figure = PaintSpriteFigure(sprite.figure);
    const QPoint image = CellRect(sprite.image).topLeft();
    const QPoint mask = CellRect(MaskCellOf(sprite.image)).topLeft();
    for (int y = 0; y < kCellSize; ++y) {
        for (int x = 0; x < kCellSize; ++x) {
            const QRgb pixel = figure.pixel(x, y);
            const bool onFigure = qAlpha(pixel) == 255;
            atlas.setPixel(image.x() + x, image.y() + y,
                           onFigure ? qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)) : art::kBlack);
            atlas.setPixel(mask.x() + x, mask.y() + y, onFigure ? art::kBlack : art::kWhite);
        }
    }
}

// Unused cells: maroon with a light grey panel, flat, so nobody mistakes them for art.
void PlaceUnusedCell(QPainter& atlas, AtlasCell cell) {
    const QRect area = CellRect(cell);
    atlas.fillRect(area, QColor(art::kMaroon));
    atlas.fillRect(area.adjusted(10, 10, -10, -10), QColor(art::kLightGrey));
}

}  // namespace

QRect CellRect(AtlasCell cell) {
    return {cell.column * kCellSize, cell.row * kCellSize, kCellSize, kCellSize};
}

QImage PaintAtlas() {
    QImage atlas(kAtlasSize, kAtlasSize, QImage::Format_RGB32);
    atlas.fill(art::kBlack);
    {
        QPainter painter(&atlas);
        PlaceTiles(painter);
        for (const AtlasCell& cell : kUnusedCells) {
            PlaceUnusedCell(painter, cell);
        }
    }
    for (const SpriteCell& sprite : kSpriteCells) {
        PlaceSprite(atlas, sprite);
    }
    return atlas;
}

}  // namespace LevelEditor::AtlasGen
