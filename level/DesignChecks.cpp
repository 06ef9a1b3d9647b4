/*
 * Checks levels against a set of design rules and gives the problems found, each worded in Russian
 * and English. A LevelChecker serves one level: it first counts the tiles and start marks, then
 * checks what concerns the level as a whole, then visits each cell with those counts at hand.
 * Cells that break a listed rule get problems of their own up to a limit, and the rest are summed
 * up in one problem at the end. The pack check runs this level by level and joins the lists.
 */
#include "level/DesignChecks.h"

#include <QStringList>
#include <array>

#include "files/Counted.h"
#include "level/GameRules.h"
#include "level/LevelCheck.h"

namespace LevelEditor {

namespace {

const std::uint8_t kDoorway = 'E';

// Leaves out the space (0x20) as well as control codes and everything from 0x7F up, so a space is
// shown as 0x20 rather than as empty quotes.
bool Printable(std::uint8_t code) {
    return code > ' ' && code < 0x7F;
}

// A tile code as the designer reads it: «E», or its hex value when it has no printable character.
QString RussianCode(std::uint8_t code) {
    // The width of 2 and the '0' fill give two hex digits for any code: 7 becomes 0x07.
    return Printable(code) ? QStringLiteral("«%1»").arg(QChar(code))
                           : QStringLiteral("0x%1").arg(code, 2, 16, QChar('0'));
}

QString EnglishCode(std::uint8_t code) {
    return Printable(code) ? QStringLiteral("\"%1\"").arg(QChar(code))
                           : QStringLiteral("0x%1").arg(code, 2, 16, QChar('0'));
}

// The codes of a set as a list: "S" or "s".
QString CodesText(const DesignRule::Codes& codes, QString (*name)(std::uint8_t), const char* or_) {
    // The codes come in ascending order, so 'S' (0x53) is named before 's' (0x73). The name
    // function is a parameter so that one walk serves both languages; an empty set gives an empty
    // text.
    QStringList names;
    for (int code = 0; code < 256; ++code) {
        if (codes.test(static_cast<std::size_t>(code))) {
            names << name(static_cast<std::uint8_t>(code));
        }
    }
    return names.join(QStringLiteral(" %1 ").arg(QLatin1String(or_)));
}

QString MarkRussian(CellMark mark) {
    switch (mark) {
        case CellMark::Baby:
            return QStringLiteral("стартовая метка");
        case CellMark::Platform:
            return QStringLiteral("платформа");
        case CellMark::Bonus:
            return QStringLiteral("бонус");
        case CellMark::Enemy:
            return QStringLiteral("враг");
    }
    // Reached only by a value that is none of the enumerators. With no default case above, a
    // compiler can warn when a new mark is not handled here.
    return {};
}

QString MarkEnglish(CellMark mark) {
    switch (mark) {
        case CellMark::Baby:
            return QStringLiteral("a start mark");
        case CellMark::Platform:
            return QStringLiteral("a platform mark");
        case CellMark::Bonus:
            return QStringLiteral("a bonus");
        case CellMark::Enemy:
            return QStringLiteral("an enemy");
    }
    return {};
}

// The order here is the order in which the reach problems of one cell appear. ReachWords fills its
// table from this list too, so a mark left out of it would be neither checked nor worded.
constexpr CellMark kMarks[] = {CellMark::Baby, CellMark::Platform, CellMark::Bonus,
                               CellMark::Enemy};

// What a problem says, in both languages. A problem of many cells says the same of each: the
// words are made once and shared (a QString copy shares its text), so that a level full of
// problems costs no more than the pass over its cells.
struct Words {
    QString russian;
    QString english;
};

// A start mark after the first, naming where the first one is (column then row, as the status
// line counts them), since that is the one to keep or remove instead.
Words SecondStartWords(int firstColumn, int firstRow) {
    return {QStringLiteral("вторая стартовая метка (G); первая: столбец %1, строка %2")
                .arg(firstColumn)
                .arg(firstRow),
            QStringLiteral("a second start mark (G); the first: column %1, row %2")
                .arg(firstColumn)
                .arg(firstRow)};
}

const Words& ReachWords(CellMark mark) {
    // Built on the first call and kept for the life of the program, as the words depend only on
    // constants and the mark. The table is indexed by the enumerator's value, so a fifth mark
    // needs a larger array as well as an entry in kMarks.
    static const std::array<Words, 4> words = [] {
        std::array<Words, 4> made;
        for (const CellMark each : kMarks) {
            made[static_cast<std::size_t>(each)] = {
                QStringLiteral("%1 вне досягаемости курсора (столбцы %2–%3, строки %4–%5)")
                    .arg(MarkRussian(each))
                    .arg(kCursorMinX)
                    .arg(kCursorMaxX)
                    .arg(kCursorMinY)
                    .arg(kCursorMaxY),
                QStringLiteral("%1 out of the cursor's reach (columns %2-%3, rows %4-%5)")
                    .arg(MarkEnglish(each))
                    .arg(kCursorMinX)
                    .arg(kCursorMaxX)
                    .arg(kCursorMinY)
                    .arg(kCursorMaxY)};
        }
        return made;
    }();
    return words[static_cast<std::size_t>(mark)];
}

// Names no cell, only the rule's own code and the codes allowed beneath it, so one text fits every
// cell that breaks the rule.
Words AboveWords(const DesignRule& rule) {
    return {QStringLiteral("%1 не стоит на %2")
                .arg(RussianCode(rule.code), CodesText(rule.codes, RussianCode, "или")),
            QStringLiteral("%1 does not stand on %2")
                .arg(EnglishCode(rule.code), CodesText(rule.codes, EnglishCode, "or"))};
}

// Needs the cell's code besides the rule, since a rule may forbid its mark on several codes and
// the text names the one that was met.
Words MarkOnWords(const DesignRule& rule, std::uint8_t code) {
    return {QStringLiteral("%1 на %2").arg(MarkRussian(rule.mark), RussianCode(code)),
            QStringLiteral("%1 on %2").arg(MarkEnglish(rule.mark), EnglishCode(code))};
}

// What one pass over the level's cells counts.
struct LevelCounts {
    std::array<std::int64_t, 256> codes{};
    int starts = 0;
    // Both stay -1 while no start mark was found.
    int firstStartRow = -1;
    int firstStartColumn = -1;
};

LevelCounts CountLevel(const LevelGrid& cells) {
    LevelCounts counts;
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            const LevelCell& cell = cells[row][column];
            ++counts.codes[cell.tile];
            // The old value of starts is compared, so only the first mark in row order sets the
            // place: with marks at row 2, column 9 and row 5, column 1, the first is the one in
            // row 2. Cells without a mark never reach the increment.
            if (cell.babyMark && counts.starts++ == 0) {
                counts.firstStartRow = row;
                counts.firstStartColumn = column;
            }
        }
    }
    return counts;
}

class LevelChecker {
public:
    // Sorts the rules by how they are looked up, storing indexes into rules.rules so that the
    // words and the counts per rule share them. AtLeast and AtMost rules go into neither list,
    // because CheckLevel goes through them itself. The store and the rules are held by reference
    // and must outlive the checker, and level must be a valid index into store.cells.
    LevelChecker(const LevelStore& store, int level, const DesignRules& rules)
        : store_(store),
          level_(level),
          rules_(rules),
          cells_(store.cells[level]),
          ruleWords_(rules.rules.size()),
          past_(rules.rules.size(), 0),
          kept_(rules.rules.size(), 0) {
        for (std::size_t index = 0; index < rules.rules.size(); ++index) {
            const DesignRule& rule = rules.rules[index];
            if (rule.kind == DesignRule::Kind::Above) {
                aboveRules_[rule.code].push_back(index);
            } else if (rule.kind == DesignRule::Kind::NoMarkOn) {
                markRules_.push_back(index);
            }
        }
    }

    // The counts come first because CheckCell needs the total of start marks and the place of the
    // first. Problems of the level lead the list, those of cells follow row by row, and the sums
    // of the cells past the limit close it. The list is moved out, so a checker is good for one
    // call.
    std::vector<DesignProblem> Problems() {
        const LevelCounts counts = CountLevel(cells_);
        CheckLevel(counts);
        for (int row = 0; row < kGridSize; ++row) {
            for (int column = 0; column < kGridSize; ++column) {
                CheckCell(row, column, counts);
            }
        }
        CountCellsPastTheKept();
        return std::move(problems_);
    }

private:
    // Takes column before row, the other way round from CheckCell and the grid's own indexes. A
    // problem of the level as a whole passes -1 for both.
    void Add(int column, int row, const QString& check, const QString& russian,
             const QString& english) {
        problems_.push_back({level_, column, row, check, russian, english});
    }

    void Add(int column, int row, const QString& check, const Words& words) {
        Add(column, row, check, words.russian, words.english);
    }

    // The words of a rule about a cell of code, made the first time they are needed.
    const Words& RuleWords(std::size_t rule, std::uint8_t code) {
        std::vector<Words>& made = ruleWords_[rule];
        const DesignRule& about = rules_.rules[rule];
        // NoMarkOn words name the tile, so they need a slot for each of the 256 codes; an Above
        // rule has a single text, in slot 0.
        const std::size_t slot = about.kind == DesignRule::Kind::NoMarkOn ? code : 0;
        if (made.empty()) {
            made.resize(about.kind == DesignRule::Kind::NoMarkOn ? 256 : 1);
        }
        // An empty English text marks a slot not made yet. The vector was given its full size
        // above and does not grow again, so a reference returned earlier stays valid while other
        // slots are filled.
        if (made[slot].english.isEmpty()) {
            made[slot] = about.kind == DesignRule::Kind::NoMarkOn ? MarkOnWords(about, code)
                                                                  : AboveWords(about);
        }
        return made[slot];
    }

    void CheckLevel(const LevelCounts& counts) {
        if (rules_.start && counts.starts == 0) {
            Add(-1, -1, QStringLiteral("start"),
                QStringLiteral("на уровне нет стартовой метки (G)"),
                QStringLiteral("no start mark (G) on the level"));
        }
        if (rules_.doorway && counts.codes[kDoorway] == 0) {
            Add(-1, -1, QStringLiteral("doorway"), QStringLiteral("на уровне нет двери «E»"),
                QStringLiteral("no doorway \"E\" on the level"));
        }
        if (rules_.counters) {
            CheckCounters();
        }
        // These limits are inclusive: with 3 as the count, an AtLeast rule accepts 3 cells and
        // reports 2, and an AtMost rule accepts 3 and reports 4. The rule's own text serves as the
        // name of the check.
        for (const DesignRule& rule : rules_.rules) {
            const std::int64_t count = counts.codes[rule.code];
            if (rule.kind == DesignRule::Kind::AtLeast && count < rule.count) {
                Add(-1, -1, rule.text,
                    QStringLiteral("клеток %1: %2, а нужно не меньше %3")
                        .arg(RussianCode(rule.code))
                        .arg(count)
                        .arg(rule.count),
                    QStringLiteral("%1 of %2, at least %3 wanted")
                        .arg(Counted(count, "cell", "cells"), EnglishCode(rule.code))
                        .arg(rule.count));
            } else if (rule.kind == DesignRule::Kind::AtMost && count > rule.count) {
                Add(-1, -1, rule.text,
                    QStringLiteral("клеток %1: %2, а можно не больше %3")
                        .arg(RussianCode(rule.code))
                        .arg(count)
                        .arg(rule.count),
                    QStringLiteral("%1 of %2, at most %3 allowed")
                        .arg(Counted(count, "cell", "cells"), EnglishCode(rule.code))
                        .arg(rule.count));
            }
        }
    }

    void CheckCounters() {
        // Counts the cells afresh and sets the result against the counters stored for the level.
        // Each counter that differs gives a problem of its own, so up to three can come from here.
        const LevelCellCounts cells = CountLevelCells(store_, level_);
        const struct {
            const char* name;
            const char* russian;
            std::int32_t counter;
            std::int32_t counted;
        } counters[] = {
            {"platformCount", "платформ", store_.platformCount[level_], cells.platforms},
            {"bonusCount", "бонусов", store_.bonusCount[level_], cells.bonuses},
            {"enemyCount", "врагов", store_.enemyCount[level_], cells.enemies},
        };
        for (const auto& c : counters) {
            if (c.counter != c.counted) {
                Add(-1, -1, QStringLiteral("counters"),
                    QStringLiteral("счётчик %1 %2, а на клетках %3")
                        .arg(QString::fromUtf8(c.russian))
                        .arg(c.counter)
                        .arg(c.counted),
                    QStringLiteral("%1 %2, the cells hold %3")
                        .arg(QLatin1String(c.name))
                        .arg(c.counter)
                        .arg(c.counted));
            }
        }
    }

    void CheckCell(int row, int column, const LevelCounts& counts) {
        const LevelCell& cell = cells_[row][column];
        // The first mark is passed over, so three start marks give two problems, both pointing to
        // the first. They share one text, made when the second mark is met.
        if (rules_.start && cell.babyMark && counts.starts > 1 &&
            (row != counts.firstStartRow || column != counts.firstStartColumn)) {
            if (secondStartWords_.english.isEmpty()) {
                secondStartWords_ = SecondStartWords(counts.firstStartColumn, counts.firstStartRow);
            }
            Add(column, row, QStringLiteral("start"), secondStartWords_);
        }
        if (rules_.reach && !WithinCursorReach(row, column)) {
            // A cell may hold several marks, and each one out of reach is a problem of its own.
            for (const CellMark mark : kMarks) {
                if (HoldsMark(cell, mark)) {
                    Add(column, row, QStringLiteral("reach"), ReachWords(mark));
                }
            }
        }
        // Only the rules about this cell's code, or its marks, are looked at: a level full of one
        // code costs the rules about that code, not every rule.
        for (const std::size_t index : aboveRules_[cell.tile]) {
            // Row numbers grow downwards, so row + 1 is the cell beneath. In the last row there is
            // none, which breaks the rule; that test has to come first, as it keeps the index
            // inside the grid.
            if (row + 1 >= kGridSize ||
                !rules_.rules[index].codes.test(cells_[row + 1][column].tile)) {
                AddOfRule(index, column, row, cell.tile);
            }
        }
        // Spares cells without marks the walk through the mark rules, none of which they could
        // break.
        if (HoldsAnyMark(cell)) {
            for (const std::size_t index : markRules_) {
                const DesignRule& rule = rules_.rules[index];
                if (rule.codes.test(cell.tile) && HoldsMark(cell, rule.mark)) {
                    AddOfRule(index, column, row, cell.tile);
                }
            }
        }
    }

    static bool HoldsAnyMark(const LevelCell& cell) {
        for (const CellMark mark : kMarks) {
            if (HoldsMark(cell, mark)) {
                return true;
            }
        }
        return false;
    }

    // A cell that breaks a rule: a problem of its own while the rule has kept fewer than
    // kKeptCellsOfARule on this level, one more counted past them after.
    void AddOfRule(std::size_t rule, int column, int row, std::uint8_t code) {
        // With kKeptCellsOfARule + 5 cells breaking a rule, kept_ stops at the limit and past_
        // ends at 5. Start and reach problems do not pass through here, so they are not limited.
        if (kept_[rule] < kKeptCellsOfARule) {
            ++kept_[rule];
            Add(column, row, rules_.rules[rule].text, RuleWords(rule, code));
        } else {
            ++past_[rule];
        }
    }

    // For each rule with cells past the kept ones, one problem of the level that counts them.
    void CountCellsPastTheKept() {
        for (std::size_t index = 0; index < rules_.rules.size(); ++index) {
            // Zero means that every cell breaking the rule, if there was one, already has its own
            // problem.
            if (past_[index] == 0) {
                continue;
            }
            const DesignRule& rule = rules_.rules[index];
            Add(-1, -1, rule.text,
                QStringLiteral("…и ещё %1, где нарушено правило «%2»")
                    .arg(RussianCounted(past_[index], QStringLiteral("клетка"),
                                        QStringLiteral("клетки"), QStringLiteral("клеток")),
                         rule.text),
                QStringLiteral("...and %1 more %2 that break the rule")
                    .arg(past_[index])
                    .arg(QLatin1String(past_[index] == 1 ? "cell" : "cells")));
            // Must follow the Add directly, since back() is the problem it has just appended. The
            // count is kept as a number too, so that it need not be read out of the text.
            problems_.back().count = past_[index];
            problems_.back().cellsPastKept = true;
        }
    }

    const LevelStore& store_;
    int level_;
    const DesignRules& rules_;
    const LevelGrid& cells_;
    std::vector<std::vector<Words>> ruleWords_;             // by rule: by code, or one
    std::array<std::vector<std::size_t>, 256> aboveRules_;  // by the code that must stand
    std::vector<std::size_t> markRules_;                    // the rules of no mark on codes
    std::vector<std::int64_t> past_;                        // by rule: the cells past the kept ones
    std::vector<std::int64_t> kept_;  // by rule: the cells with a problem of their own
    Words secondStartWords_;          // made at the level's second start mark
    std::vector<DesignProblem> problems_;
};

}  // namespace

std::vector<DesignProblem> CheckLevelDesign(const LevelStore& store, int level,
                                            const DesignRules& rules) {
    // The checker lives until the end of this statement, so its references to store and rules need
    // to hold only for the call.
    return LevelChecker(store, level, rules).Problems();
}

std::vector<DesignProblem> CheckPackDesign(const LevelStore& store, int levels,
                                           const DesignRules& rules) {
    std::vector<DesignProblem> problems;
    // Stops at kLevelCount even when levels is larger, which keeps the index valid for the
    // checker; zero or a negative number gives an empty list.
    for (int level = 0; level < levels && level < kLevelCount; ++level) {
        std::vector<DesignProblem> ofLevel = CheckLevelDesign(store, level, rules);
        // Levels are appended in ascending order, and the limit on kept cells starts anew with
        // each, as each has its own checker.
        problems.insert(problems.end(), ofLevel.begin(), ofLevel.end());
    }
    return problems;
}

}  // namespace LevelEditor
