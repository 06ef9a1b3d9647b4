#pragma once

#include <QString>
#include <QStringList>
#include <tuple>
#include <vector>

#include "files/Result.h"

namespace LevelEditor {

// Files kept under names of their own with the local time they were made, such as the set-aside
// recovery copies ("Levels.recovery.2026-12-17_10-06-40.17.dat") and the backups of the level
// file that a Save replaces: the newest few are kept, the older ones removed.
//
// The time in a name is what the clock said, and so is the time a file was last written; a
// clock can be wrong (set back by NTP, a dual boot or a restored snapshot, after files were made
// a day ahead). So each file made gets the next number of its series after the time ("….17.dat"
// after "….16.dat", whatever the times): the number is the order in which the series was made,
// and it alone says which files are newest. Files named by earlier editors, without a number
// ("Levels.recovery.2026-12-17_10-06-40.dat", "…_2.dat" for a second one in the same second),
// were made before any numbered one; among themselves they go by when they were last written,
// and a time still in the future, which no file written since the clock was right can have, is
// taken as older than any time already past. The file just made is never the one removed.
struct DatedFiles {
    QString folder;
    QString prefix;  // "Levels.recovery."
    QString suffix;  // ".dat"
    int kept;        // how many of the newest stay

    // A name in the series for now with the number after the highest in folder (1 for the
    // first), or the next one free when something else already has it.
    QString FreeName() const;
    // The files of the series in folder, newest first by the order above.
    QStringList Newest() const;
    // Removes the files of the series beyond the newest kept, oldest first, but never the file
    // named justMade (a name in folder; empty for none); gives the first failure. The folder is
    // synced, so that what was just put there stays.
    Result Prune(const QString& justMade = {}) const;
    // Moves the file at path into the series under a free name, never over another file, then
    // prunes; gives the name it went to. On failure the file is where it was.
    Result MoveIn(const QString& path, QString& name) const;

private:
    // A file of the series found in folder, with what its place in the series is told by.
    struct DatedFile {
        // Compared as a whole: the greater, the newer.
        using Order = std::tuple<qint64, bool, qint64, QString, int>;

        QString name;
        qint64 number;    // in the series; 0 for a name without one
        bool believable;  // written at a time already past
        qint64 written;   // when last written, in nanoseconds since 1970
        QString stamp;    // the time in the name, "2026-12-17_10-06-40"
        int sameSecond;   // the "_2" of an earlier editor's second name in a second; 0 for none

        Order Rank() const;
    };

    std::vector<DatedFile> Listed() const;
    QString NameOf(const QString& stamp, qint64 number) const;
};

}  // namespace LevelEditor
