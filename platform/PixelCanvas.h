#pragma once

#include <cstdint>
#include <vector>

namespace LevelEditor {

// A small raster surface of our own: a bitmap with the canvas operations the drawing code
// relies on (brush fill, rectangle copies with a raster operation, single pixels).
//
// Colours come in as the platform's colour values 0x00BBGGRR. Pixels are stored as
// 0xFFRRGGBB, the layout Qt paints fastest (QImage::Format_RGB32), so a finished frame goes to
// the screen without conversion. Bitwise AND and OR give the same picture in either layout.

using PlatformColor = std::uint32_t;  // 0x00BBGGRR

// The colour names, the copy modes below and the virtual-key codes of KeyState.h are the
// platform's own names, kept so that the drawing and key code reads as it was designed.
inline constexpr PlatformColor clBlack = 0x000000;
inline constexpr PlatformColor clWhite = 0xFFFFFF;
inline constexpr PlatformColor clSilver = 0xC0C0C0;
inline constexpr PlatformColor clPurple = 0x800080;

// Raster operations of CopyRect, with the platform's values.
enum CopyMode : std::uint32_t {
    SRCCOPY = 0x00CC0020,   // destination = source
    SRCAND = 0x008800C6,    // destination = destination AND source
    SRCPAINT = 0x00EE0086,  // destination = destination OR source
};

// left, top, right, bottom in pixels; right and bottom are exclusive.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

constexpr std::uint32_t ToStoredPixel(PlatformColor color) {
    return 0xFF000000u | (color & 0xFFu) << 16 | (color & 0xFF00u) | (color >> 16 & 0xFFu);
}

constexpr PlatformColor ToPlatformColor(std::uint32_t pixel) {
    return (pixel & 0xFFu) << 16 | (pixel & 0xFF00u) | (pixel >> 16 & 0xFFu);
}

// to[i] = op(to[i], from[i]) for i below count. Written in blocks of eight so that the compiler
// turns it into vector instructions at every optimisation level; to and from must not overlap.
template <typename Op>
inline void CombineRow(std::uint32_t* __restrict to, const std::uint32_t* __restrict from,
                       int count, Op op) {
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        for (int k = 0; k < 8; ++k) {
            to[i + k] = op(to[i + k], from[i + k]);
        }
    }
    for (; i < count; ++i) {
        to[i] = op(to[i], from[i]);
    }
}

class PixelBitmap;

// Drawing state and operations on one bitmap; every bitmap owns exactly one.
class PixelCanvas {
public:
    explicit PixelCanvas(PixelBitmap& bitmap) : bitmap_(bitmap) {}
    PixelCanvas(const PixelCanvas&) = delete;
    PixelCanvas& operator=(const PixelCanvas&) = delete;

    PlatformColor brushColor = clBlack;
    CopyMode copyMode = SRCCOPY;

    // Fills rect (clipped to the bitmap) with the brush colour.
    void FillRect(const PixelRect& rect);
    // Copies sourceRect of source onto destRect with copyMode. Both rectangles are the same
    // size; whatever lies outside either bitmap is left out. source may be this canvas.
    void CopyRect(const PixelRect& destRect, const PixelCanvas& source,
                  const PixelRect& sourceRect);
    // The pixel at (x, y); writes outside the bitmap are ignored, reads there give black.
    void SetPixel(int x, int y, PlatformColor color);
    PlatformColor Pixel(int x, int y) const;

    PixelBitmap& Bitmap() { return bitmap_; }
    const PixelBitmap& Bitmap() const { return bitmap_; }

private:
    PixelBitmap& bitmap_;
};

// A width x height block of pixels, black when created or resized. Every stored pixel keeps
// 0xFF in its top byte (the canvas writes only such pixels; whoever writes through Bits() or
// Scanline() keeps it so), which the masked draws rely on.
class PixelBitmap {
public:
    PixelBitmap() : canvas_(*this) {}
    PixelBitmap(int width, int height) : canvas_(*this) { SetSize(width, height); }
    PixelBitmap(const PixelBitmap&) = delete;
    PixelBitmap& operator=(const PixelBitmap&) = delete;

    void SetSize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Whether the width x height rectangle at (left, top) lies wholly inside the bitmap. Worked
    // out in 64 bits, so that no position near the ends of int can wrap around.
    bool Contains(int left, int top, int width, int height) const {
        return left >= 0 && top >= 0 && width >= 0 && height >= 0 &&
               std::int64_t{left} + width <= width_ && std::int64_t{top} + height <= height_;
    }

    // Rows of Width() pixels in 0xFFRRGGBB, each row right after the one above.
    std::uint32_t* Scanline(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const std::uint32_t* Scanline(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * width_;
    }
    const std::uint32_t* Bits() const { return pixels_.data(); }
    std::uint32_t* Bits() { return pixels_.data(); }

    PixelCanvas& Canvas() { return canvas_; }
    const PixelCanvas& Canvas() const { return canvas_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
    PixelCanvas canvas_;
};

}  // namespace LevelEditor
