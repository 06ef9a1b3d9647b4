#pragma once

#include <QString>

namespace LevelEditor {

// The files the editor keeps beside a level file, named after it: for "castle.bin" the copy of
// unsaved work "castle.recovery.dat" (set aside as "castle.recovery.<time>.dat", guarded by
// "castle.recovery.lock"), the backups in "castle.backup/", the cells a merge left in conflict
// in "castle.conflicts" and the designer's rules in "castle.rules". "Levels.dat", the file of
// the game, keeps the names it always had ("Levels.recovery.dat", ..., and "levels.rules" in
// lower case), so that folders made by earlier editors go on working.
//
// Names only, without a folder: every one of them lies in the folder of the level file.
struct LevelFileNames {
    // The names beside "Levels.dat".
    LevelFileNames();
    // The names beside the level file named levelFile (a name or a path: its folder is left out).
    explicit LevelFileNames(const QString& levelFile);

    QString levelFile;       // "castle.bin"
    QString recovery;        // "castle.recovery.dat"
    QString setAsidePrefix;  // "castle.recovery.", then the time and ".dat"
    QString lock;            // "castle.recovery.lock"
    QString backupFolder;    // "castle.backup"
    QString backupPrefix;    // "castle.", then the time and backupSuffix
    QString backupSuffix;    // ".bin"; empty for a file without a suffix
    QString conflicts;       // "castle.conflicts"
    QString rules;           // "castle.rules"

    friend bool operator==(const LevelFileNames&, const LevelFileNames&) = default;
};

}  // namespace LevelEditor
