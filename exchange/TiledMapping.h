#pragma once

#include <cstdint>

#include "level/GameRules.h"

// How a level looks as a Tiled map: the names, numbers and files that the TMX writer and reader
// share. The mapping itself is described in README.md, under "Editing in Tiled".

namespace LevelEditor {

// Cells are Tiled tiles of this many pixels: the size the editor draws them at.
inline constexpr int kTiledTileSize = 60;
inline constexpr int kTiledMapPixels = kGridSize * kTiledTileSize;  // 5400

// What Tiled writes into the files, so that Tiled 1.8 opens them as its own.
inline constexpr char kTmxVersion[] = "1.8";
inline constexpr char kTiledVersion[] = "1.8.2";

// The files that export-tmx writes beside the maps.
inline constexpr char kTilesTilesetFile[] = "tiles.tsx";
inline constexpr char kTilesImageFile[] = "tiles.png";
inline constexpr char kSpritesTilesetFile[] = "sprites.tsx";
inline constexpr char kSpritesImageFile[] = "sprites.png";
inline constexpr char kWorldFile[] = "levels.world";

// The two tilesets, known by their names (embedded or external alike).
inline constexpr char kTilesTilesetName[] = "tiles";
inline constexpr char kSpritesTilesetName[] = "sprites";

// One tile per byte value: tile id = tile code, in a 16 x 16 grid.
inline constexpr int kTileCodeCount = 256;
inline constexpr int kTilesImageColumns = 16;
inline constexpr std::uint32_t kTilesFirstGid = 1;

// The sprite tileset: the platform, bonuses 1..4, enemies 1..6 and the baby, side by side.
inline constexpr int kPlatformSpriteTile = 0;
inline constexpr int kFirstBonusSpriteTile = 1;  // bonus kind k is tile k
inline constexpr int kFirstEnemySpriteTile = kFirstBonusSpriteTile + kLastBonusKind;  // 5
inline constexpr int kBabySpriteTile = kFirstEnemySpriteTile + kLastEnemyKind;        // 11
inline constexpr int kSpriteTileCount = kBabySpriteTile + 1;                          // 12
inline constexpr std::uint32_t kSpritesFirstGid = kTilesFirstGid + kTileCodeCount;    // 257

// Layer names, bottom to top as Tiled draws them.
inline constexpr char kTilesLayer[] = "tiles";
inline constexpr char kPlatformsLayer[] = "platforms";
inline constexpr char kBonusesLayer[] = "bonuses";
inline constexpr char kEnemiesLayer[] = "enemies";
inline constexpr char kBabiesLayer[] = "babies";
inline constexpr char kCellDataLayer[] = "cell data";

// Properties of an enemy object.
inline constexpr char kDirectionProperty[] = "direction";  // "left" or "right"
inline constexpr char kSpeedProperty[] = "speed";          // int

// Properties of a "cell data" object: the cell's raw fields that no picture shows.
inline constexpr char kEnemyKindProperty[] = "enemyKind";            // int
inline constexpr char kEnemySpeedProperty[] = "enemySpeed";          // int
inline constexpr char kEnemyDirectionProperty[] = "enemyDirection";  // "left" or "right"
inline constexpr char kBonusKindProperty[] = "bonusKind";            // int

// Map properties, present only where the counter disagrees with the cells.
inline constexpr char kPlatformCountProperty[] = "platformCount";
inline constexpr char kBonusCountProperty[] = "bonusCount";
inline constexpr char kEnemyCountProperty[] = "enemyCount";

// World properties: what belongs to the level file as a whole.
inline constexpr char kMagicProperty[] = "magic";
inline constexpr char kLevelCountProperty[] = "levelCount";

// The world lays the maps out ten to a row.
inline constexpr int kWorldColumns = 10;

// Kinds that a tile object can show; any other non-zero kind travels in "cell data".
constexpr bool IsPicturedBonus(std::int32_t kind) {
    return kind >= kFirstBonusKind && kind <= kLastBonusKind;
}
constexpr bool IsPicturedEnemy(std::int32_t kind) {
    return kind >= kFirstEnemyKind && kind <= kLastEnemyKind;
}

// Flags Tiled keeps in the top bits of a gid for flipped and rotated tiles.
inline constexpr std::uint32_t kGidFlipBits = 0xF0000000u;

}  // namespace LevelEditor
