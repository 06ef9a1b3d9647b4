/*
 * Moves the palette's index by one and reads the code there, wrapping by comparison: with three
 * codes, forward from 2 gives 0 and back from 0 gives 2.
 */
#include "session/TilePalette.h"

namespace LevelEditor {

std::uint8_t TilePalette::StepForward() {
    const auto count = static_cast<std::int32_t>(codes.size());
    index = index + 1 >= count ? 0 : index + 1;
    return static_cast<std::uint8_t>(codes[index]);
}

std::uint8_t TilePalette::StepBack() {
    const auto count = static_cast<std::int32_t>(codes.size());
    index = index - 1 < 0 ? count - 1 : index - 1;
    return static_cast<std::uint8_t>(codes[index]);
}

}  // namespace LevelEditor
