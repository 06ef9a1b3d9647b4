#include "level/LevelFile.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <optional>
#include <span>

#include "level/LevelCodec.h"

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

std::span<std::uint8_t> BytesOf(QByteArray& array) {
    return {reinterpret_cast<std::uint8_t*>(array.data()), static_cast<std::size_t>(array.size())};
}

std::span<const std::uint8_t> BytesOf(const QByteArray& array) {
    return {reinterpret_cast<const std::uint8_t*>(array.constData()),
            static_cast<std::size_t>(array.size())};
}

bool SaveLevelFile(const QString& path, const LevelStore& store, std::int32_t levelsToSave) {
    // The whole file is built first so that it goes to disk in one write.
    QByteArray bytes(static_cast<qsizetype>(EncodedLevelFileSize(levelsToSave)), Qt::Uninitialized);
    EncodeLevelFileInto(store, levelsToSave, BytesOf(bytes));

    QSaveFile file(path);
    // Writing straight into the old file would lose it when the write fails part-way.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    // A write that stops short (a full disk, a file size limit) is not an error to QSaveFile:
    // it would commit the short file. Only the count tells.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    // Commit flushes, fails on any write error it saw and only then renames over path; on
    // failure it removes the temporary file.
    return file.commit();
}

LoadResult LoadLevelFile(const QString& path, LevelStore& store, EditorState& state) {
    const std::optional<QByteArray> bytes = ReadLevelBytes(path);
    if (!bytes) {
        return {LoadOutcome::Refused, false};
    }
    LevelFileHeader header;
    if (CheckLevelFile(BytesOf(*bytes), header) != LevelFileProblem::Usable) {
        return {LoadOutcome::Refused, false};
    }
    DecodeLevelFile(BytesOf(*bytes), store);
    state.levelsToSave = header.levelCount;
    return {LoadOutcome::Loaded, header.magic == kClosingMagic};
}
