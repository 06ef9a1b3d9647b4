#pragma once

#include <QString>

namespace LevelEditor {

// leveltool's commands for level files under version control: what changed from one file to
// another, a file as lines for git's textconv, the diff as git's external diff command calls it,
// and the three-way merge as git's merge driver.

// Prints what changed from before to after (pack/LevelDiff.h), with picture (a PNG file, or
// empty for none) showing each changed level before and after. Exit 0 when they hold the same
// levels, 1 when they differ, 2 when a file is refused or the picture cannot be written.
int RunDiff(const QString& before, const QString& after, const QString& picture);

// The diff as git's diff.<driver>.command calls it, the file at path given as its old and new
// versions ("/dev/null" for none: a file of no level): every line after the path. A version the
// editor refuses is a line that says why. Exit 0: git stops its whole log or diff at any other.
int RunGitDiff(const QString& path, const QString& before, const QString& after);

// The diff as git calls it for a file whose merge stopped on conflicts (git diff --ours or
// --theirs): with the path alone, which names the file in the work tree. The cells listed in
// the conflicts file beside it where the file still holds ours, in the merge's words. Exit 0.
int RunUnmergedDiff(const QString& path);

// Prints the file as lines (pack/LevelListing.h), as git's textconv; a file the editor refuses
// is one line that says why. Exit 0: git stops its whole log at any other.
int RunList(const QString& path);

// Merges ours and theirs from base (pack/LevelMerge.h) into output, which is ours itself for
// git's merge driver; the listing and the messages name the file name (git's %P; empty: output),
// not git's temporary files. An empty base (git's base when both sides added the file) is a file
// of no level. Exit 0 when merged cleanly, 1 when there are conflicts (each listed; ours is kept
// there), 2 when a file is refused, and then nothing is written. The cells in conflict are written
// to the conflicts file beside the file (name, or else output; "Levels.conflicts" beside
// "Levels.dat") for the editor to walk; a clean merge removes the one an earlier merge left.
int RunMerge(const QString& base, const QString& ours, const QString& theirs, const QString& output,
             const QString& name);

}  // namespace LevelEditor
