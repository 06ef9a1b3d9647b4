#include "level/LevelFile.h"

#include <QByteArray>
#include <algorithm>
#include <optional>
#include <span>

#include "level/AtomicFileWriter.h"
#include "level/ByteView.h"
#include "level/LevelCodec.h"
#include "level/WholeFile.h"

namespace LevelEditor {

namespace {

// The bytes that can matter: up to the largest file the store can take; anything after that
// would be ignored anyway. Only a regular file is read, and never waited for: a FIFO named
// "Levels.dat" is refused at once. Nothing when the file cannot be read.
std::optional<QByteArray> ReadLevelBytes(const QString& path) {
    QByteArray bytes;
    if (!ReadFileStart(path, bytes, static_cast<qint64>(LevelFileSize(kLevelCount)))) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

Result SaveLevelFile(const QString& path, const LevelStore& store, std::int32_t levelsToSave) {
    // The whole file is built first so that it goes to disk in one write.
    QByteArray bytes(static_cast<qsizetype>(EncodedLevelFileSize(levelsToSave)), Qt::Uninitialized);
    EncodeLevelFileInto(store, levelsToSave, BytesOf(bytes));
    return WriteFileAtomicallyThroughLink(path, bytes);
}

LoadResult LoadLevelFile(const QString& path, LevelStore& store) {
    const std::optional<QByteArray> bytes = ReadLevelBytes(path);
    if (!bytes) {
        return {LoadOutcome::Refused, false};
    }
    LevelFileHeader header;
    if (CheckLevelFile(BytesOf(*bytes), header) != LevelFileProblem::Usable) {
        return {LoadOutcome::Refused, false};
    }
    DecodeLevelFile(BytesOf(*bytes), store);
    // A count of 0 or less holds no level, but Save goes on writing at least the first one.
    return {LoadOutcome::Loaded, header.magic == kClosingMagic,
            std::max(header.levelCount, kFewestLevelsToSave)};
}

}  // namespace LevelEditor
