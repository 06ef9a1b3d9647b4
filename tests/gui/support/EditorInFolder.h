#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <initializer_list>
#include <memory>

#include "platform/KeyboardStateFilter.h"
#include "support/AnsweredWindow.h"
#include "support/FakeKeyState.h"
#include "support/RecordingSoundPlayer.h"

namespace LevelEditor {

// The editor window on a 1024 x 768 screen working in folder, over a reset store and a fresh
// editor state, with the messages it would show, the questions it would ask and its notes
// recorded (the questions answered with answerYes). Its timer is off: ticks run when a
// test calls Tick. Keys are held by hand through keys, unless the test passes real ones.
struct EditorInFolder {
    explicit EditorInFolder(const QString& folder, KeyState* realKeys = nullptr);

    void Tick() { window->Timer_GameTimer(); }
    // One tick with these keys held, then one with none, which ends the stroke.
    void Stroke(std::initializer_list<int> held);

    FakeKeyState keys;
    RecordingSoundPlayer sound;
    std::unique_ptr<AnsweredWindow> window;
    QStringList messages;
    QStringList questions;
    QStringList notes;
    bool answerYes = true;
};

// A folder of its own, made before the editor that works in it.
struct TemporaryFolder {
    QTemporaryDir folder;
};

// The editor in a temporary folder of its own.
struct EditorInTemporaryFolder : TemporaryFolder, EditorInFolder {
    explicit EditorInTemporaryFolder(KeyState* realKeys = nullptr)
        : EditorInFolder(folder.path(), realKeys) {}
};

// The editor in a temporary folder of its own with its session started: the recovery copy is
// kept there and knows which levels are unsaved.
struct EditorWithSession : EditorInTemporaryFolder {
    explicit EditorWithSession(KeyState* realKeys = nullptr) : EditorInTemporaryFolder(realKeys) {
        window->StartSession();
    }
};

// An editor (EditorInTemporaryFolder or a test's own kind of it) with the real key filter, which
// the window installs with its own filters, in their order; on the offscreen platform it follows
// the keys through their events.
template <typename Editor = EditorInTemporaryFolder>
struct WithRealKeys {
    // Shows the window and waits until it has the keyboard.
    bool ShowWithKeyboard() {
        editor.window->show();
        return QTest::qWaitForWindowActive(editor.window.get());
    }

    KeyboardStateFilter keys;
    Editor editor{&keys};
};

}  // namespace LevelEditor
