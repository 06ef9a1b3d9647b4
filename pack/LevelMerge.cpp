/*
 * Merges three versions of a level file into one byte array that starts as ours and takes theirs
 * where only they changed something. MergeLevelFiles settles the two header values, then
 * MergeLevel copies each block of ours into the output and lets MergeCells and then MergeCounters
 * correct it in place. The order matters: counters are counted from merged cells, and the final
 * level count depends on which merged levels hold anything. One MergeOutcome is passed through the
 * steps and gathers conflicts, notes and tallies as they occur.
 */
#include "pack/LevelMerge.h"

#include <algorithm>
#include <cstring>

#include "pack/CellText.h"

namespace LevelEditor {

namespace {

// The three versions of one level block.
struct ThreeBlocks {
    LevelBlock base;
    LevelBlock ours;
    LevelBlock theirs;
};

// A value changed on one side takes that side, changed alike takes it; changed differently on
// both, ours stays and the conflict is listed.
std::int32_t MergeValue(const QString& place, std::int32_t base, std::int32_t ours,
                        std::int32_t theirs, MergeOutcome& outcome) {
    // With base 5, ours 7 and theirs 5 this gives 7; with base 5, ours 5 and theirs 6 the next
    // test gives 6.
    if (ours == theirs || theirs == base) {
        return ours;
    }
    if (ours == base) {
        return theirs;
    }
    outcome.conflicts << QString("%1: ours %2; theirs %3").arg(place).arg(ours).arg(theirs);
    return ours;
}

// One cell of a level whose records differ somewhere: decided on the cells as Load reads them.
void MergeCell(int level, int row, int column, const ThreeBlocks& blocks, std::uint8_t* merged,
               MergeOutcome& outcome) {
    const std::size_t at = RecordOffset(row, column);
    const LevelCell base = DecodeCellRecord(blocks.base.data() + at);
    const LevelCell ours = DecodeCellRecord(blocks.ours.data() + at);
    const LevelCell theirs = DecodeCellRecord(blocks.theirs.data() + at);
    if (ours == theirs) {
        // Records can differ in bytes yet read as the same cell as base; such a cell keeps our
        // bytes and is not counted as a change.
        outcome.cellsAlike += ours != base ? 1 : 0;
    } else if (theirs == base) {
        ++outcome.cellsFromOurs;
    } else if (ours == base) {
        // The one branch that writes: merged already holds our record, so the other outcomes need
        // no copy. The whole record is taken, not just the fields that differ.
        std::memcpy(merged + at, blocks.theirs.data() + at, kCellRecordBytes);
        ++outcome.cellsFromTheirs;
    } else {
        outcome.conflicts << QString("level %1, column %2, row %3: ours %4; theirs %5")
                                 .arg(level + 1)
                                 .arg(column)
                                 .arg(row)
                                 .arg(DifferingFieldsText(ours, theirs),
                                      DifferingFieldsText(theirs, ours));
        // The message counts levels from 1, but this entry keeps the 0-based level; column and row
        // are the same in both.
        outcome.cellConflicts.push_back({level, column, row, base, ours, theirs});
    }
}

// The cells of one level into merged, which holds ours; in file order, column by column, a
// column that no side changed passed over whole.
void MergeCells(int level, const ThreeBlocks& blocks, std::uint8_t* merged, MergeOutcome& outcome) {
    // The records of a column lie next to each other, so one comparison from row 0 covers all its
    // rows.
    constexpr std::size_t kColumnBytes = kGridSize * kCellRecordBytes;
    const auto unchanged = [&](std::size_t at, std::size_t bytes) {
        return std::memcmp(blocks.base.data() + at, blocks.ours.data() + at, bytes) == 0 &&
               std::memcmp(blocks.base.data() + at, blocks.theirs.data() + at, bytes) == 0;
    };
    for (int column = 0; column < kGridSize; ++column) {
        if (unchanged(RecordOffset(0, column), kColumnBytes)) {
            continue;
        }
        for (int row = 0; row < kGridSize; ++row) {
            if (!unchanged(RecordOffset(row, column), kCellRecordBytes)) {
                MergeCell(level, row, column, blocks, merged, outcome);
            }
        }
    }
}

// Whether the counter stored in the block equals the number counted from its cells.
bool AgreesWithCells(LevelBlock block, const LevelCellCounts& counts, LevelCounter counter) {
    return BlockCounter(block, counter) == CountedValue(counts, counter);
}

void MergeCounters(int level, const ThreeBlocks& blocks, std::uint8_t* merged,
                   MergeOutcome& outcome) {
    const LevelCellCounts base = CountBlockCells(blocks.base);
    const LevelCellCounts ours = CountBlockCells(blocks.ours);
    const LevelCellCounts theirs = CountBlockCells(blocks.theirs);
    // Counted from the merged bytes, so MergeCells must have finished with this level.
    const LevelCellCounts result = CountBlockCells(LevelBlock(merged, kLevelBlockBytes));
    for (const LevelCounter counter : kLevelCounters) {
        // If base stores 5 and each side added a different item, both store 6. Merged as values
        // that would stay 6, while the merged cells give 7; hence the count is used when all three
        // versions agree with their cells. One disagreement in any version sends this counter to
        // MergeValue.
        const bool agreed = AgreesWithCells(blocks.base, base, counter) &&
                            AgreesWithCells(blocks.ours, ours, counter) &&
                            AgreesWithCells(blocks.theirs, theirs, counter);
        const std::int32_t value =
            agreed
                ? CountedValue(result, counter)
                : MergeValue(QString("level %1: %2").arg(level + 1).arg(CounterName(counter)),
                             BlockCounter(blocks.base, counter), BlockCounter(blocks.ours, counter),
                             BlockCounter(blocks.theirs, counter), outcome);
        PutInt32(merged + CounterOffset(counter), value);
    }
}

void MergeLevel(int level, const ThreeBlocks& blocks, std::uint8_t* merged, MergeOutcome& outcome) {
    // Ours goes in first, so whatever the later steps do not write stays as ours has it.
    std::memcpy(merged, blocks.ours.data(), kLevelBlockBytes);
    const bool oursUnchanged =
        std::memcmp(blocks.base.data(), blocks.ours.data(), kLevelBlockBytes) == 0;
    const bool theirsUnchanged =
        std::memcmp(blocks.base.data(), blocks.theirs.data(), kLevelBlockBytes) == 0;
    // A level nobody touched keeps its stored counters, even where they disagree with its cells.
    if (oursUnchanged && theirsUnchanged) {
        return;
    }
    MergeCells(level, blocks, merged, outcome);
    MergeCounters(level, blocks, merged, outcome);
}

// The level count as merged, grown to hold the last level that holds anything after the merge.
std::int32_t GrownLevelCount(std::int32_t count, const std::uint8_t* mergedFile, int levels,
                             MergeOutcome& outcome) {
    // Searched from the end, so the first level found that holds something is the highest one.
    // With 12 levels merged, 10 of them covered by the count, and level 12 reset, a filled level
    // 11 makes the count 11.
    for (int level = levels - 1; level >= StoredLevels(count); --level) {
        const LevelBlock block(mergedFile + LevelFileSize(level), kLevelBlockBytes);
        if (HoldsAnything(block)) {
            outcome.notes << QString(
                                 "levelCount %1 → %2, so that level %2, which holds "
                                 "something after the merge, stays in the file")
                                 .arg(count)
                                 .arg(level + 1);
            return level + 1;
        }
    }
    return count;
}

}  // namespace

MergeOutcome MergeLevelFiles(const LevelBlocks& base, const LevelBlocks& ours,
                             const LevelBlocks& theirs) {
    MergeOutcome outcome;
    // The header values are merged before the levels, which puts their conflicts at the head of
    // the list.
    const std::int32_t magic = MergeValue("magic", base.Header().magic, ours.Header().magic,
                                          theirs.Header().magic, outcome);
    const std::int32_t mergedCount =
        MergeValue("levelCount", base.Header().levelCount, ours.Header().levelCount,
                   theirs.Header().levelCount, outcome);
    // Every level any side holds is merged straight into the output; those after the level
    // count are cut off once it is known.
    const int levels = std::max({base.Levels(), ours.Levels(), theirs.Levels()});
    // The new bytes have no set content; MergeLevel fills each block, and the header is written
    // once the count is known.
    outcome.bytes.resize(static_cast<qsizetype>(LevelFileSize(levels)));
    auto* out = reinterpret_cast<std::uint8_t*>(outcome.bytes.data());
    for (int level = 0; level < levels; ++level) {
        // The size of a file with this many levels is also the offset at which the level starts. A
        // shorter file is asked for blocks past its own last level here.
        MergeLevel(level, {base.Block(level), ours.Block(level), theirs.Block(level)},
                   out + LevelFileSize(level), outcome);
    }
    const std::int32_t count = GrownLevelCount(mergedCount, out, levels, outcome);
    PutInt32(out, magic);
    PutInt32(out + 4, count);
    // This may move the buffer, so out must not be used from here on. The trailer is appended
    // after the resize because it follows the last stored level directly.
    outcome.bytes.resize(static_cast<qsizetype>(LevelFileSize(StoredLevels(count))));
    const std::span<const std::uint8_t> trailer = ours.Trailer();
    outcome.bytes.append(reinterpret_cast<const char*>(trailer.data()),
                         static_cast<qsizetype>(trailer.size()));
    return outcome;
}

}  // namespace LevelEditor
