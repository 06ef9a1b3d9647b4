#include "render/SpriteSet.h"

#include "render/SpriteAtlas.h"

MaskedSprite cursorSprite;
MaskedSprite platformSprite;
std::array<MaskedSprite, 5> bonusSprites;
std::array<MaskedSprite, 7> enemySprites;
MaskedSprite babySprite;

namespace {

// A sprite whose image is the atlas cell (column, row) and whose mask is the cell below it.
void SetFromAtlasCell(MaskedSprite& sprite, const PixelCanvas& atlasCanvas, int column, int row) {
    const PixelRect image = AtlasCellRect(column, row);
    const PixelRect mask = AtlasCellRect(column, row + 1);
    sprite = MaskedSprite{&atlasCanvas, image.left,    image.top,      mask.left,
                          mask.top,     image.Width(), image.Height(), {}};
    PlanMaskedDraw(sprite);
}

}  // namespace

void PrepareSprites(const PixelCanvas& atlasCanvas) {
    SetFromAtlasCell(cursorSprite, atlasCanvas, 0, 7);
    SetFromAtlasCell(platformSprite, atlasCanvas, 0, 3);
    for (int kind = 1; kind <= 4; ++kind) {
        SetFromAtlasCell(bonusSprites[kind], atlasCanvas, kind, 3);
    }
    for (int kind = 1; kind <= 5; ++kind) {
        SetFromAtlasCell(enemySprites[kind], atlasCanvas, kind - 1, 5);
    }
    SetFromAtlasCell(enemySprites[6], atlasCanvas, 1, 7);
    SetFromAtlasCell(babySprite, atlasCanvas, 0, 0);
}

const PixelCanvas* PreparedAtlas() {
    return cursorSprite.source;
}
