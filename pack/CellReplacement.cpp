/*
 * Replaces a tile code, an enemy kind or a bonus kind in the cell records of a level file held in
 * memory. ParseReplaceTerm turns a term into a thing and a value, and CheckReplacement refuses
 * pairs that do not fit together. That check belongs before ReplaceInLevels, which takes the field
 * to read and write from the first term alone. ReplaceInLevels goes through the levels cell by
 * cell and, when things are removed, lowers the level's counter by as many. Without apply it gives
 * the same outcome but writes nothing.
 */
#include "pack/CellReplacement.h"

#include <QRegularExpression>
#include <limits>

#include "files/Counted.h"
#include "files/MessageText.h"
#include "level/GameRules.h"
#include "level/LevelFileFormat.h"
#include "pack/LevelBlocks.h"

namespace LevelEditor {

namespace {

const char* ThingName(ReplacedThing thing) {
    switch (thing) {
        case ReplacedThing::Tile:
            return "tile";
        case ReplacedThing::EnemyKind:
            return "enemy";
        case ReplacedThing::BonusKind:
            return "bonus";
    }
    return "";
}

// Meant for enemies and bonuses: a tile would get the bonus limit, so CheckReplacement returns for
// tiles before asking.
std::int32_t HighestKind(ReplacedThing thing) {
    return thing == ReplacedThing::EnemyKind ? kLastEnemyKind : kLastBonusKind;
}

// Where the replaced field is in a cell record.
std::size_t FieldOffset(ReplacedThing thing) {
    switch (thing) {
        case ReplacedThing::Tile:
            return kRecordTile;
        case ReplacedThing::EnemyKind:
            return kRecordEnemyKind;
        case ReplacedThing::BonusKind:
            return kRecordBonusKind;
    }
    return kRecordTile;
}

// A tile is one byte, 0 to 255, while a kind is a signed 32-bit number; widening both to one type
// lets the search compare them alike.
std::int32_t FieldValue(ReplacedThing thing, const std::uint8_t* record) {
    const std::uint8_t* field = record + FieldOffset(thing);
    return thing == ReplacedThing::Tile ? *field : TakeInt32(field);
}

void PutFieldValue(ReplacedThing thing, std::uint8_t* record, std::int32_t value) {
    std::uint8_t* field = record + FieldOffset(thing);
    if (thing == ReplacedThing::Tile) {
        *field = static_cast<std::uint8_t>(value);
    } else {
        PutInt32(field, value);
    }
}

QString KindText(ReplacedThing thing, std::int32_t kind) {
    return kind == 0 ? QString("no %1").arg(ThingName(thing)) : QString::number(kind);
}

// What one level's replacement does to the counter of the removed things.
struct CounterChange {
    std::int32_t stored;  // the counter before
    qint64 holding;       // the cells that held one of the things before
    qint64 removed;
};

void SayCounterChange(int level, ReplacedThing thing, const CounterChange& change,
                      ReplaceOutcome& outcome) {
    const char* name = CounterName(thing == ReplacedThing::EnemyKind ? LevelCounter::Enemies
                                                                     : LevelCounter::Bonuses);
    const char* singular = thing == ReplacedThing::EnemyKind ? "enemy" : "bonus";
    const char* plural = thing == ReplacedThing::EnemyKind ? "enemies" : "bonuses";
    const QString place = QString("level %1: %2").arg(level + 1).arg(name);
    // Computed in 64 bits, as a counter near the lowest 32-bit value would overflow when lowered.
    const qint64 lowered = qint64{change.stored} - change.removed;
    // The cells are still replaced in this case; the counter alone keeps its value.
    // ReplaceInLevels makes the same test before it writes, so the two must change together.
    if (lowered < std::numeric_limits<std::int32_t>::min()) {
        outcome.counterDisagreed = true;
        outcome.counterLines << QString("%1 %2 cannot go down by %3; left as it was")
                                    .arg(place)
                                    .arg(change.stored)
                                    .arg(change.removed);
        return;
    }
    QString line = QString("%1 %2 → %3").arg(place).arg(change.stored).arg(lowered);
    // With 5 stored, 7 holding and 3 removed, the line says 5 → 2 and that the cells went from 7
    // to 4.
    if (change.stored != change.holding) {
        outcome.counterDisagreed = true;
        line += QString(
                    ", down by the %1 removed as in the editor; it did not agree with the "
                    "cells before (%2) and does not now (%3)")
                    .arg(Counted(change.removed, singular, plural),
                         Counted(change.holding, singular, plural),
                         QString::number(change.holding - change.removed));
    }
    outcome.counterLines << line;
}

}  // namespace

// A single digit is a tile code, so "5" gives 0x35 while "0x5" gives 5. Kinds outside the editor's
// range pass here, negative ones too. On failure term keeps its old value.
Result ParseReplaceTerm(const QString& text, ReplaceTerm& term) {
    static const QRegularExpression kind("^(enemy|bonus):(-?[0-9]+)$");
    static const QRegularExpression hexCode("^0[xX]([0-9A-Fa-f]{1,2})$");
    if (const QRegularExpressionMatch match = kind.match(text); match.hasMatch()) {
        bool ok = false;
        const std::int32_t value = match.captured(2).toInt(&ok);
        // A number too large for 32 bits, such as enemy:99999999999, ends at the message below.
        if (ok) {
            term = {
                match.captured(1) == "enemy" ? ReplacedThing::EnemyKind : ReplacedThing::BonusKind,
                value};
            return {};
        }
    } else if (const QRegularExpressionMatch code = hexCode.match(text); code.hasMatch()) {
        term = {ReplacedThing::Tile, code.captured(1).toInt(nullptr, 16)};
        return {};
    } else if (text.size() == 1 && text[0].unicode() >= 0x21 && text[0].unicode() <= 0x7E) {
        term = {ReplacedThing::Tile, text[0].unicode()};
        return {};
    }
    return Result::Failure(
        "expected a tile code (one character such as S, or its hex code "
        "such as 0x53), enemy:K or bonus:K");
}

Result CheckReplacement(const ReplaceTerm& from, const ReplaceTerm& to) {
    if (from.thing != to.thing) {
        return Result::Failure(
            "--from and --to name different things: a tile code is replaced "
            "by a tile code, an enemy kind by an enemy kind, a bonus kind by a "
            "bonus kind");
    }
    if (from.value == to.value) {
        return Result::Failure("--from and --to are the same; nothing would change");
    }
    if (from.thing == ReplacedThing::Tile) {
        return {};
    }
    const char* name = ThingName(from.thing);
    // Replacing kind 0 would add things to empty cells, while ReplaceInLevels only ever lowers a
    // counter.
    if (from.value == 0) {
        return Result::Failure(
            QString("--from %1:0 is no %1; give the kind of the %1 cells to change").arg(name));
    }
    // Only the new kind is held to the range; the old one may lie outside it, so a stray kind in a
    // file can still be replaced.
    if (to.value < 0 || to.value > HighestKind(to.thing)) {
        return Result::Failure(QString("--to %1:%2: the editor has %1 kinds 1 to %3 (0 removes)")
                                   .arg(name)
                                   .arg(to.value)
                                   .arg(HighestKind(to.thing)));
    }
    return {};
}

QString ReplacementText(const ReplaceTerm& from, const ReplaceTerm& to) {
    if (from.thing == ReplacedThing::Tile) {
        return QString("tile %1 → %2")
            .arg(CodeName(static_cast<std::uint8_t>(from.value)),
                 CodeName(static_cast<std::uint8_t>(to.value)));
    }
    return QString("%1 kind %2 → %3")
        .arg(ThingName(from.thing))
        .arg(from.value)
        .arg(KindText(to.thing, to.value));
}

// Levels count from 0 with both ends included, and file must already hold their blocks whole, as
// its size is not checked here.
ReplaceOutcome ReplaceInLevels(QByteArray& file, int firstLevel, int lastLevel,
                               const ReplaceTerm& from, const ReplaceTerm& to, bool apply) {
    ReplaceOutcome outcome;
    // Changing one kind into another leaves the number of things as it was, so just a change to 0
    // touches a counter.
    const bool removes = from.thing != ReplacedThing::Tile && to.value == 0;
    // Only a change writes; a dry run never makes the array copy its data.
    std::uint8_t* bytes =
        apply ? reinterpret_cast<std::uint8_t*>(file.data())
              : const_cast<std::uint8_t*>(reinterpret_cast<const std::uint8_t*>(file.constData()));
    for (int level = firstLevel; level <= lastLevel; ++level) {
        // The size of a file with this many levels is also the offset at which the block of this
        // level starts.
        std::uint8_t* block = bytes + LevelFileSize(level);
        qint64 replaced = 0;
        qint64 holding = 0;  // cells with a thing of any kind, for the counter
        std::uint8_t* record = block + kLevelHeaderBytes;
        for (int cell = 0; cell < kGridSize * kGridSize; ++cell, record += kCellRecordBytes) {
            const std::int32_t value = FieldValue(from.thing, record);
            // Uses the value read before the write below, so this is the count before the
            // replacement, with or without apply.
            holding += value != 0 ? 1 : 0;
            if (value == from.value) {
                ++replaced;
                if (apply) {
                    PutFieldValue(from.thing, record, to.value);
                }
            }
        }
        // A level without a match is left out of the outcome, and its counter is not compared with
        // its cells.
        if (replaced == 0) {
            continue;
        }
        outcome.levels.push_back({level, replaced});
        outcome.cells += replaced;
        if (removes) {
            const LevelCounter counter = from.thing == ReplacedThing::EnemyKind
                                             ? LevelCounter::Enemies
                                             : LevelCounter::Bonuses;
            std::uint8_t* counterBytes = block + CounterOffset(counter);
            const CounterChange change{TakeInt32(counterBytes), holding, replaced};
            SayCounterChange(level, from.thing, change, outcome);
            const qint64 lowered = qint64{change.stored} - replaced;
            if (apply && lowered >= std::numeric_limits<std::int32_t>::min()) {
                PutInt32(counterBytes, static_cast<std::int32_t>(lowered));
            }
        }
    }
    return outcome;
}

}  // namespace LevelEditor
