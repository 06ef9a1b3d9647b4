/*
 * Paints each level as a small image of flat squares, redrawing a level only when its revision or
 * the cell size changed. Sprite colours are worked out once, at construction, so drawing a cell
 * needs only lookups and fills. An update walks the levels and hands each stale one to the drawing
 * function, which asks LayersOf for the cell's tile and marks and then looks up their colours.
 */
#include "render/BoardThumbnail.h"

#include <algorithm>

#include "render/FrameComposition.h"
#include "render/ScaledSprites.h"
#include "render/SpriteAtlas.h"

namespace LevelEditor {

namespace {

// A stored atlas pixel as an opaque QRgb: the two share their layout.
QRgb Opaque(std::uint32_t stored) {
    return stored | 0xFF000000u;
}

// Nothing is clipped: the square must lie inside the image, whose pixels must be 32 bits wide,
// since each scan line is written as an array of QRgb.
void FillSquare(QImage& image, int left, int top, int side, QRgb colour) {
    for (int y = top; y < top + side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line + left, line + left + side, colour);
    }
}

// The dot of a mark: the middle half of its cell, at least one pixel.
void DrawDot(QImage& image, int left, int top, int cellSide, QRgb colour) {
    // A cell side of 5 gives a dot of 2 pixels at offset 1; a side of 1 gives a dot that covers
    // the whole cell.
    const int side = std::max(1, cellSide / 2);
    const int offset = (cellSide - side) / 2;
    FillSquare(image, left + offset, top + offset, side, colour);
}

}  // namespace

CellColours::CellColours(const SpriteSet& sprites) : sprites_(sprites) {
    if (sprites.atlas != nullptr) {
        const PixelBitmap& atlas = sprites.atlas->Bitmap();
        for (int row = 0; row < kAtlasCellsPerSide; ++row) {
            for (int column = 0; column < kAtlasCellsPerSide; ++column) {
                tiles_[static_cast<std::size_t>(row * kAtlasCellsPerSide + column)] =
                    Opaque(MeanColour(atlas, AtlasCellRect(column, row)));
            }
        }
    }
    // The key is the sprite's address within this set, so Mark finds only pointers into the same
    // set; drawing therefore passes Sprites() to LayersOf.
    const auto add = [this](const MaskedSprite& sprite) {
        marks_[&sprite] = Opaque(SpriteMainColour(sprite));
    };
    add(sprites.platformSprite);
    std::for_each(sprites.bonusSprites.begin(), sprites.bonusSprites.end(), add);
    std::for_each(sprites.enemySprites.begin(), sprites.enemySprites.end(), add);
    add(sprites.babySprite);
}

QRgb CellColours::Tile(const PixelRect& rect) const {
    // Tested before the division, because (0, 0, 0, 0) would otherwise yield the colour of the
    // first atlas cell.
    if (rect.right <= rect.left || rect.left < 0 || rect.top < 0) {
        return qRgb(0, 0, 0);
    }
    const int column = rect.left / kAtlasCellSize;
    const int row = rect.top / kAtlasCellSize;
    if (column >= kAtlasCellsPerSide || row >= kAtlasCellsPerSide) {
        return qRgb(0, 0, 0);
    }
    return tiles_[static_cast<std::size_t>(row * kAtlasCellsPerSide + column)];
}

QRgb CellColours::Mark(const MaskedSprite* sprite) const {
    const auto found = marks_.find(sprite);
    return found != marks_.end() ? found->second : qRgb(255, 255, 255);
}

QImage DrawBoardThumbnail(const LevelGrid& grid, const CellColours& colours, int cellSide) {
    cellSide = std::max(cellSide, 1);
    QImage thumbnail(kGridSize * cellSide, kGridSize * cellSide, QImage::Format_RGB32);
    PixelRect tile{};  // nothing drawn yet: a first code without a picture stays black
    // Columns must stay the outer loop: tile carries over between cells, and swapping the loops
    // would repeat the left neighbour instead of the cell above.
    for (int column = 0; column < kGridSize; ++column) {
        for (int row = 0; row < kGridSize; ++row) {
            const CellLayers layers = LayersOf(grid[row][column], colours.Sprites(), tile);
            const int left = column * cellSide;
            const int top = row * cellSide;
            FillSquare(thumbnail, left, top, cellSide, colours.Tile(layers.tile));
            if (layers.overlayCount > 0) {
                // Overlays run bottom to top, so with three of them index 2 is the topmost.
                DrawDot(thumbnail, left, top, cellSide,
                        colours.Mark(layers.overlays[layers.overlayCount - 1]));
            }
        }
    }
    return thumbnail;
}

BoardThumbnails::BoardThumbnails(const SpriteSet& sprites) : colours_(sprites) {}

int BoardThumbnails::Update(const LevelStore& store,
                            const std::array<std::uint64_t, kLevelCount>& revisions, int cellSide) {
    if (cellSide != cellSide_) {
        cellSide_ = cellSide;
        drawn_.reset();
    }
    int drawn = 0;
    for (int level = 0; level < kLevelCount; ++level) {
        const auto index = static_cast<std::size_t>(level);
        // The bit is needed beside the number: drawnAt_ starts at 0, so a level at revision 0
        // would otherwise pass as drawn while its image is still null. Testing for inequality also
        // catches a revision that moves back.
        if (drawn_.test(index) && drawnAt_[index] == revisions[index]) {
            continue;
        }
        images_[index] = DrawBoardThumbnail(store.cells[level], colours_, cellSide);
        drawnAt_[index] = revisions[index];
        drawn_.set(index);
        ++drawn;
    }
    return drawn;
}

}  // namespace LevelEditor
