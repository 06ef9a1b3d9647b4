#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace LevelEditor {

// How near the editor picture shows the level: the zoom steps from the tiles as the atlas draws
// them out to the whole level in the picture. A step's value is the pixels a cell's side takes,
// which is also what the recovery copy and the settings record of it.
enum class PictureZoom : std::int32_t {
    Full = 60,     // 1:1, 11 x 9 cells around the cursor
    Half = 30,     // 1:2, 22 x 18 cells
    Quarter = 15,  // 1:4, 44 x 36 cells
    Tenth = 6,     // 1:10, the whole level of 90 x 90 cells
};

// Nearest first.
inline constexpr std::array<PictureZoom, 4> kZoomSteps{PictureZoom::Full, PictureZoom::Half,
                                                       PictureZoom::Quarter, PictureZoom::Tenth};

constexpr int CellPixels(PictureZoom zoom) {
    return static_cast<int>(zoom);
}

// N of the ratio 1:N the zoom draws the level at.
constexpr int ZoomRatio(PictureZoom zoom) {
    return CellPixels(PictureZoom::Full) / CellPixels(zoom);
}

// The step whose cells take pixels, or nothing when no step does.
constexpr std::optional<PictureZoom> ZoomOfCellPixels(std::int64_t pixels) {
    for (const PictureZoom zoom : kZoomSteps) {
        if (CellPixels(zoom) == pixels) {
            return zoom;
        }
    }
    return std::nullopt;
}

constexpr std::size_t ZoomStepIndex(PictureZoom zoom) {
    std::size_t index = 0;
    while (index + 1 < kZoomSteps.size() && kZoomSteps[index] != zoom) {
        ++index;
    }
    return index;
}

// Whether the picture holds the whole level at the zoom (and need not follow the cursor).
constexpr bool ShowsWholeLevel(PictureZoom zoom) {
    return zoom == PictureZoom::Tenth;
}

// One step farther out or nearer in; the last step stays where it is.
constexpr PictureZoom ZoomedOut(PictureZoom zoom) {
    const std::size_t index = ZoomStepIndex(zoom);
    return kZoomSteps[index + 1 < kZoomSteps.size() ? index + 1 : index];
}
constexpr PictureZoom ZoomedIn(PictureZoom zoom) {
    const std::size_t index = ZoomStepIndex(zoom);
    return kZoomSteps[index > 0 ? index - 1 : 0];
}

}  // namespace LevelEditor
