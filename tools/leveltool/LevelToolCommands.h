#pragma once

#include <QByteArray>
#include <QString>

namespace LevelEditor {

// The commands of leveltool (render and legend: RenderCommand.h). Each prints its results on
// standard output and its errors on standard error (one line naming the file and what is wrong) and
// returns the program's exit code.

enum LevelToolExit {
    kExitOk = 0,     // done; for check: the editor loads the file and nothing is odd
    kExitOdd = 1,    // check: the editor loads the file, but something is odd; import: the
                     // file is written, but check would call something in it odd
    kExitError = 2,  // the command could not be done, or the editor would refuse the file
};

// Whether check looks at the design of the levels, and the rules file it names (empty: the one
// beside the file checked, "levels.rules", when there is one).
struct DesignChoice {
    bool design = true;
    QString rules;
};

int RunInfo(const QString& path);
int RunCheck(const QString& path, const DesignChoice& design = {});
int RunExport(const QString& path, const QString& output);
int RunImport(const QString& path, const QString& output);

// Writes a level file that import or import-tmx made ("-": standard output), then says on
// standard error the note (unless empty) and what check would call odd in it: kExitOdd when
// something is, else kExitOk.
int WriteImportedLevelFile(const QString& output, const QByteArray& data, const QString& note = {});

// Writes "leveltool: message" to standard error, on one line and without control characters
// whatever the message holds, and gives kExitError.
int ReportError(const QString& message);

// Writes a line to standard error that says what a command did besides what was asked (a
// header taken as the editor's, old maps left in a folder); it changes no exit code.
void ReportNote(const QString& line);

}  // namespace LevelEditor
