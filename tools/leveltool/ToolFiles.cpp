#include "ToolFiles.h"

#include <unistd.h>

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <utility>

#include "files/AtomicFileWriter.h"
#include "files/Counted.h"
#include "files/MessageText.h"
#include "files/WholeFile.h"
#include "level/ByteView.h"
#include "level/FirstLevel.h"
#include "level/LevelFileFormat.h"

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

}  // namespace

QString DescribedInput(const QString& path) {
    return path == "-" ? QString("standard input") : Quoted(path, -1);
}

QString DescribedOutput(const QString& path) {
    return path == "-" ? QString("standard output") : Quoted(path, -1);
}

bool IsPngOutput(const QString& path) {
    return path == "-" || QFileInfo(path).suffix().compare("png", Qt::CaseInsensitive) == 0;
}

QString PngOutputProblem(const QString& path) {
    if (IsPngOutput(path)) {
        return {};
    }
    return "-o " + Quoted(path, -1) +
           ": render writes PNG only; give a name that ends in .png (or - for standard output)";
}

Result ReadInput(const QString& path, QByteArray& bytes) {
    if (path != "-") {
        return ReadWholeFile(path, bytes, kMostInputBytes);
    }
    // In steps that stop at the limit, so that an endless stream (< /dev/zero) takes no more
    // memory than the limit.
    return ReadStreamToEnd(STDIN_FILENO, QString("standard input"), bytes, kMostInputBytes);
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
    // The user named the file: a link to a regular file is written through.
    return WriteFileAtomicallyThroughLink(path, bytes);
}

Result OutputIsNoInput(const QString& output, const QStringList& inputs) {
    FileIdentity written;
    if (output == "-" || !IdentifyFile(output, written)) {
        return {};
    }
    for (const QString& input : inputs) {
        FileIdentity read;
        if (input != "-" && IdentifyFile(input, read) && read == written) {
            return Result::Failure(
                QString("%1: the same file as the input %2, which it would replace; nothing "
                        "written")
                    .arg(Quoted(output, -1), Quoted(input, -1)));
        }
    }
    return {};
}

namespace {

// Takes file.bytes as the editor's recovery copy when they are one: a copy in the form the editor
// writes now becomes the level file it holds (a damaged one is refused); one of the first form is
// a level file with a trailer, read as it is.
Result TakeRecoveryCopy(const QString& path, LoadedLevelFile& file) {
    if (StartsAsRecoveryFile(BytesOf(std::as_const(file.bytes)))) {
        QByteArray levelFile;
        const RecoveryFileCheck copy =
            UnpackRecoveryFile(BytesOf(std::as_const(file.bytes)), levelFile);
        if (copy.problem != RecoveryFileProblem::Usable) {
            return Result::Failure(QString("%1: the editor's recovery copy is damaged: %2")
                                       .arg(DescribedInput(path), copy.damage));
        }
        file.bytes = std::move(levelFile);
        file.copy = copy;
    } else if (const RecoveryFileCheck copy =
                   CheckFirstVersionTrailer(BytesOf(std::as_const(file.bytes)));
               copy.problem == RecoveryFileProblem::Usable) {
        file.copy = copy;
    }
    return {};
}

// Why the editor refuses the level file in file (of fileSize bytes) with problem, in one line;
// nothing when it is Usable. Text (such as the JSON form) is called text.
Result Refusal(const QString& path, const LoadedLevelFile& file, LevelFileProblem problem,
               qint64 fileSize) {
    if (problem == LevelFileProblem::Usable) {
        return {};
    }
    return Result::Failure(IsText(file.bytes) ? TextRefusal(path, file.bytes)
                                              : LevelFileRefusal(DescribedInput(path), problem,
                                                                 file.header, fileSize) +
                                                    "; the editor refuses it");
}

}  // namespace

Result ReadLevelFileFrom(const QString& path, LoadedLevelFile& file) {
    if (const Result read = ReadInput(path, file.bytes); !read) {
        return read;
    }
    file.fileSize = file.bytes.size();
    if (const Result copy = TakeRecoveryCopy(path, file); !copy) {
        return copy;
    }
    // Read only: the constant view never makes Qt copy or allocate the array.
    const LevelFileProblem problem =
        CheckLevelFile(BytesOf(std::as_const(file.bytes)), file.header);
    return Refusal(path, file, problem, file.bytes.size());
}

Result ReadFirstLevelFrom(const QString& path, LoadedLevelFile& file) {
    if (path == "-") {
        return ReadLevelFileFrom(path, file);  // a stream's size is known only at its end
    }
    if (const Result read = ReadFileStart(path, file.bytes, kFirstLevelBytes); !read) {
        return read;
    }
    const qint64 fileSize = QFileInfo(path).size();
    file.fileSize = fileSize;
    if (StartsAsRecoveryFile(BytesOf(std::as_const(file.bytes)))) {
        // The copy is compressed: read whole, up to one byte more than its larger form has,
        // enough to tell one that is too long.
        constexpr qint64 kMostCopyBytes =
            static_cast<qint64>(kRecoveryTrailerOffset + kRecoveryTrailerBytes) + 1;
        if (const Result read = ReadFileStart(path, file.bytes, kMostCopyBytes); !read) {
            return read;
        }
        if (const Result copy = TakeRecoveryCopy(path, file); !copy) {
            return copy;
        }
        const LevelFileProblem problem =
            CheckLevelFile(BytesOf(std::as_const(file.bytes)), file.header);
        return Refusal(path, file, problem, file.bytes.size());
    }
    const LevelFileProblem problem =
        CheckLevelFileStart(BytesOf(std::as_const(file.bytes)),
                            static_cast<std::uint64_t>(std::max<qint64>(fileSize, 0)), file.header);
    return Refusal(path, file, problem, fileSize);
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
