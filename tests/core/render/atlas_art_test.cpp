#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QRgb>
#include <QSet>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

// By its path from this file: the source tree's root need not be on the include path.
#include "../../../tools/atlasgen/AtlasSignatures.h"

// Checks the committed atlas picture against the rules the masked draw relies on: its size and
// format, every sprite's image and mask, the cursor frame, the unused cells and the tile cells;
// and checks that every used cell still shows its own picture, against the signatures atlasgen
// keeps beside its code.

namespace {

constexpr int kCell = 60;
constexpr int kAtlasSide = 540;

const QString kAtlasPath = QStringLiteral(TEST_SOURCE_DIR "/../assets/atlas.bmp");

// Colours as 0xRRGGBB, without the alpha byte, so AND and OR act on the colour alone.
constexpr QRgb Rgb(int red, int green, int blue) {
    return static_cast<QRgb>(red << 16 | green << 8 | blue);
}

constexpr QRgb kBlack = Rgb(0, 0, 0);
constexpr QRgb kWhite = Rgb(255, 255, 255);
constexpr QRgb kMaroon = Rgb(128, 0, 0);
constexpr QRgb kLightGrey = Rgb(192, 192, 192);

struct Cell {
    int column;
    int row;
};

// Readable names for failing parameterised cases.
void PrintTo(const Cell& cell, std::ostream* out) {
    *out << "cell (" << cell.column << ", " << cell.row << ")";
}

const QImage& Atlas() {
    static const QImage atlas(kAtlasPath, "BMP");
    return atlas;
}

QRgb PixelOf(Cell cell, int x, int y) {
    return Atlas().pixel(cell.column * kCell + x, cell.row * kCell + y) & 0xFFFFFFu;
}

QSet<QRgb> ColoursOf(Cell cell) {
    QSet<QRgb> colours;
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            colours.insert(PixelOf(cell, x, y));
        }
    }
    return colours;
}

bool SamePicture(Cell a, Cell b) {
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            if (PixelOf(a, x, y) != PixelOf(b, x, y)) {
                return false;
            }
        }
    }
    return true;
}

std::string Hex(QRgb colour) {
    return QStringLiteral("%1").arg(colour, 6, 16, QLatin1Char('0')).toStdString();
}

struct SpriteCase {
    const char* name;
    Cell image;
    Cell Mask() const { return {image.column, image.row + 1}; }
};

void PrintTo(const SpriteCase& sprite, std::ostream* out) {
    *out << sprite.name << " image at ";
    PrintTo(sprite.image, out);
}

const std::array<SpriteCase, 13> kSprites{{
    {"cursor", {0, 7}},
    {"platform", {0, 3}},
    {"bottle", {1, 3}},
    {"pacifier", {2, 3}},
    {"nappy", {3, 3}},
    {"rattle", {4, 3}},
    {"beetle", {0, 5}},
    {"insect", {1, 5}},
    {"iron", {2, 5}},
    {"bat", {3, 5}},
    {"ghost", {4, 5}},
    {"teapot", {1, 7}},
    {"baby", {0, 0}},
}};

struct TileCase {
    char code;
    Cell cell;
};

void PrintTo(const TileCase& tile, std::ostream* out) {
    *out << "'" << tile.code << "' at ";
    PrintTo(tile.cell, out);
}

const std::array<TileCase, 43> kTiles{{
    {'0', {8, 0}}, {'1', {3, 0}}, {'2', {4, 0}}, {'3', {5, 0}}, {'4', {6, 0}}, {'5', {7, 0}},
    {'6', {1, 1}}, {'7', {2, 1}}, {'8', {3, 1}}, {'9', {4, 1}}, {'A', {5, 3}}, {'B', {2, 2}},
    {'C', {4, 2}}, {'E', {5, 2}}, {'F', {7, 4}}, {'G', {7, 1}}, {'I', {7, 3}}, {'K', {1, 2}},
    {'L', {3, 2}}, {'M', {7, 6}}, {'N', {7, 4}}, {'O', {8, 4}}, {'R', {8, 1}}, {'S', {1, 0}},
    {'T', {8, 2}}, {'U', {8, 3}}, {'V', {0, 2}}, {'X', {6, 3}}, {'Y', {6, 2}}, {'Z', {7, 2}},
    {'a', {5, 1}}, {'d', {6, 1}}, {'e', {5, 6}}, {'i', {2, 7}}, {'m', {8, 6}}, {'o', {2, 8}},
    {'q', {5, 4}}, {'r', {5, 5}}, {'s', {2, 0}}, {'t', {6, 5}}, {'u', {8, 5}}, {'w', {6, 4}},
    {'y', {7, 5}},
}};

const std::array<Cell, 13> kUnused{{
    {6, 6},
    {3, 7},
    {4, 7},
    {5, 7},
    {6, 7},
    {7, 7},
    {8, 7},
    {3, 8},
    {4, 8},
    {5, 8},
    {6, 8},
    {7, 8},
    {8, 8},
}};

// ---------------------------------------------------------------------------------------------

TEST(AtlasFile, IsA540By540IndexedPictureWith255Colours) {
    ASSERT_TRUE(QFileInfo::exists(kAtlasPath)) << kAtlasPath.toStdString();
    const QImage& atlas = Atlas();
    ASSERT_FALSE(atlas.isNull());
    EXPECT_EQ(atlas.width(), kAtlasSide);
    EXPECT_EQ(atlas.height(), kAtlasSide);
    EXPECT_EQ(atlas.format(), QImage::Format_Indexed8);
    EXPECT_EQ(atlas.colorCount(), 255);
}

TEST(AtlasFile, IsStoredUncompressed) {
    // File header, information header, 255 palette entries, then 540 rows of 540 one-byte
    // pixels (540 is a multiple of 4, so rows carry no padding).
    constexpr qint64 kUncompressedSize = 14 + 40 + 255 * 4 + kAtlasSide * kAtlasSide;
    EXPECT_EQ(QFileInfo(kAtlasPath).size(), kUncompressedSize);
}

TEST(AtlasLayout, EveryCellIsATileASpriteHalfOrUnusedExactlyOnce) {
    std::set<std::pair<int, int>> claimed;
    auto claim = [&](Cell cell) {
        EXPECT_TRUE(claimed.insert({cell.column, cell.row}).second)
            << "cell (" << cell.column << ", " << cell.row << ") claimed twice";
    };
    std::set<std::pair<int, int>> tileCells;
    for (const TileCase& tile : kTiles) {
        tileCells.insert({tile.cell.column, tile.cell.row});
    }
    for (const auto& [column, row] : tileCells) {
        claim({column, row});
    }
    for (const SpriteCase& sprite : kSprites) {
        claim(sprite.image);
        claim(sprite.Mask());
    }
    for (const Cell& cell : kUnused) {
        claim(cell);
    }
    EXPECT_EQ(claimed.size(), 81u);
    EXPECT_EQ(tileCells.size(), 42u);  // "F" and "N" share one picture
}

// ---------------------------------------------------------------------------------------------

class SpriteArt : public testing::TestWithParam<SpriteCase> {};

TEST_P(SpriteArt, MaskIsOnlyPureBlackAndPureWhite) {
    const QSet<QRgb> colours = ColoursOf(GetParam().Mask());
    for (QRgb colour : colours) {
        EXPECT_TRUE(colour == kBlack || colour == kWhite) << "mask colour " << Hex(colour);
    }
    EXPECT_TRUE(colours.contains(kBlack)) << "the mask has no figure";
    EXPECT_TRUE(colours.contains(kWhite)) << "the mask hides the whole cell";
}

TEST_P(SpriteArt, ImageIsPureBlackWhereverTheMaskIsWhite) {
    const SpriteCase& sprite = GetParam();
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            if (PixelOf(sprite.Mask(), x, y) == kWhite) {
                ASSERT_EQ(PixelOf(sprite.image, x, y), kBlack) << "at (" << x << ", " << y << ")";
            }
        }
    }
}

TEST_P(SpriteArt, ImageIsNotOneFlatColour) {
    EXPECT_GE(ColoursOf(GetParam().image).size(), 2);
}

TEST_P(SpriteArt, MaskedDrawOverAnyBackgroundShowsTheFigureAndKeepsTheRest) {
    // (background AND mask) OR image, as the masked draw computes it.
    const SpriteCase& sprite = GetParam();
    for (QRgb background : {Rgb(214, 104, 62), Rgb(30, 200, 90), kWhite}) {
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                const QRgb mask = PixelOf(sprite.Mask(), x, y);
                const QRgb image = PixelOf(sprite.image, x, y);
                const QRgb drawn = (background & mask) | image;
                ASSERT_EQ(drawn, mask == kWhite ? background : image)
                    << "at (" << x << ", " << y << ") over " << Hex(background);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllSprites, SpriteArt, testing::ValuesIn(kSprites),
                         [](const testing::TestParamInfo<SpriteCase>& info) {
                             return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------------------------

bool OnCursorFrame(int x, int y) {
    return x < 3 || y < 3 || x >= kCell - 3 || y >= kCell - 3;
}

TEST(CursorFrame, IsThreePixelsOfRedWithBlueInnermostRowsAndBlackInside) {
    constexpr Cell kImage{0, 7};
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            QRgb expected = kBlack;
            if (OnCursorFrame(x, y)) {
                expected = (y == 2 || y == kCell - 3) ? Rgb(0, 0, 255) : Rgb(255, 0, 0);
            }
            ASSERT_EQ(PixelOf(kImage, x, y), expected) << "at (" << x << ", " << y << ")";
        }
    }
}

TEST(CursorFrame, MaskIsTheSameFrameInBlackAroundAWhiteInside) {
    constexpr Cell kMask{0, 8};
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            ASSERT_EQ(PixelOf(kMask, x, y), OnCursorFrame(x, y) ? kBlack : kWhite)
                << "at (" << x << ", " << y << ")";
        }
    }
}

// ---------------------------------------------------------------------------------------------

class UnusedCell : public testing::TestWithParam<Cell> {};

TEST_P(UnusedCell, HoldsOnlyFlatMaroonAndLightGrey) {
    for (QRgb colour : ColoursOf(GetParam())) {
        EXPECT_TRUE(colour == kMaroon || colour == kLightGrey) << "colour " << Hex(colour);
    }
}

INSTANTIATE_TEST_SUITE_P(AllUnusedCells, UnusedCell, testing::ValuesIn(kUnused),
                         [](const testing::TestParamInfo<Cell>& info) {
                             return "c" + std::to_string(info.param.column) + "r" +
                                    std::to_string(info.param.row);
                         });

// ---------------------------------------------------------------------------------------------

// Test names are case-blind on some systems: spell the case out ("upper_F", "lower_s").
std::string TileTestName(char code) {
    const bool upper = code >= 'A' && code <= 'Z';
    const bool lower = code >= 'a' && code <= 'z';
    return std::string(upper ? "upper_" : (lower ? "lower_" : "digit_")) + code;
}

class TileArt : public testing::TestWithParam<TileCase> {};

TEST_P(TileArt, IsAPictureNotAFlatArea) {
    // A drawn picture has shading and detail; a placeholder square has one or two colours.
    EXPECT_GE(ColoursOf(GetParam().cell).size(), 8);
}

TEST_P(TileArt, DiffersFromEveryOtherTilePicture) {
    const TileCase& tile = GetParam();
    for (const TileCase& other : kTiles) {
        const bool sharedCell =
            other.cell.column == tile.cell.column && other.cell.row == tile.cell.row;
        if (!sharedCell) {
            EXPECT_FALSE(SamePicture(tile.cell, other.cell))
                << "'" << tile.code << "' looks exactly like '" << other.code << "'";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllTiles, TileArt, testing::ValuesIn(kTiles),
                         [](const testing::TestParamInfo<TileCase>& info) {
                             return TileTestName(info.param.code);
                         });

TEST(TileArt, FAndNShowTheSamePicture) {
    Cell f{};
    Cell n{};
    for (const TileCase& tile : kTiles) {
        if (tile.code == 'F') {
            f = tile.cell;
        }
        if (tile.code == 'N') {
            n = tile.cell;
        }
    }
    EXPECT_TRUE(SamePicture(f, n));
    EXPECT_GE(ColoursOf(f).size(), 8);
}

// ---------------------------------------------------------------------------------------------
// Picture signatures. Each used cell (tile picture, sprite image, sprite mask) is summed up in
// a 3 x 3 thumbnail: the mean colour of each 20 x 20 block. atlasgen writes the thumbnails of
// the atlas it draws to tools/atlasgen/AtlasSignatures.h (`atlasgen --signatures`), and the
// committed atlas must match them, so two pictures swapped between cells, or a picture drawn
// into the wrong cell, are caught even though each still follows every rule above.

using LevelEditor::AtlasGen::CellSignature;
using LevelEditor::AtlasGen::kCellSignatures;

constexpr int kBlocks = 3;
constexpr int kBlockSize = kCell / kBlocks;

// How far a block's mean may drift from the table, per channel, and still count as the same
// picture: room for a retouch or for the small shifts the palette passes on to every tile.
constexpr int kDriftAllowed = 3;

using Thumbnail = std::array<QRgb, kBlocks * kBlocks>;

QRgb BlockMean(Cell cell, int blockColumn, int blockRow) {
    long long red = 0;
    long long green = 0;
    long long blue = 0;
    for (int y = blockRow * kBlockSize; y < (blockRow + 1) * kBlockSize; ++y) {
        for (int x = blockColumn * kBlockSize; x < (blockColumn + 1) * kBlockSize; ++x) {
            const QRgb pixel = PixelOf(cell, x, y);
            red += qRed(pixel);
            green += qGreen(pixel);
            blue += qBlue(pixel);
        }
    }
    constexpr long long n = kBlockSize * kBlockSize;
    return Rgb(static_cast<int>((red + n / 2) / n), static_cast<int>((green + n / 2) / n),
               static_cast<int>((blue + n / 2) / n));
}

Thumbnail ThumbnailOf(Cell cell) {
    Thumbnail thumbnail{};
    for (int row = 0; row < kBlocks; ++row) {
        for (int column = 0; column < kBlocks; ++column) {
            thumbnail[row * kBlocks + column] = BlockMean(cell, column, row);
        }
    }
    return thumbnail;
}

// The largest difference of one channel of one block between two thumbnails.
int LargestDifference(const Thumbnail& a, const Thumbnail& b) {
    int largest = 0;
    for (std::size_t block = 0; block < a.size(); ++block) {
        for (int shift : {16, 8, 0}) {
            const int difference = std::abs(static_cast<int>((a[block] >> shift) & 0xFFu) -
                                            static_cast<int>((b[block] >> shift) & 0xFFu));
            largest = std::max(largest, difference);
        }
    }
    return largest;
}

Thumbnail ThumbnailOf(const CellSignature& signature) {
    Thumbnail thumbnail{};
    std::copy(signature.blockMeans.begin(), signature.blockMeans.end(), thumbnail.begin());
    return thumbnail;
}

const CellSignature* SignatureOf(Cell cell) {
    for (const CellSignature& signature : kCellSignatures) {
        if (signature.column == cell.column && signature.row == cell.row) {
            return &signature;
        }
    }
    return nullptr;
}

struct UsedCellCase {
    std::string name;
    Cell cell;
};

void PrintTo(const UsedCellCase& used, std::ostream* out) {
    *out << used.name << " at ";
    PrintTo(used.cell, out);
}

std::vector<UsedCellCase> UsedCells() {
    std::vector<UsedCellCase> cells;
    for (const TileCase& tile : kTiles) {
        cells.push_back({"tile_" + TileTestName(tile.code), tile.cell});
    }
    for (const SpriteCase& sprite : kSprites) {
        cells.push_back({std::string(sprite.name) + "_image", sprite.image});
        cells.push_back({std::string(sprite.name) + "_mask", sprite.Mask()});
    }
    return cells;
}

std::string Describe(const Thumbnail& thumbnail) {
    std::string text;
    for (std::size_t block = 0; block < thumbnail.size(); ++block) {
        text += (block == 0 ? "" : (block % kBlocks == 0 ? " / " : " ")) + Hex(thumbnail[block]);
    }
    return text;
}

class PictureSignature : public testing::TestWithParam<UsedCellCase> {};

TEST_P(PictureSignature, MatchesTheSignatureAtlasgenRecorded) {
    const UsedCellCase& used = GetParam();
    const CellSignature* signature = SignatureOf(used.cell);
    ASSERT_NE(signature, nullptr) << "AtlasSignatures.h has no signature for this cell; "
                                     "regenerate it with `atlasgen --signatures`";
    const Thumbnail expected = ThumbnailOf(*signature);
    const Thumbnail found = ThumbnailOf(used.cell);
    EXPECT_LE(LargestDifference(found, expected), kDriftAllowed)
        << "the cell shows another picture than the one recorded\n  found:    " << Describe(found)
        << "\n  recorded: " << Describe(expected)
        << "\nIf the art changed on purpose, regenerate tools/atlasgen/AtlasSignatures.h with "
           "`atlasgen --signatures`.";
}

INSTANTIATE_TEST_SUITE_P(AllUsedCells, PictureSignature, testing::ValuesIn(UsedCells()),
                         [](const testing::TestParamInfo<UsedCellCase>& info) {
                             return info.param.name;
                         });

TEST(PictureSignatures, TellEveryTwoUsedCellsApart) {
    // If cells A and B exchanged pictures, cell A would show B's thumbnail, which the check
    // above accepts only within kDriftAllowed of A's recorded one. Recorded thumbnails that
    // differ by more than twice that keep any such exchange visible, even after both cells
    // drifted as far as they may.
    for (std::size_t i = 0; i < kCellSignatures.size(); ++i) {
        for (std::size_t j = i + 1; j < kCellSignatures.size(); ++j) {
            const CellSignature& a = kCellSignatures[i];
            const CellSignature& b = kCellSignatures[j];
            EXPECT_GT(LargestDifference(ThumbnailOf(a), ThumbnailOf(b)), 2 * kDriftAllowed)
                << "cells (" << a.column << ", " << a.row << ") and (" << b.column << ", " << b.row
                << ") look too much alike for a swap between them to be noticed";
        }
    }
}

}  // namespace
