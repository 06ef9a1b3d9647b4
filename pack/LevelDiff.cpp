#include "pack/LevelDiff.h"

#include <cstring>
#include <unordered_map>

#include "level/CellFindings.h"
#include "level/MessageText.h"

namespace LevelEditor {

namespace {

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
    std::int32_t before;
    std::int32_t after;

    friend bool operator==(const Change&, const Change&) = default;
};

struct ChangeHash {
    std::size_t operator()(const Change& change) const {
        const auto values = static_cast<std::uint64_t>(static_cast<std::uint32_t>(change.before))
                                << 32 |
                            static_cast<std::uint32_t>(change.after);
        return std::hash<std::uint64_t>()(values * 31 + static_cast<std::uint64_t>(change.kind));
    }
};

QString KindChangeText(const char* thing, std::int32_t before, std::int32_t after) {
    if (before == 0) {
        return QString("%1 kind %2 placed").arg(thing).arg(after);
    }
    if (after == 0) {
        return QString("%1 kind %2 removed").arg(thing).arg(before);
    }
    return QString("%1 kind %2 → %3").arg(thing).arg(before).arg(after);
}

QString DirectionText(std::int32_t right) {
    return right != 0 ? QString("right") : QString("left");
}

QString MarkText(const char* mark, std::int32_t set) {
    return QString("%1 mark %2").arg(mark, set != 0 ? "set" : "cleared");
}

QString ChangeText(const Change& change) {
    const QString hidden = QStringLiteral(" (no enemy in the cell)");
    switch (change.kind) {
        case ChangeKind::Tile:
            return QString("tile %1 → %2")
                .arg(CodeName(static_cast<std::uint8_t>(change.before)),
                     CodeName(static_cast<std::uint8_t>(change.after)));
        case ChangeKind::PlatformMark:
            return MarkText("platform", change.after);
        case ChangeKind::BabyMark:
            return MarkText("baby", change.after);
        case ChangeKind::EnemyKind:
            return KindChangeText("enemy", change.before, change.after);
        case ChangeKind::EnemySpeed:
            return QString("enemy speed %1 → %2").arg(change.before).arg(change.after);
        case ChangeKind::HiddenEnemySpeed:
            return QString("hidden enemy speed %1 → %2").arg(change.before).arg(change.after) +
                   hidden;
        case ChangeKind::EnemyDirection:
            return "enemy direction " + DirectionText(change.before) + " → " +
                   DirectionText(change.after);
        case ChangeKind::HiddenEnemyDirection:
            return "hidden enemy direction " + DirectionText(change.before) + " → " +
                   DirectionText(change.after) + hidden;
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
    std::unordered_map<Change, CellFindings::Finding, ChangeHash> findingOf_;
};

void LevelChanges::AddChange(const CellPlace& place, const Change& change) {
    auto at = findingOf_.find(change);
    if (at == findingOf_.end()) {
        at = findingOf_.emplace(change, findings_.FindingFor(ChangeText(change))).first;
    }
    findings_.AddTo(at->second, place);
}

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

// The level's changed cells, row by row, into lines; the changed places into changed.
void DiffCells(int level, LevelBlock before, LevelBlock after, QStringList& lines,
               std::vector<ChangedLevel>& changed) {
    LevelChanges changes(level);
    std::vector<bool> cells;
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            const std::size_t at = RecordOffset(row, column);
            if (std::memcmp(before.data() + at, after.data() + at, kCellRecordBytes) == 0) {
                continue;
            }
            const LevelCell was = DecodeCellRecord(before.data() + at);
            const LevelCell is = DecodeCellRecord(after.data() + at);
            if (was == is) {
                continue;
            }
            changes.Add({level, row, column}, was, is);
            cells.resize(static_cast<std::size_t>(kGridSize * kGridSize));
            cells[static_cast<std::size_t>(row * kGridSize + column)] = true;
        }
    }
    changes.AppendLines(lines);
    if (!cells.empty()) {
        changed.push_back({level, std::move(cells)});
    }
}

}  // namespace

LevelFileDiff DiffLevelFiles(const LevelBlocks& before, const LevelBlocks& after) {
    LevelFileDiff diff;
    DiffHeader(before.Header(), after.Header(), diff.lines);
    const int levels = std::max(before.Levels(), after.Levels());
    for (int level = 0; level < levels; ++level) {
        const LevelBlock was = before.Block(level);
        const LevelBlock is = after.Block(level);
        if (std::memcmp(was.data(), is.data(), kLevelBlockBytes) == 0) {
            continue;
        }
        DiffCounters(level, was, is, diff.lines);
        DiffCells(level, was, is, diff.lines, diff.changedLevels);
    }
    return diff;
}

}  // namespace LevelEditor
