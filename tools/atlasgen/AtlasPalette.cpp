#include "AtlasPalette.h"

#include <algorithm>
#include <array>
#include <vector>

#include "ArtColors.h"
#include "AtlasPicture.h"

namespace LevelEditor::AtlasGen {

namespace {

int Channel(QRgb colour, int channel) {
    return channel == 0 ? qRed(colour) : (channel == 1 ? qGreen(colour) : qBlue(colour));
}

struct ColourBox {
    std::vector<QRgb> pixels;

    // The channel with the widest spread, and that spread.
    std::pair<int, int> WidestChannel() const {
        int best = 0;
        int bestSpread = -1;
        for (int channel = 0; channel < 3; ++channel) {
            const auto [low, high] = std::minmax_element(
                pixels.begin(), pixels.end(),
                [channel](QRgb a, QRgb b) { return Channel(a, channel) < Channel(b, channel); });
            const int spread = Channel(*high, channel) - Channel(*low, channel);
            if (spread > bestSpread) {
                best = channel;
                bestSpread = spread;
            }
        }
        return {best, bestSpread};
    }

    QRgb Mean() const {
        std::array<long long, 3> sum{};
        for (QRgb pixel : pixels) {
            for (int channel = 0; channel < 3; ++channel) {
                sum[channel] += Channel(pixel, channel);
            }
        }
        const auto n = static_cast<long long>(pixels.size());
        return qRgb(static_cast<int>((sum[0] + n / 2) / n), static_cast<int>((sum[1] + n / 2) / n),
                    static_cast<int>((sum[2] + n / 2) / n));
    }
};

// Splits the box whose pixels are most numerous and most spread until there are `count`.
std::vector<ColourBox> MedianCut(std::vector<QRgb> pixels, int count) {
    std::vector<ColourBox> boxes{{std::move(pixels)}};
    while (static_cast<int>(boxes.size()) < count) {
        long long bestScore = 0;
        std::size_t best = boxes.size();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const long long score =
                static_cast<long long>(boxes[i].WidestChannel().second) * boxes[i].pixels.size();
            if (score > bestScore) {
                bestScore = score;
                best = i;
            }
        }
        if (best == boxes.size()) {
            break;  // every box holds a single colour
        }
        ColourBox& box = boxes[best];
        const int channel = box.WidestChannel().first;
        // A full ordering, not just the channel, keeps the split the same everywhere.
        std::sort(box.pixels.begin(), box.pixels.end(), [channel](QRgb a, QRgb b) {
            return std::pair(Channel(a, channel), a) < std::pair(Channel(b, channel), b);
        });
        const auto middle = box.pixels.begin() + static_cast<long>(box.pixels.size() / 2);
        ColourBox upper{{middle, box.pixels.end()}};
        box.pixels.erase(middle, box.pixels.end());
        boxes.push_back(std::move(upper));
    }
    return boxes;
}

void AddDistinct(QList<QRgb>& palette, QRgb colour) {
    colour = qRgb(qRed(colour), qGreen(colour), qBlue(colour));
    if (!palette.contains(colour)) {
        palette.append(colour);
    }
}

QList<QRgb> ExactColours(const QImage& atlas) {
    QList<QRgb> exact{art::kBlack, art::kWhite, art::kMaroon, art::kLightGrey};
    auto collect = [&](AtlasCell cell) {
        const QRect area = CellRect(cell);
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                AddDistinct(exact, atlas.pixel(x, y));
            }
        }
    };
    for (const SpriteCell& sprite : kSpriteCells) {
        collect(sprite.image);
        collect(MaskCellOf(sprite.image));
    }
    return exact;
}

std::vector<QRgb> TilePixels(const QImage& atlas) {
    std::vector<QRgb> pixels;
    for (const TileCell& tile : kTileCells) {
        const QRect area = CellRect(tile.cell);
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                pixels.push_back(atlas.pixel(x, y) | 0xFF000000u);
            }
        }
    }
    return pixels;
}

}  // namespace

QList<QRgb> BuildAtlasPalette(const QImage& atlas) {
    QList<QRgb> palette = ExactColours(atlas);
    if (palette.size() > kMaxExactColours) {
        return {};
    }
    const auto boxes =
        MedianCut(TilePixels(atlas), kPaletteSize - static_cast<int>(palette.size()));
    for (const ColourBox& box : boxes) {
        AddDistinct(palette, box.Mean());
    }
    // Fill what duplicates left free with greys, so the palette has exactly 255 colours.
    for (int grey = 1; palette.size() < kPaletteSize; grey = (grey + 37) % 256) {
        AddDistinct(palette, qRgb(grey, grey, grey));
    }
    return palette;
}

}  // namespace LevelEditor::AtlasGen
