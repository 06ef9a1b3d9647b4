#include "level/LevelFileBackups.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "level/DatedFiles.h"
#include "level/MessageText.h"

namespace LevelEditor {

Result KeepLevelBackup(const QString& path, QString& backupPath) {
    backupPath.clear();
    const QFileInfo file(path);
    if (!file.isFile()) {
        return {};  // nothing a Save would replace (a folder there makes the Save fail)
    }
    const QDir folder = file.dir();
    const QString backups = folder.filePath(kLevelBackupFolder);
    if (!QDir().mkpath(backups)) {
        return Result::Failure(
            QStringLiteral("%1: cannot make the folder").arg(Quoted(backups, -1)));
    }
    const DatedFiles series{backups, file.completeBaseName() + '.', '.' + file.suffix(),
                            kLevelBackupsKept};
    const QString target = QDir(backups).filePath(series.FreeName());
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()) != 0 &&
        !QFile::copy(path, target)) {
        return Result::Failure(QStringLiteral("%1: cannot keep a backup in %2: %3")
                                   .arg(Quoted(path, -1), Quoted(backups, -1),
                                        QString::fromLocal8Bit(std::strerror(errno))));
    }
    backupPath = target;
    return series.Prune();
}

}  // namespace LevelEditor
