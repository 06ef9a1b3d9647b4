#include "level/LevelFile.h"

#include <QByteArray>
#include <algorithm>
#include <span>

#include "files/AtomicFileWriter.h"
#include "files/Counted.h"
#include "files/MessageText.h"
#include "files/WholeFile.h"
#include "level/ByteView.h"
#include "level/LevelCodec.h"

namespace LevelEditor {

Result SaveLevelFile(const QString& path, const LevelStore& store, std::int32_t levelsToSave) {
    // The whole file is built first so that it goes to disk in one write.
    QByteArray bytes(static_cast<qsizetype>(EncodedLevelFileSize(levelsToSave)), Qt::Uninitialized);
    EncodeLevelFileInto(store, levelsToSave, BytesOf(bytes));
    return WriteFileAtomicallyThroughLink(path, bytes);
}

LoadResult LoadLevelFile(const QString& path, LevelStore& store) {
    // The bytes that can matter: up to the largest file the store can take; anything after that
    // would be ignored anyway. Only a regular file is read, and never waited for: a FIFO named
    // "Levels.dat" is refused at once.
    QByteArray bytes;
    if (const Result read =
            ReadFileStart(path, bytes, static_cast<qint64>(LevelFileSize(kLevelCount)));
        !read) {
        return {LoadOutcome::Refused, false, kFewestLevelsToSave, read.Message()};
    }
    return LoadLevelBytes(BytesOf(std::as_const(bytes)), Quoted(path, -1), store);
}

LoadResult LoadLevelBytes(std::span<const std::uint8_t> bytes, const QString& described,
                          LevelStore& store) {
    LevelFileHeader header;
    if (const LevelFileProblem problem = CheckLevelFile(bytes, header);
        problem != LevelFileProblem::Usable) {
        return {LoadOutcome::Refused, false, kFewestLevelsToSave,
                LevelFileRefusal(described, problem, header, static_cast<qsizetype>(bytes.size()))};
    }
    DecodeLevelFile(bytes, store);
    // A count of 0 or less holds no level, but Save goes on writing at least the first one.
    return {LoadOutcome::Loaded, header.magic == kClosingMagic,
            std::max(header.levelCount, kFewestLevelsToSave), {}};
}

QString LevelFileRefusal(const QString& described, LevelFileProblem problem,
                         const LevelFileHeader& header, qsizetype size) {
    switch (problem) {
        case LevelFileProblem::MissingHeader:
            return QString("%1: %2, too short for the 8-byte header")
                .arg(described, Counted(size, "byte", "bytes"));
        case LevelFileProblem::TooManyLevels:
            return QString("%1: level count %2 is above %3")
                .arg(described, QString::number(header.levelCount), QString::number(kLevelCount));
        case LevelFileProblem::Truncated:
            return QString("%1: %2, where a file of %3 has %4")
                .arg(described, Counted(size, "byte", "bytes"),
                     Counted(header.levelCount, "level", "levels"),
                     QString::number(LevelFileSize(header.levelCount)));
        case LevelFileProblem::Usable:
            break;
    }
    return {};
}

}  // namespace LevelEditor
