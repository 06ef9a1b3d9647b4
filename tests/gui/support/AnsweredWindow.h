#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "app/TFGame.h"

namespace LevelEditor {

// The editor window with its prompts in the test's hands: each one set here answers (and may
// record) in place of the window's box; one left unset shows the box as the editor does. Notes
// still go to the status line, and to note as well when it is set.
class AnsweredWindow : public TFGame {
public:
    using TFGame::TFGame;

    std::function<void(const QString& message)> tell;
    std::function<bool(const QString& question)> ask;
    std::function<bool(const QString& question)> askNoDefault;
    std::function<void(const QString& note)> note;
    std::function<std::optional<std::size_t>(const std::vector<KeptCopy>& copies)> pickKeptCopy;

    void Tell(const QString& message) override { tell ? tell(message) : TFGame::Tell(message); }
    bool Ask(const QString& question) override {
        return ask ? ask(question) : TFGame::Ask(question);
    }
    bool AskNoDefault(const QString& question) override {
        return askNoDefault ? askNoDefault(question) : TFGame::AskNoDefault(question);
    }
    void Note(const QString& text) override {
        if (note) {
            note(text);
        }
        TFGame::Note(text);
    }
    std::optional<std::size_t> PickKeptCopy(const std::vector<KeptCopy>& copies) override {
        return pickKeptCopy ? pickKeptCopy(copies) : TFGame::PickKeptCopy(copies);
    }
};

}  // namespace LevelEditor
