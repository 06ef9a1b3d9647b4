#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "level/TileCodes.h"
#include "platform/PixelCanvas.h"
#include "render/SpriteAtlas.h"

namespace LevelEditor {

// A tile code with a picture and the atlas cell that holds the picture.
struct TileCell {
    std::uint8_t code;
    int column;
    int row;
};

// The atlas cell of every pictured tile code, in the order of kPicturedTileCodes ("F" and "N"
// share one).
inline constexpr std::array<TileCell, kPicturedTileCodes.size()> kTileCells{{
    {'0', 8, 0}, {'1', 3, 0}, {'2', 4, 0}, {'3', 5, 0}, {'4', 6, 0}, {'5', 7, 0}, {'6', 1, 1},
    {'7', 2, 1}, {'8', 3, 1}, {'9', 4, 1}, {'A', 5, 3}, {'B', 2, 2}, {'C', 4, 2}, {'E', 5, 2},
    {'F', 7, 4}, {'G', 7, 1}, {'I', 7, 3}, {'K', 1, 2}, {'L', 3, 2}, {'M', 7, 6}, {'N', 7, 4},
    {'O', 8, 4}, {'R', 8, 1}, {'S', 1, 0}, {'T', 8, 2}, {'U', 8, 3}, {'V', 0, 2}, {'X', 6, 3},
    {'Y', 6, 2}, {'Z', 7, 2}, {'a', 5, 1}, {'d', 6, 1}, {'e', 5, 6}, {'i', 2, 7}, {'m', 8, 6},
    {'o', 2, 8}, {'q', 5, 4}, {'r', 5, 5}, {'s', 2, 0}, {'t', 6, 5}, {'u', 8, 5}, {'w', 6, 4},
    {'y', 7, 5},
}};

constexpr bool CellsFollowTheCodes() {
    for (std::size_t i = 0; i < kTileCells.size(); ++i) {
        if (kTileCells[i].code != kPicturedTileCodes[i]) {
            return false;
        }
    }
    return true;
}
static_assert(CellsFollowTheCodes(), "every pictured tile code needs its atlas cell, in order");

using TileRectByCode = std::array<std::optional<PixelRect>, 256>;

// Every byte's answer, worked out at compile time, so that a lookup is one index.
constexpr TileRectByCode BuildTileRectByCode() {
    TileRectByCode byCode{};
    for (const TileCell& cell : kTileCells) {
        byCode[cell.code] = AtlasCellRect(cell.column, cell.row);
    }
    return byCode;
}

// Which atlas cell shows which tile code. Codes are single bytes compared exactly: upper and
// lower case differ, and a byte not in the list has no picture.
class TileCellTable {
public:
    // The atlas rectangle of the picture of code, or nothing when code has none.
    static constexpr std::optional<PixelRect> Lookup(std::uint8_t code) { return kByCode[code]; }

private:
    static constexpr TileRectByCode kByCode = BuildTileRectByCode();
};

}  // namespace LevelEditor
