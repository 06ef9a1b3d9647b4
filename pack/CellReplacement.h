#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "files/Result.h"

namespace LevelEditor {

// Find and replace across the levels of a file: a tile code by another, or the enemies or the
// bonuses of one kind by another kind (kind 0 removes them).

enum class ReplacedThing { Tile, EnemyKind, BonusKind };

struct ReplaceTerm {
    ReplacedThing thing = ReplacedThing::Tile;
    std::int32_t value = 0;  // the tile code, or the kind
};

// A term as the command line gives it: "S" (one printable character) or "0x53" a tile code,
// "enemy:2" or "bonus:3" a kind. A refusal says what is expected.
Result ParseReplaceTerm(const QString& text, ReplaceTerm& term);

// Whether from can be replaced by to: the same thing on both sides and not the same value; a
// kind to find is not 0 (that is no enemy or no bonus); a kind to write is one the editor
// writes, or 0 to remove.
Result CheckReplacement(const ReplaceTerm& from, const ReplaceTerm& to);

// The replacement as messages name it: 'tile 0x53 "S" → 0x30 "0"', "enemy kind 2 → 5",
// "bonus kind 3 → no bonus".
QString ReplacementText(const ReplaceTerm& from, const ReplaceTerm& to);

struct ReplacedInLevel {
    int level;     // from 0
    qint64 cells;  // how many cells were (or would be) changed
};

struct ReplaceOutcome {
    std::vector<ReplacedInLevel> levels;  // the levels with a cell replaced, in order
    qint64 cells = 0;
    // A line for each counter that changes ("level 3: bonusCount 5 → 3"); where it did not agree
    // with the cells before, the line says so.
    QStringList counterLines;
    bool counterDisagreed = false;
};

// Replaces from by to in the levels firstLevel to lastLevel (from 0, levels the file holds) of
// file, a file CheckLevelFile calls usable; only the bytes of the replaced fields change, and
// the counters that follow them. Removing enemies or bonuses takes the level's counter down by
// as many as were removed, as the editor's own removals do: right where it agreed with the
// cells, and said where it did not. With apply false, nothing changes: the outcome says what
// would.
ReplaceOutcome ReplaceInLevels(QByteArray& file, int firstLevel, int lastLevel,
                               const ReplaceTerm& from, const ReplaceTerm& to, bool apply);

}  // namespace LevelEditor
