#pragma once

#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

#include "level/LevelCell.h"
#include "level/LevelFileFormat.h"
#include "pack/LevelBlocks.h"

namespace LevelEditor {

// Level files for the pack's tests, made as bytes: a file of a few levels is quick to make and
// to look into.

// levels reset levels (none for 0 or less) under the given header.
QByteArray ResetLevelFile(std::int32_t levels, std::int32_t magic = kSavedMagic);

// The first marked levels of a file of levels levels told apart: level L holds an enemy of kind
// L + 1 in row 1, column 1 and counts it, and its platformCount is 1000 + L, a value its cells do
// not agree with, which must go with it wherever it goes. The rest are reset levels.
QByteArray NumberedLevelFile(int levels, int marked);

// Which numbered level (from 0) a level of a file is, as NumberedLevelFile marked it; -1 for a
// level that holds nothing there.
int NumberOf(const QByteArray& file, int level);

LevelCell CellOf(const QByteArray& file, int level, int row, int column);
void PutCell(QByteArray& file, int level, int row, int column, const LevelCell& cell);

// One field of a cell's record as stored, any value: a flag stored as 7, say.
void PutRecordField(QByteArray& file, int level, int row, int column, std::size_t field,
                    std::int32_t value);

std::int32_t CounterOf(const QByteArray& file, int level, LevelCounter counter);
void PutCounter(QByteArray& file, int level, LevelCounter counter, std::int32_t value);

// The header's level count, as stored.
void PutLevelCount(QByteArray& file, std::int32_t count);

// The bytes of a level's block.
QByteArray BlockOf(const QByteArray& file, int level);

// The lines as plain strings, which the test framework prints readably.
std::vector<std::string> Lines(const QStringList& lines);

}  // namespace LevelEditor
