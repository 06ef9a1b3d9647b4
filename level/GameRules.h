#pragma once

#include <cstdint>

// The rules of the game that the editor keeps to, in one place: how many levels and cells there
// are, which kinds and speeds the game has pictures and movement for, how many platforms and
// bonuses a level may hold, and where the editor's cursor may go.

namespace LevelEditor {

// The store holds this many levels (shown as 1..100) of kGridSize x kGridSize cells.
inline constexpr int kLevelCount = 100;
inline constexpr int kGridSize = 90;

// Kinds that have a picture; 0 means "none" in a cell.
inline constexpr std::int32_t kFirstBonusKind = 1;
inline constexpr std::int32_t kLastBonusKind = 4;
inline constexpr std::int32_t kFirstEnemyKind = 1;
inline constexpr std::int32_t kLastEnemyKind = 6;

// Enemy speeds the game knows; the speed control keeps to them.
inline constexpr std::int32_t kSlowestEnemySpeed = 1;
inline constexpr std::int32_t kFastestEnemySpeed = 4;

// A platform mark or a bonus is refused while its level already counts this many; enemies have
// no limit.
inline constexpr std::int32_t kPlacementLimit = 200;

// Where the cursor may go: a margin of 8 columns and 7 rows stays out of reach on every side, so
// the 11 x 9 viewport around the cursor always lies inside the grid.
inline constexpr std::int32_t kCursorMinX = 8;
inline constexpr std::int32_t kCursorMaxX = 81;
inline constexpr std::int32_t kCursorMinY = 7;
inline constexpr std::int32_t kCursorMaxY = 82;
// Where the cursor is when the editor starts.
inline constexpr std::int32_t kCursorStartX = 45;
inline constexpr std::int32_t kCursorStartY = 45;

constexpr bool WithinCursorReach(int row, int column) {
    return column >= kCursorMinX && column <= kCursorMaxX && row >= kCursorMinY &&
           row <= kCursorMaxY;
}

}  // namespace LevelEditor
