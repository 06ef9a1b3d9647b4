/*
 * Saves a level file while keeping the one it replaces as a dated backup. The backup is taken
 * first and stays pending until the save has ended, then is kept or dropped according to the
 * result. An error in any step before the save stops it, so the old file isn't replaced without a
 * backup.
 */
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

DatedFiles LevelBackups(const QString& folder, const LevelFileNames& names) {
    return {QDir(folder).filePath(names.backupFolder), names.backupPrefix, names.backupSuffix,
            kLevelBackupsKept};
}

Result SaveLevelFileKeepingBackup(const QString& path, const LevelStore& store,
                                  std::int32_t levelsToSave, QString& backupPath) {
    // Cleared first, so that every failing return leaves it empty.
    backupPath.clear();
    QString replaced;
    if (const Result target = FileReplacedThroughLink(path, replaced); !target) {
        return target;
    }
    // The backup folder and names follow path itself, not the file a link leads to.
    const DatedFiles series = LevelBackups(QFileInfo(path).path(), LevelFileNames(path));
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
