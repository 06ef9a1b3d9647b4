// Ctrl+G's place: a level, a cell of the level shown, or both, column then row.
#include <gtest/gtest.h>

#include <ostream>

#include "session/EditorState.h"
#include "session/PlaceRequest.h"

namespace LevelEditor {
namespace {

// Typed text goes through two steps: ParsePlace gives a place or a refusal, and only a place is
// handed to GoToPlace, which changes the editor state and returns the note to show. Each row of
// the table fixes both the exact words and the level and cursor that result, so a refused text is
// also checked to have moved nothing. Text of spaces alone gives neither outcome and has a test of
// its own.
struct PlaceCase {
    const char* name;
    const char* text;
    // What the state shows afterwards, from level 12 (index 11), column 45, row 45 with a
    // selection: the refusal leaves all as it was.
    int level;
    int column;
    int row;
    const char* said;  // the note of the place gone to, or the refusal
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PlaceCase; without it a failing case would be printed as raw bytes.
void PrintTo(const PlaceCase& c, std::ostream* out) {
    *out << c.name;
}

class Places : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Places, GoThereOrSayWhyNot) {
    const PlaceCase& c = GetParam();
    EditorState state;
    state.currentLevel = 11;
    state.cursorX = 45;
    state.cursorY = 45;
    // Something must be selected beforehand, or the check below that going to a place clears the
    // selection could not fail.
    state.selection = CellSelection::Rect({40, 40, 3, 3});

    const ParsedPlace parsed = ParsePlace(QString::fromUtf8(c.text));
    // Starts as the refusal and is replaced by the note once there is a place, so one field of the
    // table serves both outcomes.
    QString said = parsed.refusal;
    if (parsed.place) {
        said = GoToPlace(state, *parsed.place);
        EXPECT_TRUE(state.selection.IsEmpty());
    }
    EXPECT_EQ(said.toStdString(), c.said);
    // The state counts levels from 0 and the table from 1: "57" must leave currentLevel at 56.
    // Column and row are compared without a shift.
    EXPECT_EQ(state.currentLevel + 1, c.level);
    EXPECT_EQ(state.cursorX, c.column);
    EXPECT_EQ(state.cursorY, c.row);
}

// One number is a level, two are column and row, three are all of them. Columns run from 8 to 81
// and rows from 7 to 82, so swapped axes are caught: "8 82" is accepted, but 82 as a column is
// refused. Forty digits are refused as not understood, not as a missing level. The cut counts
// spaces too: in the row of twenty numbers, "1 2 ... 16 " takes 39 characters, so the fortieth is
// the 1 of 17 and "..." follows. The name of each row becomes part of its test's name, so it must
// be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    CtrlG, Places,
    testing::Values(
        PlaceCase{"Level", "57", 57, 45, 45, "Уровень 57"},
        PlaceCase{"CellOnThisLevel", "20 31", 12, 20, 31,
                  "Курсор на уровне 12, столбец 20, строка 31"},
        PlaceCase{"LevelAndCell", "57 20 31", 57, 20, 31,
                  "Курсор на уровне 57, столбец 20, строка 31"},
        PlaceCase{"CommasAndSpaces", " 57, 20,31 ", 57, 20, 31,
                  "Курсор на уровне 57, столбец 20, строка 31"},
        PlaceCase{"FirstAndLastLevel", "100", 100, 45, 45, "Уровень 100"},
        PlaceCase{"EdgesOfTheCursorsReach", "8 82", 12, 8, 82,
                  "Курсор на уровне 12, столбец 8, строка 82"},
        PlaceCase{"LastColumnAndFirstRowOfTheCursorsReach", "81 7", 12, 81, 7,
                  "Курсор на уровне 12, столбец 81, строка 7"},
        PlaceCase{"OneColumnPastTheCursorsReach", "82 31", 12, 45, 45,
                  "Столбец 82 курсору не достать: столбцы с 8 по 81"},
        PlaceCase{"OneColumnBeforeTheCursorsReach", "7 31", 12, 45, 45,
                  "Столбец 7 курсору не достать: столбцы с 8 по 81"},
        PlaceCase{"OneRowPastTheCursorsReach", "20 83", 12, 45, 45,
                  "Строку 83 курсору не достать: строки с 7 по 82"},
        PlaceCase{"OneRowBeforeTheCursorsReach", "20 6", 12, 45, 45,
                  "Строку 6 курсору не достать: строки с 7 по 82"},
        PlaceCase{"NoSuchLevel", "101", 12, 45, 45, "Уровня 101 нет: уровни идут с 1 по 100"},
        PlaceCase{"LevelZero", "0 20 31", 12, 45, 45, "Уровня 0 нет: уровни идут с 1 по 100"},
        PlaceCase{"ColumnOutOfReach", "5 31", 12, 45, 45,
                  "Столбец 5 курсору не достать: столбцы с 8 по 81"},
        PlaceCase{"RowOutOfReach", "20 90", 12, 45, 45,
                  "Строку 90 курсору не достать: строки с 7 по 82"},
        PlaceCase{"AWord", "level 5", 12, 45, 45,
                  "Не понял «level»: нужен уровень (1–100), столбец и строка, или одно из них: "
                  "«57», «20 31», «57 20 31»"},
        PlaceCase{"FourNumbers", "1 2 3 4", 12, 45, 45,
                  "Не понял «1 2 3 4»: нужен уровень (1–100), столбец и строка, или одно из "
                  "них: «57», «20 31», «57 20 31»"},
        // What was typed is quoted so that it cannot turn the rest of the status line around
        // (a right-to-left override), hide in it, or push it out of sight.
        PlaceCase{"ARightToLeftOverrideIsShownAsItsEscape", "12\u202E34", 12, 45, 45,
                  "Не понял «12\\u202e34»: нужен уровень (1–100), столбец и строка, или одно "
                  "из них: «57», «20 31», «57 20 31»"},
        PlaceCase{"ControlAndFormatCharactersAreShownAsEscapes",
                  "5\a\u200F\u2067\u200B\u2029\U000E0001x", 12, 45, 45,
                  "Не понял «5\\u0007\\u200f\\u2067\\u200b\\u2029\\U000e0001x»: нужен уровень "
                  "(1–100), столбец и строка, или одно из них: «57», «20 31», «57 20 31»"},
        PlaceCase{"ALongWordIsCutAfterFortyCharacters", "0123456789012345678901234567890123456789x",
                  12, 45, 45,
                  "Не понял «0123456789012345678901234567890123456789...»: нужен уровень "
                  "(1–100), столбец и строка, или одно из них: «57», «20 31», «57 20 31»"},
        PlaceCase{"FortyCharactersAreShownWhole", "0123456789012345678901234567890123456789", 12,
                  45, 45,
                  "Не понял «0123456789012345678901234567890123456789»: нужен уровень "
                  "(1–100), столбец и строка, или одно из них: «57», «20 31», «57 20 31»"},
        PlaceCase{"ManyNumbersAreCutAfterFortyCharacters",
                  "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20", 12, 45, 45,
                  "Не понял «1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 1...»: нужен уровень "
                  "(1–100), столбец и строка, или одно из них: «57», «20 31», «57 20 31»"}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

// With neither a place nor a refusal, a missing place alone does not prove that there is a message
// to show.
TEST(Places, NothingTypedIsNoPlaceAndNoRefusal) {
    const ParsedPlace parsed = ParsePlace(QStringLiteral("   "));
    EXPECT_FALSE(parsed.place);
    EXPECT_TRUE(parsed.refusal.isEmpty());
}

}  // namespace
}  // namespace LevelEditor
