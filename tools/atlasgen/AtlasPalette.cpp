#include "AtlasPalette.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>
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

// A tile colour and how many tile pixels have it.
struct CountedColour {
    QRgb colour;
    long long count;
};

std::vector<CountedColour> CountColours(std::vector<QRgb> pixels) {
    std::sort(pixels.begin(), pixels.end());
    std::vector<CountedColour> counted;
    for (QRgb pixel : pixels) {
        if (counted.empty() || counted.back().colour != pixel) {
            counted.push_back({pixel, 0});
        }
        ++counted.back().count;
    }
    return counted;
}

int DistanceSquared(QRgb a, QRgb b) {
    const int red = qRed(a) - qRed(b);
    const int green = qGreen(a) - qGreen(b);
    const int blue = qBlue(a) - qBlue(b);
    return red * red + green * green + blue * blue;
}

// The index of the entry of `entries` nearest to `colour`, and its distance.
std::pair<std::size_t, int> Nearest(QRgb colour, const std::vector<QRgb>& entries) {
    std::size_t best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int distance = DistanceSquared(colour, entries[i]);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return {best, bestDistance};
}

// One nearest-mean round: each entry moves to the mean of the tile colours nearest to it.
// Tile colours nearer to one of the fixed entries are left to that entry.
void MoveToNearestMeans(std::vector<QRgb>& entries, const std::vector<QRgb>& fixed,
                        const std::vector<CountedColour>& colours) {
    std::vector<std::array<long long, 4>> sums(entries.size(), {0, 0, 0, 0});
    for (const CountedColour& counted : colours) {
        const auto [nearest, distance] = Nearest(counted.colour, entries);
        if (Nearest(counted.colour, fixed).second < distance) {
            continue;
        }
        auto& sum = sums[nearest];
        sum[0] += qRed(counted.colour) * counted.count;
        sum[1] += qGreen(counted.colour) * counted.count;
        sum[2] += qBlue(counted.colour) * counted.count;
        sum[3] += counted.count;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const long long n = sums[i][3];
        if (n > 0) {
            entries[i] = qRgb(static_cast<int>((sums[i][0] + n / 2) / n),
                              static_cast<int>((sums[i][1] + n / 2) / n),
                              static_cast<int>((sums[i][2] + n / 2) / n));
        }
    }
}

// A few nearest-mean (k-means) rounds starting from the median cut. A median-cut box can hold
// a small patch of a colour few tiles use (a lamp's halo, the ground of a portrait) together
// with far-off colours, and its mean then suits neither; the rounds pull an entry onto the
// patch. Integer sums in a fixed order keep the result the same on every machine.
std::vector<QRgb> RefineByNearestMeans(std::vector<QRgb> entries, const QList<QRgb>& fixed,
                                       const std::vector<CountedColour>& colours) {
    constexpr int kRounds = 10;
    const std::vector<QRgb> fixedEntries(fixed.begin(), fixed.end());
    for (int round = 0; round < kRounds; ++round) {
        MoveToNearestMeans(entries, fixedEntries, colours);
    }
    return entries;
}

}  // namespace

QList<QRgb> BuildAtlasPalette(const QImage& atlas) {
    QList<QRgb> palette = ExactColours(atlas);
    if (palette.size() > kMaxExactColours) {
        return {};
    }
    const std::vector<QRgb> tilePixels = TilePixels(atlas);
    std::vector<QRgb> tileEntries;
    for (const ColourBox& box :
         MedianCut(tilePixels, kPaletteSize - static_cast<int>(palette.size()))) {
        tileEntries.push_back(box.Mean());
    }
    for (QRgb colour : RefineByNearestMeans(tileEntries, palette, CountColours(tilePixels))) {
        AddDistinct(palette, colour);
    }
    // Fill what duplicates left free with greys, so the palette has exactly 255 colours.
    for (int grey = 1; palette.size() < kPaletteSize; grey = (grey + 37) % 256) {
        AddDistinct(palette, qRgb(grey, grey, grey));
    }
    return palette;
}

}  // namespace LevelEditor::AtlasGen
