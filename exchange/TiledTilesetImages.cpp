/*
 * Paints the two tileset pictures in memory from the sprite set's atlas. The tile picture walks
 * the tile codes over a square grid and for each code either copies the atlas cell that the lookup
 * table gives or draws a numbered marker in a small hex font. The sprite picture walks platform,
 * bonuses, enemies and baby along one row and turns each sprite's mask into alpha. Positions come
 * from the constants in TiledMapping.h, which the level reader uses to turn tiles back into kinds,
 * so both sides must change together.
 */
#include "exchange/TiledTilesetImages.h"

#include <array>
#include <cstring>

#include "exchange/TiledMapping.h"
#include "render/TileCellTable.h"

namespace LevelEditor {

namespace {

constexpr QRgb kMarkerBackground = qRgb(0x00, 0x50, 0x60);
constexpr QRgb kMarkerFrame = qRgb(0xFF, 0xD8, 0x00);
constexpr QRgb kMarkerDigit = qRgb(0xFF, 0xFF, 0xFF);
constexpr int kMarkerFrameWidth = 2;

// Hex digits in a 3 x 5 pixel font, one row per element, the left pixel in bit 2: drawn from
// data rather than a system font, so the picture is the same on every machine.
constexpr std::array<std::array<std::uint8_t, 5>, 16> kHexGlyphs{{
    {7, 5, 5, 5, 7},
    {2, 6, 2, 2, 7},
    {7, 1, 7, 4, 7},
    {7, 1, 7, 1, 7},
    {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7},
    {7, 1, 1, 1, 1},
    {7, 5, 7, 5, 7},
    {7, 5, 7, 1, 7},
    {7, 5, 7, 5, 5},
    {6, 5, 6, 5, 6},
    {7, 4, 4, 4, 7},
    {6, 5, 5, 5, 6},
    {7, 4, 6, 4, 7},
    {7, 4, 6, 4, 4},
}};
constexpr int kGlyphScale = 6;  // 18 x 30 pixels per digit
constexpr int kGlyphGap = 6;

// Fills without clipping, so the caller keeps the rectangle inside the image; the cast needs a
// format of 32 bits per pixel.
void FillRect(QImage& image, int left, int top, int width, int height, QRgb colour) {
    for (int y = top; y < top + height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line + left, line + left + width, colour);
    }
}

void DrawGlyph(QImage& image, int left, int top, int digit) {
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Shifting by 2 - column tests the pixels from left to right: row value 6 (binary 110)
            // lights the left and the middle one.
            if (kHexGlyphs[digit][row] >> (2 - column) & 1) {
                FillRect(image, left + column * kGlyphScale, top + row * kGlyphScale, kGlyphScale,
                         kGlyphScale, kMarkerDigit);
            }
        }
    }
}

void DrawMarker(QImage& image, int left, int top, int code) {
    const int size = kTiledTileSize;
    // The frame is the full square painted first; the background then covers all but a border of 2
    // pixels.
    FillRect(image, left, top, size, size, kMarkerFrame);
    FillRect(image, left + kMarkerFrameWidth, top + kMarkerFrameWidth, size - 2 * kMarkerFrameWidth,
             size - 2 * kMarkerFrameWidth, kMarkerBackground);
    const int glyphWidth = 3 * kGlyphScale;
    // Centres two digits and their gap: (60 - 36 - 6) / 2 = 9 pixels from the left, and below (60
    // - 30) / 2 = 15 from the top.
    const int textLeft = left + (size - 2 * glyphWidth - kGlyphGap) / 2;
    const int textTop = top + (size - 5 * kGlyphScale) / 2;
    DrawGlyph(image, textLeft, textTop, code >> 4);
    DrawGlyph(image, textLeft + glyphWidth + kGlyphGap, textTop, code & 0xF);
}

// The canvas stores 0xFFRRGGBB, Format_RGB32's own layout, so rows copy as they are.
void CopyAtlasCell(QImage& image, int left, int top, const PixelBitmap& atlas,
                   const PixelRect& cell) {
    for (int y = 0; y < cell.Height(); ++y) {
        // The image's scanLine is a byte pointer, so left is scaled by the pixel size; the atlas
        // row is a pointer to whole pixels.
        std::memcpy(image.scanLine(top + y) + left * sizeof(QRgb),
                    atlas.Scanline(cell.top + y) + cell.left, cell.Width() * sizeof(QRgb));
    }
}

void DrawSpriteTile(QImage& image, int left, const MaskedSprite& sprite) {
    const PixelBitmap& atlas = sprite.source->Bitmap();
    constexpr std::uint32_t kBlack = 0xFF000000u;
    constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
    for (int y = 0; y < sprite.height; ++y) {
        const std::uint32_t* picture = atlas.Scanline(sprite.imageY + y) + sprite.imageX;
        const std::uint32_t* mask = atlas.Scanline(sprite.maskY + y) + sprite.maskX;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y)) + left;
        for (int x = 0; x < sprite.width; ++x) {
            // A white mask keeps the pixel below and a black picture adds nothing to it, so only
            // this pair becomes transparent.
            const bool leavesTile = mask[x] == kWhite && picture[x] == kBlack;
            out[x] = leavesTile ? qRgba(0, 0, 0, 0) : (picture[x] | 0xFF000000u);
        }
    }
}

}  // namespace

QImage DrawTilesTilesetImage(const SpriteSet& sprites) {
    const int side = kTilesImageColumns * kTiledTileSize;
    QImage image(side, side, QImage::Format_RGB32);
    for (int code = 0; code < kTileCodeCount; ++code) {
        const int left = code % kTilesImageColumns * kTiledTileSize;
        // Code 37 lands in column 5, row 2: x 300, y 120.
        const int top = code / kTilesImageColumns * kTiledTileSize;
        if (const std::optional<PixelRect> cell = TileCellTable::Lookup(code)) {
            CopyAtlasCell(image, left, top, sprites.atlas->Bitmap(), *cell);
        } else {
            DrawMarker(image, left, top, code);
        }
    }
    return image;
}

QImage DrawSpritesTilesetImage(const SpriteSet& sprites) {
    // An alpha channel is needed here, unlike in the tiles picture, whose cells are all opaque.
    QImage image(kSpriteTileCount * kTiledTileSize, kTiledTileSize, QImage::Format_ARGB32);
    const auto at = [](int tile) { return tile * kTiledTileSize; };
    DrawSpriteTile(image, at(kPlatformSpriteTile), sprites.platformSprite);
    for (int kind = kFirstBonusKind; kind <= kLastBonusKind; ++kind) {
        DrawSpriteTile(image, at(kFirstBonusSpriteTile + kind - kFirstBonusKind),
                       sprites.bonusSprites[kind]);
    }
    for (int kind = kFirstEnemyKind; kind <= kLastEnemyKind; ++kind) {
        DrawSpriteTile(image, at(kFirstEnemySpriteTile + kind - kFirstEnemyKind),
                       sprites.enemySprites[kind]);
    }
    DrawSpriteTile(image, at(kBabySpriteTile), sprites.babySprite);
    return image;
}

}  // namespace LevelEditor
