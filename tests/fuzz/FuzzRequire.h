#pragma once

#include <QString>
#include <algorithm>
#include <cstdlib>

namespace LevelEditor {

// A property every input must keep; libFuzzer reports the abort as a finding, with the input.
inline void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// A refusal is one line that a terminal shows as it is: no control character of any kind
// (C0, DEL, C1), whatever the input held.
inline bool IsOneCleanLine(const QString& message) {
    return std::none_of(message.begin(), message.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
               c == QChar::ParagraphSeparator;
    });
}

}  // namespace LevelEditor
