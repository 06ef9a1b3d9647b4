// The design checks of a level: each built-in check and each kind of rule, on a level made to be
// fine and then given the one fault; and what the rules file's reader refuses.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <ostream>
#include <tuple>
#include <utility>
#include <vector>

#include "level/DesignChecks.h"
#include "level/DesignRules.h"
#include "level/LevelStore.h"

namespace LevelEditor {
namespace {

// A reset store whose first level passes every built-in check: one start mark, one doorway
// standing on a brick, counters that agree.
std::unique_ptr<LevelStore> FineStore() {
    auto store = std::make_unique<LevelStore>();
    ResetLevelStore(*store);
    store->cells[0][45][45].babyMark = true;
    store->cells[0][50][40].tile = 'E';
    return store;
}

DesignRules RulesOf(const char* text) {
    DesignRules rules;
    EXPECT_TRUE(ParseDesignRules(QByteArray(text), rules)) << text;
    return rules;
}

struct CheckCase {
    const char* name;
    const char* rules;           // the rules file's text
    void (*fault)(LevelStore&);  // makes level 1 break the check
    const char* check;           // the check that should name it
    int column, row;             // its place; -1 for the level as a whole
    const char* english;
};

class DesignCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(DesignCheck, FindsTheFaultAndNothingWithoutIt) {
    const CheckCase& c = GetParam();
    const DesignRules rules = RulesOf(c.rules);
    auto store = FineStore();
    EXPECT_EQ(CheckLevelDesign(*store, 0, rules), std::vector<DesignProblem>{})
        << "before the fault";

    c.fault(*store);
    const std::vector<DesignProblem> problems = CheckLevelDesign(*store, 0, rules);

    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].level, 0);
    EXPECT_EQ(problems[0].check, QString::fromLatin1(c.check));
    EXPECT_EQ(problems[0].column, c.column);
    EXPECT_EQ(problems[0].row, c.row);
    EXPECT_EQ(problems[0].english, QString::fromUtf8(c.english));
    EXPECT_FALSE(problems[0].russian.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesignCheck,
    ::testing::Values(
        CheckCase{"NoStartMark", "", [](LevelStore& s) { s.cells[0][45][45].babyMark = false; },
                  "start", -1, -1, "no start mark (G) on the level"},
        CheckCase{"ASecondStartMark", "", [](LevelStore& s) { s.cells[0][60][30].babyMark = true; },
                  "start", 30, 60, "a second start mark (G); the first: column 45, row 45"},
        CheckCase{"NoDoorway", "", [](LevelStore& s) { s.cells[0][50][40].tile = 'S'; }, "doorway",
                  -1, -1, "no doorway \"E\" on the level"},
        CheckCase{"AnEnemyOutOfReach", "",
                  [](LevelStore& s) {
                      s.cells[0][3][85].enemyKind = 2;
                      s.enemyCount[0] = 1;
                  },
                  "reach", 85, 3, "an enemy out of the cursor's reach (columns 8-81, rows 7-82)"},
        CheckCase{"ACounterThatDisagrees", "", [](LevelStore& s) { s.bonusCount[0] = 3; },
                  "counters", -1, -1, "bonusCount 3, the cells hold 0"},
        CheckCase{"TooFewOfACode", "off doorway\ncount E at least 1",
                  [](LevelStore& s) { s.cells[0][50][40].tile = 'S'; }, "count E at least 1", -1,
                  -1, "0 cells of \"E\", at least 1 wanted"},
        CheckCase{"TooManyOfACode", "count 0x45 at most 1",
                  [](LevelStore& s) { s.cells[0][50][41].tile = 'E'; }, "count 0x45 at most 1", -1,
                  -1, "2 cells of \"E\", at most 1 allowed"},
        CheckCase{"AMarkOnACode", "no enemy on S   # enemies stand in the air",
                  [](LevelStore& s) {
                      s.cells[0][30][30].enemyKind = 1;
                      s.enemyCount[0] = 1;
                  },
                  "no enemy on S", 30, 30, "an enemy on \"S\""},
        CheckCase{"ACodeNotStandingOnAnother", "E above S",
                  [](LevelStore& s) { s.cells[0][51][40].tile = '0'; }, "E above S", 40, 50,
                  "\"E\" does not stand on \"S\""},
        CheckCase{"AMarkOnOneOfSeveralCodes", "no bonus on S s 0x00",
                  [](LevelStore& s) {
                      s.cells[0][20][70].tile = 's';
                      s.cells[0][20][70].bonusKind = 2;
                      s.bonusCount[0] = 1;
                  },
                  "no bonus on S s 0x00", 70, 20, "a bonus on \"s\""},
        CheckCase{"ACodeNotStandingOnAnyOfSeveral", "E above \"S\" s",
                  [](LevelStore& s) { s.cells[0][51][40].tile = '0'; }, "E above \"S\" s", 40, 50,
                  "\"E\" does not stand on \"S\" or \"s\""},
        CheckCase{"ACodeOnTheBottomRowStandsOnNothing", "E above S",
                  [](LevelStore& s) { s.cells[0][89][3].tile = 'E'; }, "E above S", 3, 89,
                  "\"E\" does not stand on \"S\""},
        CheckCase{"AStartMarkInTheMargin", "",
                  [](LevelStore& s) {
                      s.cells[0][45][45].babyMark = false;
                      s.cells[0][45][82].babyMark = true;
                  },
                  "reach", 82, 45,
                  "a start mark out of the cursor's reach (columns 8-81, rows 7-82)"}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

struct StartMarksCase {
    const char* name;
    std::vector<std::pair<int, int>> marks;  // (column, row) of each start mark on the level
    // The start problems found: each one's column, row and Russian words.
    std::vector<std::tuple<int, int, const char*>> expected;
};

void PrintTo(const StartMarksCase& c, std::ostream* os) {
    *os << c.name;
}

class StartMarks : public ::testing::TestWithParam<StartMarksCase> {};

// Every start mark after the first (row by row, then column by column) is a problem of its cell
// that says where the first one is, column then row as the status line counts them.
TEST_P(StartMarks, EachOneAfterTheFirstNamesWhereTheFirstIs) {
    auto store = FineStore();
    store->cells[0][45][45].babyMark = false;
    for (const auto& [column, row] : GetParam().marks) {
        store->cells[0][row][column].babyMark = true;
    }
    std::vector<std::tuple<int, int, QString>> found;
    for (const DesignProblem& problem : CheckLevelDesign(*store, 0, {})) {
        EXPECT_EQ(problem.check, QStringLiteral("start"));
        found.emplace_back(problem.column, problem.row, problem.russian);
    }
    std::vector<std::tuple<int, int, QString>> expected;
    for (const auto& [column, row, russian] : GetParam().expected) {
        expected.emplace_back(column, row, QString::fromUtf8(russian));
    }
    EXPECT_EQ(found, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartMarks,
    ::testing::Values(
        StartMarksCase{"One", {{11, 77}}, {}},
        StartMarksCase{"None", {}, {{-1, -1, "на уровне нет стартовой метки (G)"}}},
        StartMarksCase{"TwoInOneRow",
                       {{11, 77}, {60, 77}},
                       {{60, 77, "вторая стартовая метка (G); первая: столбец 11, строка 77"}}},
        // The first is the one in the higher row, though its column is further right.
        StartMarksCase{"TheFirstIsInTheHigherRow",
                       {{11, 77}, {70, 20}},
                       {{11, 77, "вторая стартовая метка (G); первая: столбец 70, строка 20"}}},
        StartMarksCase{"ThreeNameTheSameFirst",
                       {{11, 77}, {30, 80}, {40, 78}},
                       {{40, 78, "вторая стартовая метка (G); первая: столбец 11, строка 77"},
                        {30, 80, "вторая стартовая метка (G); первая: столбец 11, строка 77"}}}),
    [](const ::testing::TestParamInfo<StartMarksCase>& info) { return info.param.name; });

// A case whose fault is only the rule: the fine level already breaks it once the rule is read.
TEST(DesignCheckWithoutFault, TooFewOfACodeIsFoundOnTheFineLevel) {
    const std::vector<DesignProblem> problems =
        CheckLevelDesign(*FineStore(), 0, RulesOf("count E at least 2"));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].english, QStringLiteral("1 cell of \"E\", at least 2 wanted"));
}

TEST(DesignChecks, EachBuiltInCheckIsTurnedOffByName) {
    auto store = std::make_unique<LevelStore>();
    ResetLevelStore(*store);                    // no start mark, no doorway
    store->cells[0][3][3].platformMark = true;  // out of reach, and counted nowhere

    EXPECT_EQ(CheckLevelDesign(*store, 0, {}).size(), 4u);
    EXPECT_EQ(
        CheckLevelDesign(*store, 0, RulesOf("off start\noff doorway\noff reach\noff counters"))
            .size(),
        0u);
}

TEST(DesignChecks, ThePackIsCheckedLevelByLevelUpToTheCount) {
    auto store = FineStore();
    store->cells[2][45][45].babyMark = true;  // level 3 lacks only its doorway

    const std::vector<DesignProblem> problems = CheckPackDesign(*store, 3, {});

    // Level 2 is a reset level (no start mark, no doorway); level 3 has no doorway.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].level, 1);
    EXPECT_EQ(problems[1].level, 1);
    EXPECT_EQ(problems[2].level, 2);
    EXPECT_EQ(problems[2].check, QStringLiteral("doorway"));
    EXPECT_EQ(CheckPackDesign(*store, 1, {}).size(), 0u);
}

// A rule of no mark on several codes names, for each cell, the code of that cell: each code
// its own words, not those of the first code the rule met on the level.
TEST(DesignChecks, AMarkOnSeveralCodesNamesTheCodeOfEachCell) {
    const DesignRules rules = RulesOf("off counters\nno bonus on S s 0x00 T");
    auto store = FineStore();
    const struct {
        int column, row;
        std::uint8_t tile;
    } bonuses[] = {{10, 20, 's'}, {11, 20, 'S'}, {12, 20, 's'}, {40, 30, 0x00}, {41, 30, 'T'}};
    for (const auto& bonus : bonuses) {
        store->cells[0][bonus.row][bonus.column].tile = bonus.tile;
        store->cells[0][bonus.row][bonus.column].bonusKind = 1;
    }

    const std::vector<DesignProblem> problems = CheckLevelDesign(*store, 0, rules);

    ASSERT_EQ(problems.size(), std::size(bonuses));
    for (const DesignProblem& problem : problems) {
        const std::uint8_t tile = store->cells[0][problem.row][problem.column].tile;
        const QString english = tile == 0x00 ? QStringLiteral("a bonus on 0x00")
                                             : QStringLiteral("a bonus on \"%1\"").arg(QChar(tile));
        const QString russian = tile == 0x00 ? QStringLiteral("бонус на 0x00")
                                             : QStringLiteral("бонус на «%1»").arg(QChar(tile));
        EXPECT_EQ(problem.english, english) << "column " << problem.column;
        EXPECT_EQ(problem.russian, russian) << "column " << problem.column;
    }
}

// A level whose every cell is tile, each with mark on it too when asked.
std::unique_ptr<LevelStore> LevelAllOf(std::uint8_t tile, bool enemies) {
    auto store = FineStore();
    for (auto& row : store->cells[0]) {
        for (LevelCell& cell : row) {
            cell.tile = tile;
            cell.enemyKind = enemies ? 1 : 0;
        }
    }
    return store;
}

struct EveryCellCase {
    const char* name;
    const char* rules;  // with the built-in checks off, one rule that every cell breaks
    bool enemies;       // an enemy on every cell
    const char* firstEnglish;
    const char* pastRussian;  // what the problem that counts the cells past the kept ones says
};

class RuleBrokenOnEveryCell : public ::testing::TestWithParam<EveryCellCase> {};

// A rule broken on all 8100 cells of a level keeps the first cells (row by row) as problems of
// their own and one problem of the level that counts the rest, so that every cell is counted.
TEST_P(RuleBrokenOnEveryCell, KeepsAFewCellsAndCountsThemAll) {
    const EveryCellCase& c = GetParam();
    DesignRules rules = RulesOf(c.rules);
    rules.start = rules.doorway = rules.reach = rules.counters = false;
    const auto store = LevelAllOf('S', c.enemies);

    const std::vector<DesignProblem> problems = CheckLevelDesign(*store, 0, rules);

    ASSERT_EQ(problems.size(), static_cast<std::size_t>(kKeptCellsOfARule) + 1);
    std::int64_t counted = 0;
    for (std::size_t index = 0; index < problems.size(); ++index) {
        const DesignProblem& problem = problems[index];
        EXPECT_EQ(problem.check, QString::fromLatin1(c.rules));
        counted += problem.count;
        if (index < static_cast<std::size_t>(kKeptCellsOfARule)) {
            EXPECT_EQ(problem.row, 0);
            EXPECT_EQ(problem.column, static_cast<int>(index));
            EXPECT_EQ(problem.count, 1);
            EXPECT_FALSE(problem.cellsPastKept);
            EXPECT_EQ(problem.english, QString::fromUtf8(c.firstEnglish));
        }
    }
    const DesignProblem& past = problems.back();
    EXPECT_FALSE(past.OfCell());
    EXPECT_TRUE(past.cellsPastKept);
    EXPECT_EQ(past.count, kGridSize * kGridSize - kKeptCellsOfARule);
    EXPECT_EQ(past.russian, QString::fromUtf8(c.pastRussian));
    EXPECT_EQ(past.english, QStringLiteral("...and 8090 more cells that break the rule"));
    EXPECT_EQ(counted, kGridSize * kGridSize);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RuleBrokenOnEveryCell,
    ::testing::Values(EveryCellCase{"StandingOnNone", "S above E", false,
                                    "\"S\" does not stand on \"E\"",
                                    "…и ещё 8090 клеток, где нарушено правило «S above E»"},
                      EveryCellCase{"AMarkOnEach", "no enemy on S T", true, "an enemy on \"S\"",
                                    "…и ещё 8090 клеток, где нарушено правило «no enemy on S T»"}),
    [](const ::testing::TestParamInfo<EveryCellCase>& info) { return info.param.name; });

// A rule written a thousand times is one rule: the level has the problems of one rule, not a
// thousand copies of each.
TEST(DesignChecks, ARuleRepeatedHasTheProblemsOfOneRule) {
    QByteArray repeated;
    for (int line = 0; line < 1000; ++line) {
        repeated += "T above E\n";
    }
    auto store = FineStore();  // of "S" cells
    store->cells[0][10][10].tile = 'T';
    store->cells[0][10][11].tile = 'T';
    store->cells[0][70][20].tile = 'T';
    const std::vector<DesignProblem> ofOne = CheckLevelDesign(*store, 0, RulesOf("T above E"));
    EXPECT_EQ(ofOne.size(), 3u);
    EXPECT_EQ(CheckLevelDesign(*store, 0, RulesOf(repeated.constData())), ofOne);
}

// count S at most 0, count S at most 1, ...: as many different rules as asked for.
QByteArray DifferentRules(int rules) {
    QByteArray text;
    for (int count = 0; count < rules; ++count) {
        text += "count S at most " + QByteArray::number(count) + '\n';
    }
    return text;
}

struct RulesLimitCase {
    const char* name;
    std::function<QByteArray()> text;
    std::size_t rules;    // the rules read, when the text is taken
    const char* refused;  // or why the text is refused
};

void PrintTo(const RulesLimitCase& c, std::ostream* os) {
    *os << c.name;
}

class RulesLimits : public ::testing::TestWithParam<RulesLimitCase> {};

TEST_P(RulesLimits, MergesTheSameRuleAndRefusesTooMany) {
    const RulesLimitCase& c = GetParam();
    DesignRules rules;
    const Result parsed = ParseDesignRules(c.text(), rules);
    if (c.refused != nullptr) {
        ASSERT_FALSE(parsed);
        EXPECT_EQ(parsed.Message(), QString::fromUtf8(c.refused));
        EXPECT_TRUE(rules.rules.empty());
        return;
    }
    ASSERT_TRUE(parsed) << parsed.Message().toStdString();
    EXPECT_EQ(rules.rules.size(), c.rules);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RulesLimits,
    ::testing::Values(
        RulesLimitCase{"ALineRepeated",
                       [] { return QByteArray("S above E\nS above E\n  S\tabove   E # again\n"); },
                       1, nullptr},
        RulesLimitCase{"TheSameCodesInAnotherOrder",
                       [] { return QByteArray("S above E F\nS above F E E\nS above \"E\" 0x46"); },
                       1, nullptr},
        RulesLimitCase{"RulesThatDiffer",
                       [] {
                           return QByteArray(
                               "S above E\nS above E F\nno enemy on S\nno bonus on S\n"
                               "count S at most 1\ncount S at least 1\ncount S at most 2");
                       },
                       7, nullptr},
        RulesLimitCase{"TheMostThereMayBe", [] { return DifferentRules(200); }, 200, nullptr},
        RulesLimitCase{
            "TheMostWithRepeatsAndOffLines",
            [] { return DifferentRules(200) + DifferentRules(200) + "off start\noff reach\n"; },
            200, nullptr},
        RulesLimitCase{"OneTooMany", [] { return DifferentRules(201); }, 0,
                       "line 201: more than 200 different rules (a rules file holds at most 200)"},
        RulesLimitCase{"OneTooManyAfterRepeats",
                       [] { return DifferentRules(200) + DifferentRules(150) + "S above E\n"; }, 0,
                       "line 351: more than 200 different rules (a rules file holds at most 200)"},
        RulesLimitCase{"AFileOfTheMostBytesOfOneRule",
                       [] {
                           QByteArray text;
                           while (text.size() + 10 <= (1 << 20)) {
                               text += "S above E\n";
                           }
                           return text;
                       },
                       1, nullptr}),
    [](const ::testing::TestParamInfo<RulesLimitCase>& info) { return info.param.name; });

struct RefusedRules {
    const char* name;
    const char* text;
    const char* message;
};

class RulesRefused : public ::testing::TestWithParam<RefusedRules> {};

TEST_P(RulesRefused, NamesTheLineAndKeepsTheRulesAsTheyWere) {
    DesignRules rules;
    rules.start = false;
    const Result parsed = ParseDesignRules(QByteArray(GetParam().text), rules);

    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.Message(), QString::fromUtf8(GetParam().message));
    EXPECT_FALSE(rules.start);
    EXPECT_TRUE(rules.doorway);
    EXPECT_TRUE(rules.rules.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RulesRefused,
    ::testing::Values(
        RefusedRules{"UnknownWords", "# fine\ncount E at least 1\nmust have E",
                     "line 3: no rule reads must have E (count CODE at least N, count CODE at "
                     "most N, no MARK on CODE, CODE above CODE, off NAME)"},
        RefusedRules{"NoSuchCheck", "off doorways",
                     "line 1: no built-in check is called doorways (start, doorway, reach, "
                     "counters)"},
        RefusedRules{"NoSuchMark", "no boss on S",
                     "line 1: boss is no mark (start, platform, bonus, enemy)"},
        RefusedRules{"ACodeOfTwoCharacters", "count SS at least 1",
                     "line 1: SS is no tile code (one character, or 0x and two hex digits)"},
        RefusedRules{"ANegativeCount", "count E at least -1",
                     "line 1: -1 is no count of cells (0 to 8100)"},
        RefusedRules{"AHexCodeWithASign", "no enemy on S 0x+1",
                     "line 1: 0x+1 is no tile code (one character, or 0x and two hex digits)"},
        RefusedRules{"ACountWithASign", "count E at most +5",
                     "line 1: +5 is no count of cells (0 to 8100)"},
        RefusedRules{"ACountPastTheLevel", "count E at most 8101",
                     "line 1: 8101 is no count of cells (0 to 8100)"},
        RefusedRules{"AboveNothing", "\n\nE above",
                     "line 3: no rule reads E above (count CODE "
                     "at least N, count CODE at most N, no MARK on "
                     "CODE, CODE above CODE, off NAME)"},
        RefusedRules{"NotUtf8", "off start\ncount E at least 1 # \xff", "line 2: not UTF-8 text"}),
    [](const ::testing::TestParamInfo<RefusedRules>& info) { return info.param.name; });

// A rules file the designer names must be there; one beside the level file may be missing.
// One that cannot be used is refused, naming it, with the line.
TEST(DesignRulesFile, IsReadNamedOrRefused) {
    QTemporaryDir folder;
    const QString path = folder.filePath("levels.rules");
    DesignRules rules;
    const Result missing = ReadDesignRules(path, rules, true);
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.Message().startsWith(path)) << missing.Message().toStdString();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("# the designer's\ncount G at most 1\n\ncount E at lest 1\n");
    file.close();
    const Result bad = ReadDesignRules(path, rules);
    ASSERT_FALSE(bad);
    EXPECT_TRUE(bad.Message().startsWith(path + ": line 4: no rule reads count E at lest 1"))
        << bad.Message().toStdString();
    EXPECT_TRUE(rules.rules.empty());
}

TEST(DesignRulesFile, NoFileMeansTheBuiltInChecksAlone) {
    QTemporaryDir folder;
    DesignRules rules;
    EXPECT_TRUE(ReadDesignRules(folder.filePath("levels.rules"), rules));
    EXPECT_TRUE(rules.start && rules.doorway && rules.reach && rules.counters);
    EXPECT_TRUE(rules.rules.empty());
}

}  // namespace
}  // namespace LevelEditor
