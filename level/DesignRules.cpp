#include "level/DesignRules.h"

#include <QFileInfo>
#include <optional>

#include "files/MessageText.h"
#include "files/WholeFile.h"

namespace LevelEditor {

namespace {

// A rules file is a few lines a person writes; anything much larger is no rules file.
constexpr qint64 kMostRulesBytes = 1 << 20;

using Words = QList<QByteArray>;

Words WordsOf(const QByteArray& line) {
    Words words = line.simplified().split(' ');
    words.removeAll(QByteArray());
    return words;
}

// A tile code: one printable ASCII character, the same in double quotes, or 0x and two hex
// digits.
std::optional<std::uint8_t> CodeOf(QByteArray word) {
    if (word.size() == 3 && word[0] == '"' && word[2] == '"') {
        word = word.mid(1, 1);
    }
    if (word.size() == 1 && word[0] > ' ' && word[0] < 0x7F) {
        return static_cast<std::uint8_t>(word[0]);
    }
    if (word.size() == 4 && word.startsWith("0x")) {
        bool ok = false;
        const uint value = word.mid(2).toUInt(&ok, 16);
        if (ok) {
            return static_cast<std::uint8_t>(value);
        }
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
    bool ok = false;
    const qlonglong value = word.toLongLong(&ok);
    if (!ok || value < 0 || value > 90 * 90) {
        return std::nullopt;
    }
    return value;
}

QString Joined(const Words& words) {
    return QString::fromUtf8(words.join(' '));
}

// Reads one rule's words; false with why when they are no rule.
bool ReadRule(const Words& words, DesignRules& rules, QString& why) {
    const auto codeAt = [&words, &why](qsizetype index) -> std::optional<std::uint8_t> {
        const std::optional<std::uint8_t> code = CodeOf(words[index]);
        if (!code) {
            why = QStringLiteral("%1 is no tile code (one character, or 0x and two hex digits)")
                      .arg(Quoted(Joined({words[index]})));
        }
        return code;
    };
    DesignRule rule;
    rule.text = Joined(words);
    if (words.size() == 2 && words[0] == "off") {
        const QString name = Joined({words[1]});
        if (!kBuiltInCheckNames.contains(name)) {
            why = QStringLiteral("no built-in check is called %1 (%2)")
                      .arg(Quoted(name), kBuiltInCheckNames.join(", "));
            return false;
        }
        (name == "start" ? rules.start
         : name == "doorway" ? rules.doorway
         : name == "reach"   ? rules.reach
                             : rules.counters) = false;
        return true;
    }
    if (words.size() == 5 && words[0] == "count" && words[2] == "at" &&
        (words[3] == "least" || words[3] == "most")) {
        const std::optional<std::uint8_t> code = codeAt(1);
        const std::optional<std::int64_t> count = CountOf(words[4]);
        if (!code) {
            return false;
        }
        if (!count) {
            why = QStringLiteral("%1 is no count of cells (0 to 8100)").arg(Quoted(Joined({words[4]})));
            return false;
        }
        rule.kind = words[3] == "least" ? DesignRule::Kind::AtLeast : DesignRule::Kind::AtMost;
        rule.code = *code;
        rule.count = *count;
        rules.rules.push_back(rule);
        return true;
    }
    if (words.size() == 4 && words[0] == "no" && words[2] == "on") {
        const std::optional<CellMark> mark = MarkOf(words[1]);
        if (!mark) {
            why = QStringLiteral("%1 is no mark (start, platform, bonus, enemy)")
                      .arg(Quoted(Joined({words[1]})));
            return false;
        }
        const std::optional<std::uint8_t> code = codeAt(3);
        if (!code) {
            return false;
        }
        rule.kind = DesignRule::Kind::NoMarkOn;
        rule.mark = *mark;
        rule.code = *code;
        rules.rules.push_back(rule);
        return true;
    }
    if (words.size() == 3 && words[1] == "above") {
        const std::optional<std::uint8_t> code = codeAt(0);
        if (!code) {
            return false;
        }
        const std::optional<std::uint8_t> other = codeAt(2);
        if (!other) {
            return false;
        }
        rule.kind = DesignRule::Kind::Above;
        rule.code = *code;
        rule.other = *other;
        rules.rules.push_back(rule);
        return true;
    }
    why = QStringLiteral(
        "no rule reads %1 (count CODE at least N, count CODE at most N, no MARK on CODE, CODE "
        "above CODE, off NAME)")
              .arg(Quoted(rule.text));
    return false;
}

}  // namespace

Result ParseDesignRules(const QByteArray& text, DesignRules& rules) {
    if (!QByteArrayView(text).isValidUtf8()) {
        return Result::Failure(QStringLiteral("not UTF-8 text"));
    }
    DesignRules read = rules;
    int number = 0;
    for (QByteArray line : text.split('\n')) {
        ++number;
        if (const qsizetype comment = line.indexOf('#'); comment >= 0) {
            line.truncate(comment);
        }
        const Words words = WordsOf(line);
        if (words.isEmpty()) {
            continue;
        }
        QString why;
        if (!ReadRule(words, read, why)) {
            return Result::Failure(QStringLiteral("line %1: %2").arg(number).arg(why));
        }
    }
    rules = std::move(read);
    return {};
}

Result ReadDesignRules(const QString& path, DesignRules& rules) {
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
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
