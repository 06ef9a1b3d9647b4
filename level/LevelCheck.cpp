#include "level/LevelCheck.h"

#include <QString>
#include <memory>

#include "level/GameRules.h"
#include "level/LevelCodec.h"
#include "level/LevelFileFormat.h"
#include "level/RecoveryFile.h"
#include "level/TileCodes.h"

namespace LevelEditor {

namespace {

QString TileName(std::uint8_t tile) {
    const QString hex = "0x" + QString::number(tile, 16).toUpper().rightJustified(2, '0');
    return tile >= 0x21 && tile <= 0x7E ? QString("%1 \"%2\"").arg(hex, QChar(tile)) : hex;
}

// Where a cell is, written out only for the cells that have something to report: most have
// nothing, and a file holds up to 810,000 of them.
struct CellPlace {
    int level;
    int row;
    int column;

    void Report(QStringList& lines, const QString& what) const {
        lines << QString("level %1, row %2, column %3: ").arg(level + 1).arg(row).arg(column) +
                     what;
    }
};

// Load folds every stored flag to 0 or 1, so a stray value is seen only in the bytes.
void CheckStoredFlags(std::span<const std::uint8_t> bytes, const CellPlace& place,
                      QStringList& lines) {
    const std::uint8_t* record =
        bytes.data() + CellRecordOffset(place.level, place.column, place.row);
    const std::int32_t direction = TakeInt32(record + kRecordEnemyDirection);
    const std::int32_t platform = TakeInt32(record + kRecordPlatformMark);
    const std::int32_t baby = TakeInt32(record + kRecordBabyMark);
    if (direction != 0 && direction != 1) {
        place.Report(
            lines,
            QString("enemyDirection stored as %1, not 0 (left) or 1 (right)").arg(direction));
    }
    if (platform != 0 && platform != 1) {
        place.Report(lines,
                     QString("platformMark stored as %1, not 0 (set) or 1 (clear)").arg(platform));
    }
    if (baby != 0 && baby != 1) {
        place.Report(lines, QString("babyMark stored as %1, not 0 (set) or 1 (clear)").arg(baby));
    }
}

void CheckCellValues(const LevelCell& cell, const CellPlace& place, QStringList& lines) {
    if (cell.enemyKind < 0 || cell.enemyKind > kLastEnemyKind) {
        place.Report(
            lines,
            QString("enemyKind %1 is outside 0..%2").arg(cell.enemyKind).arg(kLastEnemyKind));
    }
    if (cell.enemySpeed < kSlowestEnemySpeed || cell.enemySpeed > kFastestEnemySpeed) {
        place.Report(lines, QString("enemySpeed %1 is outside %2..%3")
                                .arg(cell.enemySpeed)
                                .arg(kSlowestEnemySpeed)
                                .arg(kFastestEnemySpeed));
    }
    if (cell.bonusKind < 0 || cell.bonusKind > kLastBonusKind) {
        place.Report(
            lines,
            QString("bonusKind %1 is outside 0..%2").arg(cell.bonusKind).arg(kLastBonusKind));
    }
    if (!HasPicture(cell.tile)) {
        place.Report(lines, "tile code " + TileName(cell.tile) + " has no picture");
    }
    if (!WithinCursorReach(place.row, place.column) && cell != kResetCell) {
        place.Report(lines, "edited, but the cursor never reaches this cell");
    }
}

void CheckCounter(const QString& place, const char* name, std::int32_t stored, std::int32_t found,
                  const char* thing, QStringList& lines) {
    if (stored != found) {
        lines << QString("%1: %2 is %3, but the cells hold %4 (%5)")
                     .arg(place, name)
                     .arg(stored)
                     .arg(found)
                     .arg(thing);
    }
}

void CheckLevel(std::span<const std::uint8_t> bytes, const LevelStore& store, int level,
                QStringList& lines) {
    const QString levelPlace = QString("level %1").arg(level + 1);
    const LevelCellCounts counts = CountLevelCells(store, level);
    CheckCounter(levelPlace, "platformCount", store.platformCount[level], counts.platforms,
                 "platform marks", lines);
    CheckCounter(levelPlace, "bonusCount", store.bonusCount[level], counts.bonuses, "bonuses",
                 lines);
    CheckCounter(levelPlace, "enemyCount", store.enemyCount[level], counts.enemies, "enemies",
                 lines);
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            const CellPlace place{level, row, column};
            CheckStoredFlags(bytes, place, lines);
            CheckCellValues(store.cells[level][row][column], place, lines);
        }
    }
}

// Load ignores them; only the trailer of the editor's recovery copy is meant to be there.
void CheckBytesAfterLastLevel(std::span<const std::uint8_t> bytes, std::size_t used,
                              QStringList& lines) {
    const RecoveryFileCheck copy = CheckRecoveryFile(bytes);
    if (copy.problem == RecoveryFileProblem::Usable) {
        return;
    }
    if (copy.problem == RecoveryFileProblem::Damaged) {
        lines << "the recovery copy's trailer after the last level is damaged: " + copy.damage;
        return;
    }
    lines << QString("%1 bytes after the last level, which the editor ignores")
                 .arg(bytes.size() - used);
}

}  // namespace

LevelCellCounts CountLevelCells(const LevelStore& store, int level) {
    LevelCellCounts counts;
    for (const auto& row : store.cells[level]) {
        for (const LevelCell& cell : row) {
            counts.platforms += cell.platformMark ? 1 : 0;
            counts.bonuses += cell.bonusKind != 0 ? 1 : 0;
            counts.enemies += cell.enemyKind != 0 ? 1 : 0;
        }
    }
    return counts;
}

QStringList FindLevelOddities(std::span<const std::uint8_t> bytes) {
    QStringList lines;
    LevelFileHeader header;
    if (CheckLevelFile(bytes, header) != LevelFileProblem::Usable) {
        return lines;  // not a file the editor loads: the caller reports that instead
    }
    if (header.magic == kClosingMagic) {
        lines << QString("magic number %1: loading this file closes the editor").arg(kClosingMagic);
    } else if (header.magic != kSavedMagic) {
        lines << QString("magic number %1, not %2").arg(header.magic).arg(kSavedMagic);
    }
    // The store is far too big for the stack; decoding gives the values as Load sees them.
    const auto store = std::make_unique<LevelStore>();
    DecodeLevelFile(bytes, *store);
    const int levels = StoredLevels(header.levelCount);
    for (int level = 0; level < levels; ++level) {
        CheckLevel(bytes, *store, level, lines);
    }
    const std::size_t used = LevelFileSize(header.levelCount);
    if (bytes.size() > used) {
        CheckBytesAfterLastLevel(bytes, used, lines);
    }
    return lines;
}

}  // namespace LevelEditor
