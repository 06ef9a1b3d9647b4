#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <deque>
#include <memory>
#include <optional>

#include "platform/KeyRepeat.h"
#include "platform/KeyState.h"
#include "platform/KeyboardMap.h"
#include "platform/PhysicalKeys.h"

class QKeyEvent;

namespace LevelEditor {

// Tells which command keys went down in the editor's window, in order, and which are
// physically down now, whichever control has the focus; the focused control still gets every
// keystroke. A key that went down while a modal window (a message box, a question) had the
// keyboard is that window's and no command. Install it on the application:
// qApp->installEventFilter(&filter).
//
// Every press of a command key is queued until the commands take it, so a tap counts even when
// it began and ended while the editor was busy (a sound plays, the machine is loaded). The
// platform's repetition of a held key is no press (see PhysicalKeys), whatever its flag says.
//
// Key events cannot say whether a key is still down now: while a sound plays the program is
// blocked, and a release made meanwhile waits in the queue until after the next tick has
// looked. So where the display server keeps a map of the keys held down (X11), a key that went
// down here counts as held only while that map says it is still down; the map is read again
// whenever time has passed since it was last read (after every sound, and at the start of
// every tick). Elsewhere the keys are followed through their events alone.
class KeyboardStateFilter : public QObject, public KeyState {
    Q_OBJECT

public:
    // With the display server's key map, where there is one.
    explicit KeyboardStateFilter(QObject* parent = nullptr);
    // With the given key map; nullptr follows the keys through their events alone.
    explicit KeyboardStateFilter(std::unique_ptr<KeyboardMap> map, QObject* parent = nullptr);
    ~KeyboardStateFilter() override;

    bool IsKeyDown(int virtualKey) const override;
    bool IsKeyRepeating(int virtualKey) const override;
    bool IsKeyDownAsOfInput(int virtualKey) const override;
    std::optional<KeyPress> TakePress() override;

    // How long a key is held before it repeats, and the clock that measures it (a test's own).
    void SetRepeatDelay(std::chrono::milliseconds delay) { repeat_.SetDelay(delay); }
    void SetClock(KeyClock clock) { repeat_.SetClock(std::move(clock)); }

    // Whether the display's key map shows the key down now; false for a key without a place in
    // the map (one a program made up) and when there is no map to ask.
    bool HeldNow(PhysicalKeys::Key key) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RecordPress(const QKeyEvent& event);
    // Forgets the keys that the key map says are up; nothing without a key map.
    void ForgetKeysNotHeld();
    // Whether the key map shows the key down; nothing when there is no map to ask, or the key
    // has no place in it.
    std::optional<bool> DownByMap(PhysicalKeys::Key key) const;
    // Whether the key is still down by the key map; true when the map cannot tell.
    bool StillDown(PhysicalKeys::Key key) const;
    // Whether a key of virtualKey is down by its events, for the repeat held long enough too,
    // and by the key map too unless asOfInput.
    bool AnyKeyDown(int virtualKey, bool longEnoughToRepeat, bool asOfInput = false) const;
    // The key map as it is now, read again when the last reading may be out of date; nullptr
    // when there is no map or it cannot be read.
    const KeyboardMap::Keys* CurrentMap() const;

    PhysicalKeys physicalKeys_;
    // Each key -> the virtual-key code it had when it last went down, kNoVirtualKey for a key
    // that went down for a modal window. Kept by the key's place, so that its release is matched
    // even if Shift or the layout changed meanwhile; it counts while the key is down.
    QHash<PhysicalKeys::Key, int> commandKeys_;
    std::deque<KeyPress> presses_;
    KeyRepeatTimer repeat_;

    std::unique_ptr<KeyboardMap> map_;
    mutable KeyboardMap::Keys mapKeys_;
    mutable QElapsedTimer mapAge_;
};

}  // namespace LevelEditor
