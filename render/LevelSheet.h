#pragma once

#include <QImage>
#include <QRect>
#include <functional>

#include "level/LevelStore.h"
#include "render/FrameComposition.h"

namespace LevelEditor {

// A sheet of all levels of a file at a glance: each level's whole picture scaled down smoothly
// to 270 x 270, in rows of ten with a thin gap, and the level's number under each.
inline constexpr int kSheetColumns = 10;
inline constexpr int kSheetThumbnailSize = 270;
inline constexpr int kSheetGap = 6;
inline constexpr int kSheetLabelHeight = 22;

// Where the picture of a level (from 1) lies on the sheet.
QRect SheetThumbnailRect(int level);

// The sheet of levels 1 .. levelCount of store (at least one); picture draws a whole level
// (it is called on jobs threads at once). The numbers are drawn with QPainter, which needs a
// QGuiApplication (the offscreen platform will do).
QImage DrawLevelSheet(const LevelStore& store, int levelCount, int jobs,
                      const std::function<QImage(const LevelGrid&)>& picture);

}  // namespace LevelEditor
