#pragma once

#include <QString>
#include <utility>

namespace LevelEditor {

// What an operation that can fail gives back: success, or a failure with one line that says what
// went wrong, naming the file or the place it is about ("out.png: cannot write: No space left on
// device"). Every layer reports its failures this way; the caller decides whether and how the
// message is shown. [[nodiscard]]: a failure that nobody looks at is work lost unseen.
class [[nodiscard]] Result {
public:
    // Success.
    Result() = default;
    static Result Failure(QString message) { return Result(std::move(message)); }

    bool Ok() const { return !failed_; }
    explicit operator bool() const { return !failed_; }
    // Empty on success.
    const QString& Message() const { return message_; }

    // The same failure with what it is about in front, "place: message"; success stays success.
    Result About(const QString& place) const {
        return failed_ ? Failure(place + QStringLiteral(": ") + message_) : Result();
    }

private:
    explicit Result(QString message) : failed_(true), message_(std::move(message)) {}

    bool failed_ = false;
    QString message_;
};

}  // namespace LevelEditor
