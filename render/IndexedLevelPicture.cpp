#include "render/IndexedLevelPicture.h"

#include <QHash>
#include <array>
#include <cstring>
#include <functional>
#include <unordered_map>

#include "render/LevelPicture.h"

namespace LevelEditor {

namespace {

constexpr int kMostColours = 256;

// Every sprite with something to draw takes its image's pixels unmixed: no run combines the
// destination with the mask.
bool SpritesDrawUnmixed(const SpriteSet& sprites) {
    const auto unmixed = [](const MaskedSprite& sprite) {
        if (sprite.source == nullptr) {
            return true;  // draws nothing
        }
        if (!PlanFits(sprite)) {
            return false;  // drawn the plain way, by raster operations
        }
        for (const MaskedRun& run : sprite.plan.runs) {
            if (!run.maskIsBlack) {
                return false;
            }
        }
        return true;
    };
    bool all = unmixed(sprites.cursorSprite) && unmixed(sprites.platformSprite) &&
               unmixed(sprites.babySprite);
    for (const MaskedSprite& sprite : sprites.bonusSprites) {
        all = all && unmixed(sprite);
    }
    for (const MaskedSprite& sprite : sprites.enemySprites) {
        all = all && unmixed(sprite);
    }
    return all;
}

// The colour of a stored pixel as a palette entry.
QRgb PaletteColour(std::uint32_t pixel) {
    return 0xFF000000u | pixel;
}

bool WholeCellOfAtlas(const PixelRect& source, int atlasWidth, int atlasHeight) {
    return source.Width() == kCellPixels && source.Height() == kCellPixels && source.left >= 0 &&
           source.top >= 0 && source.right <= atlasWidth && source.bottom <= atlasHeight;
}

// What a cell shows is all that decides its pixels: cells with the same layers look alike.
struct LayersKey {
    PixelRect tile;
    std::array<const MaskedSprite*, 4> overlays;

    explicit LayersKey(const CellLayers& layers) : tile(layers.tile), overlays(layers.overlays) {}
    friend bool operator==(const LayersKey&, const LayersKey&) = default;
};

struct LayersKeyHash {
    std::size_t operator()(const LayersKey& key) const {
        std::size_t hash = std::hash<int>()(key.tile.left * 1031 + key.tile.top) ^
                           std::hash<int>()(key.tile.Width() * 7 + key.tile.Height());
        for (const MaskedSprite* sprite : key.overlays) {
            hash = hash * 31 + std::hash<const MaskedSprite*>()(sprite);
        }
        return hash;
    }
};

using CellImage = std::array<std::uint8_t, kCellPixels * kCellPixels>;

// One cell drawn in the atlas's indices: its tile picture (black for anything but a whole
// cell of the atlas, as when nothing was drawn yet), then its sprites' images where their
// masks are black.
CellImage DrawCell(const CellLayers& layers, const IndexedAtlas& atlas, int atlasHeight) {
    CellImage cell;
    if (WholeCellOfAtlas(layers.tile, atlas.width, atlasHeight)) {
        for (int row = 0; row < kCellPixels; ++row) {
            std::memcpy(cell.data() + row * kCellPixels,
                        atlas.indices.data() +
                            static_cast<std::size_t>(layers.tile.top + row) * atlas.width +
                            layers.tile.left,
                        kCellPixels);
        }
    } else {
        cell.fill(atlas.black);
    }
    for (int i = 0; i < layers.overlayCount; ++i) {
        const MaskedSprite& sprite = *layers.overlays[i];
        for (const MaskedRun& run : sprite.plan.runs) {
            std::memcpy(cell.data() + run.row * kCellPixels + run.start,
                        atlas.indices.data() +
                            static_cast<std::size_t>(sprite.imageY + run.row) * atlas.width +
                            sprite.imageX + run.start,
                        static_cast<std::size_t>(run.length));
        }
    }
    return cell;
}

// Turns the cells' atlas indices into indices of the colours they use, and gives those
// colours, in the order of the atlas palette.
QList<QRgb> KeepUsedColours(std::vector<CellImage>& cells, const QList<QRgb>& palette) {
    std::array<bool, kMostColours> used{};
    for (const CellImage& cell : cells) {
        for (const std::uint8_t index : cell) {
            used[index] = true;
        }
    }
    std::array<std::uint8_t, kMostColours> newIndex{};
    QList<QRgb> usedPalette;
    for (int index = 0; index < palette.size(); ++index) {
        if (used[index]) {
            newIndex[index] = static_cast<std::uint8_t>(usedPalette.size());
            usedPalette.append(palette[index]);
        }
    }
    for (CellImage& cell : cells) {
        for (std::uint8_t& index : cell) {
            index = newIndex[index];
        }
    }
    return usedPalette;
}

}  // namespace

std::optional<IndexedAtlas> IndexAtlas(const SpriteSet& sprites) {
    if (sprites.atlas == nullptr || !SpritesDrawUnmixed(sprites)) {
        return std::nullopt;
    }
    const PixelBitmap& bitmap = sprites.atlas->Bitmap();
    IndexedAtlas atlas;
    atlas.width = bitmap.Width();
    atlas.indices.resize(static_cast<std::size_t>(bitmap.Width()) * bitmap.Height());
    QHash<std::uint32_t, std::uint8_t> indexOf;
    const auto indexFor = [&](std::uint32_t pixel) -> std::optional<std::uint8_t> {
        const auto known = indexOf.constFind(pixel);
        if (known != indexOf.constEnd()) {
            return *known;
        }
        if (atlas.palette.size() == kMostColours) {
            return std::nullopt;
        }
        const auto index = static_cast<std::uint8_t>(atlas.palette.size());
        atlas.palette.append(PaletteColour(pixel));
        indexOf.insert(pixel, index);
        return index;
    };
    const std::uint32_t* pixels = bitmap.Bits();
    for (std::size_t i = 0; i < atlas.indices.size(); ++i) {
        const std::optional<std::uint8_t> index = indexFor(pixels[i] & 0xFFFFFFu);
        if (!index) {
            return std::nullopt;
        }
        atlas.indices[i] = *index;
    }
    const std::optional<std::uint8_t> black = indexFor(0);
    if (!black) {
        return std::nullopt;
    }
    atlas.black = *black;
    return atlas;
}

QImage DrawIndexedLevelPicture(const LevelGrid& grid, const SpriteSet& sprites,
                               const IndexedAtlas& atlas) {
    // Each distinct look of a cell is drawn once (a level has a few hundred at most), then the
    // picture is made of copies of them. Column by column, each from the top, as the RGB
    // picture is drawn: a code without a picture repeats the one drawn before it.
    const int atlasHeight = static_cast<int>(atlas.indices.size()) / atlas.width;
    std::unordered_map<LayersKey, int, LayersKeyHash> lookOf;
    std::vector<CellImage> looks;
    std::vector<int> lookAt(static_cast<std::size_t>(kGridSize) * kGridSize);
    PixelRect sourceRect{};
    for (int column = 0; column < kGridSize; ++column) {
        for (int row = 0; row < kGridSize; ++row) {
            const CellLayers layers = LayersOf(grid[row][column], sprites, sourceRect);
            const auto [look, isNew] =
                lookOf.try_emplace(LayersKey(layers), static_cast<int>(looks.size()));
            if (isNew) {
                looks.push_back(DrawCell(layers, atlas, atlasHeight));
            }
            lookAt[static_cast<std::size_t>(row) * kGridSize + column] = look->second;
        }
    }
    const QList<QRgb> palette = KeepUsedColours(looks, atlas.palette);

    QImage picture(kLevelPictureSize, kLevelPictureSize, QImage::Format_Indexed8);
    for (int row = 0; row < kGridSize; ++row) {
        for (int line = 0; line < kCellPixels; ++line) {
            std::uint8_t* to = picture.scanLine(row * kCellPixels + line);
            for (int column = 0; column < kGridSize; ++column) {
                const CellImage& look =
                    looks[lookAt[static_cast<std::size_t>(row) * kGridSize + column]];
                std::memcpy(to + column * kCellPixels, look.data() + line * kCellPixels,
                            kCellPixels);
            }
        }
    }
    picture.setColorTable(palette);
    return picture;
}

}  // namespace LevelEditor
