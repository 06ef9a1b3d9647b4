/*
 * Builds picture views that stay within the cursor's reach.
 */
#include "level/PictureView.h"

#include <algorithm>

namespace LevelEditor {

PictureView CentredView(int row, int column) {
    // PictureView lists column first, so the arguments swap.
    return ClampedView({column, row});
}

PictureView ClampedView(const PictureView& view) {
    return {std::clamp(view.column, kCursorMinX, kCursorMaxX),
            std::clamp(view.row, kCursorMinY, kCursorMaxY)};
}

}  // namespace LevelEditor
