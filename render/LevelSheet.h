#pragma once

#include <QImage>
#include <QRect>
#include <vector>

#include "level/LevelStore.h"
#include "render/FrameComposition.h"
#include "render/SpriteSet.h"

namespace LevelEditor {

// A sheet of all levels of a file at a glance: each level drawn at 270 x 270, in rows of ten
// with a thin gap, and the level's number under each.
inline constexpr int kSheetColumns = 10;
inline constexpr int kSheetThumbnailSize = 270;
inline constexpr int kSheetGap = 6;
inline constexpr int kSheetLabelHeight = 22;
// A level on the sheet is drawn at 3 pixels a cell, from the tiles and sprites made smaller
// once for that size (ScaledSprites.h), as the editor's far zooms draw them.
inline constexpr int kSheetCellPixels = kSheetThumbnailSize / kGridSize;
static_assert(kSheetCellPixels * kGridSize == kSheetThumbnailSize &&
                  kCellPixels % kSheetCellPixels == 0 && kSheetCellPixels < kCellPixels,
              "a sheet's cell is a whole divisor of the atlas cell");

// Where the picture of a level (from 1) lies on the sheet.
QRect SheetThumbnailRect(int level);

// The pictures of levels 1 .. levelCount of store as the sheet shows them (RGB32, 270 x 270,
// DrawScaledLevelPicture at kSheetCellPixels), drawn on jobs threads at once; sprites must be
// prepared.
std::vector<QImage> DrawSheetThumbnails(const LevelStore& store, int levelCount, int jobs,
                                        const SpriteSet& sprites);

// The sheet of the pictures (at least one, each 270 x 270; the first is level 1): each at its
// SheetThumbnailRect with its number under it. The numbers are drawn with QPainter, which needs a
// QGuiApplication (the offscreen platform will do).
QImage ArrangeLevelSheet(const std::vector<QImage>& thumbnails);

// The sheet of levels 1 .. levelCount of store (at least one): ArrangeLevelSheet of
// DrawSheetThumbnails.
QImage DrawLevelSheet(const LevelStore& store, int levelCount, int jobs, const SpriteSet& sprites);

}  // namespace LevelEditor
