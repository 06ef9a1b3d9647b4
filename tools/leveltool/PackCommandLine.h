#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include "ToolOptions.h"

namespace LevelEditor {

// The command line of leveltool's commands on the pack (copy-level, move-level, swap-levels,
// insert-level, delete-level, replace, diff, merge, list and git-diff): their operands and
// options read, checked and handed to the command.

bool IsPackCommand(const QString& command);

// arguments: the command and its operands. Runs the command and gives its exit code; a command
// line that does not fit is refused with one line and kExitError.
int RunPackCommand(const QCommandLineParser& parser, const Options& options,
                   const QStringList& arguments);

}  // namespace LevelEditor
