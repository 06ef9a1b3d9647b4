/*
 * Finds the next or previous stop by exact match, else by place in the sorted list, wrapping at
 * both ends.
 */
#include "session/ProblemWalk.h"

#include <algorithm>
#include <tuple>

namespace LevelEditor {

namespace {

// Kind compares in declaration order, and row -1 sorts a level's own problems before its cells.
auto PlaceOf(const ProblemStop& stop) {
    return std::make_tuple(stop.kind, stop.level, stop.row, stop.column);
}

}  // namespace

std::optional<std::size_t> StepThrough(const std::vector<ProblemStop>& stops,
                                       const std::optional<ProblemStop>& from, bool forward) {
    if (stops.empty()) {
        return std::nullopt;
    }
    const std::size_t count = stops.size();
    if (!from) {
        return forward ? 0 : count - 1;
    }
    // Equality includes check and text, so a stop whose text changed counts as gone.
    if (const auto same = std::find(stops.begin(), stops.end(), *from); same != stops.end()) {
        const auto at = static_cast<std::size_t>(same - stops.begin());
        // Adding count - 1 avoids unsigned underflow: with 5 stops, 0 steps back to 4.
        return forward ? (at + 1) % count : (at + count - 1) % count;
    }
    // The stop is gone: the first one at or past its place, or the last one before it.
    const auto place = PlaceOf(*from);
    if (forward) {
        for (std::size_t at = 0; at < count; ++at) {
            if (PlaceOf(stops[at]) >= place) {
                return at;
            }
        }
        return 0;
    }
    // Tested before the decrement, so the body sees count - 1 down to 0.
    for (std::size_t at = count; at-- > 0;) {
        if (PlaceOf(stops[at]) < place) {
            return at;
        }
    }
    return count - 1;
}

}  // namespace LevelEditor
