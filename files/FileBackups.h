#pragma once

#include <QString>

#include "files/DatedFiles.h"
#include "files/Result.h"

namespace LevelEditor {

// A backup of a file taken into a series of dated files before the file is replaced: kept once
// the replacement went through, removed when it failed, so that a failed write pushes no real
// backup out of the series.
class PendingBackup {
public:
    // Takes replaced (the regular file that writing path would replace, which may lie at the
    // end of a link at path) into series, making its folder when needed, unless there is no
    // such file or it holds the bytes the newest backup holds (files larger than
    // mostComparedBytes are never taken for equal). A hard link costs neither time nor space;
    // where the file system has none, the file is copied. The backup is on the disk, its
    // folder synced, before this returns.
    Result Take(const QString& path, const QString& replaced, const DatedFiles& series,
                qint64 mostComparedBytes);
    // The replacement went through: older backups beyond those the series keeps go, never this
    // one. Gives the backup's path (empty when none was taken).
    QString Keep() const;
    // The replacement failed: the backup goes.
    void Drop() const;

private:
    DatedFiles series_;
    QString name_;  // in series_.folder; empty when nothing was taken
};

}  // namespace LevelEditor
