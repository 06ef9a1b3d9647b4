/*
 * Builds level files directly as bytes and reads or changes single values in them by offset.
 * ResetLevelFile lays out the header and identical reset blocks, and NumberedLevelFile marks the
 * first blocks through the same setters the tests use. Levels, rows and columns are not checked
 * against the file, so a caller must stay inside the blocks it holds.
 */
#include "support/pack_files.h"

#include "level/ByteView.h"
#include "level/LevelCodec.h"

namespace LevelEditor {

namespace {

// These helpers take row before column while CellRecordOffset takes column first, so the swap is
// made here. The pointer is good only until the array is resized or reallocated.
std::uint8_t* Record(QByteArray& file, int level, int row, int column) {
    return BytesOf(file).data() + CellRecordOffset(level, column, row);
}

// A file of N levels ends where block N begins, so LevelFileSize(level) doubles as the offset of
// that level's block.
std::uint8_t* Counter(QByteArray& file, int level, LevelCounter counter) {
    return BytesOf(file).data() + LevelFileSize(level) + CounterOffset(counter);
}

}  // namespace

QByteArray ResetLevelFile(std::int32_t levels, std::int32_t magic) {
    // Only the number of blocks is held at 0; the header keeps the count as given, so levels = -3
    // makes a file without blocks whose header says -3.
    const int blocks = levels > 0 ? levels : 0;
    QByteArray file(static_cast<qsizetype>(LevelFileSize(blocks)), '\0');
    PutInt32(BytesOf(file).data(), magic);
    PutInt32(BytesOf(file).data() + 4, levels);
    const LevelBlock reset = ResetLevelBlock();
    for (int level = 0; level < blocks; ++level) {
        std::copy(reset.begin(), reset.end(), BytesOf(file).data() + LevelFileSize(level));
    }
    return file;
}

QByteArray NumberedLevelFile(int levels, int marked) {
    QByteArray file = ResetLevelFile(levels);
    for (int level = 0; level < marked; ++level) {
        LevelCell cell = kResetCell;
        cell.enemyKind = level + 1;
        PutCell(file, level, 1, 1, cell);
        PutCounter(file, level, LevelCounter::Enemies, 1);
        PutCounter(file, level, LevelCounter::Platforms, 1000 + level);
    }
    return file;
}

int NumberOf(const QByteArray& file, int level) {
    return CellOf(file, level, 1, 1).enemyKind - 1;
}

LevelCell CellOf(const QByteArray& file, int level, int row, int column) {
    return DecodeCellRecord(BytesOf(file).data() + CellRecordOffset(level, column, row));
}

void PutCell(QByteArray& file, int level, int row, int column, const LevelCell& cell) {
    EncodeCellRecord(cell, Record(file, level, row, column));
}

void PutRecordField(QByteArray& file, int level, int row, int column, std::size_t field,
                    std::int32_t value) {
    std::uint8_t* at = Record(file, level, row, column) + field;
    // The tile is a single byte, and a four-byte write there would spill into what follows it. A
    // larger value keeps its low byte: 0x123 is stored as 0x23.
    if (field == kRecordTile) {
        *at = static_cast<std::uint8_t>(value);
    } else {
        PutInt32(at, value);
    }
}

std::int32_t CounterOf(const QByteArray& file, int level, LevelCounter counter) {
    return TakeInt32(BytesOf(file).data() + LevelFileSize(level) + CounterOffset(counter));
}

void PutCounter(QByteArray& file, int level, LevelCounter counter, std::int32_t value) {
    PutInt32(Counter(file, level, counter), value);
}

void PutLevelCount(QByteArray& file, std::int32_t count) {
    PutInt32(BytesOf(file).data() + 4, count);
}

QByteArray BlockOf(const QByteArray& file, int level) {
    return file.mid(static_cast<qsizetype>(LevelFileSize(level)),
                    static_cast<qsizetype>(kLevelBlockBytes));
}

std::vector<std::string> Lines(const QStringList& lines) {
    std::vector<std::string> plain;
    for (const QString& line : lines) {
        plain.push_back(line.toStdString());
    }
    return plain;
}

}  // namespace LevelEditor
