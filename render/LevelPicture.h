#pragma once

#include <QImage>
#include <memory>
#include <optional>

#include "platform/PixelCanvas.h"
#include "render/FrameComposition.h"

namespace LevelEditor {

struct IndexedAtlas;
struct ScaledSpriteSet;

// Pictures of a whole level, for looking at a level outside the editor.

// The whole level drawn the way the viewport draws its cells: 90 x 90 cells of 60 pixels.
inline constexpr int kLevelPictureSize = kGridSize * kCellPixels;  // 5400
// The overview map of a level, as many pixels per cell as the editor's map.
inline constexpr int kLevelMapSize = kGridSize * kOverviewMapScale;  // 270

// Makes picture 5400 x 5400 and draws every cell of grid into it with its tile and overlays,
// column by column, each column from top to bottom: the order in which the viewport draws, so
// a code without a picture repeats the picture drawn just before it (the cell above, or for
// row 0 the bottom cell of the column to the left; nothing, left black, before the first
// picture). No cursor frame. Tiles and sprites come from sprites and their atlas.
void DrawLevelPicture(const LevelGrid& grid, const SpriteSet& sprites, PixelBitmap& picture);

// Makes picture 90 x 90 cells of scaled.cellSide pixels and draws every cell of grid into it in
// the order DrawLevelPicture draws them (so a code without a picture repeats the same picture),
// from the tiles and sprites made smaller once: each cell is a copy of its look from the set's
// looks (ScaledSprites.h). No scaling while drawing, so a small picture of a level costs a copy
// per cell. The looks fill as it draws: one thread at a time draws with a set.
void DrawScaledLevelPicture(const LevelGrid& grid, const ScaledSpriteSet& scaled,
                            PixelBitmap& picture);

// Makes picture 270 x 270 and draws the overview map of grid into it, without the cursor dot.
void DrawLevelMapPicture(const LevelGrid& grid, PixelBitmap& picture);

// The pixels of picture as a QImage, without copying them; it is valid while picture lives
// and keeps its size.
QImage PictureImage(const PixelBitmap& picture);

// picture scaled by factor (0 < factor <= 1) with smoothing; factor 1 gives it unchanged.
// Each side becomes round(side * factor), at least 1 pixel.
QImage ScaledPicture(const QImage& picture, double factor);

// Draws whole levels as DrawLevelPicture does, as images: straight in 8-bit indices whenever
// the sprites allow it (see IndexedLevelPicture.h; always so with the built-in atlas), else in
// RGB; the same pixels either way. Draw may run on several threads at once; sprites and their
// atlas must outlive the maker.
class LevelPictureMaker {
public:
    explicit LevelPictureMaker(const SpriteSet& sprites);
    ~LevelPictureMaker();

    QImage Draw(const LevelGrid& grid) const;
    bool DrawsIndexed() const { return indexedAtlas_ != nullptr; }

private:
    const SpriteSet& sprites_;
    std::unique_ptr<const IndexedAtlas> indexedAtlas_;
};

// picture as a PNG file's bytes: 8-bit indexed, its palette the colours used, whenever it has
// at most 256 colours (a picture not indexed yet is indexed exactly first); RGB otherwise.
QByteArray EncodePng(const QImage& picture);

// The picture indexed exactly, its colour table the colours it uses, or nothing when it has
// more than 256 colours. An indexed picture comes back as it is.
std::optional<QImage> IndexedExactly(const QImage& picture);

}  // namespace LevelEditor
