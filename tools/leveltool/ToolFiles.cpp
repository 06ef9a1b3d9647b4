#include "ToolFiles.h"

#include <QFile>
#include <utility>

#include "level/AtomicFileWriter.h"
#include "level/LevelFile.h"
#include "level/LevelFileFormat.h"

namespace LevelEditor {

namespace {

QString Refusal(const QString& path, LevelFileProblem problem, const LevelFileHeader& header,
                qsizetype size) {
    switch (problem) {
        case LevelFileProblem::MissingHeader:
            return QString("%1: %2 bytes, too short for the 8-byte header; the editor refuses it")
                .arg(path)
                .arg(size);
        case LevelFileProblem::TooManyLevels:
            return QString("%1: level count %2 is above %3; the editor refuses it")
                .arg(path)
                .arg(header.levelCount)
                .arg(kLevelCount);
        case LevelFileProblem::Truncated:
            return QString("%1: %2 levels need %3 bytes, the file has %4; the editor refuses it")
                .arg(path)
                .arg(header.levelCount)
                .arg(LevelFileSize(header.levelCount))
                .arg(size);
        case LevelFileProblem::Usable:
            break;
    }
    return {};
}

}  // namespace

QString DescribedInput(const QString& path) {
    return path == "-" ? QString("standard input") : path;
}

bool ReadWholeFile(const QString& path, QByteArray& bytes, QString& error) {
    QFile file(path);
    const bool opened =
        path == "-" ? file.open(stdin, QIODevice::ReadOnly) : file.open(QIODevice::ReadOnly);
    if (!opened) {
        error = QString("%1: cannot open: %2").arg(DescribedInput(path), file.errorString());
        return false;
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = QString("%1: cannot read: %2").arg(DescribedInput(path), file.errorString());
        return false;
    }
    return true;
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString& error) {
    if (path == "-") {
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly) || out.write(bytes) != bytes.size() ||
            !out.flush()) {
            error = QString("standard output: cannot write: %1").arg(out.errorString());
            return false;
        }
        return true;
    }
    return WriteFileAtomically(path, bytes, &error);
}

bool LoadLevelFileFrom(const QString& path, LoadedLevelFile& file, QString& error) {
    if (!ReadWholeFile(path, file.bytes, error)) {
        return false;
    }
    // Read only: the constant view never makes Qt copy or allocate the array.
    const std::span<const std::uint8_t> bytes = BytesOf(std::as_const(file.bytes));
    const LevelFileProblem problem = CheckLevelFile(bytes, file.header);
    if (problem != LevelFileProblem::Usable) {
        error = Refusal(DescribedInput(path), problem, file.header, file.bytes.size());
        return false;
    }
    file.store = std::make_unique<LevelStore>();
    DecodeLevelFile(bytes, *file.store);
    return true;
}

}  // namespace LevelEditor
