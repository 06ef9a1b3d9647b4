#pragma once

#include <QString>

namespace LevelEditor {

// The five commands of leveltool. Each prints its results on standard output and its
// errors on standard error (one line naming the file and what is wrong) and returns the
// program's exit code.

enum LevelToolExit {
    kExitOk = 0,     // done; for check: the editor loads the file and nothing is odd
    kExitOdd = 1,    // check: the editor loads the file, but something is odd; import: the
                     // file is written, but check would call something in it odd
    kExitError = 2,  // the command could not be done, or the editor would refuse the file
};

int RunInfo(const QString& path);
int RunCheck(const QString& path);
int RunExport(const QString& path, const QString& output);
int RunImport(const QString& path, const QString& output);

struct RenderRequest {
    QString path;
    QString output;
    int level = 1;         // 1..100, as the editor shows levels
    double scale = 1.0;    // 0 < scale <= 1
    bool minimap = false;  // the overview map instead of the whole level
};
int RunRender(const RenderRequest& request);

// Writes "leveltool: message" to standard error and gives kExitError.
int ReportError(const QString& message);

}  // namespace LevelEditor
