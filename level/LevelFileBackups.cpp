#include "level/LevelFileBackups.h"

#include <QDir>
#include <QFileInfo>

#include "files/AtomicFileWriter.h"
#include "files/DatedFiles.h"
#include "files/FileBackups.h"
#include "level/LevelFile.h"
#include "level/LevelFileFormat.h"

namespace LevelEditor {

namespace {

// Files larger than any level file are never taken for equal: they are kept.
constexpr qint64 kMostComparedBytes = static_cast<qint64>(LevelFileSize(kLevelCount));

}  // namespace

Result SaveLevelFileKeepingBackup(const QString& path, const LevelStore& store,
                                  std::int32_t levelsToSave, QString& backupPath) {
    backupPath.clear();
    QString replaced;
    if (const Result target = FileReplacedThroughLink(path, replaced); !target) {
        return target;
    }
    const QFileInfo file(path);
    const DatedFiles series{file.dir().filePath(kLevelBackupFolder), file.completeBaseName() + '.',
                            '.' + file.suffix(), kLevelBackupsKept};
    PendingBackup backup;
    if (const Result taken = backup.Take(path, replaced, series, kMostComparedBytes); !taken) {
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
