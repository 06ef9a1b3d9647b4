/*
 * Lists what is odd in a level file that loads without complaint, one text line per oddity. The
 * file is looked at twice: as raw bytes, where stray flag values still show, and as a decoded
 * store, where the values are those the editor works with. Bytes that fail the codec's check give
 * an empty list, and the later steps rely on that check for their offsets and sizes. For each
 * level the stored counters are compared with a fresh count, then the cells are walked and their
 * findings gathered, so that equal ones share a line. The state kept by a recovery copy is checked
 * separately.
 */
#include "level/LevelCheck.h"

#include <QString>
#include <memory>

#include "files/Counted.h"
#include "files/MessageText.h"
#include "level/CellFindings.h"
#include "level/GameRules.h"
#include "level/LevelCodec.h"
#include "level/LevelFileFormat.h"
#include "level/RecoveryFile.h"
#include "level/TileCodes.h"

namespace LevelEditor {

namespace {

// Load folds every stored flag to 0 or 1, so a stray value is seen only in the bytes.
void CheckStoredFlags(std::span<const std::uint8_t> bytes, const CellPlace& place,
                      CellFindings& findings) {
    // No bounds check here: the caller passes only levels that CheckLevelFile found room for.
    // CellRecordOffset takes the column before the row, so level 0, column 1, row 2 starts at 8 +
    // 12 + (1 * 90 + 2) * 25 = 2320.
    const std::uint8_t* record =
        bytes.data() + CellRecordOffset(place.level, place.column, place.row);
    const std::int32_t direction = TakeInt32(record + kRecordEnemyDirection);
    const std::int32_t platform = TakeInt32(record + kRecordPlatformMark);
    const std::int32_t baby = TakeInt32(record + kRecordBabyMark);
    if (direction != 0 && direction != 1) {
        findings.Add(
            place,
            QString("enemyDirection stored as %1, not 0 (left) or 1 (right)").arg(direction));
    }
    // Marks are stored inverted, so a stray 2 loads as a clear mark, whereas a stray direction of
    // 2 loads as right.
    if (platform != 0 && platform != 1) {
        findings.Add(place,
                     QString("platformMark stored as %1, not 0 (set) or 1 (clear)").arg(platform));
    }
    if (baby != 0 && baby != 1) {
        findings.Add(place, QString("babyMark stored as %1, not 0 (set) or 1 (clear)").arg(baby));
    }
}

void CheckCellValues(const LevelCell& cell, const CellPlace& place, CellFindings& findings) {
    // The kind is a signed 32-bit value taken from the file unchanged, so both ends of the range
    // need a test.
    if (cell.enemyKind < 0 || cell.enemyKind > kLastEnemyKind) {
        findings.Add(
            place,
            QString("enemyKind %1 is outside 0..%2").arg(cell.enemyKind).arg(kLastEnemyKind));
    }
    if (cell.enemySpeed < kSlowestEnemySpeed || cell.enemySpeed > kFastestEnemySpeed) {
        findings.Add(place, QString("enemySpeed %1 is outside %2..%3")
                                .arg(cell.enemySpeed)
                                .arg(kSlowestEnemySpeed)
                                .arg(kFastestEnemySpeed));
    }
    if (cell.bonusKind < 0 || cell.bonusKind > kLastBonusKind) {
        findings.Add(
            place,
            QString("bonusKind %1 is outside 0..%2").arg(cell.bonusKind).arg(kLastBonusKind));
    }
    if (!HasPicture(cell.tile)) {
        findings.Add(place, "tile code " + CodeName(cell.tile) + " has no picture");
    }
    // The whole cell is compared with the reset cell, since any field that differs counts as an
    // edit. Decoded values are compared, so a stray flag that folds to its reset value is reported
    // by CheckStoredFlags alone.
    if (!WithinCursorReach(place.row, place.column) && cell != kResetCell) {
        findings.Add(place, "edited outside the cursor's reach");
    }
}

void CheckCounter(const QString& place, const char* name, std::int32_t stored, std::int32_t found,
                  const char* singular, const char* plural, QStringList& lines) {
    if (stored != found) {
        lines << QString("%1: %2 is %3, but the cells hold %4")
                     .arg(place, name)
                     .arg(stored)
                     .arg(Counted(found, singular, plural));
    }
}

// The editor refuses a platform mark or a bonus once a level counts 200, so more than that in
// the cells comes only from elsewhere (a map edited in Tiled, say); the game may not expect it.
void CheckPlacementLimit(const QString& place, std::int32_t found, const char* plural,
                         QStringList& lines) {
    // A level may hold exactly the limit. The number tested is counted from the cells, so a wrong
    // stored counter can't hide an excess.
    if (found > kPlacementLimit) {
        lines << QString("%1: %2 %3, more than the %4 the editor places in a level")
                     .arg(place)
                     .arg(found)
                     .arg(plural)
                     .arg(kPlacementLimit);
    }
}

void CheckLevel(std::span<const std::uint8_t> bytes, const LevelStore& store, int level,
                QStringList& lines) {
    const QString levelPlace = QString("level %1").arg(level + 1);
    const LevelCellCounts counts = CountLevelCells(store, level);
    CheckCounter(levelPlace, "platformCount", store.platformCount[level], counts.platforms,
                 "platform mark", "platform marks", lines);
    CheckCounter(levelPlace, "bonusCount", store.bonusCount[level], counts.bonuses, "bonus",
                 "bonuses", lines);
    CheckCounter(levelPlace, "enemyCount", store.enemyCount[level], counts.enemies, "enemy",
                 "enemies", lines);
    CheckPlacementLimit(levelPlace, counts.platforms, "platform marks", lines);
    CheckPlacementLimit(levelPlace, counts.bonuses, "bonuses", lines);
    // One collector per level: cells are grouped within their own level and never across two.
    CellFindings findings(level);
    // Rows are the outer loop, unlike in the file, so findings come row by row. Each record's
    // offset is computed afresh, which makes the order free to choose.
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            const CellPlace place{level, row, column};
            CheckStoredFlags(bytes, place, findings);
            CheckCellValues(store.cells[level][row][column], place, findings);
        }
    }
    // Lines can be written only after the last cell, because a shared finding states how many
    // cells have it.
    findings.AppendLines(lines);
}

// Load ignores them; only the trailer of the editor's recovery copy is meant to be there.
void CheckBytesAfterLastLevel(std::span<const std::uint8_t> bytes, std::size_t used,
                              QStringList& lines) {
    // The check gets the whole file, not just the extra bytes. An intact trailer adds no line, a
    // damaged one is reported with its reason, and any other outcome falls through to the plain
    // byte count.
    const RecoveryFileCheck copy = CheckFirstVersionTrailer(bytes);
    if (copy.problem == RecoveryFileProblem::Usable) {
        return;
    }
    if (copy.problem == RecoveryFileProblem::Damaged) {
        lines << "the recovery copy's trailer after the last level is damaged: " + copy.damage;
        return;
    }
    // The subtraction is unsigned and would wrap if used were larger; the caller makes this call
    // only when bytes are left over. A one-level file of 202,523 bytes has 3 left after 202,520.
    lines << Counted(static_cast<qint64>(bytes.size() - used), "byte", "bytes") +
                 " after the last level, which the editor ignores";
}

}  // namespace

// Kinds are tested against 0 only, so an enemy or bonus kind outside its range still counts as
// one. The level index is not checked and must be one the store holds.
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

QStringList FindRecoveryStateOddities(const RecoveryState& state) {
    QStringList lines;
    // Each value is compared with what UsableState makes of it, so a value is odd exactly when the
    // editor would replace it. The limits named below serve the messages and decide nothing.
    const RecoveryState usable = UsableState(state);
    if (usable.levelsToSave != state.levelsToSave) {
        lines << QString("the recovery copy's save count %1 is outside %2..%3; the editor takes %4")
                     .arg(state.levelsToSave)
                     .arg(kFewestLevelsToSave)
                     .arg(kLevelCount)
                     .arg(usable.levelsToSave);
    }
    if (usable.level != state.level) {
        // Widened before adding 1, since a stored level of 2147483647 would overflow in 32 bits.
        lines << QString("the recovery copy's level %1 is no level of the editor (1..%2)")
                     .arg(static_cast<qint64>(state.level) + 1)
                     .arg(kLevelCount);
    }
    if (usable.cursorColumn != state.cursorColumn || usable.cursorRow != state.cursorRow) {
        lines << QString("the recovery copy's cursor at column %1, row %2 is outside its reach")
                     .arg(state.cursorColumn)
                     .arg(state.cursorRow);
    }
    return lines;
}

QStringList FindLevelOddities(std::span<const std::uint8_t> bytes) {
    QStringList lines;
    LevelFileHeader header;
    if (CheckLevelFile(bytes, header) != LevelFileProblem::Usable) {
        return lines;  // not a file the editor loads: the caller reports that instead
    }
    // The closing value has to be tested first: it also differs from the saved one and would
    // otherwise get the milder message.
    if (header.magic == kClosingMagic) {
        lines << QString("magic number %1: loading this file closes the editor").arg(kClosingMagic);
    } else if (header.magic != kSavedMagic) {
        lines << QString("magic number %1, not %2").arg(header.magic).arg(kSavedMagic);
    }
    // The store is far too big for the stack; decoding gives the values as Load sees them.
    const auto store = std::make_unique<LevelStore>();
    DecodeLevelFile(bytes, *store);
    // A negative count passes the file check and stands for no levels, so the loop is skipped and
    // everything after the 8-byte header counts as left over.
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
