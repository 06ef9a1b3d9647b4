#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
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
// A rules file holds one rule a line; "#" starts a comment, blank lines are ignored; a code is a
// tile code as one printable character ("S", "E") or as 0x and two hex digits (0x2A):
//   count CODE at least N      a level holds at least N cells of CODE (N from 0)
//   count CODE at most N       a level holds at most N cells of CODE
//   no MARK on CODE            no cell of CODE holds MARK: start, platform, bonus or enemy
//   CODE above CODE            every cell of the first code stands on the second: the cell
//                              below it (the next row) holds that code
//   off NAME                   the built-in check NAME is off
// A line that is none of these refuses the whole file, with its line number.
struct DesignRule {
    enum class Kind { AtLeast, AtMost, NoMarkOn, Above };
    Kind kind = Kind::AtLeast;
    std::uint8_t code = 0;       // the code counted, the code a mark must not be on, the code
                                 // that must stand on another
    std::uint8_t other = 0;      // Above: the code below it
    std::int64_t count = 0;      // AtLeast, AtMost
    CellMark mark = CellMark::Baby;  // NoMarkOn
    QString text;                // the rule as the file writes it, its name in messages
};

struct DesignRules {
    bool start = true;
    bool doorway = true;
    bool reach = true;
    bool counters = true;
    std::vector<DesignRule> rules;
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

// The rules of the rules file at path: the built-in checks alone when there is no such file; a
// file that cannot be read or parsed is refused, naming it.
Result ReadDesignRules(const QString& path, DesignRules& rules);

}  // namespace LevelEditor
