/*
 * Puts the fields of a level cell into words for messages. FieldText words a single field and
 * SameField compares one between two cells; CellText and DifferingFieldsText walk kCellFields and
 * join what FieldText gives, so their fields come out in that array's order. No state is kept
 * between calls.
 */
#include "pack/CellText.h"

#include <QStringList>

#include "files/MessageText.h"

namespace LevelEditor {

bool SameField(const LevelCell& a, const LevelCell& b, CellField field) {
    switch (field) {
        case CellField::Tile:
            return a.tile == b.tile;
        case CellField::EnemyKind:
            return a.enemyKind == b.enemyKind;
        case CellField::EnemyDirection:
            return a.enemyDirection == b.enemyDirection;
        case CellField::EnemySpeed:
            return a.enemySpeed == b.enemySpeed;
        case CellField::BonusKind:
            return a.bonusKind == b.bonusKind;
        case CellField::PlatformMark:
            return a.platformMark == b.platformMark;
        case CellField::BabyMark:
            return a.babyMark == b.babyMark;
    }
    // Reached only with a value outside the enum. It counts as equal, so the two functions that
    // build lists would leave such a field out.
    return true;
}

QString FieldText(const LevelCell& cell, CellField field) {
    switch (field) {
        case CellField::Tile:
            return "tile " + CodeName(cell.tile);
        case CellField::EnemyKind:
            return cell.enemyKind != 0 ? QString("enemy kind %1").arg(cell.enemyKind)
                                       : QString("no enemy");
        case CellField::EnemyDirection:
            return cell.enemyDirection ? QString("enemy direction right")
                                       : QString("enemy direction left");
        case CellField::EnemySpeed:
            return QString("enemy speed %1").arg(cell.enemySpeed);
        case CellField::BonusKind:
            return cell.bonusKind != 0 ? QString("bonus kind %1").arg(cell.bonusKind)
                                       : QString("no bonus");
        case CellField::PlatformMark:
            return cell.platformMark ? QString("platform mark") : QString("no platform mark");
        case CellField::BabyMark:
            return cell.babyMark ? QString("baby mark") : QString("no baby mark");
    }
    return {};
}

QString CellText(const LevelCell& cell) {
    // The tile goes in unconditionally, so the text of a reset cell is its tile alone and not an
    // empty string.
    QStringList fields{FieldText(cell, CellField::Tile)};
    for (const CellField field : kCellFields) {
        // The tile is already in the list. The other fields are measured against kResetCell, so a
        // flag is named in whichever state is not the reset one.
        if (field != CellField::Tile && !SameField(cell, kResetCell, field)) {
            fields << FieldText(cell, field);
        }
    }
    return fields.join(", ");
}

QString DifferingFieldsText(const LevelCell& cell, const LevelCell& other) {
    QStringList fields;
    for (const CellField field : kCellFields) {
        // Only cell's side is worded, so the order of the arguments matters: enemy kind 4 against
        // no enemy gives "enemy kind 4", and swapped it gives "no enemy". Equal cells give an
        // empty string.
        if (!SameField(cell, other, field)) {
            fields << FieldText(cell, field);
        }
    }
    return fields.join(", ");
}

}  // namespace LevelEditor
