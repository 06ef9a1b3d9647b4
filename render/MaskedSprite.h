#pragma once

#include <cstdint>
#include <vector>

#include "platform/PixelCanvas.h"

namespace LevelEditor {

// A stretch of one sprite row that a masked draw has to work on. Pixels outside every run have
// a white mask and a black image, which leave the destination as it is.
struct MaskedRun {
    std::int32_t row;     // 0..height-1
    std::int32_t start;   // first column, 0..width-1
    std::int32_t length;  // pixels
    bool maskIsBlack;     // the whole run takes the image's pixels as they are
};

// Where a sprite's image and mask are: two rectangles of the same size in one atlas.
struct SpriteSource {
    const PixelCanvas* source = nullptr;  // the atlas; borrowed, never owned
    std::int32_t imageX = 0;
    std::int32_t imageY = 0;
    std::int32_t maskX = 0;
    std::int32_t maskY = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    friend bool operator==(const SpriteSource&, const SpriteSource&) = default;
};

// The runs of one sprite, worked out from the atlas once so that each draw touches only the
// pixels it changes. It remembers which source it was made for and is used only while the
// sprite still says the same.
struct MaskedDrawPlan {
    SpriteSource madeFor;
    std::vector<MaskedRun> runs;
};

// A figure drawn over what lies below it: its mask (black on the figure, white elsewhere) is
// ANDed onto the destination, then its image (black outside the figure) ORed on top.
struct MaskedSprite : SpriteSource {
    MaskedDrawPlan plan;  // filled by PlanMaskedDraw; empty means "draw the plain way"
};

// Whether sprite's plan was made for the source it names now, so that a draw may follow it.
bool PlanFits(const MaskedSprite& sprite);

// Works out sprite.plan from the current pixels of sprite.source. The source must not change
// afterwards (the atlas never does); a record whose fields change later is drawn the plain way.
void PlanMaskedDraw(MaskedSprite& sprite);

// Draws sprite with its top-left corner at (x, y) of destination: every pixel of the
// width x height rectangle becomes (destination AND mask) OR image. Leaves
// destination.copyMode at SRCPAINT, as the two raster copies it is made of do.
void DrawMasked(const MaskedSprite& sprite, PixelCanvas& destination, int x, int y);

}  // namespace LevelEditor
