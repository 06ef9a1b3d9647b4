#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace LevelEditor {

// The keys that write tile codes: some write one code each, and four pairs step through a
// palette of codes, one key forward and one back.

struct DirectTileKey {
    char key;  // the command key: a letter or a digit of the main row
    std::uint8_t code;
};

inline constexpr std::array<DirectTileKey, 8> kDirectTileKeys{{
    {'S', 'S'},
    {'D', 's'},
    {'1', '0'},
    {'2', '6'},
    {'3', 'G'},
    {'6', 'a'},
    {'7', 'd'},
    {'E', 'E'},
}};

// The code a direct tile key writes (0 for a key that writes none).
constexpr std::uint8_t CodeOfTileKey(char key) {
    for (const DirectTileKey& entry : kDirectTileKeys) {
        if (entry.key == key) {
            return entry.code;
        }
    }
    return 0;
}

struct PaletteKeys {
    char forward;
    char back;
    std::string_view codes;
};

inline constexpr PaletteKeys kPaletteTR{'T', 'R', "12345RTYUIOAFVK"};
inline constexpr PaletteKeys kPaletteUY{'U', 'Y', "789"};
inline constexpr PaletteKeys kPaletteOI{'O', 'I', "BLCZXNMm"};
inline constexpr PaletteKeys kPaletteLK{'L', 'K', "qwertyu"};
inline constexpr std::array<PaletteKeys, 4> kPalettes{kPaletteTR, kPaletteUY, kPaletteOI,
                                                      kPaletteLK};

}  // namespace LevelEditor
