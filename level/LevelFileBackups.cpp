#include "level/LevelFileBackups.h"

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "level/AtomicFileWriter.h"
#include "level/DatedFiles.h"
#include "level/FolderSync.h"
#include "level/LevelFile.h"
#include "level/LevelFileFormat.h"
#include "level/MessageText.h"
#include "level/WholeFile.h"

namespace LevelEditor {

namespace {

// Files larger than any level file are never taken for equal: they are kept.
constexpr qint64 kMostComparedBytes = static_cast<qint64>(LevelFileSize(kLevelCount));

bool SameBytes(const QString& a, const QString& b) {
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
    return ReadWholeFile(a, aBytes, kMostComparedBytes) &&
           ReadWholeFile(b, bBytes, kMostComparedBytes) && aBytes == bBytes;
}

// Copies the file at from to to (which must not exist), and syncs the copy's bytes.
bool CopyFile(const QString& from, const QString& to) {
    if (!QFile::copy(from, to)) {
        return false;
    }
    const int descriptor = ::open(QFile::encodeName(to).constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = descriptor >= 0 && ::fsync(descriptor) == 0;
    if (descriptor >= 0) {
        ::close(descriptor);
    }
    return synced;
}

// A backup taken before a Save: kept once the Save succeeded, removed when it failed.
class PendingBackup {
public:
    // Takes the regular file replaced (for the level file at path) into the backups beside
    // path, unless there is none or it holds what the newest backup holds.
    Result Take(const QString& path, const QString& replaced);
    // The Save went through: older backups beyond those kept go. Gives the backup's path.
    QString Keep() const;
    // The Save failed: the backup goes.
    void Drop() const;

private:
    DatedFiles series_;
    QString name_;  // in series_.folder; empty when nothing was taken
};

Result PendingBackup::Take(const QString& path, const QString& replaced) {
    if (!QFileInfo(replaced).isFile()) {
        return {};  // nothing a Save would replace
    }
    const QFileInfo file(path);
    const QString backups = file.dir().filePath(kLevelBackupFolder);
    if (!QDir().mkpath(backups)) {
        return Result::Failure(
            QStringLiteral("%1: cannot make the folder").arg(Quoted(backups, -1)));
    }
    series_ = {backups, file.completeBaseName() + '.', '.' + file.suffix(), kLevelBackupsKept};
    const QStringList newest = series_.Newest();
    if (!newest.isEmpty() && SameBytes(replaced, QDir(backups).filePath(newest.front()))) {
        return {};
    }
    const QString name = series_.FreeName();
    const QString target = QDir(backups).filePath(name);
    if (::link(QFile::encodeName(replaced).constData(), QFile::encodeName(target).constData()) !=
            0 &&
        !CopyFile(replaced, target)) {
        return Result::Failure(QStringLiteral("%1: cannot keep a backup in %2: %3")
                                   .arg(Quoted(path, -1), Quoted(backups, -1),
                                        QString::fromLocal8Bit(std::strerror(errno))));
    }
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
        QFile::remove(QDir(series_.folder).filePath(name_));
        static_cast<void>(SyncFolder(series_.folder));
    }
}

}  // namespace

Result SaveLevelFileKeepingBackup(const QString& path, const LevelStore& store,
                                  std::int32_t levelsToSave, QString& backupPath) {
    backupPath.clear();
    QString replaced;
    if (const Result target = FileReplacedThroughLink(path, replaced); !target) {
        return target;
    }
    PendingBackup backup;
    if (const Result taken = backup.Take(path, replaced); !taken) {
        return taken;
    }
    if (const Result saved = SaveLevelFile(path, store, levelsToSave); !saved) {
        backup.Drop();
        return saved;
    }
    backupPath = backup.Keep();
    return {};
}

}  // namespace LevelEditor
