#include "render/ScaledSprites.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "render/FrameComposition.h"
#include "render/SpriteAtlas.h"
#include "render/SpriteSet.h"
#include "render/TileCellTable.h"

namespace LevelEditor {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr std::uint32_t kStoredBlack = ToStoredPixel(clBlack);
constexpr std::uint32_t kStoredWhite = ToStoredPixel(clWhite);

// Pixels of a picture to average: rows of `stride` pixels, premultiplied ARGB (the stored
// layout, whose pixels are all opaque, is one such).
struct PixelRows {
    const std::uint32_t* first;
    std::ptrdiff_t stride;
};

// Area averaging: the mean of each channel, alpha too, over the block x block pixels from
// (x * block, y * block), rounded to the nearest.
std::uint32_t BlockMean(PixelRows rows, int block, int x, int y) {
    std::uint32_t sums[4] = {0, 0, 0, 0};
    for (int j = 0; j < block; ++j) {
        const std::uint32_t* line = rows.first + (std::ptrdiff_t{y} * block + j) * rows.stride;
        for (int i = 0; i < block; ++i) {
            const std::uint32_t pixel = line[x * block + i];
            for (int c = 0; c < 4; ++c) {
                sums[c] += pixel >> (8 * c) & 0xFFu;
            }
        }
    }
    const std::uint32_t area = static_cast<std::uint32_t>(block * block);
    std::uint32_t mean = 0;
    for (int c = 0; c < 4; ++c) {
        mean |= (sums[c] + area / 2) / area << (8 * c);
    }
    return mean;
}

// The sprite as premultiplied pixels, row after row: its image where its mask marks the figure
// (any mask pixel but white; the atlas's masks are black and white), nothing (0) elsewhere.
std::vector<std::uint32_t> FigurePixels(const MaskedSprite& sprite) {
    const PixelBitmap& atlas = sprite.source->Bitmap();
    std::vector<std::uint32_t> figure(static_cast<std::size_t>(sprite.width) * sprite.height);
    for (int y = 0; y < sprite.height; ++y) {
        const std::uint32_t* image = atlas.Scanline(sprite.imageY + y) + sprite.imageX;
        const std::uint32_t* mask = atlas.Scanline(sprite.maskY + y) + sprite.maskX;
        for (int x = 0; x < sprite.width; ++x) {
            figure[static_cast<std::size_t>(y) * sprite.width + x] =
                mask[x] == kStoredWhite ? 0u : image[x] | kOpaque;
        }
    }
    return figure;
}

// The figure's most frequent colour but black (the outline's), black for a figure of nothing
// else; ties go to the smaller colour value, so that the choice depends on nothing but the
// pixels.
std::uint32_t MainColour(const std::vector<std::uint32_t>& figure) {
    std::map<std::uint32_t, int> counts;
    for (const std::uint32_t pixel : figure) {
        if (pixel != 0 && pixel != kStoredBlack) {
            ++counts[pixel];
        }
    }
    std::uint32_t main = kStoredBlack;
    int most = 0;
    for (const auto& [colour, count] : counts) {
        if (count > most) {
            main = colour;
            most = count;
        }
    }
    return main;
}

// The runs of pixels alike in what they do to what lies below: nothing (alpha 0, no run), a
// copy (alpha 255) or a blend.
void FindRuns(ScaledSprite& sprite) {
    sprite.runs.clear();
    for (int row = 0; row < sprite.side; ++row) {
        const std::uint32_t* line =
            sprite.pixels.data() + static_cast<std::size_t>(row) * sprite.side;
        int x = 0;
        while (x < sprite.side) {
            const std::uint32_t alpha = line[x] >> 24;
            const auto kindOf = [](std::uint32_t a) { return a == 0 ? 0 : (a == 255 ? 1 : 2); };
            const int kind = kindOf(alpha);
            int end = x + 1;
            while (end < sprite.side && kindOf(line[end] >> 24) == kind) {
                ++end;
            }
            if (kind != 0) {
                sprite.runs.push_back({row, x, end - x, kind == 1});
            }
            x = end;
        }
    }
}

// Whether a quarter or more of the block of figure pixels that pixel (x, y) stands for is
// figure.
bool MostlyCovered(PixelRows figure, int block, int x, int y) {
    int covered = 0;
    for (int j = 0; j < block; ++j) {
        const std::uint32_t* line = figure.first + (std::ptrdiff_t{y} * block + j) * figure.stride;
        for (int i = 0; i < block; ++i) {
            covered += line[x * block + i] != 0 ? 1 : 0;
        }
    }
    return 4 * covered >= block * block;
}

bool IsAtlasCellSprite(const MaskedSprite& sprite) {
    return sprite.source != nullptr && sprite.width == kAtlasCellSize &&
           sprite.height == kAtlasCellSize &&
           sprite.source->Bitmap().Contains(sprite.imageX, sprite.imageY, sprite.width,
                                            sprite.height) &&
           sprite.source->Bitmap().Contains(sprite.maskX, sprite.maskY, sprite.width,
                                            sprite.height);
}

ScaledSprite ScaleSprite(const MaskedSprite& sprite, int side, SpriteScaling scaling) {
    ScaledSprite scaled;
    if (!IsAtlasCellSprite(sprite)) {
        return scaled;  // no sprite of an atlas cell: nothing to draw when small
    }
    const std::vector<std::uint32_t> figure = FigurePixels(sprite);
    const PixelRows rows{figure.data(), sprite.width};
    const int block = kAtlasCellSize / side;
    const std::uint32_t main = MainColour(figure);
    scaled.side = side;
    scaled.pixels.resize(static_cast<std::size_t>(side) * side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            std::uint32_t& pixel = scaled.pixels[static_cast<std::size_t>(y) * side + x];
            if (scaling == SpriteScaling::Silhouette) {
                pixel = MostlyCovered(rows, block, x, y) ? main : 0u;
            } else {
                // No colour exceeds the alpha: none does in any pixel averaged.
                pixel = BlockMean(rows, block, x, y);
            }
        }
    }
    FindRuns(scaled);
    return scaled;
}

// The atlas made smaller cell by cell, so that no pixel mixes two cells (a cell's side is a
// whole number of blocks).
void ScaleAtlas(const PixelBitmap& atlas, int side, PixelBitmap& scaled) {
    scaled.SetSize(kAtlasCellsPerSide * side, kAtlasCellsPerSide * side);
    if (atlas.Width() != kAtlasSize || atlas.Height() != kAtlasSize) {
        return;
    }
    const PixelRows rows{atlas.Bits(), atlas.Width()};
    const int block = kAtlasCellSize / side;
    for (int y = 0; y < scaled.Height(); ++y) {
        std::uint32_t* line = scaled.Scanline(y);
        for (int x = 0; x < scaled.Width(); ++x) {
            line[x] = BlockMean(rows, block, x, y) | kOpaque;
        }
    }
}

// (colour + below * (255 - alpha) / 255) channel by channel, rounded.
std::uint32_t Blend(std::uint32_t below, std::uint32_t over) {
    const std::uint32_t rest = 255 - (over >> 24);
    const auto channel = [&](int shift) {
        const std::uint32_t mixed =
            (over >> shift & 0xFFu) + ((below >> shift & 0xFFu) * rest + 127) / 255;
        return std::min(mixed, 255u) << shift;
    };
    return kOpaque | channel(16) | channel(8) | channel(0);
}

void DrawScaledSpriteWhole(const ScaledSprite& sprite, PixelBitmap& dest, int x, int y) {
    for (const ScaledRun& run : sprite.runs) {
        std::uint32_t* to = dest.Scanline(y + run.row) + x + run.start;
        const std::uint32_t* from =
            sprite.pixels.data() + static_cast<std::size_t>(run.row) * sprite.side + run.start;
        if (run.opaque) {
            std::memcpy(to, from, static_cast<std::size_t>(run.length) * sizeof(std::uint32_t));
        } else {
            for (int i = 0; i < run.length; ++i) {
                to[i] = Blend(to[i], from[i]);
            }
        }
    }
}

void DrawScaledSpriteClipped(const ScaledSprite& sprite, PixelBitmap& dest, int x, int y) {
    for (const ScaledRun& run : sprite.runs) {
        const int row = y + run.row;
        if (row < 0 || row >= dest.Height()) {
            continue;
        }
        const std::uint32_t* from =
            sprite.pixels.data() + static_cast<std::size_t>(run.row) * sprite.side + run.start;
        for (int i = 0; i < run.length; ++i) {
            const int column = x + run.start + i;
            if (column >= 0 && column < dest.Width()) {
                std::uint32_t& to = dest.Scanline(row)[column];
                to = run.opaque ? from[i] : Blend(to, from[i]);
            }
        }
    }
}

// The tile at source of the scaled atlas over the whole cell at (x, y), black where source is
// no whole cell of it.
void DrawScaledTile(PixelCanvas& dest, const ScaledSpriteSet& scaled, const PixelRect& source,
                    int x, int y) {
    const int side = scaled.cellSide;
    const PixelRect cell{x, y, x + side, y + side};
    const PlatformColor brush = dest.brushColor;
    const CopyMode mode = dest.copyMode;
    if (source.Width() != side || source.Height() != side ||
        !scaled.atlas.Contains(source.left, source.top, side, side)) {
        dest.brushColor = clBlack;
        dest.FillRect(cell);
    } else {
        dest.copyMode = SRCCOPY;
        dest.CopyRect(cell, scaled.atlas.Canvas(), source);
    }
    dest.copyMode = mode;
    dest.brushColor = brush;
}

}  // namespace

std::uint32_t SpriteMainColour(const MaskedSprite& sprite) {
    return IsAtlasCellSprite(sprite) ? MainColour(FigurePixels(sprite)) : kStoredBlack;
}

std::uint32_t MeanColour(const PixelBitmap& atlas, const PixelRect& square) {
    const int side = square.right - square.left;
    if (side <= 0 || square.bottom - square.top != side ||
        !atlas.Contains(square.left, square.top, side, side)) {
        return kStoredBlack;
    }
    const PixelRows rows{atlas.Scanline(square.top) + square.left, atlas.Width()};
    return BlockMean(rows, side, 0, 0) | kOpaque;
}

SpriteScaling ScalingForCell(int side) {
    return side >= 15 ? SpriteScaling::Averaged : SpriteScaling::Silhouette;
}

PixelRect ScaledSpriteSet::Scaled(const PixelRect& source) const {
    const auto scale = [this](int pixels) { return pixels * cellSide / kAtlasCellSize; };
    return {scale(source.left), scale(source.top), scale(source.right), scale(source.bottom)};
}

std::shared_ptr<const ScaledSpriteSet> ScaleSprites(const SpriteSet& sprites, int cellSide) {
    auto scaled = std::make_shared<ScaledSpriteSet>();
    scaled->cellSide = cellSide;
    scaled->scaling = ScalingForCell(cellSide);
    if (sprites.atlas != nullptr) {
        ScaleAtlas(sprites.atlas->Bitmap(), cellSide, scaled->atlas);
    }
    const auto scale = [&](const MaskedSprite& sprite) {
        return ScaleSprite(sprite, cellSide, scaled->scaling);
    };
    scaled->cursorSprite = scale(sprites.cursorSprite);
    scaled->platformSprite = scale(sprites.platformSprite);
    for (int kind = kFirstBonusKind; kind <= kLastBonusKind; ++kind) {
        scaled->bonusSprites[kind] = scale(sprites.bonusSprites[kind]);
    }
    for (int kind = kFirstEnemyKind; kind <= kLastEnemyKind; ++kind) {
        scaled->enemySprites[kind] = scale(sprites.enemySprites[kind]);
    }
    scaled->babySprite = scale(sprites.babySprite);
    return scaled;
}

const ScaledSpriteSet* SpritesAtZoom(const SpriteSet& sprites, PictureZoom zoom) {
    return sprites.zoomed[ZoomStepIndex(zoom)].get();
}

void DrawScaledSprite(const ScaledSprite& sprite, PixelCanvas& dest, int x, int y) {
    if (dest.Bitmap().Contains(x, y, sprite.side, sprite.side)) {
        DrawScaledSpriteWhole(sprite, dest.Bitmap(), x, y);
    } else {
        DrawScaledSpriteClipped(sprite, dest.Bitmap(), x, y);
    }
}

void DrawScaledLevelCell(PixelCanvas& dest, const ScaledSpriteSet& scaled, const LevelCell& cell,
                         int x, int y, PixelRect& sourceRect) {
    if (const std::optional<PixelRect> picture = TileCellTable::Lookup(cell.tile)) {
        sourceRect = *picture;
    }
    scaled.looks.Draw(scaled, dest.Bitmap(), cell, sourceRect, x, y);
}

void ComposeScaledCell(PixelCanvas& dest, const ScaledSpriteSet& scaled, const LevelCell& cell,
                       int x, int y, PixelRect& sourceRect) {
    if (const std::optional<PixelRect> picture = TileCellTable::Lookup(cell.tile)) {
        sourceRect = *picture;
    }
    DrawScaledTile(dest, scaled, scaled.Scaled(sourceRect), x, y);
    std::array<const ScaledSprite*, 4> overlays{};
    const int count = CellOverlays(cell, scaled, overlays);
    for (int i = 0; i < count; ++i) {
        DrawScaledSprite(*overlays[i], dest, x, y);
    }
}

}  // namespace LevelEditor
