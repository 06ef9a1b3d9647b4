#include "render/ScaledSprites.h"

#include <QImage>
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
// A quarter of a block's area, as alpha: the least coverage a silhouette keeps.
constexpr int kSilhouetteAlpha = 64;

// A 60 x 60 block of a bitmap as an image of its own (a deep copy), in the bitmap's layout.
QImage BlockImage(const PixelBitmap& bitmap, const PixelRect& block) {
    const QImage whole(reinterpret_cast<const uchar*>(bitmap.Bits()), bitmap.Width(),
                       bitmap.Height(), static_cast<qsizetype>(bitmap.Width()) * 4,
                       QImage::Format_RGB32);
    return whole.copy(block.left, block.top, block.Width(), block.Height());
}

// Area averaging by Qt's smooth scaling: every pixel of the result the mean of the block of
// pixels it stands for.
QImage AreaAveraged(const QImage& image, int side) {
    return image.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The sprite as premultiplied pixels: its image where its mask marks the figure (any mask pixel
// but white; the atlas's masks are black and white), nothing elsewhere.
QImage FigureImage(const MaskedSprite& sprite) {
    const PixelBitmap& atlas = sprite.source->Bitmap();
    QImage figure(sprite.width, sprite.height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < sprite.height; ++y) {
        const std::uint32_t* image = atlas.Scanline(sprite.imageY + y) + sprite.imageX;
        const std::uint32_t* mask = atlas.Scanline(sprite.maskY + y) + sprite.maskX;
        auto* line = reinterpret_cast<std::uint32_t*>(figure.scanLine(y));
        for (int x = 0; x < sprite.width; ++x) {
            line[x] = mask[x] == kStoredWhite ? 0u : image[x] | kOpaque;
        }
    }
    return figure;
}

// The figure's most frequent colour but black (the outline's), black for a figure of nothing
// else; ties go to the smaller colour value, so that the choice never depends on anything but
// the pixels.
std::uint32_t MainColour(const QImage& figure) {
    std::map<std::uint32_t, int> counts;
    for (int y = 0; y < figure.height(); ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(figure.constScanLine(y));
        for (int x = 0; x < figure.width(); ++x) {
            if (line[x] != 0 && line[x] != kStoredBlack) {
                ++counts[line[x]];
            }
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

// Keeps a premultiplied pixel's colours within its alpha, so that a draw cannot overflow.
std::uint32_t WithinAlpha(std::uint32_t pixel) {
    const std::uint32_t alpha = pixel >> 24;
    const std::uint32_t red = std::min(pixel >> 16 & 0xFFu, alpha);
    const std::uint32_t green = std::min(pixel >> 8 & 0xFFu, alpha);
    const std::uint32_t blue = std::min(pixel & 0xFFu, alpha);
    return alpha << 24 | red << 16 | green << 8 | blue;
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

ScaledSprite ScaleSprite(const MaskedSprite& sprite, int side, SpriteScaling scaling) {
    ScaledSprite scaled;
    if (sprite.source == nullptr ||
        !sprite.source->Bitmap().Contains(sprite.imageX, sprite.imageY, sprite.width,
                                          sprite.height) ||
        !sprite.source->Bitmap().Contains(sprite.maskX, sprite.maskY, sprite.width,
                                          sprite.height)) {
        return scaled;  // a sprite reaching outside its atlas draws nothing when small
    }
    const QImage figure = FigureImage(sprite);
    const QImage averaged =
        AreaAveraged(figure, side).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const std::uint32_t main = MainColour(figure);
    scaled.side = side;
    scaled.pixels.resize(static_cast<std::size_t>(side) * side);
    for (int y = 0; y < side; ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(averaged.constScanLine(y));
        for (int x = 0; x < side; ++x) {
            std::uint32_t& pixel = scaled.pixels[static_cast<std::size_t>(y) * side + x];
            if (scaling == SpriteScaling::Silhouette) {
                pixel = static_cast<int>(line[x] >> 24) >= kSilhouetteAlpha ? main : 0u;
            } else {
                pixel = WithinAlpha(line[x]);
            }
        }
    }
    FindRuns(scaled);
    return scaled;
}

// The atlas made smaller cell by cell, so that no pixel mixes two cells.
void ScaleAtlas(const PixelBitmap& atlas, int side, PixelBitmap& scaled) {
    scaled.SetSize(kAtlasCellsPerSide * side, kAtlasCellsPerSide * side);
    if (atlas.Width() != kAtlasSize || atlas.Height() != kAtlasSize) {
        return;
    }
    for (int row = 0; row < kAtlasCellsPerSide; ++row) {
        for (int column = 0; column < kAtlasCellsPerSide; ++column) {
            const QImage cell = AreaAveraged(BlockImage(atlas, AtlasCellRect(column, row)), side)
                                    .convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < side; ++y) {
                const auto* from = reinterpret_cast<const std::uint32_t*>(cell.constScanLine(y));
                std::uint32_t* to = scaled.Scanline(row * side + y) + column * side;
                for (int x = 0; x < side; ++x) {
                    to[x] = from[x] | kOpaque;
                }
            }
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
    DrawScaledTile(dest, scaled, scaled.Scaled(sourceRect), x, y);
    std::array<const ScaledSprite*, 4> overlays{};
    const int count = CellOverlays(cell, scaled, overlays);
    for (int i = 0; i < count; ++i) {
        DrawScaledSprite(*overlays[i], dest, x, y);
    }
}

}  // namespace LevelEditor
