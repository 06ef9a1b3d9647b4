#include "level/JsonText.h"

#include <rapidjson/reader.h>

#include <QByteArrayView>
#include <QJsonParseError>
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "level/MessageText.h"
#include "level/TextPosition.h"

namespace LevelEditor {

namespace {

// The keys of one object that is open: looked up one by one while there are few (every object
// of the level's text has at most eight), by hash beyond.
class ObjectKeys {
public:
    void Clear() {
        few_.clear();
        // A fresh set: clearing one keeps all its buckets, which every later object at this
        // depth would then go through again.
        if (!many_.empty()) {
            many_ = {};
        }
    }
    // False when key was there already.
    bool Add(std::string_view key) {
        if (many_.empty()) {
            for (const std::string& known : few_) {
                if (known == key) {
                    return false;
                }
            }
            few_.emplace_back(key);
            if (few_.size() > kFew) {
                many_.insert(few_.begin(), few_.end());
            }
            return true;
        }
        return many_.emplace(key).second;
    }

private:
    static constexpr std::size_t kFew = 16;
    std::vector<std::string> few_;
    std::unordered_set<std::string> many_;
};

// The text as rapidjson's reader reads it. Its own string stream is copied while a string is
// read, so that a handler holding it would see where the string began; this one is read in place,
// and stands just after a key when the handler hears of it.
struct TextStream {
    using Ch = char;

    // A zero byte at the end, where the reader stops, whether the array keeps one or not.
    Ch Peek() const { return current == end ? '\0' : *current; }
    Ch Take() { return current == end ? '\0' : *current++; }
    std::size_t Tell() const { return static_cast<std::size_t>(current - begin); }
    // Only for writing streams; never called on a reading one.
    Ch* PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    std::size_t PutEnd(Ch*) { return 0; }

    const char* begin;
    const char* current;
    const char* end;
};

// Watches the keys of every open object as rapidjson's reader goes through the text, and stops
// it at the first key that its object has already.
class RepeatedKeyFinder
    : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, RepeatedKeyFinder> {
public:
    explicit RepeatedKeyFinder(const TextStream& stream) : stream_(stream) {}

    bool StartObject() {
        // Kept for the next object at this depth, so that a million small objects do not cost a
        // million allocations.
        if (open_ == objects_.size()) {
            objects_.emplace_back();
        }
        objects_[open_++].Clear();
        return true;
    }
    bool EndObject(rapidjson::SizeType) {
        --open_;
        return true;
    }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        const std::string_view key(text, length);
        if (objects_[open_ - 1].Add(key)) {
            return true;
        }
        repeatedAt_ = static_cast<qsizetype>(stream_.Tell());
        repeated_ = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
        return false;
    }
    bool Default() { return true; }

    std::optional<qsizetype> RepeatedAt() const { return repeatedAt_; }
    const QString& Repeated() const { return repeated_; }

private:
    const TextStream& stream_;
    std::vector<ObjectKeys> objects_;
    std::size_t open_ = 0;
    std::optional<qsizetype> repeatedAt_;
    QString repeated_;
};

// The line, from 1, where text stops being UTF-8: a line break never falls inside a character.
qsizetype FirstLineNotUtf8(const QByteArray& text) {
    qsizetype line = 1;
    for (qsizetype start = 0; start <= text.size(); ++line) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0) {
            end = text.size();
        }
        if (!QByteArrayView(text).sliced(start, end - start).isValidUtf8()) {
            return line;
        }
        start = end + 1;
    }
    return line;
}

// The reader stops just after a key: its opening quote is the last quote before that which no
// odd number of backslashes escapes.
qsizetype KeyStart(const QByteArray& text, qsizetype after) {
    for (qsizetype quote = after - 2; quote > 0; --quote) {
        if (text[quote] != '"') {
            continue;
        }
        qsizetype backslashes = 0;
        while (quote - backslashes > 0 && text[quote - backslashes - 1] == '\\') {
            ++backslashes;
        }
        if (backslashes % 2 == 0) {
            return quote;
        }
    }
    return 0;
}

Result AtPlace(const QByteArray& text, qsizetype offset, const QString& what) {
    const TextPosition position = TextPositionOf(text, offset);
    return Result::Failure(QStringLiteral("not valid JSON at line %1, column %2: %3")
                               .arg(position.line)
                               .arg(position.column)
                               .arg(what));
}

}  // namespace

Result ParseJsonText(const QByteArray& text, QJsonDocument& document) {
    QJsonParseError parseError;
    QJsonDocument parsed = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        // Text the parser takes is UTF-8; of text it refuses, that is the first thing to say.
        if (!QByteArrayView(text).isValidUtf8()) {
            return Result::Failure(QStringLiteral("not UTF-8 text: line %1 holds bytes that are "
                                                  "not UTF-8, which JSON text is")
                                       .arg(FirstLineNotUtf8(text)));
        }
        return Result::Failure(JsonSyntaxError(text, parseError));
    }
    // The text is JSON by now: this second reading only looks at the keys, without recursion,
    // and leaves numbers as they are written, having no use for their values.
    TextStream stream{text.constData(), text.constData(), text.constData() + text.size()};
    RepeatedKeyFinder finder(stream);
    rapidjson::Reader reader;
    reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseStopWhenDoneFlag |
                 rapidjson::kParseNumbersAsStringsFlag>(stream, finder);
    if (const std::optional<qsizetype> at = finder.RepeatedAt()) {
        return AtPlace(text, KeyStart(text, *at),
                       QStringLiteral("the key \"%1\" a second time in one object")
                           .arg(Quoted(finder.Repeated())));
    }
    document = std::move(parsed);
    return {};
}

}  // namespace LevelEditor
