#pragma once

#include <QObject>

#include "app/CommandKeyFilter.h"
#include "app/ControlKeyFilter.h"

namespace LevelEditor {

class KeyState;

// The window's key filters, installed on the application together, in the order in which they
// must see a key event (Qt shows an event to the filter installed last first):
//   1. the chords (CommandKeyFilter), taken where they reach the window: no control and no key
//      state sees them;
//   2. the filter that keeps keystrokes from the window's controls (ControlKeyFilter); the
//      window itself still gets them;
//   3. the key state of the tick's commands, which only watches: KeyboardStateFilter where the
//      keys are real ones (a test's hand-made key state is no filter).
// They are taken off the application again when this goes.
class EditorKeyFilters {
public:
    EditorKeyFilters(QWidget* window, KeyState& keys);
    ~EditorKeyFilters();
    EditorKeyFilters(const EditorKeyFilters&) = delete;
    EditorKeyFilters& operator=(const EditorKeyFilters&) = delete;

    CommandKeyFilter& Commands() { return commands_; }

private:
    QObject* keyState_;
    ControlKeyFilter controls_;
    CommandKeyFilter commands_;
};

}  // namespace LevelEditor
