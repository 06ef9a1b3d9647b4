/*
 * Compares the edited levels with a decoded copy of the level file, which Refresh brings up to
 * date at the start of each comparison. A problem reported there ends the comparison before any
 * level is marked.
 */
#include "session/LevelFileOnDisk.h"

#include <QFileInfo>

#include "level/LevelFile.h"

namespace LevelEditor {

LevelFileOnDisk::LevelFileOnDisk(QString path)
    : path_(std::move(path)), levels_(std::make_unique<LevelStore>()) {}

QString LevelFileOnDisk::Refresh() {
    if (!QFileInfo::exists(path_)) {
        ResetLevelStore(*levels_);
        read_ = false;
        return {};
    }
    if (read_ && known_.MayReplace(path_)) {
        return {};
    }
    // Cleared before the load, so that after a refused one the next call tries the file again
    // instead of relying on levels_.
    read_ = false;
    const LoadResult loaded = LoadLevelFile(path_, *levels_);
    if (loaded.outcome == LoadOutcome::Refused) {
        return loaded.problem;
    }
    known_.Remember(path_);
    read_ = true;
    return {};
}

LevelFileDifferences LevelFileOnDisk::Differences(const LevelStore& store) {
    LevelFileDifferences differences;
    differences.problem = Refresh();
    if (!differences.problem.isEmpty()) {
        return differences;
    }
    for (int level = 0; level < kLevelCount; ++level) {
        differences.levels.set(static_cast<std::size_t>(level), !SameLevel(store, *levels_, level));
    }
    return differences;
}

}  // namespace LevelEditor
