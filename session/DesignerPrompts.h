#pragma once

#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

#include "session/KeptCopies.h"

namespace LevelEditor {

// How the editor speaks to the designer: a message to acknowledge, a question with "Да" and
// "Нет", a note that needs no answer (on the status line), the pick of a kept copy to bring
// back, and a warning for standard error. The window shows its boxes and its status line; tests
// answer and record.
class DesignerPrompts {
public:
    virtual ~DesignerPrompts() = default;

    // A message with one OK button.
    virtual void Tell(const QString& message) = 0;
    // A question, true for "Да": Ask has "Да" for its default answer, AskNoDefault "Нет".
    virtual bool Ask(const QString& question) = 0;
    virtual bool AskNoDefault(const QString& question) = 0;
    // Something that needs no answer: where a copy went, why a change was refused.
    virtual void Note(const QString& note) = 0;
    // The index of the copy picked from copies (newest first), or nothing.
    virtual std::optional<std::size_t> PickKeptCopy(const std::vector<KeptCopy>& copies) = 0;
    // What only a developer reading standard error needs to know.
    virtual void Warn(const QString& text);
};

}  // namespace LevelEditor
