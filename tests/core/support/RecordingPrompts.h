#pragma once

#include <QStringList>
#include <cstddef>
#include <optional>
#include <vector>

#include "session/DesignerPrompts.h"

namespace LevelEditor {

// Prompts that record what they are asked, told, noted and warned, and answer every question
// with answerYes; the kept copy picked is picked (none when unset).
class RecordingPrompts : public DesignerPrompts {
public:
    void Tell(const QString& message) override { told << message; }
    bool Ask(const QString& question) override {
        asked << question;
        return answerYes;
    }
    bool AskNoDefault(const QString& question) override {
        asked << question;
        return answerYes;
    }
    void Note(const QString& note) override { noted << note; }
    std::optional<std::size_t> PickKeptCopy(const std::vector<KeptCopy>&) override {
        return picked;
    }
    void Warn(const QString& text) override { warned << text; }

    bool answerYes = false;
    std::optional<std::size_t> picked;
    QStringList asked;
    QStringList told;
    QStringList noted;
    QStringList warned;
};

}  // namespace LevelEditor
