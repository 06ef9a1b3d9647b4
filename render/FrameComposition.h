#pragma once

#include <array>
#include <cstdint>

#include "level/GameRules.h"
#include "level/LevelCell.h"
#include "level/LevelStore.h"
#include "platform/PixelCanvas.h"
#include "render/FrameSink.h"
#include "render/SpriteSet.h"

namespace LevelEditor {

// The editor picture.
inline constexpr int kFrameWidth = 800;
inline constexpr int kFrameHeight = 600;

// Where the viewport's centre cell (the cursor's) sits, and how far the viewport reaches
// from it: 11 columns x 9 rows of 60-pixel cells.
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

// The frame every tick composes; FormCreate gives it its size through ClearBackBuffer.
extern PixelBitmap backBuffer;
// The atlas rectangle of the last tile drawn that has a picture. A code without a picture
// repeats it, so it carries over from cell to cell and from tick to tick; (0, 0, 0, 0) at
// start, which draws nothing.
extern PixelRect tileSourceRect;

// Makes backBuffer 800 x 600 and black.
void ClearBackBuffer();

// What a frame shows: one level of a store, and the cursor's cell on it.
struct FrameView {
    const LevelStore& store;
    int level;         // 0..99; another level shows nothing
    int cursorColumn;  // the viewport's centre cell and the dot on the map
    int cursorRow;
};

// Clears backBuffer and draws the 11 x 9 cells of the view's level around the cursor, each with
// its tile and overlays, then the cursor frame on the centre cell, all from sprites and their
// atlas (before they are prepared, tiles and sprites draw nothing).
void DrawViewport(const FrameView& view, const SpriteSet& sprites);
// Draws the overview map of the whole level and the white cursor dot on it into backBuffer.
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

// The colour of a level cell on the overview map: silver for the two terracotta codes "S"
// and "s", purple for every other byte.
PlatformColor OverviewMapColor(std::uint8_t tile);

// The map of a whole level, one 3 x 3 block per cell, with its top-left corner at
// (left, top) of dest. Whatever falls outside dest is left out.
void DrawLevelMap(PixelCanvas& dest, const LevelGrid& grid, int left, int top);
// The white 3 x 3 dot of the cell at column, row on a map whose corner is at (left, top).
void DrawCursorDot(PixelCanvas& dest, int left, int top, int column, int row);

}  // namespace LevelEditor
