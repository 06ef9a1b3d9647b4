#include "platform/PixelCanvas.h"

#include <algorithm>
#include <cstring>

void PixelBitmap::SetSize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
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
    for (int y = top; y < bottom; ++y) {
        std::fill(bitmap_.Scanline(y) + left, bitmap_.Scanline(y) + right, pixel);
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

CopySpan ClipSpan(int destStart, int destLimit, int sourceStart, int sourceLimit, int length) {
    const int shift = std::max({0, -destStart, -sourceStart});
    destStart += shift;
    sourceStart += shift;
    length -= shift;
    length = std::min({length, destLimit - destStart, sourceLimit - sourceStart});
    return {destStart, sourceStart, std::max(length, 0)};
}

template <typename Op>
void CopyRows(PixelBitmap& dest, const PixelBitmap& source, CopySpan xs, CopySpan ys, Op op) {
    for (int row = 0; row < ys.length; ++row) {
        std::uint32_t* to = dest.Scanline(ys.destStart + row) + xs.destStart;
        const std::uint32_t* from = source.Scanline(ys.sourceStart + row) + xs.sourceStart;
        for (int i = 0; i < xs.length; ++i) {
            to[i] = op(to[i], from[i]);
        }
    }
}

}  // namespace

void PixelCanvas::CopyRect(const PixelRect& destRect, const PixelCanvas& source,
                           const PixelRect& sourceRect) {
    const PixelBitmap& from = source.Bitmap();
    const int width = std::min(destRect.Width(), sourceRect.Width());
    const int height = std::min(destRect.Height(), sourceRect.Height());
    const CopySpan xs = ClipSpan(destRect.left, bitmap_.Width(), sourceRect.left, from.Width(), width);
    const CopySpan ys = ClipSpan(destRect.top, bitmap_.Height(), sourceRect.top, from.Height(), height);
    if (xs.length == 0 || ys.length == 0) {
        return;
    }
    switch (copyMode) {
        case SRCAND:
            CopyRows(bitmap_, from, xs, ys, [](std::uint32_t d, std::uint32_t s) { return d & s; });
            break;
        case SRCPAINT:
            CopyRows(bitmap_, from, xs, ys, [](std::uint32_t d, std::uint32_t s) { return d | s; });
            break;
        default:
            for (int row = 0; row < ys.length; ++row) {
                std::memcpy(bitmap_.Scanline(ys.destStart + row) + xs.destStart,
                            from.Scanline(ys.sourceStart + row) + xs.sourceStart,
                            static_cast<std::size_t>(xs.length) * sizeof(std::uint32_t));
            }
            break;
    }
}

void PixelCanvas::SetPixel(int x, int y, PlatformColor color) {
    if (x >= 0 && y >= 0 && x < bitmap_.Width() && y < bitmap_.Height()) {
        bitmap_.Scanline(y)[x] = ToStoredPixel(color);
    }
}

PlatformColor PixelCanvas::Pixel(int x, int y) const {
    if (x >= 0 && y >= 0 && x < bitmap_.Width() && y < bitmap_.Height()) {
        return ToPlatformColor(bitmap_.Scanline(y)[x]);
    }
    return clBlack;
}
