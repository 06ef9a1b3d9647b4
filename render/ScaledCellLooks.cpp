/*
 * Keeps composed pictures of small cells and copies them into a frame. Draw asks LookAt for a
 * look's pixels; LookAt numbers the look, composes it through ComposeScaledCell if its entry is
 * still 0, and appends the result to one growing pixel array. The number holds neither the sprite
 * set nor its cell size, so a cache must be used with one set throughout.
 */
#include "render/ScaledCellLooks.h"

#include <algorithm>
#include <cstring>

#include "level/GameRules.h"
#include "render/FrameComposition.h"
#include "render/ScaledSprites.h"
#include "render/SpriteAtlas.h"

namespace LevelEditor {

namespace {

constexpr int kAtlasCells = kAtlasCellsPerSide * kAtlasCellsPerSide;
constexpr int kTileLooks = kAtlasCells + 1;  // every atlas cell, and none
constexpr int kBonusLooks = kLastBonusKind + 1;
constexpr int kEnemyLooks = kLastEnemyKind + 1;
// The factors stand in the order LookIndex packs them; changing one means changing the other, or
// indexes run past starts_ or collide.
constexpr std::size_t kLooks = std::size_t{kTileLooks} * 2 * kBonusLooks * kEnemyLooks * 2;

// The atlas cell tile is, or kAtlasCells for a rectangle that is none.
int TileLook(const PixelRect& tile) {
    const bool wholeCell = tile.Width() == kAtlasCellSize && tile.Height() == kAtlasCellSize &&
                           tile.left >= 0 && tile.top >= 0 && tile.left % kAtlasCellSize == 0 &&
                           tile.top % kAtlasCellSize == 0 && tile.right <= kAtlasSize &&
                           tile.bottom <= kAtlasSize;
    return wholeCell ? tile.top / kAtlasCellSize * kAtlasCellsPerSide + tile.left / kAtlasCellSize
                     : kAtlasCells;
}

// The look's number: the tile, then each overlay as shown (a kind out of range shows none).
std::size_t LookIndex(const LevelCell& cell, const PixelRect& tile) {
    const bool bonusShown = cell.bonusKind >= kFirstBonusKind && cell.bonusKind <= kLastBonusKind;
    const bool enemyShown = cell.enemyKind >= kFirstEnemyKind && cell.enemyKind <= kLastEnemyKind;
    // Mixed-radix packing: tile 3 with platform mark, bonus 2, no enemy and baby mark gives 3 * 2
    // + 1 = 7, 7 * 5 + 2 = 37, 37 * 7 + 0 = 259, 259 * 2 + 1 = 519.
    std::size_t index = static_cast<std::size_t>(TileLook(tile));
    index = index * 2 + (cell.platformMark ? 1 : 0);
    index = index * kBonusLooks + static_cast<std::size_t>(bonusShown ? cell.bonusKind : 0);
    index = index * kEnemyLooks + static_cast<std::size_t>(enemyShown ? cell.enemyKind : 0);
    return index * 2 + (cell.babyMark ? 1 : 0);
}

}  // namespace

std::size_t ScaledCellLooks::LookAt(const ScaledSpriteSet& set, const LevelCell& cell,
                                    const PixelRect& tile) {
    if (starts_.empty()) {
        starts_.assign(kLooks, 0);
    }
    std::uint32_t& start = starts_[LookIndex(cell, tile)];
    if (start == 0) {
        const int side = set.cellSide;
        PixelBitmap look(side, side);
        // ComposeScaledCell looks cell.tile up again and may overwrite its rectangle, hence the
        // copy. Where cell.tile has a picture, tile must already be it, as DrawScaledLevelCell
        // ensures, or the look is stored under the wrong number.
        PixelRect source = tile;
        ComposeScaledCell(look.Canvas(), set, cell, 0, 0, source);
        // At 15 pixels a cell a look takes 225 pixels, so the third starts at 450 and is stored as
        // 451.
        start = static_cast<std::uint32_t>(pixels_.size()) + 1;
        pixels_.insert(pixels_.end(), look.Bits(),
                       look.Bits() + static_cast<std::size_t>(side) * side);
        ++composed_;
    }
    return start - 1;
}

void ScaledCellLooks::Draw(const ScaledSpriteSet& set, PixelBitmap& dest, const LevelCell& cell,
                           const PixelRect& tile, int x, int y) {
    const int side = set.cellSide;
    const std::size_t start = LookAt(set, cell, tile);
    // Taken only after LookAt, which may grow pixels_ and move its storage.
    const std::uint32_t* look = pixels_.data() + start;
    if (dest.Contains(x, y, side, side)) {
        for (int row = 0; row < side; ++row) {
            std::memcpy(dest.Scanline(y + row) + x, look + row * side,
                        static_cast<std::size_t>(side) * sizeof(std::uint32_t));
        }
        return;
    }
    const int left = std::max(x, 0);
    const int right = std::min(x + side, dest.Width());
    // For a cell wholly off to one side, right - left is zero or negative; left < right keeps it
    // from becoming a huge unsigned length. At x = -4 and side 15, 11 pixels are copied from look
    // column 4.
    for (int row = std::max(y, 0); row < std::min(y + side, dest.Height()) && left < right; ++row) {
        std::memcpy(dest.Scanline(row) + left, look + (row - y) * side + (left - x),
                    static_cast<std::size_t>(right - left) * sizeof(std::uint32_t));
    }
}

}  // namespace LevelEditor
