#pragma once

#include <QImage>
#include <array>
#include <bitset>
#include <cstdint>
#include <map>

#include "level/LevelStore.h"
#include "render/SpriteAtlas.h"
#include "render/SpriteSet.h"

namespace LevelEditor {

// The colours a level is drawn with at a glance: each tile picture's mean colour and each
// mark's main colour, taken from the sprites once.
class CellColours {
public:
    // sprites must be prepared.
    explicit CellColours(const SpriteSet& sprites);

    const SpriteSet& Sprites() const { return sprites_; }
    // The mean colour of the atlas cell at rect, black for an empty rect (no picture yet).
    QRgb Tile(const PixelRect& rect) const;
    // The main colour of a mark's sprite, one of sprites' own.
    QRgb Mark(const MaskedSprite* sprite) const;

private:
    const SpriteSet& sprites_;
    std::array<QRgb, kAtlasCellsPerSide * kAtlasCellsPerSide> tiles_{};
    std::map<const MaskedSprite*, QRgb> marks_;
};

// A level in a square of 90 x cellSide pixels: each cell cellSide pixels of its tile's colour
// (a code without a picture shows the tile before it, column by column, as the level picture
// does), each mark a dot of its colour in the middle of its cell, the topmost mark's over the
// others. RGB32.
QImage DrawBoardThumbnail(const LevelGrid& grid, const CellColours& colours, int cellSide);

// The thumbnails of all levels for the board, each drawn again only when its level changed:
// when its revision (EditHistory::LevelRevisions) moved since it was drawn, or the size changed.
class BoardThumbnails {
public:
    // sprites must be prepared and outlive the thumbnails.
    explicit BoardThumbnails(const SpriteSet& sprites);

    // Brings every thumbnail up to date at cellSide pixels a cell; how many were drawn.
    int Update(const LevelStore& store, const std::array<std::uint64_t, kLevelCount>& revisions,
               int cellSide);
    // Draws every thumbnail again at the next Update: the store changed without its history.
    void Forget() { drawn_.reset(); }
    // The thumbnail of a level (0..99) as the last Update left it.
    const QImage& Of(int level) const { return images_[static_cast<std::size_t>(level)]; }

private:
    CellColours colours_;
    int cellSide_ = 0;
    std::array<QImage, kLevelCount> images_;
    std::array<std::uint64_t, kLevelCount> drawnAt_{};
    std::bitset<kLevelCount> drawn_;
};

}  // namespace LevelEditor
