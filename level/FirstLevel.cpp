/*
 * Judges a level file and decodes its first level from the file's leading bytes alone.
 * CheckLevelFileStart fills the header, and DecodeFirstLevel relies on that header to choose
 * between stored cells and reset ones.
 */
#include "level/FirstLevel.h"

namespace LevelEditor {

LevelFileProblem CheckLevelFileStart(std::span<const std::uint8_t> start, std::uint64_t fileSize,
                                     LevelFileHeader& header) {
    // The header decides on the file's size as CheckLevelFile decides on the bytes' size.
    if (fileSize < kFileHeaderBytes || start.size() < kFileHeaderBytes) {
        return LevelFileProblem::MissingHeader;
    }
    // Filled before the level count is judged, so the caller has both values even when the result
    // is TooManyLevels or Truncated.
    header.magic = TakeInt32(start.data());
    header.levelCount = TakeInt32(start.data() + 4);
    if (header.levelCount > kLevelCount) {
        return LevelFileProblem::TooManyLevels;
    }
    if (fileSize < LevelFileSize(header.levelCount)) {
        return LevelFileProblem::Truncated;
    }
    if (StoredLevels(header.levelCount) > 0 && start.size() < kFirstLevelBytes) {
        return LevelFileProblem::Truncated;
    }
    return LevelFileProblem::Usable;
}

void DecodeFirstLevel(std::span<const std::uint8_t> start, const LevelFileHeader& header,
                      LevelGrid& grid) {
    // Testing the size again keeps every read below inside start.
    const bool held = StoredLevels(header.levelCount) > 0 && start.size() >= kFirstLevelBytes;
    for (int column = 0; column < kGridSize; ++column) {
        for (int row = 0; row < kGridSize; ++row) {
            // The record offset takes column before row, while the grid is indexed by row first.
            grid[row][column] =
                held ? DecodeCellRecord(start.data() + CellRecordOffset(0, column, row))
                     : kResetCell;
        }
    }
}

}  // namespace LevelEditor
