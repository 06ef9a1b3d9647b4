// Feeds arbitrary text to the reader of the designer's rules file ("levels.rules"). A refusal
// must be one clean line that names its line and leave the rules as they were; rules that are
// read must be printable, read back the same from their own words, and run over a level without
// naming a place outside it.
#include <QByteArray>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzRequire.h"
#include "level/DesignChecks.h"
#include "level/DesignRules.h"
#include "level/LevelStore.h"

using namespace LevelEditor;

namespace {

// A level with something of everything for the rules to look at: two start marks, a doorway on
// a brick, marks on bricks and in the margin, a counter that disagrees.
std::unique_ptr<LevelStore> Store() {
    auto store = std::make_unique<LevelStore>();
    ResetLevelStore(*store);
    LevelGrid& cells = store->cells[0];
    cells[45][45].babyMark = true;
    cells[46][45].babyMark = true;
    cells[50][40].tile = 'E';
    cells[30][30].enemyKind = 2;
    cells[31][31].bonusKind = 1;
    cells[2][2].platformMark = true;
    cells[89][10].tile = '#';
    cells[60][60].tile = 0x00;
    store->enemyCount[0] = 5;
    return store;
}

// The words of the rules as a rules file again, the built-in checks turned off as they are.
QByteArray TextOf(const DesignRules& rules) {
    QStringList lines;
    const std::pair<bool, const char*> builtIn[] = {{rules.start, "start"},
                                                    {rules.doorway, "doorway"},
                                                    {rules.reach, "reach"},
                                                    {rules.counters, "counters"}};
    for (const auto& [on, name] : builtIn) {
        if (!on) {
            lines << QStringLiteral("off %1").arg(QLatin1String(name));
        }
    }
    for (const DesignRule& rule : rules.rules) {
        lines << rule.text;
    }
    return lines.join('\n').toUtf8();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    DesignRules rules;
    rules.reach = false;
    const DesignRules before = rules;
    const Result parsed = ParseDesignRules(text, rules);
    if (!parsed) {
        Require(parsed.Message().startsWith(QStringLiteral("line ")));
        Require(IsOneCleanLine(parsed.Message()));
        Require(rules == before);
        return 0;
    }
    DesignRules again;
    Require(ParseDesignRules(TextOf(rules), again).Ok() && again == rules);
    static const std::unique_ptr<LevelStore> store = Store();
    for (const DesignProblem& problem : CheckLevelDesign(*store, 0, rules)) {
        Require(problem.level == 0 && problem.column >= -1 && problem.column < kGridSize &&
                problem.row >= -1 && problem.row < kGridSize &&
                (problem.column < 0) == (problem.row < 0));
        Require(IsOneCleanLine(problem.check) && IsOneCleanLine(problem.english) &&
                IsOneCleanLine(problem.russian));
    }
    return 0;
}
