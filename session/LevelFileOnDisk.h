#pragma once

#include <QString>
#include <bitset>
#include <memory>

#include "level/GameRules.h"
#include "level/LevelStore.h"
#include "session/KnownLevelFile.h"

namespace LevelEditor {

// How the levels stand against a level file on disk now: the levels that differ from it (a
// level past the file's end compared with a reset level; with no file, every level that holds
// anything), and why, when the file cannot be read (nothing is marked then).
struct LevelFileDifferences {
    std::bitset<kLevelCount> levels;
    QString problem;
};

// A level file on disk, decoded, for comparing levels with it: read again only when the file
// changed (another inode, size or modification time, as KnownLevelFile tells files apart).
class LevelFileOnDisk {
public:
    explicit LevelFileOnDisk(QString path);

    LevelFileDifferences Differences(const LevelStore& store);

private:
    // Reads the file when it changed since it was read; why not, when it cannot be.
    QString Refresh();

    QString path_;
    std::unique_ptr<LevelStore> levels_;
    bool read_ = false;
    KnownLevelFile known_;
};

}  // namespace LevelEditor
