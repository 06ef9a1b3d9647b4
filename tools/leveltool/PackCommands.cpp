/*
 * Carries out the commands that rearrange the levels of a file or replace cells in them, from a
 * finished request to an exit code. The file is read into memory, the change is planned or made
 * there, and writing comes last, so a request refused on the way leaves the file on disk as it
 * was. The report follows once any write has succeeded, on the standard stream that does not carry
 * the file.
 */
#include "PackCommands.h"

#include <QTextStream>
#include <cstdio>
#include <utility>

#include "LevelToolCommands.h"
#include "ToolFiles.h"
#include "files/Counted.h"
#include "files/MessageText.h"
#include "level/ByteView.h"
#include "level/TileCodes.h"
#include "pack/LevelBlocks.h"

namespace LevelEditor {

namespace {

// What a command says about the file goes where the file does not.
QTextStream ReportStream(const QString& output) {
    return QTextStream(output == "-" ? stderr : stdout);
}

QString NameOf(const QString& output) {
    return Quoted(DescribedOutput(output), -1);
}

// The levels the request names, checked against the file, as indices from 0.
Result ReplacedLevels(const ReplaceRequest& request, int levels, int& first, int& last) {
    // Without this test a file with no level would give a last index of -1.
    if (levels == 0) {
        return Result::Failure("the file holds no level");
    }
    if (request.firstLevel == 0) {
        first = 0;
        last = levels - 1;
        return {};
    }
    // Only the upper end is tested against the file: the command line has already made sure that
    // firstLevel is at least 1 and not after lastLevel.
    if (request.lastLevel > levels) {
        return Result::Failure(QString("--levels %1-%2: the file holds %3")
                                   .arg(request.firstLevel)
                                   .arg(request.lastLevel)
                                   .arg(HeldLevelsText(levels)));
    }
    // Levels 3 to 5 become indices 2 to 4, both ends included.
    first = request.firstLevel - 1;
    last = request.lastLevel - 1;
    return {};
}

// A tile code without a picture shows the picture drawn before it: the replacement is made as
// asked, and the user hears of it.
bool WritesTileWithoutPicture(const ReplaceRequest& request) {
    return request.to.thing == ReplacedThing::Tile &&
           !HasPicture(static_cast<std::uint8_t>(request.to.value));
}

void PrintReplaceOutcome(const ReplaceRequest& request, const ReplaceOutcome& outcome) {
    QTextStream out = ReportStream(request.output);
    const QString name = NameOf(request.output);
    for (const ReplacedInLevel& level : outcome.levels) {
        out << name << ": level " << level.level + 1 << ": "
            << Counted(level.cells, "cell", "cells") << '\n';
    }
    for (const QString& line : outcome.counterLines) {
        out << name << ": " << line << '\n';
    }
    out << name << ": " << ReplacementText(request.from, request.to) << ": "
        << Counted(outcome.cells, "cell", "cells") << " in "
        << Counted(static_cast<qint64>(outcome.levels.size()), "level", "levels");
    // The second case repeats the condition under which RunReplace leaves a file alone: no cell
    // replaced and the output is the input. Change the two together, or the report will be wrong.
    if (request.dryRun) {
        out << " (dry run: nothing written)";
    } else if (outcome.cells == 0 && request.output == request.path) {
        out << "; nothing written";
    }
    out << '\n';
    if (outcome.cells > 0 && WritesTileWithoutPicture(request)) {
        out << name << ": tile code " << CodeName(static_cast<std::uint8_t>(request.to.value))
            << " has no picture; the editor repeats the picture drawn before it\n";
    }
}

}  // namespace

int RunLevelOperation(const LevelOperationRequest& request) {
    LoadedLevelFile file;
    if (const Result read = ReadLevelFileFrom(request.path, file); !read) {
        return ReportError(read.Message());
    }
    const LevelBlocks blocks(BytesOf(std::as_const(file.bytes)));
    LevelSources sources;
    // The plan fills sources, which then both builds the new file and describes it, so the report
    // matches what was written.
    if (const Result planned =
            PlanLevelOperation(blocks, request.operation, request.first, request.second, sources);
        !planned) {
        return ReportError(planned.About(Quoted(DescribedInput(request.path), -1)).Message());
    }
    if (const Result written = WriteOutput(request.output, RearrangedLevelFile(blocks, sources));
        !written) {
        return ReportError(written.Message());
    }
    QTextStream out = ReportStream(request.output);
    // Described from the blocks read at the start, so it makes no difference that the output may
    // have just replaced the input on disk.
    for (const QString& line : DescribeRearrangement(blocks, sources)) {
        out << NameOf(request.output) << ": " << line << '\n';
    }
    return kExitOk;
}

int RunReplace(const ReplaceRequest& request) {
    LoadedLevelFile file;
    if (const Result read = ReadLevelFileFrom(request.path, file); !read) {
        return ReportError(read.Message());
    }
    int first = 0;
    int last = 0;
    if (const Result levels =
            ReplacedLevels(request, StoredLevels(file.header.levelCount), first, last);
        !levels) {
        return ReportError(levels.About(Quoted(DescribedInput(request.path), -1)).Message());
    }
    const ReplaceOutcome outcome =
        ReplaceInLevels(file.bytes, first, last, request.from, request.to, !request.dryRun);
    // In place, a file in which nothing changed is left alone.
    const bool writes = !request.dryRun && (outcome.cells > 0 || request.output != request.path);
    // When the output is another file it is written even if no cell matched, so the user still
    // gets the file asked for.
    if (writes) {
        if (const Result written = WriteOutput(request.output, file.bytes); !written) {
            return ReportError(written.Message());
        }
    }
    PrintReplaceOutcome(request, outcome);
    // Any write has succeeded by now, so kExitOdd does not mean failure. A counter that disagreed
    // counts even when no cell was replaced; a tile without a picture counts only when at least
    // one was, in a dry run too.
    const bool noted =
        outcome.counterDisagreed || (outcome.cells > 0 && WritesTileWithoutPicture(request));
    return noted ? kExitOdd : kExitOk;
}

}  // namespace LevelEditor
