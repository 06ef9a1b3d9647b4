#pragma once

#include <QString>
#include <QStringList>

#include "files/Result.h"

namespace LevelEditor {

// The editor's command line. The editor works on "Levels.dat" of its working folder; the
// command line only says which folder that is, so that a file manager or a menu can open it
// in the folder of a level file.

// The name the editor is installed under, which its help and messages use.
inline const QString kEditorProgramName = QStringLiteral("level-editor");

struct EditorStart {
    enum class Action {
        Run,     // start the editor in folder
        Print,   // print text on standard output and end (--help, --version)
        Refuse,  // say text on standard error and end with exit code 2
    };
    Action action = Action::Run;
    QString folder;  // Run: the folder to work in, absolute; empty: the working folder as it is
    QString text;    // Print: what to print; Refuse: why, one line
};

// Reads arguments (the program first, as argv gives them): "--folder DIR", or one path, a
// folder to work in or a file whose folder to work in; "--help" and "--version". A folder that
// is not there, a path to nothing, both forms at once, two paths or an unknown option are
// refused. Qt's own options are not taken: the environment sets what they would
// (QT_QPA_PLATFORM, DISPLAY). Needs no application object, so that --help works without a
// display.
EditorStart ReadEditorCommandLine(const QStringList& arguments);

// Makes folder the working folder of the program, or says why it cannot be.
Result EnterWorkFolder(const QString& folder);

}  // namespace LevelEditor
