#pragma once

#include <QString>
#include <QStringList>

#include "level/Result.h"

namespace LevelEditor {

// Files kept under names of their own with the local time they were made, such as the set-aside
// recovery copies ("Levels.recovery.2026-12-17_10-06-40.dat") and the backups of the level file
// that a Save replaces: the newest few are kept, the older ones removed. A second file in the
// same second gets "_2", "_3", ... before the suffix, so that the names sort by age.
struct DatedFiles {
    QString folder;
    QString prefix;  // "Levels.recovery."
    QString suffix;  // ".dat"
    int kept;        // how many of the newest stay

    // A name in the series for now that no file has yet.
    QString FreeName() const;
    // The files of the series in folder, newest first.
    QStringList Newest() const;
    // Removes the files of the series beyond the newest kept; gives the first failure.
    Result Prune() const;
    // Moves the file at path into the series under a free name, never over another file, then
    // prunes; gives the name it went to. On failure the file is where it was.
    Result MoveIn(const QString& path, QString& name) const;
};

}  // namespace LevelEditor
