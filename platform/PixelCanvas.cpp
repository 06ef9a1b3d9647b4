/*
 * Fills, copies and single-pixel access are first bounded to the bitmap, then work on stored
 * pixels through row pointers. A copy clips each axis into a span of its own and picks the row
 * routine by the copy mode. When source and destination are one bitmap, the copy goes through a
 * temporary one, because the row routines must not see overlapping memory.
 */
#include "platform/PixelCanvas.h"

#include <algorithm>
#include <cstring>

namespace LevelEditor {

namespace {

// In blocks of eight, which the compiler turns into vector stores at every optimisation level.
void FillRow(std::uint32_t* to, int count, std::uint32_t pixel) {
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        for (int k = 0; k < 8; ++k) {
            to[i + k] = pixel;
        }
    }
    // The rest below eight: for a count of 19 the blocks cover 0 to 15 and this loop 16 to 18.
    for (; i < count; ++i) {
        to[i] = pixel;
    }
}

}  // namespace

void PixelBitmap::SetSize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // Every pixel is rewritten, so no old picture survives a resize, and row pointers taken
    // earlier may no longer be valid.
    pixels_.assign(static_cast<std::size_t>(width_) * height_, ToStoredPixel(clBlack));
}

void PixelCanvas::FillRect(const PixelRect& rect) {
    const int left = std::max(rect.left, 0);
    const int top = std::max(rect.top, 0);
    const int right = std::min(rect.right, bitmap_.Width());
    const int bottom = std::min(rect.bottom, bitmap_.Height());
    if (left >= right || top >= bottom) {
        return;
    }
    const std::uint32_t pixel = ToStoredPixel(brushColor);
    if (left == 0 && right == bitmap_.Width()) {
        // Whole rows lie one after another: one run from the first to the last.
        FillRow(bitmap_.Scanline(top), (bottom - top) * right, pixel);
        return;
    }
    for (int y = top; y < bottom; ++y) {
        FillRow(bitmap_.Scanline(y) + left, right - left, pixel);
    }
}

namespace {

// Moves the start of both rectangles by the same amount so that both start inside their
// bitmaps, and cuts the common size to what fits in both.
struct CopySpan {
    int destStart;
    int sourceStart;
    int length;
};

// With destStart -3, destLimit 5, sourceStart 2, sourceLimit 20 and length 10, the shift is 3: the
// starts become 0 and 5, the length 7 and then 5, as the destination has no more room.
CopySpan ClipSpan(int destStart, int destLimit, int sourceStart, int sourceLimit, int length) {
    const int shift = std::max({0, -destStart, -sourceStart});
    destStart += shift;
    sourceStart += shift;
    length -= shift;
    length = std::min({length, destLimit - destStart, sourceLimit - sourceStart});
    // The length is negative when a start lies past its limit or the rectangle is inverted; 0
    // tells CopyRect there is nothing to copy.
    return {destStart, sourceStart, std::max(length, 0)};
}

template <typename Op>
void CopyRows(PixelBitmap& dest, const PixelBitmap& source, CopySpan xs, CopySpan ys, Op op) {
    for (int row = 0; row < ys.length; ++row) {
        CombineRow(dest.Scanline(ys.destStart + row) + xs.destStart,
                   source.Scanline(ys.sourceStart + row) + xs.sourceStart, xs.length, op);
    }
}

void CopyRowsPlainly(PixelBitmap& dest, const PixelBitmap& source, CopySpan xs, CopySpan ys) {
    for (int row = 0; row < ys.length; ++row) {
        std::memcpy(dest.Scanline(ys.destStart + row) + xs.destStart,
                    source.Scanline(ys.sourceStart + row) + xs.sourceStart,
                    static_cast<std::size_t>(xs.length) * sizeof(std::uint32_t));
    }
}

// The source rectangle as a bitmap of its own, for copies within one bitmap, whose rows may
// overlap.
void CopyOut(const PixelBitmap& source, CopySpan xs, CopySpan ys, PixelBitmap& copy) {
    copy.SetSize(xs.length, ys.length);
    CopyRowsPlainly(copy, source, {0, xs.sourceStart, xs.length}, {0, ys.sourceStart, ys.length});
}

}  // namespace

void PixelCanvas::CopyRect(const PixelRect& destRect, const PixelCanvas& source,
                           const PixelRect& sourceRect) {
    const PixelBitmap& from = source.Bitmap();
    const int width = std::min(destRect.Width(), sourceRect.Width());
    const int height = std::min(destRect.Height(), sourceRect.Height());
    const CopySpan xs =
        ClipSpan(destRect.left, bitmap_.Width(), sourceRect.left, from.Width(), width);
    const CopySpan ys =
        ClipSpan(destRect.top, bitmap_.Height(), sourceRect.top, from.Height(), height);
    if (xs.length == 0 || ys.length == 0) {
        return;
    }
    // The recursion goes one level deep, as the copy is another bitmap. It runs on this canvas, so
    // its copyMode still applies, and the spans are already clipped, so clipping them again
    // changes nothing.
    if (&from == &bitmap_) {
        PixelBitmap copy;
        CopyOut(from, xs, ys, copy);
        CopyRect({xs.destStart, ys.destStart, xs.destStart + xs.length, ys.destStart + ys.length},
                 copy.Canvas(), {0, 0, xs.length, ys.length});
        return;
    }
    switch (copyMode) {
        // AND and OR of two pixels with 0xFF in the top byte keep it there.
        case SRCAND:
            CopyRows(bitmap_, from, xs, ys, [](std::uint32_t d, std::uint32_t s) { return d & s; });
            break;
        case SRCPAINT:
            CopyRows(bitmap_, from, xs, ys, [](std::uint32_t d, std::uint32_t s) { return d | s; });
            break;
        default:
            CopyRowsPlainly(bitmap_, from, xs, ys);
            break;
    }
}

void PixelCanvas::SetPixel(int x, int y, PlatformColor color) {
    // Without the check on x, a value equal to the width would reach the first pixel of the next
    // row.
    if (x >= 0 && y >= 0 && x < bitmap_.Width() && y < bitmap_.Height()) {
        bitmap_.Scanline(y)[x] = ToStoredPixel(color);
    }
}

PlatformColor PixelCanvas::Pixel(int x, int y) const {
    if (x >= 0 && y >= 0 && x < bitmap_.Width() && y < bitmap_.Height()) {
        // The top byte is dropped, so the result compares equal to names such as clWhite.
        return ToPlatformColor(bitmap_.Scanline(y)[x]);
    }
    return clBlack;
}

}  // namespace LevelEditor
