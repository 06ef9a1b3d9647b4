#pragma once

#include <cstdint>
#include <string_view>

namespace LevelEditor {

// A fixed, ordered list of tile codes with a position in it. The position belongs to the
// running program: level changes and loads leave it where it is.
struct TilePalette {
    std::string_view codes;
    std::int32_t index = 0;

    // The code at the position: the one the last step yielded.
    std::uint8_t Code() const {
        return static_cast<std::uint8_t>(codes[static_cast<std::size_t>(index)]);
    }
    // Moves one position forward (wrapping to the first) and yields the code there.
    std::uint8_t StepForward();
    // Moves one position back (wrapping to the last) and yields the code there.
    std::uint8_t StepBack();
};

}  // namespace LevelEditor
