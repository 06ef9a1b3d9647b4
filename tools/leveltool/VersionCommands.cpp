#include "VersionCommands.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QThread>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <utility>

#include "LevelToolCommands.h"
#include "ToolFiles.h"
#include "ToolPictures.h"
#include "exchange/ConflictsJson.h"
#include "files/Counted.h"
#include "files/MessageText.h"
#include "files/WholeFile.h"
#include "level/ByteView.h"
#include "pack/CellText.h"
#include "pack/DiffPicture.h"
#include "pack/LevelBlocks.h"
#include "pack/LevelDiff.h"
#include "pack/LevelListing.h"
#include "pack/LevelMerge.h"

namespace LevelEditor {

namespace {

// What git gives for the side of a diff where the file does not exist.
const QString kNoFile = QStringLiteral("/dev/null");

// A file of no level, as the editor would save one that holds nothing.
QByteArray NoLevels() {
    QByteArray bytes(static_cast<qsizetype>(kFileHeaderBytes), '\0');
    PutInt32(reinterpret_cast<std::uint8_t*>(bytes.data()), kSavedMagic);
    return bytes;
}

Result ReadVersion(const QString& path, LoadedLevelFile& file) {
    if (path == kNoFile) {
        file.bytes = NoLevels();
        return {};
    }
    return ReadLevelFileFrom(path, file);
}

// The base of a merge: git gives an empty file when both sides added the file (an add/add
// conflict), which is a file of no level.
Result ReadBase(const QString& path, LoadedLevelFile& file) {
    const QFileInfo base(path);
    if (path != "-" && base.isFile() && base.size() == 0) {
        file.bytes = NoLevels();
        return {};
    }
    return ReadLevelFileFrom(path, file);
}

// A message about the file at path without the path in front: the file git hands over is a
// temporary one, which says nothing to whoever reads the message.
QString WithoutPath(const QString& message, const QString& path) {
    const QString place = DescribedInput(path) + ": ";
    return message.startsWith(place) ? message.mid(place.size()) : message;
}

// A message about one side of a merge named by the name git gives (--name), not by git's
// temporary file.
Result AboutSide(const Result& result, const QString& path, const QString& name, const char* side) {
    if (result || name.isEmpty()) {
        return result;
    }
    return Result::Failure(
        QString("%1 (%2): %3")
            .arg(Quoted(name, -1), QLatin1String(side), WithoutPath(result.Message(), path)));
}

// Reads the files in turn with read, stopping at the first it refuses.
template <typename Read>
Result ReadEach(std::initializer_list<std::pair<QString, LoadedLevelFile*>> files, Read read) {
    for (const auto& [path, file] : files) {
        if (Result done = read(path, *file); !done) {
            return done;
        }
    }
    return {};
}

int WriteDiffPicture(const LevelBlocks& before, const LevelBlocks& after, const LevelFileDiff& diff,
                     const QString& picture) {
    if (diff.changedLevels.empty()) {
        QTextStream(stdout) << Quoted(picture, -1) << ": no cell changed; no picture written\n";
        return kExitOk;
    }
    std::unique_ptr<Art> art;
    if (const Result loaded = LoadArt(art); !loaded) {
        return ReportError(loaded.Message());
    }
    return WritePng(DrawDiffPicture(before, after, diff.changedLevels, QThread::idealThreadCount(),
                                    [&](const LevelGrid& grid) { return art->maker->Draw(grid); }),
                    picture);
}

QString MergeSummary(const MergeOutcome& outcome) {
    QString summary = QString("merged: %1 from ours, %2 from theirs, %3 alike on both sides")
                          .arg(Counted(outcome.cellsFromOurs, "cell", "cells"))
                          .arg(outcome.cellsFromTheirs)
                          .arg(outcome.cellsAlike);
    if (!outcome.conflicts.isEmpty()) {
        summary += QString("; %1, where ours is kept")
                       .arg(Counted(outcome.conflicts.size(), "conflict", "conflicts"));
    }
    return summary;
}

// The conflicts file of the merged file beside which git or the command line put it: beside the
// name git gives (its path from the top of the work tree, where git runs the driver), or else
// beside the output; none for standard output.
QString ConflictsFileOf(const QString& output, const QString& name) {
    if (!name.isEmpty()) {
        return ConflictsFileBeside(name);
    }
    return output == "-" ? QString() : ConflictsFileBeside(output);
}

// Writes the cells in conflict for the editor to walk, or removes the file an earlier merge left
// when there are none (it would send the designer to cells decided since). A line for the
// listing says what was done; empty when nothing was.
Result KeepConflictsFile(const QString& path, const MergeConflicts& conflicts, QString& line) {
    if (path.isEmpty()) {
        return {};
    }
    if (!conflicts.empty()) {
        if (const Result written = WriteOutput(path, ConflictsText(conflicts)); !written) {
            return written;
        }
        line = QString("the cells in conflict are listed in %1, for the editor (F8)")
                   .arg(Quoted(path, -1));
        return {};
    }
    const QFileInfo earlier(path);
    if (!earlier.isFile()) {
        return {};
    }
    if (!QFile::remove(path)) {
        return Result::Failure(
            QString("%1: cannot remove the conflicts of an earlier merge").arg(Quoted(path, -1)));
    }
    line = QString("%1 of an earlier merge removed: no cell is in conflict").arg(Quoted(path, -1));
    return {};
}

// The conflicts listed beside path that its cells still hold ours at, in the merge's words.
QStringList OpenConflictLines(const QString& path, const LoadedLevelFile& file, QString& problem) {
    const QString conflictsPath = ConflictsFileBeside(path);
    if (!QFileInfo::exists(conflictsPath)) {
        problem = QString("no %1 beside it says which cells are in conflict")
                      .arg(Quoted(QFileInfo(conflictsPath).fileName(), -1));
        return {};
    }
    QByteArray text;
    MergeConflicts conflicts;
    if (const Result read = ReadWholeFile(conflictsPath, text, kMostConflictsTextBytes); !read) {
        problem = read.Message();
        return {};
    }
    if (const Result parsed = ReadConflictsText(text, conflicts); !parsed) {
        problem = QString("%1: %2").arg(Quoted(conflictsPath, -1), parsed.Message());
        return {};
    }
    const LevelBlocks blocks(BytesOf(std::as_const(file.bytes)));
    QStringList lines;
    for (const MergeConflict& conflict : conflicts) {
        if (BlockCell(blocks.Block(conflict.level), conflict.row, conflict.column) !=
            conflict.ours) {
            continue;
        }
        lines << QString("level %1, column %2, row %3: ours %4; theirs %5")
                     .arg(conflict.level + 1)
                     .arg(conflict.column)
                     .arg(conflict.row)
                     .arg(DifferingFieldsText(conflict.ours, conflict.theirs),
                          DifferingFieldsText(conflict.theirs, conflict.ours));
    }
    return lines;
}

}  // namespace

int RunDiff(const QString& before, const QString& after, const QString& picture) {
    // The listing goes to standard output, so the picture goes to a file of its own.
    if (!picture.isEmpty() && (picture == "-" || !PngOutputProblem(picture).isEmpty())) {
        return ReportError(QString("--picture %1: the picture is a PNG file; give a name that "
                                   "ends in .png")
                               .arg(Quoted(picture, -1)));
    }
    LoadedLevelFile was;
    LoadedLevelFile is;
    if (const Result read = ReadEach({{before, &was}, {after, &is}}, ReadLevelFileFrom); !read) {
        return ReportError(read.Message());
    }
    if (!picture.isEmpty()) {
        if (const Result apart = OutputIsNoInput(picture, {before, after}); !apart) {
            return ReportError(apart.Message());
        }
    }
    const LevelBlocks wasBlocks(BytesOf(std::as_const(was.bytes)));
    const LevelBlocks isBlocks(BytesOf(std::as_const(is.bytes)));
    const LevelFileDiff diff = DiffLevelFiles(wasBlocks, isBlocks);
    QTextStream out(stdout);
    for (const QString& line : diff.lines) {
        out << line << '\n';
    }
    if (diff.lines.isEmpty()) {
        out << Quoted(DescribedInput(before), -1) << " and " << Quoted(DescribedInput(after), -1)
            << " hold the same levels\n";
    }
    out.flush();
    if (!picture.isEmpty()) {
        if (const int written = WriteDiffPicture(wasBlocks, isBlocks, diff, picture);
            written != kExitOk) {
            return written;
        }
    }
    return diff.lines.isEmpty() ? kExitOk : kExitOdd;
}

int RunGitDiff(const QString& path, const QString& before, const QString& after) {
    LoadedLevelFile was;
    LoadedLevelFile is;
    const QString name = Quoted(path, -1);
    QTextStream out(stdout);
    // A version the editor refuses is a line of the diff: git stops the whole log or diff at a
    // command that fails.
    const Result readBefore = ReadVersion(before, was);
    const Result readAfter = ReadVersion(after, is);
    if (!readBefore || !readAfter) {
        if (!readBefore) {
            out << name
                << ": the old version is refused: " << WithoutPath(readBefore.Message(), before)
                << '\n';
        }
        if (!readAfter) {
            out << name
                << ": the new version is refused: " << WithoutPath(readAfter.Message(), after)
                << '\n';
        }
        return kExitOk;
    }
    const LevelFileDiff diff = DiffLevelFiles(LevelBlocks(BytesOf(std::as_const(was.bytes))),
                                              LevelBlocks(BytesOf(std::as_const(is.bytes))));
    for (const QString& line : diff.lines) {
        out << name << ": " << line << '\n';
    }
    if (diff.lines.isEmpty()) {
        out << name << ": the same levels; only bytes that the editor ignores differ\n";
    }
    return kExitOk;
}

int RunUnmergedDiff(const QString& path) {
    const QString name = Quoted(path, -1);
    QTextStream out(stdout);
    LoadedLevelFile file;
    if (const Result read = ReadLevelFileFrom(path, file); !read) {
        out << name << ": unmerged, and refused: " << WithoutPath(read.Message(), path) << '\n';
        return kExitOk;
    }
    QString problem;
    const QStringList lines = OpenConflictLines(path, file, problem);
    if (!problem.isEmpty()) {
        out << name << ": unmerged; " << problem << '\n';
        return kExitOk;
    }
    out << name << ": unmerged: "
        << (lines.isEmpty() ? QString("no cell holds ours where the merge left a conflict")
                            : Counted(lines.size(), "cell in conflict holds ours",
                                      "cells in conflict hold ours"))
        << '\n';
    for (const QString& line : lines) {
        out << name << ": " << line << '\n';
    }
    return kExitOk;
}

int RunList(const QString& path) {
    LoadedLevelFile file;
    QTextStream out(stdout);
    // The listing of a file the editor refuses says why, in one line: git stops a log or a
    // diff at a textconv that fails.
    if (const Result read = ReadLevelFileFrom(path, file); !read) {
        out << "refused: " << WithoutPath(read.Message(), path) << '\n';
        return kExitOk;
    }
    WriteLevelListing(LevelBlocks(BytesOf(std::as_const(file.bytes))), out);
    return kExitOk;
}

int RunMerge(const QString& base, const QString& ours, const QString& theirs, const QString& output,
             const QString& name) {
    LoadedLevelFile baseFile;
    LoadedLevelFile oursFile;
    LoadedLevelFile theirsFile;
    if (const Result read = AboutSide(ReadBase(base, baseFile), base, name, "base"); !read) {
        return ReportError(read.Message());
    }
    if (const Result read = AboutSide(ReadLevelFileFrom(ours, oursFile), ours, name, "ours");
        !read) {
        return ReportError(read.Message());
    }
    if (const Result read =
            AboutSide(ReadLevelFileFrom(theirs, theirsFile), theirs, name, "theirs");
        !read) {
        return ReportError(read.Message());
    }
    if (const Result apart = OutputIsNoInput(output, {base, theirs}); !apart) {
        return ReportError(apart.Message());
    }
    const MergeOutcome outcome =
        MergeLevelFiles(LevelBlocks(BytesOf(std::as_const(baseFile.bytes))),
                        LevelBlocks(BytesOf(std::as_const(oursFile.bytes))),
                        LevelBlocks(BytesOf(std::as_const(theirsFile.bytes))));
    if (const Result written =
            AboutSide(WriteOutput(output, outcome.bytes), output, name, "merged");
        !written) {
        return ReportError(written.Message());
    }
    QString conflictsLine;
    if (const Result kept =
            KeepConflictsFile(ConflictsFileOf(output, name), outcome.cellConflicts, conflictsLine);
        !kept) {
        return ReportError(kept.Message());
    }
    QTextStream out(output == "-" ? stderr : stdout);
    const QString shown = Quoted(name.isEmpty() ? DescribedOutput(output) : name, -1);
    for (const QStringList* lines : {&outcome.conflicts, &outcome.notes}) {
        for (const QString& line : *lines) {
            out << shown << ": " << line << '\n';
        }
    }
    out << shown << ": " << MergeSummary(outcome) << '\n';
    if (!conflictsLine.isEmpty()) {
        out << shown << ": " << conflictsLine << '\n';
    }
    return outcome.conflicts.isEmpty() ? kExitOk : kExitOdd;
}

}  // namespace LevelEditor
