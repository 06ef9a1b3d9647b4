#pragma once

#include <array>

#include "platform/PixelCanvas.h"
#include "render/MaskedSprite.h"

// The thirteen sprites of the editor, all 60 x 60 pixels and all drawn from the atlas.
// bonusSprites and enemySprites are indexed by the cell's bonusKind (1..4) and enemyKind
// (1..6); their element 0 stays empty, as there is no picture for kind 0.
extern MaskedSprite cursorSprite;
extern MaskedSprite platformSprite;
extern std::array<MaskedSprite, 5> bonusSprites;
extern std::array<MaskedSprite, 7> enemySprites;
extern MaskedSprite babySprite;

// Sets all thirteen sprites to their atlas cells in atlasCanvas (the atlas must already be
// loaded), in the order cursor, platform, bonuses 1..4, enemies 1..6, baby.
void PrepareSprites(const PixelCanvas& atlasCanvas);

// The atlas the sprites were prepared from; nullptr before PrepareSprites.
const PixelCanvas* PreparedAtlas();
