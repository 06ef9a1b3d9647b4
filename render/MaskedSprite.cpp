#include "render/MaskedSprite.h"

#include <cstring>

namespace LevelEditor {

namespace {

// Stored pixels always carry 0xFF in their top byte, so these are the plain black and white
// of the stored layout.
constexpr std::uint32_t kStoredBlack = ToStoredPixel(clBlack);
constexpr std::uint32_t kStoredWhite = ToStoredPixel(clWhite);

enum class PixelEffect { kNone, kTakeImage, kCombine };

// What (destination AND mask) OR image does to a destination pixel: nothing where the mask
// is white and the image black, the image's pixel where the mask is black, else a mixture.
PixelEffect EffectOf(std::uint32_t mask, std::uint32_t image) {
    if (mask == kStoredWhite && image == kStoredBlack) {
        return PixelEffect::kNone;
    }
    return mask == kStoredBlack ? PixelEffect::kTakeImage : PixelEffect::kCombine;
}

// Runs of pixels with the same effect; the art gives a few dozen runs per sprite, nearly all
// of them copies of the image.
void AppendRowRuns(const std::uint32_t* mask, const std::uint32_t* image, int row, int width,
                   std::vector<MaskedRun>& runs) {
    int x = 0;
    while (x < width) {
        const PixelEffect effect = EffectOf(mask[x], image[x]);
        int end = x + 1;
        while (end < width && EffectOf(mask[end], image[end]) == effect) {
            ++end;
        }
        if (effect != PixelEffect::kNone) {
            runs.push_back({row, x, end - x, effect == PixelEffect::kTakeImage});
        }
        x = end;
    }
}

void DrawPlainly(const MaskedSprite& sprite, PixelCanvas& destination, int x, int y) {
    const PixelRect target{x, y, x + sprite.width, y + sprite.height};
    destination.copyMode = SRCAND;
    destination.CopyRect(
        target, *sprite.source,
        {sprite.maskX, sprite.maskY, sprite.maskX + sprite.width, sprite.maskY + sprite.height});
    destination.copyMode = SRCPAINT;
    destination.CopyRect(target, *sprite.source,
                         {sprite.imageX, sprite.imageY, sprite.imageX + sprite.width,
                          sprite.imageY + sprite.height});
}

// (to AND mask) OR image along a run, in blocks of eight for the vector unit.
void CombineRun(std::uint32_t* __restrict to, const std::uint32_t* __restrict mask,
                const std::uint32_t* __restrict image, int length) {
    int i = 0;
    for (; i + 8 <= length; i += 8) {
        for (int k = 0; k < 8; ++k) {
            to[i + k] = (to[i + k] & mask[i + k]) | image[i + k];
        }
    }
    for (; i < length; ++i) {
        to[i] = (to[i] & mask[i]) | image[i];
    }
}

void DrawByPlan(const MaskedSprite& sprite, PixelBitmap& destination, int x, int y) {
    const PixelBitmap& source = sprite.source->Bitmap();
    // Row by row from the corners; a run is then one multiplication away.
    const std::ptrdiff_t destinationStride = destination.Width();
    const std::ptrdiff_t sourceStride = source.Width();
    std::uint32_t* const destinationCorner = destination.Scanline(y) + x;
    const std::uint32_t* const imageCorner = source.Scanline(sprite.imageY) + sprite.imageX;
    const std::uint32_t* const maskCorner = source.Scanline(sprite.maskY) + sprite.maskX;
    for (const MaskedRun& run : sprite.plan.runs) {
        std::uint32_t* to = destinationCorner + run.row * destinationStride + run.start;
        const std::ptrdiff_t sourceOffset = run.row * sourceStride + run.start;
        if (run.maskIsBlack) {
            // AND with black keeps only the top byte, which the image has too.
            std::memcpy(to, imageCorner + sourceOffset,
                        static_cast<std::size_t>(run.length) * sizeof(std::uint32_t));
        } else {
            CombineRun(to, maskCorner + sourceOffset, imageCorner + sourceOffset, run.length);
        }
    }
}

}  // namespace

bool PlanFits(const MaskedSprite& sprite) {
    const SpriteSource& madeFor = sprite.plan.madeFor;
    return madeFor.source != nullptr && madeFor == static_cast<const SpriteSource&>(sprite);
}

void PlanMaskedDraw(MaskedSprite& sprite) {
    sprite.plan = MaskedDrawPlan{};
    if (sprite.source == nullptr) {
        return;
    }
    const PixelBitmap& source = sprite.source->Bitmap();
    if (!source.Contains(sprite.imageX, sprite.imageY, sprite.width, sprite.height) ||
        !source.Contains(sprite.maskX, sprite.maskY, sprite.width, sprite.height)) {
        return;  // a sprite reaching outside its atlas is drawn the plain, clipping way
    }
    MaskedDrawPlan plan{sprite, {}};
    for (int row = 0; row < sprite.height; ++row) {
        AppendRowRuns(source.Scanline(sprite.maskY + row) + sprite.maskX,
                      source.Scanline(sprite.imageY + row) + sprite.imageX, row, sprite.width,
                      plan.runs);
    }
    sprite.plan = std::move(plan);
}

void DrawMasked(const MaskedSprite& sprite, PixelCanvas& destination, int x, int y) {
    const bool byPlan = PlanFits(sprite) && &sprite.source->Bitmap() != &destination.Bitmap() &&
                        destination.Bitmap().Contains(x, y, sprite.width, sprite.height);
    if (byPlan) {
        DrawByPlan(sprite, destination.Bitmap(), x, y);
        destination.copyMode = SRCPAINT;
    } else if (sprite.source != nullptr) {
        DrawPlainly(sprite, destination, x, y);
    } else {
        destination.copyMode = SRCPAINT;
    }
}

}  // namespace LevelEditor
