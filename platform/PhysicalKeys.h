#pragma once

#include <QHash>
#include <QSet>
#include <QtGlobal>
#include <functional>

class QKeyEvent;

namespace LevelEditor {

// Which keys of the keyboard are down, followed through the key events that reach a window,
// and whether a press is a key going down or the platform repeating a key held down.
//
// A held key repeats, and Qt marks the repetition's events as auto-repeat, but not always:
// X11 repeats a key as a release and a press with the same time stamp, and Qt can tell them
// from a real release only when the press has arrived by the time it reads the release. So a
// press counts as a key going down only when it is not marked, its key is not down already,
// and it does not follow the key's release at the very same moment, which a person's hand
// never does.
class PhysicalKeys {
public:
    // A key by its place on the keyboard: the native scan code where the platform gives one,
    // otherwise Qt's key code, the numeric keypad's kept apart.
    using Key = qint64;
    static Key KeyOf(const QKeyEvent& event);
    // Whether the key has a place in the display server's key map (a native scan code), and
    // which place.
    static bool HasScanCode(Key key);
    static unsigned ScanCodeOf(Key key);

    // Records a press; true when the key goes down with it, false when it repeats a held key.
    bool Press(const QKeyEvent& event);
    // Records a release; a release marked as the platform's repetition leaves the key down.
    void Release(const QKeyEvent& event);

    bool IsDown(Key key) const { return down_.contains(key); }
    // Forgets the keys down for which stillDown says no (a release that never arrived).
    void ForgetUnless(const std::function<bool(Key)>& stillDown);
    void Clear();

private:
    QSet<Key> down_;
    // The time stamp of each key's last release, until the key goes down again.
    QHash<Key, quint64> releaseTimes_;
};

}  // namespace LevelEditor
