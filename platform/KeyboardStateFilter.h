#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <memory>

#include "platform/KeyState.h"
#include "platform/KeyboardMap.h"

class QKeyEvent;

namespace LevelEditor {

// Tells which command keys are physically down, whichever control has the focus; the focused
// control still gets every keystroke. A key that went down while a modal window (a message box,
// a question) had the keyboard does not count. Install it on the application:
// qApp->installEventFilter(&filter).
//
// Key events say which keys went down in this application, and which command key each is under
// the current layout. They cannot say whether a key is still down now: while a sound plays the
// program is blocked, and a release made meanwhile waits in the queue until after the next
// tick has looked. So where the display server keeps a map of the keys held down (X11), a key
// that went down here counts only while that map says it is still down; the map is read again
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RecordKey(const QKeyEvent& event);
    // Whether the key that went down as physicalKey is still down by the key map; true when
    // there is no map to ask, or the key has no place in it.
    bool StillDown(qint64 physicalKey) const;
    // The key map as it is now, read again when the last reading may be out of date; nullptr
    // when there is no map or it cannot be read.
    const KeyboardMap::Keys* CurrentMap() const;

    // Physical key -> the virtual-key code it had when it went down. Keyed by the physical
    // key so that its release is matched even if Shift or the layout changed meanwhile.
    QHash<qint64, int> keysDown_;

    std::unique_ptr<KeyboardMap> map_;
    mutable KeyboardMap::Keys mapKeys_;
    mutable QElapsedTimer mapAge_;
};

}  // namespace LevelEditor
