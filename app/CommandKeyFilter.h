#pragma once

#include <QObject>
#include <functional>

#include "editing/EditorChord.h"
#include "platform/KeyRepeat.h"
#include "platform/PhysicalKeys.h"

class QKeyEvent;

namespace LevelEditor {

// The chord a key press is, or None. Under a layout whose letters are not Latin, the key in the
// place of the Latin letter counts.
EditorChord ChordOf(const QKeyEvent& event);

// Takes the chords where a keystroke reaches the window, before any control sees it, so that a
// focused spin edit does not undo, page, select or paste its own text instead. Held, only undo,
// redo and the level keys repeat, as the platform repeats them, and not before the editor's
// repeat delay; the others act once per press (a second Ctrl+H would hide the map it showed).
// A key pressed while a message or a question is up is that box's.
class CommandKeyFilter : public QObject {
    Q_OBJECT

public:
    explicit CommandKeyFilter(QObject* parent = nullptr);

    // Whether a key is down now, by the display's key map (false when that cannot be told).
    using HeldNow = std::function<bool(PhysicalKeys::Key)>;
    // When the focus goes to another of the editor's windows (a box comes up or goes away),
    // the keys that heldNow does not show down are forgotten: a chord that opens a box is
    // often let go behind it, where Qt drops the release, and the key would seem held for
    // good. Without heldNow every key is forgotten then.
    void SetHeldNow(HeldNow heldNow) { heldNow_ = std::move(heldNow); }

    // How long a chord is held before it repeats, and the clock that measures it (a test's own).
    void SetRepeatDelay(std::chrono::milliseconds delay) { repeat_.SetDelay(delay); }
    void SetClock(KeyClock clock) { repeat_.SetClock(std::move(clock)); }

signals:
    void ChordPressed(EditorChord chord);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PhysicalKeys physicalKeys_;
    KeyRepeatTimer repeat_;
    HeldNow heldNow_;
};

}  // namespace LevelEditor
