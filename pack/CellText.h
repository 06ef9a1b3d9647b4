#pragma once

#include <QString>

#include "level/LevelCell.h"

namespace LevelEditor {

// The words in which the pack's listings name what a cell holds (list and merge; diff names
// changes in the same words).

// The fields of a cell, in the order of its record.
enum class CellField {
    Tile,
    EnemyKind,
    EnemyDirection,
    EnemySpeed,
    BonusKind,
    PlatformMark,
    BabyMark,
};
inline constexpr CellField kCellFields[] = {
    CellField::Tile,      CellField::EnemyKind,    CellField::EnemyDirection, CellField::EnemySpeed,
    CellField::BonusKind, CellField::PlatformMark, CellField::BabyMark,
};

bool SameField(const LevelCell& a, const LevelCell& b, CellField field);

// One field of a cell: tile 0x53 "S"; enemy kind 4 or no enemy; enemy direction right; enemy
// speed 3; bonus kind 2 or no bonus; platform mark or no platform mark; baby mark or no baby mark.
QString FieldText(const LevelCell& cell, CellField field);

// The cell's tile and every other field in which it differs from a reset cell, joined by
// commas: 'tile 0x30 "0", enemy kind 4, enemy direction right'.
QString CellText(const LevelCell& cell);

// The fields in which cell differs from other, as cell holds them, joined by commas.
QString DifferingFieldsText(const LevelCell& cell, const LevelCell& other);

}  // namespace LevelEditor
