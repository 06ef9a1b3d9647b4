#pragma once

#include <cstdint>

namespace LevelEditor {

// One cell of a level grid. The field order and types are those the level file and the game
// know; keep them as they are.
struct LevelCell {
    std::uint8_t tile;        // tile code, any byte
    std::int32_t enemyKind;   // 0: none, 1..6: enemy picture
    bool enemyDirection;      // false: moves left, true: moves right
    std::int32_t enemySpeed;  // 1..4 through the editor; a loaded file may hold anything
    std::int32_t bonusKind;   // 0: none, 1..4: bonus picture
    bool platformMark;
    bool babyMark;

    friend constexpr bool operator==(const LevelCell&, const LevelCell&) = default;
};

// The things a cell may hold besides its tile, as the keys G, P, Q and W place them: the baby
// (the level's start mark), a platform mark, a bonus, an enemy.
enum class CellMark { Baby, Platform, Bonus, Enemy };

// Whether cell holds mark (a bonus or an enemy of any kind).
constexpr bool HoldsMark(const LevelCell& cell, CellMark mark) {
    switch (mark) {
        case CellMark::Baby:
            return cell.babyMark;
        case CellMark::Platform:
            return cell.platformMark;
        case CellMark::Bonus:
            return cell.bonusKind != 0;
        case CellMark::Enemy:
            return cell.enemyKind != 0;
    }
    return false;
}

// The values every cell takes when the store is reset.
inline constexpr LevelCell kResetCell{'S', 0, false, 1, 0, false, false};

// Whether anything besides the tile code differs from a reset cell: a bonus, an enemy, a mark,
// or an enemy speed or direction left behind in the cell.
constexpr bool HasMoreThanTile(LevelCell cell) {
    cell.tile = kResetCell.tile;
    return cell != kResetCell;
}

}  // namespace LevelEditor
