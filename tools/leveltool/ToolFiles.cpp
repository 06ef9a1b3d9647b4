#include "ToolFiles.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <utility>

#include "level/AtomicFileWriter.h"
#include "level/ByteView.h"
#include "level/Counted.h"
#include "level/LevelFileFormat.h"
#include "level/WholeFile.h"

namespace LevelEditor {

namespace {

// Text, not the bytes of a level file: UTF-8 without the control characters that text does not
// hold (a level file is full of zero bytes). Only asked of files the editor refuses, so a file
// the editor loads is never called text, whatever its bytes.
bool IsText(QByteArrayView bytes) {
    const auto isControl = [](char c) {
        const auto code = static_cast<unsigned char>(c);
        return code < 0x20 && (code < '\t' || code > '\r');
    };
    return !bytes.isEmpty() && bytes.isValidUtf8() &&
           std::none_of(bytes.begin(), bytes.end(), isControl);
}

// The path as one word of a shell command, quoted when it holds anything a shell would split
// or expand.
QString ShellWord(const QString& path) {
    static const QRegularExpression plain("^[A-Za-z0-9_@%+=:,./-]+$");
    if (plain.match(path).hasMatch()) {
        return path;
    }
    return '\'' + QString(path).replace("'", "'\\''") + '\'';
}

// A text the editor refuses: the JSON form that export writes (an object, so "{" after
// optional white space) is what import reads.
QString TextRefusal(const QString& path, QByteArrayView bytes) {
    const QString refusal = DescribedInput(path) + ": this is text, not a level file";
    if (!bytes.trimmed().startsWith('{')) {
        return refusal + "; the editor refuses it";
    }
    return refusal + "; to make a level file of this JSON text, use: leveltool import " +
           ShellWord(path) + " -o Levels.dat";
}

QString Refusal(const QString& path, LevelFileProblem problem, const LevelFileHeader& header,
                qsizetype size) {
    switch (problem) {
        case LevelFileProblem::MissingHeader:
            return QString("%1: %2, too short for the 8-byte header; the editor refuses it")
                .arg(path, Counted(size, "byte", "bytes"));
        case LevelFileProblem::TooManyLevels:
            return QString("%1: level count %2 is above %3; the editor refuses it")
                .arg(path, QString::number(header.levelCount), QString::number(kLevelCount));
        case LevelFileProblem::Truncated:
            return QString("%1: %2, where a file of %3 has %4; the editor refuses it")
                .arg(path, Counted(size, "byte", "bytes"),
                     Counted(header.levelCount, "level", "levels"),
                     QString::number(LevelFileSize(header.levelCount)));
        case LevelFileProblem::Usable:
            break;
    }
    return {};
}

}  // namespace

QString DescribedInput(const QString& path) {
    return path == "-" ? QString("standard input") : path;
}

QString DescribedOutput(const QString& path) {
    return path == "-" ? QString("standard output") : path;
}

QString PngOutputProblem(const QString& path) {
    if (path == "-" || QFileInfo(path).suffix().compare("png", Qt::CaseInsensitive) == 0) {
        return {};
    }
    return "-o " + path +
           ": render writes PNG only; give a name that ends in .png (or - for standard output)";
}

Result ReadInput(const QString& path, QByteArray& bytes) {
    if (path != "-") {
        return ReadWholeFile(path, bytes);
    }
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) {
        return Result::Failure("standard input: cannot open: " + in.errorString());
    }
    bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        return Result::Failure("standard input: cannot read: " + in.errorString());
    }
    return {};
}

Result WriteOutput(const QString& path, const QByteArray& bytes) {
    if (path == "-") {
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly) || out.write(bytes) != bytes.size() ||
            !out.flush()) {
            return Result::Failure("standard output: cannot write: " + out.errorString());
        }
        return {};
    }
    return WriteFileAtomically(path, bytes);
}

Result ReadLevelFileFrom(const QString& path, LoadedLevelFile& file) {
    if (const Result read = ReadInput(path, file.bytes); !read) {
        return read;
    }
    // Read only: the constant view never makes Qt copy or allocate the array.
    const LevelFileProblem problem =
        CheckLevelFile(BytesOf(std::as_const(file.bytes)), file.header);
    if (problem != LevelFileProblem::Usable) {
        return Result::Failure(IsText(file.bytes) ? TextRefusal(path, file.bytes)
                                                  : Refusal(DescribedInput(path), problem,
                                                            file.header, file.bytes.size()));
    }
    return {};
}

Result LoadLevelFileFrom(const QString& path, LoadedLevelFile& file) {
    if (const Result read = ReadLevelFileFrom(path, file); !read) {
        return read;
    }
    file.store = std::make_unique<LevelStore>();
    DecodeLevelFile(BytesOf(std::as_const(file.bytes)), *file.store);
    return {};
}

}  // namespace LevelEditor
