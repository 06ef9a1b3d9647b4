/*
 * Caches each level's design check and repeats it only where the revision differs or the checked
 * bit is clear. New or refused rules clear the bits, so they take effect at the next Update, which
 * also sums the total afresh.
 */
#include "session/LevelProblems.h"

#include <algorithm>

namespace LevelEditor {

void LevelProblems::SetRules(const DesignRules& rules) {
    rules_ = rules;
    refusal_.clear();
    checked_.reset();
}

void LevelProblems::RefuseRules(const QString& why) {
    refusal_ = why;
    checked_.reset();
}

void LevelProblems::Update(const LevelStore& store, int levels,
                           const std::array<std::uint64_t, kLevelCount>& revisions) {
    levels_ = std::clamp(levels, 0, kLevelCount);
    total_ = 0;
    // Levels past the save count keep their cached results, which can serve again if the count
    // grows back.
    for (int level = 0; level < levels_; ++level) {
        const auto at = static_cast<std::size_t>(level);
        if (!checked_.test(at) || checkedAt_[at] != revisions[at]) {
            // Under refused rules a level still counts as checked, with no problems, until
            // SetRules clears the bits.
            problems_[at] = refusal_.isEmpty() ? CheckLevelDesign(store, level, rules_)
                                               : std::vector<DesignProblem>{};
            counts_[at] = 0;
            for (const DesignProblem& problem : problems_[at]) {
                counts_[at] += problem.count;
            }
            checkedAt_[at] = revisions[at];
            checked_.set(at);
        }
        total_ += counts_[at];
    }
}

std::int64_t LevelProblems::CountOn(int level) const {
    return level >= 0 && level < levels_ ? counts_[static_cast<std::size_t>(level)] : 0;
}

const std::vector<DesignProblem>& LevelProblems::OfLevel(int level) const {
    static const std::vector<DesignProblem> kNone;
    return level >= 0 && level < levels_ ? problems_[static_cast<std::size_t>(level)] : kNone;
}

}  // namespace LevelEditor
