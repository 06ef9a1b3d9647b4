#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace LevelEditor {

// Who holds a folder's lock, as the lock file itself records it. QLockFile writes a line each:
// the process id, the program's name, the host name, the machine id and the boot id (the last
// two since Qt 5.10; either may be empty where the system has none).
struct LockRecord {
    enum class Kind {
        Missing,     // no file (it went away), not a regular file, or it cannot be read
        Empty,       // nothing in it: an editor cut off while it took the lock (a power cut)
        Unrecorded,  // text without a process id: no editor wrote it
        Recorded,
    };
    Kind kind = Kind::Missing;
    qint64 processId = 0;
    QString program;
    QString host;
    QByteArray machineId;
    QByteArray bootId;

    // Whether the editor that wrote it ran on this computer. Two computers may share a host name
    // (a default name, a cloned or reinstalled system): the machine id decides where the lock
    // records one, as QLockFile itself decides; the host name only where it records none.
    bool OnThisComputer() const;

    // For a lock of this computer: whether the editor that wrote it has ended, as QLockFile
    // tells a stale lock: the computer started again since, no process has its id, or the
    // process with its id is another program.
    bool HolderHasEnded() const;
};

// Reads the lock file at path without waiting on anything that is not a regular file.
LockRecord ReadLockRecord(const QString& path);

// Why no lock may be tried at path: QLockFile reads the lock file it finds there, and a FIFO (or a
// link to one) would hold it up for ever, so anything but a regular file, or none, is refused.
// Empty when the lock may be tried.
QString WhyNoLockCanBeTried(const QString& path);

}  // namespace LevelEditor
