#pragma once

#include <array>
#include <cstdint>

#include "level/GameRules.h"
#include "level/LevelCell.h"
#include "level/LevelStore.h"
#include "level/PictureView.h"
#include "level/PictureZoom.h"
#include "platform/PixelCanvas.h"
#include "regions/CellSelection.h"
#include "regions/Region.h"
#include "render/FrameSink.h"
#include "render/SpriteSet.h"

namespace LevelEditor {

// The editor picture.
inline constexpr int kFrameWidth = 800;
inline constexpr int kFrameHeight = 600;

// Where the viewport's centre cell (the view's) sits, and how far the viewport reaches from it:
// 11 columns x 9 rows of 60-pixel cells.
inline constexpr int kCentreCellX = 300;
inline constexpr int kCentreCellY = 290;
inline constexpr int kViewportReachX = 5;
inline constexpr int kViewportReachY = 4;
inline constexpr int kCellPixels = 60;

// Top-left corner of the overview map, and the pixels per cell side of the map: each level cell
// is a block of 3 x 3 pixels (the mouse on the map divides by the same factor).
inline constexpr int kOverviewMapX = 520;
inline constexpr int kOverviewMapY = 5;
inline constexpr int kOverviewMapScale = 3;

// The colours of the frames around the selection and around where a paste would land. The
// built-in atlas holds 253 colours and none comes near either (its nearest colour is 142 apart
// from this cyan and 76 from this magenta, as distances of RGB triples), nor do the map's silver
// and purple: a frame never blends into a tile, a sprite or the map.
inline constexpr PlatformColor kSelectionFrameColor = 0xFFFF00;    // cyan (0x00BBGGRR)
inline constexpr PlatformColor kPasteTargetFrameColor = 0xFF00FF;  // magenta
// How thick the frames are: in the viewport, inside the cells on their bordering sides (3 pixels
// at 60 pixels a cell, thinner in smaller cells); on the map, one pixel of the cell's 3 x 3
// block. The paste target's frame in the viewport is also dashed (see DrawViewport), so that it
// reads as "not there yet" beside the selection's.
inline constexpr int kViewportFrameThickness = 3;
inline constexpr int kMapFrameThickness = 1;
constexpr int ViewportFrameThickness(int cellSide) {
    return cellSide >= kCellPixels ? kViewportFrameThickness : (cellSide >= 15 ? 2 : 1);
}

// The frame every tick composes; FormCreate gives it its size through ClearBackBuffer.
extern PixelBitmap backBuffer;
// The atlas rectangle of the last tile drawn that has a picture. A code without a picture
// repeats it, so it carries over from cell to cell and from tick to tick; (0, 0, 0, 0) at
// start, which draws nothing.
extern PixelRect tileSourceRect;

// Makes backBuffer 800 x 600 and black.
void ClearBackBuffer();

// What a frame shows: one level of a store, the cursor's cell on it, the selected cells and
// where a paste would land, each with a frame around it, whether the map is shown, how near
// the viewport shows the level and the cell it stands on (PictureGeometry.h says where the cells
// lie at each zoom).
struct FrameView {
    const LevelStore& store;
    int level;         // 0..99; another level shows nothing
    int cursorColumn;  // the cursor frame in the viewport and the dot on the map
    int cursorRow;
    const CellSelection* selection = nullptr;  // none when null or empty
    CellRect pasteTarget{};                    // none when empty; may reach past the grid
    bool showMap = true;
    PictureZoom zoom = PictureZoom::Full;
    // The viewport's centre cell while it shows part of the level; the cursor's unless given.
    PictureView pictureView{cursorColumn, cursorRow};
};

// Clears backBuffer and draws the cells of the view's level that the viewport shows at the
// view's zoom (the 11 x 9 around the view's cell at 60 pixels a cell), column by column from the
// left, each with its tile and overlays, then the frames of the selection and of the paste target
// over the cells they touch, then the cursor frame on the cursor's cell, all from sprites and
// their atlas, made smaller at the smaller zooms (ScaledSprites.h); before the sprites are
// prepared, tiles and sprites draw nothing.
void DrawViewport(const FrameView& view, const SpriteSet& sprites);
// Draws the overview map of the whole level, the frames of the selection and of the paste target
// (the part in the grid), and the white cursor dot into backBuffer; nothing when the view hides
// the map.
void DrawOverviewMap(const FrameView& view);
// Hands the finished backBuffer to sink, in one piece.
void PresentFrame(FrameSink& sink);

// One cell as the viewport draws it, top-left corner at (x, y) of dest: the tile picture
// from the atlas of sprites over the whole 60 x 60 cell, as a copy onto a black cell gives it (a
// code without a picture draws sourceRect again; a code with one first sets sourceRect to it; an
// empty sourceRect leaves the cell black), then the platform mark, bonus, enemy and baby mark in
// that order. Kinds out of range draw nothing. dest's brush and copy mode stay as they were,
// apart from the SRCPAINT an overlay leaves behind.
void DrawLevelCell(PixelCanvas& dest, const SpriteSet& sprites, const LevelCell& cell, int x, int y,
                   PixelRect& sourceRect);

// What DrawLevelCell draws for a cell, bottom to top: the atlas rectangle of the tile picture
// (updating sourceRect as it does; empty before any picture), then the sprites of the platform
// mark, bonus, enemy and baby mark that the cell holds.
struct CellLayers {
    PixelRect tile;
    std::array<const MaskedSprite*, 4> overlays{};
    int overlayCount = 0;
};
CellLayers LayersOf(const LevelCell& cell, const SpriteSet& sprites, PixelRect& sourceRect);

// The overlays a cell shows, bottom to top, from a set of sprites of any size (a SpriteSet, a
// ScaledSpriteSet): the platform mark, the bonus, the enemy and the baby mark that the cell
// holds, kinds out of range left out. Gives how many it put into overlays.
template <typename Sprite, typename Set>
int CellOverlays(const LevelCell& cell, const Set& set, std::array<const Sprite*, 4>& overlays) {
    int count = 0;
    const auto add = [&](bool shown, const Sprite& sprite) {
        if (shown) {
            overlays[count++] = &sprite;
        }
    };
    add(cell.platformMark, set.platformSprite);
    const bool bonusShown = cell.bonusKind >= kFirstBonusKind && cell.bonusKind <= kLastBonusKind;
    add(bonusShown, set.bonusSprites[bonusShown ? cell.bonusKind : 0]);
    const bool enemyShown = cell.enemyKind >= kFirstEnemyKind && cell.enemyKind <= kLastEnemyKind;
    add(enemyShown, set.enemySprites[enemyShown ? cell.enemyKind : 0]);
    add(cell.babyMark, set.babySprite);
    return count;
}

// The colour of a level cell on the overview map: silver for the two terracotta codes "S"
// and "s", purple for every other byte.
PlatformColor OverviewMapColor(std::uint8_t tile);

// The map of a whole level, one 3 x 3 block per cell, with its top-left corner at
// (left, top) of dest. Whatever falls outside dest is left out.
void DrawLevelMap(PixelCanvas& dest, const LevelGrid& grid, int left, int top);
// The white 3 x 3 dot of the cell at column, row on a map whose corner is at (left, top).
void DrawCursorDot(PixelCanvas& dest, int left, int top, int column, int row);
// The frame of the selected cells on a map whose corner is at (left, top): on each selected cell,
// the kMapFrameThickness pixels along every side that borders a cell not selected (or the grid's
// edge), in colour.
void DrawMapSelectionFrame(PixelCanvas& dest, int left, int top, const CellSelection& selection,
                           PlatformColor color);
// The frame of the part of rect that lies in the grid, on the same map, the same way.
void DrawMapRectFrame(PixelCanvas& dest, int left, int top, const CellRect& rect,
                      PlatformColor color);

}  // namespace LevelEditor
