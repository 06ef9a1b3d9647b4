/*
 * Plans an operation on whole levels as a list of sources, then builds a file from that list or
 * describes it in words. Each position in the list is a level of the result, and its value is the
 * 0-based level it comes from, or kResetSource for a reset level. PlanLevelOperation checks the
 * 1-based numbers it is given and edits a list that starts out as the unchanged order.
 * RearrangedLevelFile and DescribeRearrangement both read the finished list against the original
 * file, so that file must still be as it was when planned.
 */
#include "pack/LevelRearrangement.h"

#include <algorithm>
#include <numeric>

namespace LevelEditor {

namespace {

// For levels that are read: with 12 levels held, 12 passes and 13 is refused. A file without
// levels refuses every number.
Result RequireHeld(const LevelShelf& shelf, int level) {
    if (level >= 1 && level <= shelf.levels) {
        return {};
    }
    return Result::Failure(QString("there is no level %1; the file holds %2")
                               .arg(level)
                               .arg(HeldLevelsText(shelf.levels)));
}

// For levels that are written: the limit is kLevelCount, not the number held, since the list can
// grow to reach the slot.
Result RequireSlot(int level) {
    if (level >= 1 && level <= kLevelCount) {
        return {};
    }
    return Result::Failure(
        QString("there is no level %1; levels go from 1 to %2").arg(level).arg(kLevelCount));
}

Result RequireTwoLevels(int first, int second) {
    if (first != second) {
        return {};
    }
    return Result::Failure(
        QString("level %1 twice: the same level, so nothing would change").arg(first));
}

// Both levels named, each checked as it is used: taken from the file, or written.
Result RequireSourceAndSlot(const LevelShelf& shelf, int source, int slot) {
    // The first failed check decides the message: copying level 13 onto itself in a file of 12
    // reports the missing level, not the repeated one.
    if (Result held = RequireHeld(shelf, source); !held) {
        return held;
    }
    if (Result written = RequireSlot(slot); !written) {
        return written;
    }
    return RequireTwoLevels(source, slot);
}

// Lengthens the list, never shortens it. Growing 5 levels to 8 fills places 6 to 8 with reset
// levels.
void GrowTo(LevelSources& sources, int levels) {
    if (static_cast<int>(sources.size()) < levels) {
        sources.resize(static_cast<std::size_t>(levels), kResetSource);
    }
}

Result PlanInsert(const LevelShelf& shelf, int at, LevelSources& sources) {
    // One past the last level is allowed, which appends; a full file has no such place, so there
    // the limit is kLevelCount.
    const int highest = std::min(shelf.levels + 1, kLevelCount);
    if (at < 1 || at > highest) {
        return Result::Failure(QString("a level goes in at 1 to %1 (the file holds %2), not at %3")
                                   .arg(highest)
                                   .arg(HeldLevelsText(shelf.levels))
                                   .arg(at));
    }
    // Inserting at 2 into 0, 1, 2 gives 0, reset, 1, 2.
    sources.insert(sources.begin() + (at - 1), kResetSource);
    // Reached only when the file was full, so the entry pushed past the end is its old last level.
    // It is dropped only if it holds nothing. A refusal leaves this list already lengthened, which
    // is harmless to the caller's result because PlanLevelOperation works on its own copy.
    if (sources.size() > static_cast<std::size_t>(kLevelCount)) {
        if (shelf.holding.test(kLevelCount - 1)) {
            return Result::Failure(
                QString("the file holds %1 levels, and level %1 would fall off the end, but it "
                        "holds something; delete or move a level first")
                    .arg(kLevelCount));
        }
        sources.pop_back();
    }
    return {};
}

// "level 7" or "levels 7 to 9", from 0-based indices.
QString LevelsText(int first, int last) {
    return first == last ? QString("level %1").arg(first + 1)
                         : QString("levels %1 to %2").arg(first + 1).arg(last + 1);
}

QString PlacesText(int first, int last) {
    return first == last ? QString::number(first + 1)
                         : QString("%1 to %2").arg(first + 1).arg(last + 1);
}

// Runs of neighbouring levels that went together to neighbouring places; a level that also
// stays where it was was copied, else moved.
void DescribeMoves(const LevelBlocks& file, const LevelSources& sources, QStringList& lines) {
    const int size = static_cast<int>(sources.size());
    // Copying level 3 onto 7 makes source 2 appear twice, at places 3 and 7. Place 3 counts as
    // staying, so the one line reads "level 3 copied to 7".
    const auto copied = [&](int source) {
        return std::count(sources.begin(), sources.end(), source) > 1;
    };
    const auto stays = [&](int at) {
        return sources[at] == kResetSource || (sources[at] == at && at < file.Levels());
    };
    for (int at = 0; at < size;) {
        if (stays(at)) {
            ++at;
            continue;
        }
        int last = at;
        // A run goes on while the sources rise by one and are all copied or all moved, so that one
        // verb fits the line. Inserting at 13 in a file of 56 levels gives "levels 13 to 56 moved
        // to 14 to 57".
        while (last + 1 < size && !stays(last + 1) && sources[last + 1] == sources[last] + 1 &&
               copied(sources[last + 1]) == copied(sources[at])) {
            ++last;
        }
        lines << QString("%1 %2 to %3")
                     .arg(LevelsText(sources[at], sources[last]),
                          copied(sources[at]) ? "copied" : "moved", PlacesText(at, last));
        at = last + 1;
    }
}

void DescribeGone(const LevelBlocks& file, const LevelSources& sources, QStringList& lines) {
    for (int level = 0; level < file.Levels(); ++level) {
        // A level is gone when no place in the result takes it, as with the old level 7 after a
        // copy onto it.
        if (std::find(sources.begin(), sources.end(), level) == sources.end()) {
            lines << QString("level %1 as it was is gone%2")
                         .arg(level + 1)
                         .arg(HoldsAnything(file.Block(level)) ? "" : " (it was a reset level)");
        }
    }
}

void DescribeResets(const LevelSources& sources, QStringList& lines) {
    const int size = static_cast<int>(sources.size());
    for (int at = 0; at < size; ++at) {
        if (sources[at] != kResetSource) {
            continue;
        }
        int last = at;
        while (last + 1 < size && sources[last + 1] == kResetSource) {
            ++last;
        }
        lines << QString("%1 %2 now")
                     .arg(LevelsText(at, last),
                          at == last ? "is a reset level" : "are reset levels");
        // The loop's own step then moves past the run.
        at = last;
    }
}

}  // namespace

QString HeldLevelsText(int levels) {
    if (levels <= 0) {
        return "no level";
    }
    return levels == 1 ? QString("level 1 only") : QString("levels 1 to %1").arg(levels);
}

LevelShelf ShelfOf(const LevelBlocks& file) {
    LevelShelf shelf{file.Levels(), {}};
    for (int level = 0; level < file.Levels(); ++level) {
        // Bits past the file's last level stay clear. A bitset throws on an index outside its
        // size, so the file may hold no more than kLevelCount levels.
        shelf.holding.set(static_cast<std::size_t>(level), HoldsAnything(file.Block(level)));
    }
    return shelf;
}

Result PlanLevelOperation(const LevelBlocks& file, LevelOperation operation, int first, int second,
                          LevelSources& sources) {
    return PlanLevelOperation(ShelfOf(file), operation, first, second, sources);
}

Result PlanLevelOperation(const LevelShelf& shelf, LevelOperation operation, int first, int second,
                          LevelSources& sources) {
    LevelSources planned(static_cast<std::size_t>(shelf.levels));
    // The unchanged order: level 1 from source 0, level 2 from source 1, and so on.
    std::iota(planned.begin(), planned.end(), 0);
    switch (operation) {
        case LevelOperation::Copy:
            if (Result usable = RequireSourceAndSlot(shelf, first, second); !usable) {
                return usable;
            }
            // Grown first so that the slot exists; a copy from 2 to 8 in a file of 5 leaves 6 and
            // 7 as reset levels.
            GrowTo(planned, second);
            planned[second - 1] = first - 1;
            break;
        case LevelOperation::Move:
            if (Result usable = RequireSourceAndSlot(shelf, first, second); !usable) {
                return usable;
            }
            GrowTo(planned, second);
            // Taking the level out before putting it back makes second its final place in either
            // direction. Moving 2 to 4 turns 0, 1, 2, 3, 4 into 0, 2, 3, 4 and then 0, 2, 3, 1, 4.
            planned.erase(planned.begin() + (first - 1));
            planned.insert(planned.begin() + (second - 1), first - 1);
            break;
        case LevelOperation::Swap:
            // Both levels must be held, so unlike a copy or a move a swap never lengthens the
            // file.
            for (const Result& usable : {RequireHeld(shelf, first), RequireHeld(shelf, second),
                                         RequireTwoLevels(first, second)}) {
                if (!usable) {
                    return usable;
                }
            }
            std::swap(planned[first - 1], planned[second - 1]);
            break;
        case LevelOperation::Insert:
            if (Result usable = PlanInsert(shelf, first, planned); !usable) {
                return usable;
            }
            break;
        case LevelOperation::Delete:
            if (Result usable = RequireHeld(shelf, first); !usable) {
                return usable;
            }
            planned.erase(planned.begin() + (first - 1));
            // Keeps the number of levels, and so the level count, as it was.
            planned.push_back(kResetSource);
            break;
    }
    // Handed over only here, so a refused operation leaves the caller's list untouched.
    sources = std::move(planned);
    return {};
}

QByteArray RearrangedLevelFile(const LevelBlocks& file, const LevelSources& sources) {
    const std::span<const std::uint8_t> trailer = file.Trailer();
    const int levels = static_cast<int>(sources.size());
    // The bytes start out unset, so the header, the levels and the trailer below have to fill
    // them.
    QByteArray bytes(static_cast<qsizetype>(LevelFileSize(levels) + trailer.size()),
                     Qt::Uninitialized);
    auto* out = reinterpret_cast<std::uint8_t*>(bytes.data());
    PutInt32(out, file.Header().magic);
    PutInt32(out + 4, levels);
    for (int level = 0; level < levels; ++level) {
        // Blocks are read from the original file, not from the output, so a level can be used
        // twice or change places without being overwritten first.
        const LevelBlock block =
            sources[level] == kResetSource ? ResetLevelBlock() : file.Block(sources[level]);
        std::copy(block.begin(), block.end(), out + LevelFileSize(level));
    }
    std::copy(trailer.begin(), trailer.end(), out + LevelFileSize(levels));
    return bytes;
}

QStringList DescribeRearrangement(const LevelBlocks& file, const LevelSources& sources) {
    QStringList lines;
    DescribeMoves(file, sources, lines);
    DescribeGone(file, sources, lines);
    DescribeResets(sources, lines);
    const auto levels = static_cast<std::int32_t>(sources.size());
    // Compared with the count in the header, not with the levels held, because the header's number
    // is what gets replaced.
    if (levels != file.Header().levelCount) {
        lines << QString("level count %1 → %2").arg(file.Header().levelCount).arg(levels);
    }
    return lines;
}

}  // namespace LevelEditor
