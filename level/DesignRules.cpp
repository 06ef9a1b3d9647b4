/*
 * Turns a rules file's text into settings and rules for the design checks. Each line loses its
 * comment, is split into words and goes to a fresh RuleReader, which switches off a built-in
 * check, adds a rule to a working copy, or leaves a reason that is reported with the line number.
 * The caller's rules are replaced only after the last line has been read. ReadDesignRules wraps
 * this in the file access and puts the path before a parse failure.
 */
#include "level/DesignRules.h"

#include <QFileInfo>
#include <optional>

#include "files/MessageText.h"
#include "files/WholeFile.h"

namespace LevelEditor {

namespace {

// A rules file is a few lines a person writes; anything much larger is no rules file.
constexpr qint64 kMostRulesBytes = 1 << 20;

// The cells of a 90 x 90 grid, 8100: no code can fill more, so CountOf refuses a larger number.
constexpr std::int64_t kMostCount = 90 * 90;

using Words = QList<QByteArray>;

Words WordsOf(const QByteArray& line) {
    // simplified() turns each run of spaces or tabs into one space and drops a carriage return at
    // the end. A blank line still splits into one empty word, removed below so that it counts as
    // no words.
    Words words = line.simplified().split(' ');
    words.removeAll(QByteArray());
    return words;
}

QString WordText(const QByteArray& word) {
    return Quoted(QString::fromUtf8(word));
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A tile code: one printable ASCII character, the same in double quotes, or 0x and two hex
// digits.
std::optional<std::uint8_t> CodeOf(QByteArray word) {
    if (word.size() == 3 && word[0] == '"' && word[2] == '"') {
        word = word.mid(1, 1);
    }
    // Accepts 0x21 to 0x7E. A byte from 0x80 up fails one of the comparisons whether char is
    // signed or not.
    if (word.size() == 1 && word[0] > ' ' && word[0] < 0x7F) {
        return static_cast<std::uint8_t>(word[0]);
    }
    // Both digits are checked first because toUInt returns 0 for text it cannot read, and 0 is
    // itself a code. 0x23 gives 35.
    if (word.size() == 4 && word.startsWith("0x") && IsHexDigit(word[2]) && IsHexDigit(word[3])) {
        return static_cast<std::uint8_t>(word.mid(2).toUInt(nullptr, 16));
    }
    return std::nullopt;
}

std::optional<CellMark> MarkOf(const QByteArray& word) {
    if (word == "start") {
        return CellMark::Baby;
    }
    if (word == "platform") {
        return CellMark::Platform;
    }
    if (word == "bonus") {
        return CellMark::Bonus;
    }
    if (word == "enemy") {
        return CellMark::Enemy;
    }
    return std::nullopt;
}

std::optional<std::int64_t> CountOf(const QByteArray& word) {
    // Digits only, since toLongLong would also take a sign; a number too long for it clears ok
    // below.
    for (const char c : word) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    bool ok = false;
    const qlonglong value = word.toLongLong(&ok);
    if (!ok || value > kMostCount) {
        return std::nullopt;
    }
    return value;
}

// Reads the words of one line as a rule into rules; false with why when they are none.
class RuleReader {
public:
    // Holds references to both arguments, so they must outlive the reader.
    RuleReader(const Words& words, DesignRules& rules) : words_(words), rules_(rules) {
        rule_.text = QString::fromUtf8(words.join(' '));
    }

    bool Read() {
        if (words_.size() == 2 && words_[0] == "off") {
            return ReadOff();
        }
        if (words_.size() == 5 && words_[0] == "count" && words_[2] == "at" &&
            (words_[3] == "least" || words_[3] == "most")) {
            return ReadCount();
        }
        // Four words here, and three for "above", guarantee at least one code for CodesFrom, so a
        // rule never ends up with an empty set.
        if (words_.size() >= 4 && words_[0] == "no" && words_[2] == "on") {
            return ReadNoMarkOn();
        }
        if (words_.size() >= 3 && words_[1] == "above") {
            return ReadAbove();
        }
        why_ = QStringLiteral(
                   "no rule reads %1 (count CODE at least N, count CODE at most N, no MARK on "
                   "CODE, CODE above CODE, off NAME)")
                   .arg(Quoted(rule_.text));
        return false;
    }

    const QString& Why() const { return why_; }

private:
    bool ReadOff() {
        const QString name = QString::fromUtf8(words_[1]);
        bool* check = name == "start"      ? &rules_.start
                      : name == "doorway"  ? &rules_.doorway
                      : name == "reach"    ? &rules_.reach
                      : name == "counters" ? &rules_.counters
                                           : nullptr;
        if (check == nullptr) {
            why_ = QStringLiteral("no built-in check is called %1 (%2)")
                       .arg(Quoted(name), kBuiltInCheckNames.join(", "));
            return false;
        }
        *check = false;
        return true;
    }

    bool ReadCount() {
        const std::optional<std::uint8_t> code = Code(1);
        if (!code) {
            return false;
        }
        const std::optional<std::int64_t> count = CountOf(words_[4]);
        // Tests whether there is a value, not whether it is zero: "count E at most 0" is a valid
        // rule that bans E.
        if (!count) {
            why_ = QStringLiteral("%1 is no count of cells (0 to %2)")
                       .arg(WordText(words_[4]))
                       .arg(kMostCount);
            return false;
        }
        rule_.kind = words_[3] == "least" ? DesignRule::Kind::AtLeast : DesignRule::Kind::AtMost;
        rule_.code = *code;
        rule_.count = *count;
        return Add();
    }

    bool ReadNoMarkOn() {
        const std::optional<CellMark> mark = MarkOf(words_[1]);
        if (!mark) {
            why_ = QStringLiteral("%1 is no mark (start, platform, bonus, enemy)")
                       .arg(WordText(words_[1]));
            return false;
        }
        rule_.kind = DesignRule::Kind::NoMarkOn;
        rule_.mark = *mark;
        return CodesFrom(3) && Add();
    }

    bool ReadAbove() {
        const std::optional<std::uint8_t> code = Code(0);
        if (!code) {
            return false;
        }
        rule_.kind = DesignRule::Kind::Above;
        rule_.code = *code;
        return CodesFrom(2) && Add();
    }

    std::optional<std::uint8_t> Code(qsizetype index) {
        const std::optional<std::uint8_t> code = CodeOf(words_[index]);
        if (!code) {
            why_ = QStringLiteral("%1 is no tile code (one character, or 0x and two hex digits)")
                       .arg(WordText(words_[index]));
        }
        return code;
    }

    // The codes from the word at first to the end of the line.
    bool CodesFrom(qsizetype first) {
        // Setting bits forgets order and repeats, so "S above F E F" gives the same set as "S
        // above E F" and SameCheckAs finds them equal.
        for (qsizetype index = first; index < words_.size(); ++index) {
            const std::optional<std::uint8_t> code = Code(index);
            if (!code) {
                return false;
            }
            rule_.codes.set(*code);
        }
        return true;
    }

    // A rule the file has already is not kept twice, so that a line repeated costs nothing.
    bool Add() {
        // Duplicates are looked for before the limit, so a repeated line still passes when 200
        // rules are held. The wording met first is the one kept.
        for (const DesignRule& kept : rules_.rules) {
            if (kept.SameCheckAs(rule_)) {
                return true;
            }
        }
        if (rules_.rules.size() >= kMostDesignRules) {
            why_ = QStringLiteral("more than %1 different rules (a rules file holds at most %1)")
                       .arg(kMostDesignRules);
            return false;
        }
        rules_.rules.push_back(rule_);
        return true;
    }

    const Words& words_;
    DesignRules& rules_;
    DesignRule rule_;
    QString why_;
};

}  // namespace

Result ParseDesignRules(const QByteArray& text, DesignRules& rules) {
    // Starts from the caller's rules, so those already there count towards the limit and as
    // duplicates.
    DesignRules read = rules;
    int number = 0;
    for (QByteArray line : text.split('\n')) {
        ++number;
        // Checked line by line to have a number to report, and before the comment is cut, so bad
        // bytes inside a comment refuse the text too.
        if (!QByteArrayView(line).isValidUtf8()) {
            return Result::Failure(QStringLiteral("line %1: not UTF-8 text").arg(number));
        }
        // The cut ignores quotes: "#" in quotes is cut as well, and the code has to be written
        // 0x23.
        if (const qsizetype comment = line.indexOf('#'); comment >= 0) {
            line.truncate(comment);
        }
        const Words words = WordsOf(line);
        if (words.isEmpty()) {
            continue;
        }
        RuleReader reader(words, read);
        if (!reader.Read()) {
            return Result::Failure(QStringLiteral("line %1: %2").arg(number).arg(reader.Why()));
        }
    }
    rules = std::move(read);
    return {};
}

Result ReadDesignRules(const QString& path, DesignRules& rules, bool required) {
    const QFileInfo file(path);
    // exists() follows links and is false for a dangling one; isSymLink() sends that path on to be
    // read instead of passing it off as no file.
    if (!required && !file.exists() && !file.isSymLink()) {
        return {};
    }
    QByteArray text;
    if (const Result read = ReadWholeFile(path, text, kMostRulesBytes); !read) {
        return read;
    }
    if (const Result parsed = ParseDesignRules(text, rules); !parsed) {
        return Result::Failure(QStringLiteral("%1: %2").arg(Quoted(path, -1), parsed.Message()));
    }
    return {};
}

}  // namespace LevelEditor
