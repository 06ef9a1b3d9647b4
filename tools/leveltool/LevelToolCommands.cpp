#include "LevelToolCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>
#include <cstdio>
#include <utility>

#include "ToolFiles.h"
#include "exchange/LevelJson.h"
#include "files/Counted.h"
#include "files/MessageText.h"
#include "level/ByteView.h"
#include "level/CellFindings.h"
#include "level/DesignChecks.h"
#include "level/LevelCheck.h"
#include "level/LevelFileNames.h"
#include "level/RecoveryFile.h"

namespace LevelEditor {

namespace {

QString CounterLine(const char* name, std::int32_t stored, std::int32_t found) {
    return QString("%1 %2 (cells %3)").arg(name).arg(stored).arg(found);
}

// One line when the file is the editor's recovery copy; empty otherwise. A copy of the first
// form kept the save count alone, later ones the level and the cursor, the latest the zoom too.
QString RecoveryCopyLine(const LoadedLevelFile& file) {
    if (!file.copy) {
        return {};
    }
    const RecoveryState& state = file.copy->state;
    const QString line =
        QString("the editor's recovery copy, save count %1").arg(state.levelsToSave);
    if (file.copy->version == kFirstRecoveryVersion) {
        return line;
    }
    const QString place = QString(", level %1 shown, cursor at column %2, row %3")
                              .arg(static_cast<qint64>(state.level) + 1)
                              .arg(state.cursorColumn)
                              .arg(state.cursorRow);
    // Copies of earlier versions did not record the zoom: they had only the nearest.
    if (file.copy->version < kRecoveryVersion) {
        return line + place;
    }
    return line + place + QString(", picture at 1:%1").arg(ZoomRatio(state.zoom));
}

// The rules file beside a level file, named after it as the editor names it: "levels.rules"
// beside "Levels.dat", "castle.rules" beside "castle.bin".
QString RulesFileBeside(const QString& path) {
    return QFileInfo(path).dir().filePath(LevelFileNames(path).rules);
}

// The rules check takes: those of the file it names, or else of the rules file beside the level
// file (none for standard input). The counters and the marks out of the cursor's reach are the
// file's own findings already, and are not said twice.
Result RulesForCheck(const QString& path, const DesignChoice& design, DesignRules& rules) {
    rules.counters = false;
    rules.reach = false;
    if (!design.rules.isEmpty()) {
        return ReadDesignRules(design.rules, rules, true);
    }
    return path == "-" ? Result() : ReadDesignRules(RulesFileBeside(path), rules);
}

// A line for each design problem of the first levels of store, level by level: the level's own
// ("level 1: design: no start mark (G) on the level (start)"), then its cells, those that share
// a problem on one line as the other findings are, then how many cells past those named break a
// rule, after the cells they follow.
QStringList DesignLines(const LevelStore& store, int levels, const DesignRules& rules) {
    QStringList lines;
    for (int level = 0; level < levels; ++level) {
        CellFindings cells(level);
        QStringList pastCells;
        for (const DesignProblem& problem : CheckLevelDesign(store, level, rules)) {
            const QString what = QString("design: %1 (%2)").arg(problem.english, problem.check);
            if (problem.OfCell()) {
                cells.Add({level, problem.row, problem.column}, what);
            } else {
                (problem.cellsPastKept ? pastCells : lines)
                    << QString("level %1: %2").arg(level + 1).arg(what);
            }
        }
        cells.AppendLines(lines);
        lines += pastCells;
    }
    return lines;
}

// The lines of check about a file, each after the name of the file.
void PrintOddities(QTextStream& out, const QString& name, const QStringList& oddities) {
    for (const QString& line : oddities) {
        out << Quoted(name, -1) << ": " << line << '\n';
    }
}

}  // namespace

int ReportError(const QString& message) {
    // Each part quoted from a file or path has been through Quoted already; this keeps the line
    // whole and harmless even for a message that a part slipped into unquoted.
    QTextStream(stderr) << "leveltool: " << Quoted(message, -1) << Qt::endl;
    return kExitError;
}

void ReportNote(const QString& line) {
    QTextStream(stderr) << Quoted(line, -1) << Qt::endl;
}

int RunInfo(const QString& path) {
    LoadedLevelFile file;
    if (const Result loaded = LoadLevelFileFrom(path, file); !loaded) {
        return ReportError(loaded.Message());
    }
    QTextStream out(stdout);
    out << "file: " << Quoted(path, -1) << '\n'
        << "size: " << Counted(file.fileSize, "byte", "bytes") << '\n'
        << "magic: " << file.header.magic << '\n'
        << "levelCount: " << file.header.levelCount << '\n';
    if (const QString copy = RecoveryCopyLine(file); !copy.isEmpty()) {
        out << "kind: " << copy << '\n';
    }
    for (int level = 0; level < StoredLevels(file.header.levelCount); ++level) {
        const LevelCellCounts counts = CountLevelCells(*file.store, level);
        out << "level " << level + 1 << ": "
            << CounterLine("platformCount", file.store->platformCount[level], counts.platforms)
            << ", " << CounterLine("bonusCount", file.store->bonusCount[level], counts.bonuses)
            << ", " << CounterLine("enemyCount", file.store->enemyCount[level], counts.enemies)
            << '\n';
    }
    out.flush();
    return kExitOk;
}

int RunCheck(const QString& path, const DesignChoice& design) {
    // A rules file that cannot be read stops the check before anything else is looked at.
    DesignRules rules;
    if (design.design) {
        if (const Result read = RulesForCheck(path, design, rules); !read) {
            return ReportError(read.Message());
        }
    }
    LoadedLevelFile file;
    if (const Result loaded = LoadLevelFileFrom(path, file); !loaded) {
        return ReportError(loaded.Message());
    }
    QStringList oddities = FindLevelOddities(BytesOf(std::as_const(file.bytes)));
    if (file.copy) {
        oddities = FindRecoveryStateOddities(file.copy->state) + oddities;
    }
    if (design.design) {
        // The levels a Save writes: the file's own, or the save count of a recovery copy.
        const int levels =
            StoredLevels(file.copy ? file.copy->state.levelsToSave : file.header.levelCount);
        oddities += DesignLines(*file.store, levels, rules);
    }
    QTextStream out(stdout);
    if (const QString copy = RecoveryCopyLine(file); !copy.isEmpty()) {
        out << Quoted(path, -1) << ": " << copy << '\n';
    }
    PrintOddities(out, path, oddities);
    if (oddities.isEmpty()) {
        out << Quoted(path, -1) << ": the editor loads it and nothing is odd\n";
    }
    out.flush();
    return oddities.isEmpty() ? kExitOk : kExitOdd;
}

int RunExport(const QString& path, const QString& output) {
    LoadedLevelFile file;
    if (const Result loaded = LoadLevelFileFrom(path, file); !loaded) {
        return ReportError(loaded.Message());
    }
    if (const Result apart = OutputIsNoInput(output, {path}); !apart) {
        return ReportError(apart.Message());
    }
    if (const Result written = WriteOutput(output, ExportLevelJson(*file.store, file.header));
        !written) {
        return ReportError(written.Message());
    }
    return kExitOk;
}

int RunImport(const QString& path, const QString& output) {
    QByteArray text;
    if (const Result read = ReadInput(path, text); !read) {
        return ReportError(read.Message());
    }
    auto store = std::make_unique<LevelStore>();
    LevelFileHeader header;
    if (const Result imported = ImportLevelJson(text, *store, header); !imported) {
        return ReportError(imported.About(DescribedInput(path)).Message());
    }
    if (const Result apart = OutputIsNoInput(output, {path}); !apart) {
        return ReportError(apart.Message());
    }
    // Encoded straight into the buffer that is written, so a 20 MB file is not copied.
    QByteArray data(static_cast<qsizetype>(EncodedLevelFileSize(header.levelCount)),
                    Qt::Uninitialized);
    EncodeLevelFileInto(*store, header.levelCount, BytesOf(data), header.magic);
    store.reset();  // the check below decodes a store of its own
    return WriteImportedLevelFile(output, data);
}

int WriteImportedLevelFile(const QString& output, const QByteArray& data, const QString& note) {
    if (const Result written = WriteOutput(output, data); !written) {
        return ReportError(written.Message());
    }
    if (!note.isEmpty()) {
        ReportNote(note);
    }
    // The text may hold what the editor would never write (a tile without a picture, a speed
    // it cannot set): the file is written as asked, and the user hears now what check would
    // say of it. On standard error, since the file itself may go to standard output.
    const QStringList oddities = FindLevelOddities(BytesOf(data));
    QTextStream err(stderr);
    PrintOddities(err, DescribedOutput(output), oddities);
    err.flush();
    return oddities.isEmpty() ? kExitOk : kExitOdd;
}

}  // namespace LevelEditor
