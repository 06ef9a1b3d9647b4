#include "CellSignatures.h"

#include <QString>
#include <vector>

namespace LevelEditor::AtlasGen {

namespace {

QRgb BlockMean(const QImage& atlas, int left, int top) {
    long long red = 0;
    long long green = 0;
    long long blue = 0;
    for (int y = top; y < top + kSignatureBlockSize; ++y) {
        for (int x = left; x < left + kSignatureBlockSize; ++x) {
            const QRgb pixel = atlas.pixel(x, y);
            red += qRed(pixel);
            green += qGreen(pixel);
            blue += qBlue(pixel);
        }
    }
    constexpr long long n = kSignatureBlockSize * kSignatureBlockSize;
    return qRgb(static_cast<int>((red + n / 2) / n), static_cast<int>((green + n / 2) / n),
                static_cast<int>((blue + n / 2) / n));
}

struct NamedCell {
    std::string name;
    AtlasCell cell;
};

std::vector<NamedCell> UsedCells() {
    std::vector<NamedCell> cells;
    for (const TileCell& tile : kTileCells) {
        const std::string code(1, tile.code);
        cells.push_back({tile.code == 'F' ? "tile 'F' and 'N'" : "tile '" + code + "'", tile.cell});
    }
    for (const SpriteCell& sprite : kSpriteCells) {
        const std::string name = SpriteName(sprite.figure);
        cells.push_back({name + " image", sprite.image});
        cells.push_back({name + " mask", MaskCellOf(sprite.image)});
    }
    return cells;
}

std::string Hex(QRgb colour) {
    return QStringLiteral("0x%1").arg(colour & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toStdString();
}

// One table entry, laid out as the thumbnail it is: three rows of three block colours.
std::string Entry(const NamedCell& named, const CellThumbnail& thumbnail) {
    const std::string position =
        std::to_string(named.cell.column) + ", " + std::to_string(named.cell.row);
    std::string text = "    // " + named.name + " at (" + position + ")\n";
    text += "    {" + position + ", {";
    for (int block = 0; block < static_cast<int>(thumbnail.size()); ++block) {
        if (block > 0) {
            text += block % kSignatureBlocks == 0 ? ",\n            " : ", ";
        }
        text += Hex(thumbnail[block]);
    }
    return text + "}},\n";
}

// The preamble spells the thumbnail's size out.
static_assert(kSignatureBlocks * kSignatureBlocks == 9);

constexpr const char* kPreamble =
    R"(// Written by `atlasgen --signatures`; do not edit by hand. After changing the art, regenerate
// it together with the atlas:
//   <build>/tools/atlasgen/atlasgen assets/atlas.bmp
//   <build>/tools/atlasgen/atlasgen --signatures > tools/atlasgen/AtlasSignatures.h
//
// The signature of every used cell of assets/atlas.bmp (tile pictures, sprite images, sprite
// masks): a 3 x 3 thumbnail, the mean colour of each 20 x 20 block as 0xRRGGBB, rows from the
// top. atlas_art_test checks the committed atlas against it, so pictures swapped between cells
// or drawn into the wrong cell fail the test.
#pragma once

#include <array>

namespace LevelEditor::AtlasGen {

struct CellSignature {
    int column;
    int row;
    std::array<unsigned, 9> blockMeans;
};

// clang-format off
)";

constexpr const char* kClosing = R"(}};
// clang-format on

}  // namespace LevelEditor::AtlasGen
)";

}  // namespace

CellThumbnail ThumbnailOf(const QImage& atlas, AtlasCell cell) {
    CellThumbnail thumbnail{};
    for (int row = 0; row < kSignatureBlocks; ++row) {
        for (int column = 0; column < kSignatureBlocks; ++column) {
            thumbnail[row * kSignatureBlocks + column] =
                BlockMean(atlas, cell.column * kCellSize + column * kSignatureBlockSize,
                          cell.row * kCellSize + row * kSignatureBlockSize);
        }
    }
    return thumbnail;
}

std::string SignatureHeader(const QImage& atlas) {
    const std::vector<NamedCell> cells = UsedCells();
    std::string text = kPreamble;
    text += "inline constexpr std::array<CellSignature, " + std::to_string(cells.size()) +
            "> kCellSignatures{{\n";
    for (const NamedCell& named : cells) {
        text += Entry(named, ThumbnailOf(atlas, named.cell));
    }
    return text + kClosing;
}

}  // namespace LevelEditor::AtlasGen
