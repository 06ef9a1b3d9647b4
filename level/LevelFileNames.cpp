#include "level/LevelFileNames.h"

#include <QFileInfo>

#include "level/DesignRules.h"
#include "level/LevelFile.h"

namespace LevelEditor {

LevelFileNames::LevelFileNames() : LevelFileNames(QString::fromLatin1(kLevelFileName)) {}

LevelFileNames::LevelFileNames(const QString& levelFilePath) {
    const QFileInfo file(levelFilePath);
    // "castle" of "castle.bin", "castle.v2" of "castle.v2.bin": only the last suffix is the
    // kind of file, what comes before it names the levels.
    const QString base = file.completeBaseName();
    levelFile = file.fileName();
    recovery = base + QStringLiteral(".recovery.dat");
    setAsidePrefix = base + QStringLiteral(".recovery.");
    lock = base + QStringLiteral(".recovery.lock");
    backupFolder = base + QStringLiteral(".backup");
    backupPrefix = base + QLatin1Char('.');
    backupSuffix = file.suffix().isEmpty() ? QString() : QLatin1Char('.') + file.suffix();
    conflicts = base + QStringLiteral(".conflicts");
    // The rules of "Levels.dat" have always been "levels.rules", in lower case.
    rules = levelFile == QLatin1String(kLevelFileName) ? QString::fromLatin1(kRulesFileName)
                                                       : base + QStringLiteral(".rules");
}

}  // namespace LevelEditor
