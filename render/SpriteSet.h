#pragma once

#include <array>
#include <memory>

#include "level/GameRules.h"
#include "level/PictureZoom.h"
#include "platform/PixelCanvas.h"
#include "render/MaskedSprite.h"

namespace LevelEditor {

struct ScaledSpriteSet;

// The thirteen sprites of the editor, all 60 x 60 pixels and all drawn from one atlas, which
// the set remembers: tiles and sprites always come from the same picture. bonusSprites and
// enemySprites are indexed by the cell's bonusKind and enemyKind; their element 0 stays empty,
// as there is no picture for kind 0.
struct SpriteSet {
    const PixelCanvas* atlas = nullptr;  // borrowed; nullptr until prepared
    MaskedSprite cursorSprite;
    MaskedSprite platformSprite;
    std::array<MaskedSprite, kLastBonusKind + 1> bonusSprites;
    std::array<MaskedSprite, kLastEnemyKind + 1> enemySprites;
    MaskedSprite babySprite;
    // The tiles and sprites made smaller for each zoom step that draws less than 60 pixels a
    // cell, in the order of kZoomSteps (ScaledSprites.h); the first, the atlas's own size, stays
    // empty.
    std::array<std::shared_ptr<const ScaledSpriteSet>, kZoomSteps.size()> zoomed{};
};

// Sets all thirteen sprites of sprites to their atlas cells in atlasCanvas (the atlas must
// already be loaded and must outlive the set), in the order cursor, platform, bonuses, enemies,
// baby, then makes them and the tiles smaller for the zoom steps.
void PrepareSprites(SpriteSet& sprites, const PixelCanvas& atlasCanvas);

}  // namespace LevelEditor
