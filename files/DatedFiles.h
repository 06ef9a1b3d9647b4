#pragma once

#include <QString>
#include <QStringList>

#include "files/Result.h"

namespace LevelEditor {

// Files kept under names of their own with the local time they were made, such as the set-aside
// recovery copies ("Levels.recovery.2026-12-17_10-06-40.dat") and the backups of the level file
// that a Save replaces: the newest few are kept, the older ones removed. A name that is taken
// (a second file in the same second, or a file of any kind already there) gets "_2", "_3", ...
// before the suffix.
//
// The time in a name is what the clock said, and a clock can be wrong (set back, a change of
// daylight saving time, another computer's files in a shared folder): which files are newest is
// told by when they were last written, and the file just made is never the one removed.
struct DatedFiles {
    QString folder;
    QString prefix;  // "Levels.recovery."
    QString suffix;  // ".dat"
    int kept;        // how many of the newest stay

    // A name in the series for now that nothing in folder has yet.
    QString FreeName() const;
    // The files of the series in folder, newest first: by the time they were last written, and
    // at the same time by their names.
    QStringList Newest() const;
    // Removes the files of the series beyond the newest kept, oldest first, but never the file
    // named justMade (a name in folder; empty for none); gives the first failure. The folder is
    // synced, so that what was just put there stays.
    Result Prune(const QString& justMade = {}) const;
    // Moves the file at path into the series under a free name, never over another file, then
    // prunes; gives the name it went to. On failure the file is where it was.
    Result MoveIn(const QString& path, QString& name) const;
};

}  // namespace LevelEditor
