#pragma once

#include <QString>
#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "level/DesignChecks.h"
#include "level/DesignRules.h"
#include "level/GameRules.h"
#include "level/LevelStore.h"

namespace LevelEditor {

// The design problems of the levels a Save writes, as the editor keeps them while the designer
// works: a level is checked again only when it changed (its revision in the undo history moved),
// so that a stroke of held keys costs one level's checks a tick, not the pack's.
class LevelProblems {
public:
    // The designer's rules (the built-in checks and "levels.rules"); every level is checked again.
    void SetRules(const DesignRules& rules);
    // The rules file could not be read: nothing is checked until rules come, and why is said.
    void RefuseRules(const QString& why);
    const QString& RulesRefusal() const { return refusal_; }
    // Every level is checked again at the next Update: the store was replaced without the
    // history knowing (the start of the editor).
    void Forget() { checked_.reset(); }

    // Brings the problems of the first levels of store (levels: the save count) up to date;
    // revisions are the history's revisions of each level.
    void Update(const LevelStore& store, int levels,
                const std::array<std::uint64_t, kLevelCount>& revisions);

    // The problems of a level (0..99): none for a level past the save count. A rule broken on
    // many cells keeps a few of them, and one problem that counts the rest.
    const std::vector<DesignProblem>& OfLevel(int level) const;
    // How many problems a level has, each cell past the kept ones counted.
    std::int64_t CountOn(int level) const;
    std::int64_t Total() const { return total_; }
    // How many leading levels the problems cover.
    int Levels() const { return levels_; }

private:
    DesignRules rules_;
    QString refusal_;
    int levels_ = 0;
    std::int64_t total_ = 0;
    std::array<std::vector<DesignProblem>, kLevelCount> problems_;
    std::array<std::int64_t, kLevelCount> counts_{};
    std::array<std::uint64_t, kLevelCount> checkedAt_{};
    std::bitset<kLevelCount> checked_;
};

}  // namespace LevelEditor
