#include "VersionCommands.h"

#include <QTextStream>
#include <QThread>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <utility>

#include "LevelToolCommands.h"
#include "ToolFiles.h"
#include "ToolPictures.h"
#include "level/ByteView.h"
#include "level/Counted.h"
#include "level/MessageText.h"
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
    if (const Result read = ReadEach({{before, &was}, {after, &is}}, ReadVersion); !read) {
        return ReportError(read.Message());
    }
    const LevelFileDiff diff = DiffLevelFiles(LevelBlocks(BytesOf(std::as_const(was.bytes))),
                                              LevelBlocks(BytesOf(std::as_const(is.bytes))));
    const QString name = Quoted(path, -1);
    QTextStream out(stdout);
    for (const QString& line : diff.lines) {
        out << name << ": " << line << '\n';
    }
    if (diff.lines.isEmpty()) {
        out << name << ": the same levels; only bytes that the editor ignores differ\n";
    }
    return kExitOk;
}

int RunList(const QString& path) {
    LoadedLevelFile file;
    if (const Result read = ReadLevelFileFrom(path, file); !read) {
        return ReportError(read.Message());
    }
    QTextStream out(stdout);
    WriteLevelListing(LevelBlocks(BytesOf(std::as_const(file.bytes))), out);
    return kExitOk;
}

int RunMerge(const QString& base, const QString& ours, const QString& theirs, const QString& output,
             const QString& name) {
    LoadedLevelFile baseFile;
    LoadedLevelFile oursFile;
    LoadedLevelFile theirsFile;
    if (const Result read = ReadEach({{base, &baseFile}, {ours, &oursFile}, {theirs, &theirsFile}},
                                     ReadLevelFileFrom);
        !read) {
        return ReportError(read.Message());
    }
    const MergeOutcome outcome =
        MergeLevelFiles(LevelBlocks(BytesOf(std::as_const(baseFile.bytes))),
                        LevelBlocks(BytesOf(std::as_const(oursFile.bytes))),
                        LevelBlocks(BytesOf(std::as_const(theirsFile.bytes))));
    if (const Result written = WriteOutput(output, outcome.bytes); !written) {
        return ReportError(written.Message());
    }
    QTextStream out(output == "-" ? stderr : stdout);
    const QString shown = Quoted(name.isEmpty() ? DescribedOutput(output) : name, -1);
    for (const QStringList* lines : {&outcome.conflicts, &outcome.notes}) {
        for (const QString& line : *lines) {
            out << shown << ": " << line << '\n';
        }
    }
    out << shown << ": " << MergeSummary(outcome) << '\n';
    return outcome.conflicts.isEmpty() ? kExitOk : kExitOdd;
}

}  // namespace LevelEditor
