#include "exchange/JsonText.h"

#include <rapidjson/reader.h>

#include <QByteArrayView>
#include <QJsonParseError>
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "files/MessageText.h"
#include "files/TextPosition.h"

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

// A copy of the text that rapidjson's reader reads and decodes its strings into, in place (its
// own streams are copied while a string is read, so that a handler holding one would not know
// where the reader is; this one is read where it stands). Read in place, the reader needs no
// stack of its own, whose first use is undefined behaviour in the version at hand.
class TextStream {
public:
    using Ch = char;

    explicit TextStream(QByteArray text)
        : text_(std::move(text)),
          begin_(text_.data()),
          read_(begin_),
          end_(begin_ + text_.size()) {}

    // A zero byte at the end, where the reader stops.
    Ch Peek() const { return read_ == end_ ? '\0' : *read_; }
    Ch Take() { return read_ == end_ ? '\0' : *read_++; }
    std::size_t Tell() const { return static_cast<std::size_t>(read_ - begin_); }

    // A string decoded in place goes over the text it was read from, never past it.
    Ch* PutBegin() { return written_ = read_; }
    void Put(Ch c) { *written_++ = c; }
    void Flush() {}
    std::size_t PutEnd(Ch* begin) { return static_cast<std::size_t>(written_ - begin); }

private:
    QByteArray text_;
    char* begin_;
    char* read_;
    char* end_;
    char* written_ = nullptr;
};

// Watches the keys of every open object as rapidjson's reader goes through the text, and stops
// it at the first key that its object has already.
class RepeatedKeyFinder
    : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, RepeatedKeyFinder> {
public:
    explicit RepeatedKeyFinder(const TextStream& stream) : stream_(stream) {}

    bool StartObject() {
        if (!Deeper()) {
            return false;
        }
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
        --depth_;
        return true;
    }
    bool StartArray() { return Deeper(); }
    bool EndArray(rapidjson::SizeType) {
        --depth_;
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
    // The reader goes deeper by recursion: text nested deeper than Qt's parser takes is left to
    // that parser to refuse.
    bool Deeper() { return ++depth_ <= kMostDepth; }

    static constexpr int kMostDepth = 1024;
    const TextStream& stream_;
    int depth_ = 0;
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

// Where text first gives a key twice in one object: the offset just after that key, and the key.
// Nothing for text without, and for text that is no JSON (the parser says what is wrong then).
std::optional<std::pair<qsizetype, QString>> FirstRepeatedKey(const QByteArray& text) {
    TextStream stream(QByteArray(text.constData(), text.size()));
    RepeatedKeyFinder finder(stream);
    rapidjson::Reader reader;
    // Numbers are left as they are written: their values are of no use here.
    reader.Parse<rapidjson::kParseInsituFlag | rapidjson::kParseStopWhenDoneFlag |
                 rapidjson::kParseNumbersAsStringsFlag>(stream, finder);
    if (const std::optional<qsizetype> at = finder.RepeatedAt()) {
        return std::pair(*at, finder.Repeated());
    }
    return std::nullopt;
}

}  // namespace

Result ParseJsonText(const QByteArray& text, QJsonDocument& document) {
    // Looked for before Qt's parser builds the document, so that the copy this takes is gone by
    // then.
    if (const auto repeated = FirstRepeatedKey(text)) {
        return AtPlace(text, KeyStart(text, repeated->first),
                       QStringLiteral("the key \"%1\" a second time in one object")
                           .arg(Quoted(repeated->second)));
    }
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
    document = std::move(parsed);
    return {};
}

}  // namespace LevelEditor
