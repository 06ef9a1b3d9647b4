#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

#include "files/Result.h"
#include "level/LevelStore.h"
#include "level/RecoveryFile.h"

namespace LevelEditor {

// The copies of the levels that a folder keeps of a level file and that the designer may bring
// back: the set-aside copies of unsaved work ("Levels.recovery.<time>.dat", RecoveryFile.h) and
// the backups of "Levels.dat" that Saves replaced ("Levels.backup/Levels.<time>.dat",
// LevelFileBackups.h); for "castle.bin" "castle.recovery.<time>.dat" and
// "castle.backup/castle.<time>.bin".
struct KeptCopy {
    enum class Kind { SetAside, Backup };
    Kind kind = Kind::SetAside;
    QString path;
    // When the file was last written, which is when its levels were as it holds them.
    QDateTime written;
    // The levels (0..99) whose cells or counters differ from the store it was compared with,
    // in order.
    std::vector<int> differingLevels;
    // Why it cannot be brought back, in the designer's words; empty when it can.
    QString problem;
};

// The file as the designer finds it in the folder: "Levels.recovery.….dat" for a set-aside
// copy, "Levels.backup/Levels.….dat" for a backup.
QString KeptCopyName(const KeptCopy& copy);

// The kept copies of the level file that names names in folder: the newest kSetAsideCopiesKept
// set-aside copies and kLevelBackupsKept backups in the order pruning keeps them (DatedFiles.h),
// each kind in that order and the two merged by when they were written (a time in the future
// counting as the oldest), each read and compared with store. Copies beyond those are neither
// listed nor read. A copy that cannot be read is listed with its problem.
std::vector<KeptCopy> ListKeptCopies(const QString& folder, const LevelFileNames& names,
                                     const LevelStore& store);

// Reads a kept copy as the editor would hold it: all 100 levels into store (for a backup, the
// levels after the file's level count reset, as a Load leaves them), and into state what it
// stands for (a set-aside copy: its save count, level and cursor; a backup: its level count as
// the save count, the rest of state as it was). Checked whole first: a copy that cannot be
// read leaves store and state as they were, and the failure says why in the designer's words.
Result ReadKeptCopy(const KeptCopy& copy, LevelStore& store, RecoveryState& state);

}  // namespace LevelEditor
