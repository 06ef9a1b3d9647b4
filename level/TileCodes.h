#pragma once

#include <array>
#include <cstdint>

namespace LevelEditor {

// The 43 tile codes the game has a picture for. Codes are single bytes compared exactly: upper
// and lower case differ. Any other byte is a valid tile too, but without a picture of its own
// the editor repeats the picture drawn before it.
inline constexpr std::array<std::uint8_t, 43> kPicturedTileCodes{
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'E', 'F',
    'G', 'I', 'K', 'L', 'M', 'N', 'O', 'R', 'S', 'T', 'U', 'V', 'X', 'Y', 'Z',
    'a', 'd', 'e', 'i', 'm', 'o', 'q', 'r', 's', 't', 'u', 'w', 'y',
};

constexpr bool HasPicture(std::uint8_t code) {
    for (const std::uint8_t pictured : kPicturedTileCodes) {
        if (pictured == code) {
            return true;
        }
    }
    return false;
}

}  // namespace LevelEditor
