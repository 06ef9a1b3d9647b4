// The file of a merge's conflicts: what is written reads back the same, cells of any value
// included, and what is no such file is refused with the place and nothing read.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <string>

#include "exchange/ConflictsJson.h"

namespace LevelEditor {
namespace {

// The values run level, column, row, then the base, ours and theirs cells. Levels count from 0
// here and from 1 in the text, so 0 and 99 are written as 1 and 100. The second conflict holds the
// tile bytes 0x00 and 0xFF, a speed of -3 and set marks, which a writer that took tiles for plain
// letters would lose.
MergeConflicts TwoConflicts() {
    return {
        {0, 48, 45, kResetCell, LevelCell{'a', 0, false, 1, 0, false, false},
         LevelCell{'E', 0, false, 1, 0, false, false}},
        {99, 0, 89, LevelCell{0x00, 9, true, -3, 7, true, true},
         LevelCell{0xFF, 2, true, 4, 0, false, false}, LevelCell{'S', 0, false, 1, 3, true, true}},
    };
}

TEST(ConflictsJson, ReadsBackWhatItWrites) {
    const MergeConflicts written = TwoConflicts();
    MergeConflicts read;
    ASSERT_TRUE(ReadConflictsText(ConflictsText(written), read));
    EXPECT_EQ(read, written);
}

// The form the README shows, keys in any order.
TEST(ConflictsJson, ReadsAConflictAsAPersonWouldWriteIt) {
    const QByteArray text = R"({"conflicts": [{"row": 45, "column": 48, "level": 1,
        "ours": {"tile": "a", "enemyKind": 0, "enemyDirection": "left", "enemySpeed": 1,
                 "bonusKind": 0, "platformMark": false, "babyMark": false},
        "theirs": {"tile": "E", "enemyKind": 0, "enemyDirection": "left", "enemySpeed": 1,
                   "bonusKind": 0, "platformMark": false, "babyMark": false},
        "base": {"tile": "S", "enemyKind": 0, "enemyDirection": "left", "enemySpeed": 1,
                 "bonusKind": 0, "platformMark": false, "babyMark": false}}]})";
    MergeConflicts read;
    ASSERT_TRUE(ReadConflictsText(text, read));
    // Level 1 in the text is level 0 in memory, "left" is a false direction, and the base cell
    // spelled out above equals kResetCell.
    EXPECT_EQ(read, MergeConflicts{TwoConflicts()[0]});
}

// One way to spoil a written file, with the whole message expected for it.
struct Refused {
    const char* name;
    // A plain function pointer, so the lambdas given for it can capture nothing.
    void (*spoil)(QJsonObject& conflict);  // spoils the first conflict
    const char* message;
};

class ConflictsRefused : public ::testing::TestWithParam<Refused> {};

TEST_P(ConflictsRefused, NamesThePlaceAndReadsNothing) {
    // QJsonObject and QJsonArray hand out copies of what they hold, so the spoiled conflict has to
    // go back into the list and the list into the top object. Without either step the text would
    // stay valid.
    QJsonObject top = QJsonDocument::fromJson(ConflictsText(TwoConflicts())).object();
    QJsonArray list = top["conflicts"].toArray();
    QJsonObject first = list[0].toObject();
    GetParam().spoil(first);
    list[0] = first;
    top["conflicts"] = list;
    // Starts with a conflict in it, so that a reader that cleared or partly filled its output
    // before refusing would fail the last check.
    MergeConflicts conflicts{TwoConflicts()[1]};

    const Result read = ReadConflictsText(QJsonDocument(top).toJson(), conflicts);

    ASSERT_FALSE(read);
    EXPECT_EQ(read.Message().toStdString(), GetParam().message);
    EXPECT_EQ(conflicts, MergeConflicts{TwoConflicts()[1]});
}

// ListedTwice moves the first conflict to level 100, column 0, row 89, which is where the second
// one already stands. The message names the later of the two entries, index 1, although the first
// was the one edited.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConflictsRefused,
    ::testing::Values(Refused{"LevelZero", [](QJsonObject& c) { c["level"] = 0; },
                              "conflicts[0].level: 0 is outside 1..100"},
                      Refused{"RowPastTheGrid", [](QJsonObject& c) { c["row"] = 90; },
                              "conflicts[0].row: 90 is outside 0..89"},
                      Refused{"AMissingSide", [](QJsonObject& c) { c.remove("theirs"); },
                              "conflicts[0].theirs: missing"},
                      Refused{"AnUnknownKey", [](QJsonObject& c) { c["note"] = "x"; },
                              "conflicts[0].note: unknown key"},
                      Refused{"ATileOfTwoCharacters",
                              [](QJsonObject& c) {
                                  QJsonObject ours = c["ours"].toObject();
                                  ours["tile"] = "ab";
                                  c["ours"] = ours;
                              },
                              "conflicts[0].ours.tile: expected 1 character, found 2"},
                      Refused{"ATileBeyondAByte",
                              [](QJsonObject& c) {
                                  QJsonObject base = c["base"].toObject();
                                  // U+0100 is 256, the first code point past what one tile byte
                                  // holds.
                                  base["tile"] = QString(QChar(0x100));
                                  c["base"] = base;
                              },
                              "conflicts[0].base.tile[0]: code point U+0100 is above U+00FF"},
                      Refused{"ListedTwice",
                              [](QJsonObject& c) {
                                  c["level"] = 100;
                                  c["column"] = 0;
                                  c["row"] = 89;
                              },
                              "conflicts[1]: level 100, column 0, row 89 is listed twice"}),
    [](const ::testing::TestParamInfo<Refused>& info) { return info.param.name; });

TEST(ConflictsJson, RefusesTextThatIsNoConflictsFile) {
    MergeConflicts conflicts;
    // The text has 16 characters, and the place reported is just past the closing brace, at column
    // 17.
    EXPECT_EQ(ReadConflictsText("{\"conflicts\": [}", conflicts).Message().toStdString(),
              "not valid JSON at line 1, column 17: object is missing after a comma");
    // Column 19 is the opening quote of the second key.
    EXPECT_TRUE(ReadConflictsText("{\"conflicts\": [], \"conflicts\": []}", conflicts)
                    .Message()
                    .startsWith("not valid JSON at line 1, column 19: the key \"conflicts\""));
    EXPECT_EQ(ReadConflictsText("[]", conflicts).Message().toStdString(),
              "expected an object at the top, found an array");
    // The same list went through the three refused reads above and still holds nothing.
    EXPECT_TRUE(conflicts.empty());
}

}  // namespace
}  // namespace LevelEditor
