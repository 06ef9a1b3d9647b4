#pragma once

#include <QImage>
#include <functional>
#include <vector>

#include "pack/LevelBlocks.h"
#include "pack/LevelDiff.h"
#include "render/FrameComposition.h"

namespace LevelEditor {

// Each changed level of a diff before and after, side by side at the sheet's scale (each level
// 270 x 270, render/LevelSheet.h), its changed cells framed on both sides, one row per level
// with "level N, before" and "level N, after" under the pictures. picture draws a whole level
// (it is called on jobs threads at once); the texts are drawn with QPainter, which needs a
// QGuiApplication (the offscreen platform will do). levels must not be empty.
QImage DrawDiffPicture(const LevelBlocks& before, const LevelBlocks& after,
                       const std::vector<ChangedLevel>& levels, int jobs,
                       const std::function<QImage(const LevelGrid&)>& picture);

// The colour of the frames around changed cells.
inline constexpr QRgb kChangedCellFrame = 0xFFFF00FF;

}  // namespace LevelEditor
