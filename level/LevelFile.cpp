#include "level/LevelFile.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <optional>
#include <span>

#include "level/AtomicFileWriter.h"
#include "level/ByteView.h"
#include "level/LevelCodec.h"

namespace LevelEditor {

namespace {

// The bytes that can matter: a file is read in one call up to the largest file the store can
// take; anything after that would be ignored anyway. Nothing when the file cannot be read.
std::optional<QByteArray> ReadLevelBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return std::nullopt;
    }
    const qint64 largestUsable = static_cast<qint64>(LevelFileSize(kLevelCount));
    QByteArray bytes(std::min(file.size(), largestUsable), Qt::Uninitialized);
    const qint64 read = file.read(bytes.data(), bytes.size());
    if (read < 0) {
        return std::nullopt;
    }
    bytes.truncate(read);
    return bytes;
}

}  // namespace

Result SaveLevelFile(const QString& path, const LevelStore& store, std::int32_t levelsToSave) {
    // The whole file is built first so that it goes to disk in one write.
    QByteArray bytes(static_cast<qsizetype>(EncodedLevelFileSize(levelsToSave)), Qt::Uninitialized);
    EncodeLevelFileInto(store, levelsToSave, BytesOf(bytes));
    return WriteFileAtomically(path, bytes);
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
