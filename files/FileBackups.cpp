/*
 * Keeps the old version of a file that is about to be replaced. Take puts it into the series
 * before the write; afterwards Keep prunes the older backups, or Drop removes the new one again.
 * Pruning waits for Keep, so a failed write costs no older backup. The steps share name_: while it
 * is empty, Keep and Drop do nothing.
 */
#include "files/FileBackups.h"

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "files/AtomicFileWriter.h"
#include "files/FolderSync.h"
#include "files/MessageText.h"
#include "files/WholeFile.h"

namespace LevelEditor {

namespace {

// Cheapest test first: one inode under both names, then the sizes, then the bytes. Past the
// identity test, a file that cannot be read or exceeds the limit counts as different, so a
// doubtful case leads to one more backup rather than none.
bool SameBytes(const QString& a, const QString& b, qint64 mostComparedBytes) {
    FileIdentity first;
    FileIdentity second;
    if (IdentifyFile(a, first) && IdentifyFile(b, second) && first == second) {
        return true;
    }
    if (QFileInfo(a).size() != QFileInfo(b).size()) {
        return false;
    }
    QByteArray aBytes;
    QByteArray bBytes;
    return ReadWholeFile(a, aBytes, mostComparedBytes) &&
           ReadWholeFile(b, bBytes, mostComparedBytes) && aBytes == bBytes;
}

// Copies the file at from to to (which must not exist), and syncs the copy's bytes.
bool CopyFile(const QString& from, const QString& to) {
    if (!QFile::copy(from, to)) {
        return false;
    }
    // A new descriptor will do: fsync writes out the file's data, whichever descriptor wrote it.
    const int descriptor = ::open(QFile::encodeName(to).constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = descriptor >= 0 && ::fsync(descriptor) == 0;
    if (descriptor >= 0) {
        ::close(descriptor);
    }
    return synced;
}

}  // namespace

Result PendingBackup::Take(const QString& path, const QString& replaced, const DatedFiles& series,
                           qint64 mostComparedBytes) {
    if (!QFileInfo(replaced).isFile()) {
        return {};  // nothing a write would replace
    }
    const QString& backups = series.folder;
    if (!QDir().mkpath(backups)) {
        return Result::Failure(
            QStringLiteral("%1: cannot make the folder").arg(Quoted(backups, -1)));
    }
    series_ = series;
    const QStringList newest = series_.Newest();
    if (!newest.isEmpty() &&
        SameBytes(replaced, QDir(backups).filePath(newest.front()), mostComparedBytes)) {
        return {};
    }
    const QString name = series_.FreeName();
    const QString target = QDir(backups).filePath(name);
    // The link shares the inode of the replaced file, so it holds the old bytes only as long as
    // the write puts a new file under that name; writing in place would change the backup too.
    // Neither link nor QFile::copy overwrites an existing target.
    if (::link(QFile::encodeName(replaced).constData(), QFile::encodeName(target).constData()) !=
            0 &&
        !CopyFile(replaced, target)) {
        return Result::Failure(QStringLiteral("%1: cannot keep a backup in %2: %3")
                                   .arg(Quoted(path, -1), Quoted(backups, -1),
                                        QString::fromLocal8Bit(std::strerror(errno))));
    }
    // Set before the sync, because Drop finds the file to remove by name_.
    name_ = name;
    // On the disk before the file it keeps is replaced.
    if (const Result synced = SyncFolder(backups); !synced) {
        Drop();
        return synced;
    }
    return {};
}

QString PendingBackup::Keep() const {
    if (name_.isEmpty()) {
        return {};
    }
    // An older backup that cannot be removed loses nothing: the Save stands.
    static_cast<void>(series_.Prune(name_));
    return QDir(series_.folder).filePath(name_);
}

void PendingBackup::Drop() const {
    if (!name_.isEmpty()) {
        // Where the backup is a hard link, this removes only its name; the file itself lives on
        // under its other one.
        QFile::remove(QDir(series_.folder).filePath(name_));
        static_cast<void>(SyncFolder(series_.folder));
    }
}

}  // namespace LevelEditor
