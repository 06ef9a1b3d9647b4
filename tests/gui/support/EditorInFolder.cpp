/*
 * Sets up an editor window over fresh global state, replaces its dialogs with recorders and drives
 * it tick by tick.
 */
#include "EditorInFolder.h"

#include <QDir>
#include <QTimer>

#include "level/LevelStore.h"
#include "session/EditorState.h"

namespace LevelEditor {

EditorInFolder::EditorInFolder(const QString& folder, KeyState* realKeys) {
    // The current directory belongs to the whole process; relative file names resolve in folder
    // from here on.
    QDir::setCurrent(folder);
    ResetLevelStore();
    editorState = EditorState{};
    window = std::make_unique<AnsweredWindow>(realKeys != nullptr ? *realKeys : keys, sound,
                                              QSize(1024, 768));
    window->tell = [this](const QString& text) { messages << text; };
    window->ask = [this](const QString& question) {
        questions << question;
        return answerYes;
    };
    // Copies the function, so ask must be set first.
    window->askNoDefault = window->ask;
    window->note = [this](const QString& text) { notes << text; };
    window->Timer_Game->stop();
}

void EditorInFolder::Stroke(std::initializer_list<int> held) {
    for (int key : held) {
        keys.Press(key);
    }
    Tick();
    for (int key : held) {
        keys.Release(key);
    }
    Tick();
}

}  // namespace LevelEditor
