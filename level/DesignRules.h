#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "files/Result.h"
#include "level/LevelCell.h"

namespace LevelEditor {

// What a level must be like to be played, beyond what the level file can hold: the checks built
// into the editor, and the designer's own rules from a rules file ("levels.rules" beside
// "Levels.dat").
//
// The built-in checks, each on by default and turned off by its name:
//   start     exactly one start mark (the mark of key G) on a level;
//   doorway   at least one doorway "E" on a level;
//   reach     no mark, bonus or enemy on a cell the cursor cannot reach (columns 8 to 81, rows 7
//             to 82), where the editor could never change it;
//   counters  a level's counters agree with its cells.
//
// A rules file holds one rule a line; "#" starts a comment (to the end of the line), blank lines
// are ignored, words are parted by spaces or tabs. A code is a tile code as one printable
// character (S, E, or "S" in double quotes) or as 0x and two hex digits (0x23 for "#"):
//   count CODE at least N         a level holds at least N cells of CODE (N from 0 to 8100)
//   count CODE at most N          a level holds at most N cells of CODE
//   no MARK on CODE [CODE ...]    no cell of these codes holds MARK: start, platform, bonus or
//                                 enemy
//   CODE above CODE [CODE ...]    every cell of the first code stands on one of the others: the
//                                 cell below it (the next row) holds one of them
//   off NAME                      the built-in check NAME is off
// A line that is none of these refuses the whole file, with its line number. A rule written
// twice is one rule (the same words in another order too: "S above E F" is "S above F E"), and a
// file of more than kMostDesignRules different rules is refused at the first rule past them: the
// checks of a level cost as much as its rules, and no designer writes that many by hand.
struct DesignRule {
    enum class Kind { AtLeast, AtMost, NoMarkOn, Above };
    using Codes = std::bitset<256>;

    Kind kind = Kind::AtLeast;
    std::uint8_t code = 0;           // AtLeast, AtMost: the code counted; Above: the code that
                                     // must stand on another
    Codes codes;                     // NoMarkOn: the codes the mark must not be on; Above: the
                                     // codes it may stand on
    std::int64_t count = 0;          // AtLeast, AtMost
    CellMark mark = CellMark::Baby;  // NoMarkOn
    QString text;                    // the rule as the file writes it, its name in messages

    friend bool operator==(const DesignRule&, const DesignRule&) = default;

    // Whether other checks the same as this one, whatever words either is written in.
    bool SameCheckAs(const DesignRule& other) const {
        return kind == other.kind && code == other.code && codes == other.codes &&
               count == other.count && mark == other.mark;
    }
};

// The most different rules a rules file may hold ("off" lines are no rules of their own).
inline constexpr std::size_t kMostDesignRules = 200;

struct DesignRules {
    bool start = true;
    bool doorway = true;
    bool reach = true;
    bool counters = true;
    std::vector<DesignRule> rules;

    friend bool operator==(const DesignRules&, const DesignRules&) = default;
};

// The names of the built-in checks, as "off" takes them.
inline const QStringList kBuiltInCheckNames{QStringLiteral("start"), QStringLiteral("doorway"),
                                            QStringLiteral("reach"), QStringLiteral("counters")};

// The name of the rules file the editor and leveltool look for beside a level file.
inline constexpr char kRulesFileName[] = "levels.rules";

// Reads the rules of a rules file's text into rules (added to the built-in checks). A line that
// cannot be read refuses the whole text: "line 3: ..." says which and why, and rules is as it
// was.
Result ParseDesignRules(const QByteArray& text, DesignRules& rules);

// The rules of the rules file at path. When there is no file there, the built-in checks alone,
// unless required (a file the designer named): then its absence is refused. A file that cannot
// be read or parsed is refused, naming it.
Result ReadDesignRules(const QString& path, DesignRules& rules, bool required = false);

}  // namespace LevelEditor
