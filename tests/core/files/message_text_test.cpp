/*
 * Checks the text helpers that make foreign strings fit for a message: quoting a text on one line,
 * writing a path as one shell word, and naming a byte code. The first two run from tables of named
 * rows, the last from a few direct checks at the edges of the printable range.
 */
#include <gtest/gtest.h>

#include <QString>
#include <ostream>

#include "files/MessageText.h"

using namespace LevelEditor;

namespace {

struct QuotedCase {
    const char* name;
    QString text;
    // The longest text kept before the dots, in UTF-16 units; the rows with -1 are not cut.
    qsizetype most;
    QString expected;
};

// GoogleTest finds this by argument type and prints the row's name instead of the raw bytes of the
// struct.
void PrintTo(const QuotedCase& c, std::ostream* os) {
    *os << c.name;
}

class QuotedText : public testing::TestWithParam<QuotedCase> {};

TEST_P(QuotedText, IsOneHarmlessLineCutAtItsLength) {
    const QuotedCase& c = GetParam();
    EXPECT_EQ(Quoted(c.text, c.most), c.expected);
}

// The dots come on top of the limit: ten letters cut at 4 give "abcd...", seven characters. The
// emoji takes two UTF-16 units, so a cut at 3 would split it, and only "ab" stays. The raw strings
// expect a backslash, a u and four hex digits as plain text.
INSTANTIATE_TEST_SUITE_P(
    Texts, QuotedText,
    testing::Values(
        QuotedCase{"Plain", "levels.world", 40, "levels.world"},
        QuotedCase{"LineBreakAndTab", "a\nb\tc", -1, R"(a\u000ab\u0009c)"},
        QuotedCase{"EscapeSequence", "\x1b[31mred\x1b[0m", -1, R"(\u001b[31mred\u001b[0m)"},
        QuotedCase{"DeleteAndC1", QString("x") + QChar(0x7F) + QChar(0x9B) + QChar(0x85), -1,
                   R"(x\u007f\u009b\u0085)"},
        QuotedCase{"SeparatorsAndDirection",
                   QString(QChar(0x2028)) + QChar(0x202E) + "txt" + QChar(0x2066), -1,
                   R"(\u2028\u202etxt\u2066)"},
        QuotedCase{"Cyrillic", QStringLiteral("уровень"), 40, QStringLiteral("уровень")},
        QuotedCase{"CutWithDots", "abcdefghij", 4, "abcd..."},
        QuotedCase{"ExactlyItsLength", "abcd", 4, "abcd"},
        QuotedCase{"CutBeforeControl", "abc\ndef", 3, "abc..."},
        QuotedCase{"NeverHalfACharacter", QString("ab") + QString::fromUcs4(U"\U0001F600"), 3,
                   "ab..."}),
    [](const testing::TestParamInfo<QuotedCase>& info) { return info.param.name; });

struct ShellWordCase {
    const char* name;
    QString path;
    QString expected;
};

void PrintTo(const ShellWordCase& c, std::ostream* os) {
    *os << c.name;
}

class ShellWordOfAPath : public testing::TestWithParam<ShellWordCase> {};

TEST_P(ShellWordOfAPath, IsOneWordToCopyAndHarmless) {
    EXPECT_EQ(ShellWord(GetParam().path), GetParam().expected);
}

// Single quotes keep the shell from expanding $HOME. A quote cannot stand inside them, so the word
// is closed, an escaped quote added, and the word opened again.
INSTANTIATE_TEST_SUITE_P(
    Paths, ShellWordOfAPath,
    testing::Values(ShellWordCase{"Plain", "maps/level-001.tmx", "maps/level-001.tmx"},
                    ShellWordCase{"Space", "my maps/a.tmx", "'my maps/a.tmx'"},
                    ShellWordCase{"Quote", "it's.tmx", R"('it'\''s.tmx')"},
                    ShellWordCase{"Dollar", "$HOME.tmx", "'$HOME.tmx'"},
                    ShellWordCase{"Escape", "\x1b[31m.tmx", R"('\u001b[31m.tmx')"},
                    ShellWordCase{"LongIsNeverCut", QString(60, 'a'), QString(60, 'a')}),
    [](const testing::TestParamInfo<ShellWordCase>& info) { return info.param.name; });

// A space gets no quoted character, and neither does 0x7F, just past the last printable one, 0x7E.
TEST(CodeName, IsHexWithThePrintableCharacter) {
    EXPECT_EQ(CodeName('S'), "0x53 \"S\"");
    EXPECT_EQ(CodeName(0x00), "0x00");
    EXPECT_EQ(CodeName(' '), "0x20");
    EXPECT_EQ(CodeName('~'), "0x7E \"~\"");
    EXPECT_EQ(CodeName(0x7F), "0x7F");
    EXPECT_EQ(CodeName(0xFF), "0xFF");
}

}  // namespace
