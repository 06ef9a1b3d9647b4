/*
 * Writes a level file as text into the caller's stream: the two header values, then for each level
 * block in the file a line of counters and the cells that are not reset. WriteRow splits a row
 * into runs of equal cells, and WriteRun makes one line of a run.
 */
#include "pack/LevelListing.h"

#include "pack/CellText.h"

namespace LevelEditor {

namespace {

void WriteCounters(int level, LevelBlock block, QTextStream& out) {
    out << "level " << level + 1 << ':';
    const char* separator = " ";
    for (const LevelCounter counter : kLevelCounters) {
        out << separator << CounterName(counter) << ' ' << BlockCounter(block, counter);
        separator = ", ";
    }
    out << '\n';
}

void WriteRun(int level, int row, int first, int last, const LevelCell& cell, QTextStream& out) {
    out << "level " << level + 1 << ", ";
    // Levels are numbered from 1 in the text, columns and rows from 0.
    if (first == last) {
        out << "column " << first;
    } else {
        out << "columns " << first << " to " << last;
    }
    out << ", row " << row << ": " << CellText(cell) << '\n';
}

void WriteRow(int level, LevelBlock block, int row, QTextStream& out) {
    for (int column = 0; column < kGridSize;) {
        const LevelCell cell = BlockCell(block, row, column);
        int last = column;
        // Whole cells are compared, so a difference in a single field ends the run. The bound is
        // tested first, which keeps BlockCell from being asked for column 90.
        while (last + 1 < kGridSize && BlockCell(block, row, last + 1) == cell) {
            ++last;
        }
        if (cell != kResetCell) {
            WriteRun(level, row, column, last, cell, out);
        }
        // Reset runs are stepped over too, only without a line. A run over columns 3 to 5 makes
        // the next one start at 6.
        column = last + 1;
    }
}

}  // namespace

void WriteLevelListing(const LevelBlocks& file, QTextStream& out) {
    out << "magic " << file.Header().magic << '\n'
        << "levelCount " << file.Header().levelCount << '\n';
    for (int level = 0; level < file.Levels(); ++level) {
        const LevelBlock block = file.Block(level);
        WriteCounters(level, block, out);
        for (int row = 0; row < kGridSize; ++row) {
            WriteRow(level, block, row, out);
        }
    }
}

}  // namespace LevelEditor
