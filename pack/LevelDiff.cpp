/*
 * Compares two level files and gives the differences as lines of text, with a map of the changed
 * cells for each level that has any. Bytes are compared first, from the whole block to a column to
 * a record; only records with differing bytes are decoded, and the decoded cells decide. Changed
 * cells then go row by row to LevelChanges, which collects equal changes under one finding.
 * Header, counters and cells append to the same list, so the order of the calls is the order of
 * the lines.
 */
#include "pack/LevelDiff.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "files/MessageText.h"
#include "level/CellFindings.h"

namespace LevelEditor {

namespace {

// The hidden kinds keep a change of speed or direction in a cell without an enemy apart from the
// same change beside an enemy. The kind is part of the key, so the two never share a line.
enum class ChangeKind : std::uint8_t {
    Tile,
    PlatformMark,
    BabyMark,
    EnemyKind,
    EnemySpeed,
    EnemyDirection,
    HiddenEnemySpeed,
    HiddenEnemyDirection,
    BonusKind,
};

// One change of one field: cells with equal changes share a line.
struct Change {
    ChangeKind kind;
    // Tile codes, kinds, speeds and flags all pass through this one pair of integers; for a flag
    // the texts only ask whether it is 0.
    std::int32_t before;
    std::int32_t after;

    // The kind and both values must agree for two changes to share a finding, so 2 → 5 and 5 → 2
    // stay separate lines.
    friend bool operator==(const Change&, const Change&) = default;
};

struct ChangeHash {
    std::size_t operator()(const Change& change) const {
        // Puts both values side by side in 64 bits: 2 → 5 becomes 0x0000000200000005. Each goes
        // through uint32 first, since a negative after would otherwise be sign-extended over the
        // half that holds before.
        const auto values = static_cast<std::uint64_t>(static_cast<std::uint32_t>(change.before))
                                << 32 |
                            static_cast<std::uint32_t>(change.after);
        // The unsigned arithmetic may wrap. Two changes with the same hash cost only an extra
        // comparison, as equality still tells them apart.
        return std::hash<std::uint64_t>()(values * 31 + static_cast<std::uint64_t>(change.kind));
    }
};

// The texts are made by concatenation: a diff may make thousands of them, and QString::arg
// costs several times as much.
QString Number(std::int32_t value) {
    return QString::number(value);
}

QString KindChangeText(const char* thing, std::int32_t before, std::int32_t after) {
    const QString kind = QLatin1StringView(thing) + QStringLiteral(" kind ");
    // Changes are recorded only where the two values differ, so at most one of them is 0 here.
    if (before == 0) {
        return kind + Number(after) + QStringLiteral(" placed");
    }
    if (after == 0) {
        return kind + Number(before) + QStringLiteral(" removed");
    }
    return kind + Number(before) + QStringLiteral(" → ") + Number(after);
}

QString DirectionText(std::int32_t right) {
    return right != 0 ? QStringLiteral("right") : QStringLiteral("left");
}

QString MarkText(const char* mark, std::int32_t set) {
    // The new state is enough: a mark that changed can only have come from the other one.
    return QLatin1StringView(mark) +
           (set != 0 ? QStringLiteral(" mark set") : QStringLiteral(" mark cleared"));
}

QString ChangeText(const Change& change) {
    const QString arrow = QStringLiteral(" → ");
    const QString hidden = QStringLiteral(" (no enemy in the cell)");
    switch (change.kind) {
        case ChangeKind::Tile:
            return QStringLiteral("tile ") + CodeName(static_cast<std::uint8_t>(change.before)) +
                   arrow + CodeName(static_cast<std::uint8_t>(change.after));
        case ChangeKind::PlatformMark:
            return MarkText("platform", change.after);
        case ChangeKind::BabyMark:
            return MarkText("baby", change.after);
        case ChangeKind::EnemyKind:
            return KindChangeText("enemy", change.before, change.after);
        case ChangeKind::EnemySpeed:
            return QStringLiteral("enemy speed ") + Number(change.before) + arrow +
                   Number(change.after);
        case ChangeKind::HiddenEnemySpeed:
            return QStringLiteral("hidden enemy speed ") + Number(change.before) + arrow +
                   Number(change.after) + hidden;
        case ChangeKind::EnemyDirection:
            return QStringLiteral("enemy direction ") + DirectionText(change.before) + arrow +
                   DirectionText(change.after);
        case ChangeKind::HiddenEnemyDirection:
            return QStringLiteral("hidden enemy direction ") + DirectionText(change.before) +
                   arrow + DirectionText(change.after) + hidden;
        case ChangeKind::BonusKind:
            return KindChangeText("bonus", change.before, change.after);
    }
    return {};
}

// The changes of one level's cells, grouped into lines.
class LevelChanges {
public:
    explicit LevelChanges(int level) : findings_(level) {}

    void Add(const CellPlace& place, const LevelCell& before, const LevelCell& after);
    void AppendLines(QStringList& lines) const { findings_.AppendLines(lines); }

private:
    void AddChange(const CellPlace& place, const Change& change);

    CellFindings findings_;
    // The finding opened for each distinct change of this level. It belongs to findings_, so both
    // live and end with the one LevelChanges object.
    std::unordered_map<Change, CellFindings::Finding, ChangeHash> findingOf_;
};

void LevelChanges::AddChange(const CellPlace& place, const Change& change) {
    // The text is made only when a change is first seen. If 500 cells of a level go from tile 0x53
    // to 0x30, ChangeText runs once and AddTo 500 times.
    auto at = findingOf_.find(change);
    if (at == findingOf_.end()) {
        at = findingOf_.emplace(change, findings_.FindingFor(ChangeText(change))).first;
    }
    findings_.AddTo(at->second, place);
}

// Every field is tested by itself, so one cell may appear under several findings.
void LevelChanges::Add(const CellPlace& place, const LevelCell& before, const LevelCell& after) {
    if (before.tile != after.tile) {
        AddChange(place, {ChangeKind::Tile, before.tile, after.tile});
    }
    if (before.platformMark != after.platformMark) {
        AddChange(place, {ChangeKind::PlatformMark, before.platformMark, after.platformMark});
    }
    if (before.babyMark != after.babyMark) {
        AddChange(place, {ChangeKind::BabyMark, before.babyMark, after.babyMark});
    }
    if (before.enemyKind != after.enemyKind) {
        AddChange(place, {ChangeKind::EnemyKind, before.enemyKind, after.enemyKind});
    }
    // Speed and direction belong to the cell: without an enemy on either side, nothing shows them.
    const bool hidden = before.enemyKind == 0 && after.enemyKind == 0;
    // An enemy on one side is enough for the plain kind. Placing an enemy of kind 3 while the
    // speed goes from 1 to 3 gives both "enemy kind 3 placed" and "enemy speed 1 → 3".
    if (before.enemySpeed != after.enemySpeed) {
        AddChange(place, {hidden ? ChangeKind::HiddenEnemySpeed : ChangeKind::EnemySpeed,
                          before.enemySpeed, after.enemySpeed});
    }
    if (before.enemyDirection != after.enemyDirection) {
        AddChange(place, {hidden ? ChangeKind::HiddenEnemyDirection : ChangeKind::EnemyDirection,
                          before.enemyDirection, after.enemyDirection});
    }
    if (before.bonusKind != after.bonusKind) {
        AddChange(place, {ChangeKind::BonusKind, before.bonusKind, after.bonusKind});
    }
}

void DiffHeader(const LevelFileHeader& before, const LevelFileHeader& after, QStringList& lines) {
    if (before.magic != after.magic) {
        lines << QString("magic %1 → %2").arg(before.magic).arg(after.magic);
    }
    if (before.levelCount != after.levelCount) {
        lines << QString("levelCount %1 → %2").arg(before.levelCount).arg(after.levelCount);
    }
}

// Compares the counters as stored, without counting cells, so a counter line can appear for a
// level whose cells are all the same.
void DiffCounters(int level, LevelBlock before, LevelBlock after, QStringList& lines) {
    for (const LevelCounter counter : kLevelCounters) {
        const std::int32_t was = BlockCounter(before, counter);
        const std::int32_t is = BlockCounter(after, counter);
        if (was != is) {
            lines << QString("level %1: %2 %3 → %4")
                         .arg(level + 1)
                         .arg(CounterName(counter))
                         .arg(was)
                         .arg(is);
        }
    }
}

// The cells of a level as the two files hold them, at their place row by row (row * 90 +
// column); made once for a diff and used for every level.
struct CellPairs {
    // Only the places ChangedCells marks for the current level are valid. The others keep what
    // earlier levels left there, or a default cell, and must not be read.
    std::vector<LevelCell> before = std::vector<LevelCell>(kGridSize * kGridSize);
    std::vector<LevelCell> after = std::vector<LevelCell>(kGridSize * kGridSize);
};

// Which cells of a level read differently, found in file order (column by column, a whole
// column compared at once), their two versions put into pairs. Empty when none does.
std::vector<bool> ChangedCells(LevelBlock before, LevelBlock after, CellPairs& pairs) {
    // The records of a column lie one after another in the block, so one memcmp covers all 90
    // rows. A row's records are scattered and could not be compared this way.
    constexpr std::size_t kColumnBytes = kGridSize * kCellRecordBytes;
    std::vector<bool> changed;
    for (int column = 0; column < kGridSize; ++column) {
        const std::size_t start = RecordOffset(0, column);
        if (std::memcmp(before.data() + start, after.data() + start, kColumnBytes) == 0) {
            continue;
        }
        for (int row = 0; row < kGridSize; ++row) {
            const std::size_t at = RecordOffset(row, column);
            if (std::memcmp(before.data() + at, after.data() + at, kCellRecordBytes) == 0) {
                continue;
            }
            // The place counts row by row while the record lies column by column: row 2, column 5
            // is place 185 but record 5 * 90 + 2 = 452.
            const auto place = static_cast<std::size_t>(row * kGridSize + column);
            pairs.before[place] = DecodeCellRecord(before.data() + at);
            pairs.after[place] = DecodeCellRecord(after.data() + at);
            // Different bytes can decode to the same cell, as with a flag stored as 7 and as 1, so
            // only the decoded versions settle whether the cell changed.
            if (pairs.before[place] != pairs.after[place]) {
                // The first change gives the vector its 8100 elements, all false; later calls with
                // the same size do nothing. The size is thus also the sign that something changed.
                changed.resize(static_cast<std::size_t>(kGridSize * kGridSize));
                changed[place] = true;
            }
        }
    }
    return changed;
}

// The level's changed cells into lines, row by row, and their places into changed.
void DiffCells(int level, LevelBlock before, LevelBlock after, CellPairs& pairs, QStringList& lines,
               std::vector<ChangedLevel>& changed) {
    std::vector<bool> places = ChangedCells(before, after, pairs);
    // A level that differs only in its counters, or in bytes that read the same, ends here and
    // gets no entry in changedLevels.
    if (places.empty()) {
        return;
    }
    LevelChanges changes(level);
    // ChangedCells went column by column; this second pass hands the cells over in rows.
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            const auto place = static_cast<std::size_t>(row * kGridSize + column);
            if (places[place]) {
                changes.Add({level, row, column}, pairs.before[place], pairs.after[place]);
            }
        }
    }
    changes.AppendLines(lines);
    // The move takes the vector's contents, so this has to stay the last use of places.
    changed.push_back({level, std::move(places)});
}

}  // namespace

LevelFileDiff DiffLevelFiles(const LevelBlocks& before, const LevelBlocks& after) {
    LevelFileDiff diff;
    DiffHeader(before.Header(), after.Header(), diff.lines);
    // The longer file sets the range. With 10 and 12 levels the loop runs from 0 to 11, and levels
    // 10 and 11 are compared with the reset block on the shorter side.
    const int levels = std::max(before.Levels(), after.Levels());
    CellPairs pairs;
    for (int level = 0; level < levels; ++level) {
        const LevelBlock was = before.Block(level);
        const LevelBlock is = after.Block(level);
        // Identical blocks are passed over before any counter is read or cell decoded.
        if (std::memcmp(was.data(), is.data(), kLevelBlockBytes) == 0) {
            continue;
        }
        DiffCounters(level, was, is, diff.lines);
        DiffCells(level, was, is, pairs, diff.lines, diff.changedLevels);
    }
    return diff;
}

}  // namespace LevelEditor
