#pragma once

#include <cstdint>
#include <limits>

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

// Whether platform marks or bonuses may come to a level whose counter says count, change more
// of them (fewer for a negative change): not past the limit, and not further past it for a
// level read from a file that holds more already. Fewer are always allowed.
constexpr bool PlacementAllowed(std::int32_t count, std::int64_t change) {
    const std::int64_t after = std::int64_t{count} + change;
    return change <= 0 || after <= (count > kPlacementLimit ? count : kPlacementLimit);
}

// A level's counter moved by change. A counter comes from a file as it stands and may hold any
// 32-bit value: counting stops at the ends of that range instead of overflowing.
constexpr std::int32_t CountMoved(std::int32_t count, std::int64_t change) {
    const std::int64_t moved = std::int64_t{count} + change;
    constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHighest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(moved < kLowest    ? kLowest
                                     : moved > kHighest ? kHighest
                                                        : moved);
}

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
