#include "render/SpriteSet.h"

#include "render/ScaledSprites.h"
#include "render/SpriteAtlas.h"

namespace LevelEditor {

namespace {

// A sprite whose image is the atlas cell (column, row) and whose mask is the cell below it.
void SetFromAtlasCell(MaskedSprite& sprite, const PixelCanvas& atlasCanvas, int column, int row) {
    const PixelRect image = AtlasCellRect(column, row);
    const PixelRect mask = AtlasCellRect(column, row + 1);
    sprite = MaskedSprite{
        {&atlasCanvas, image.left, image.top, mask.left, mask.top, image.Width(), image.Height()},
        {}};
    PlanMaskedDraw(sprite);
}

}  // namespace

void PrepareSprites(SpriteSet& sprites, const PixelCanvas& atlasCanvas) {
    sprites.atlas = &atlasCanvas;
    SetFromAtlasCell(sprites.cursorSprite, atlasCanvas, 0, 7);
    SetFromAtlasCell(sprites.platformSprite, atlasCanvas, 0, 3);
    // The bonuses stand side by side in row 3 and the first five enemies in row 5; the sixth
    // enemy is in row 7, beside the cursor.
    for (int kind = kFirstBonusKind; kind <= kLastBonusKind; ++kind) {
        SetFromAtlasCell(sprites.bonusSprites[kind], atlasCanvas, kind, 3);
    }
    for (int kind = kFirstEnemyKind; kind < kLastEnemyKind; ++kind) {
        SetFromAtlasCell(sprites.enemySprites[kind], atlasCanvas, kind - 1, 5);
    }
    SetFromAtlasCell(sprites.enemySprites[kLastEnemyKind], atlasCanvas, 1, 7);
    SetFromAtlasCell(sprites.babySprite, atlasCanvas, 0, 0);
    for (std::size_t step = 0; step < kZoomSteps.size(); ++step) {
        const int side = CellPixels(kZoomSteps[step]);
        sprites.zoomed[step] = side < kAtlasCellSize ? ScaleSprites(sprites, side) : nullptr;
    }
}

}  // namespace LevelEditor
