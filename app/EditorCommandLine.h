#pragma once

#include <QString>
#include <QStringList>

#include "files/Result.h"

namespace LevelEditor {

// The editor's command line. The editor works on one level file in its working folder:
// "Levels.dat" of the folder the command line names (or of the working folder as it is), or the
// level file it names, as a file manager or a menu opens one, in that file's folder.

// The name the editor is installed under, which its help and messages use.
inline const QString kEditorProgramName = QStringLiteral("level-editor");

struct EditorStart {
    enum class Action {
        Run,     // start the editor in folder, on file
        Print,   // print text on standard output and end (--help, --version)
        Refuse,  // say text on standard error and end with exit code 2
    };
    Action action = Action::Run;
    QString folder;  // Run: the folder to work in, absolute; empty: the working folder as it is
    QString file;    // Run: the level file to work on, absolute; empty: "Levels.dat" of folder
    QString text;    // Print: what to print; Refuse: why, one line
};

// Reads arguments (the program first, as argv gives them): "--folder DIR", or one path, a
// folder to work in or a level file to work on, in its folder; "--help" and "--version". A folder
// that is not there, a path to nothing, both forms at once, two paths or an unknown option are
// refused. Qt's own options are not taken: the environment sets what they would
// (QT_QPA_PLATFORM, DISPLAY). Needs no application object, so that --help works without a
// display.
EditorStart ReadEditorCommandLine(const QStringList& arguments);

// Makes folder the working folder of the program, or says why it cannot be.
Result EnterWorkFolder(const QString& folder);

// Whether the editor can work on the level file at path: it is one that "Загрузить" would
// load; otherwise why not, naming the file, as a refused Load says. Nothing is written.
Result OpenableLevelFile(const QString& path);

}  // namespace LevelEditor
