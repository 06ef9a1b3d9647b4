#pragma once

#include <QHash>
#include <chrono>
#include <functional>
#include <optional>

#include "platform/PhysicalKeys.h"

namespace LevelEditor {

// The delay before a held key repeats where neither the editor's settings nor the desktop say
// one: within what desktops use (250 to 660 ms), long enough for the slowest normal tap.
inline constexpr std::chrono::milliseconds kDefaultKeyRepeatDelay{400};
// The delays a setting may give; anything outside is taken as the nearer of them.
inline constexpr std::chrono::milliseconds kShortestKeyRepeatDelay{100};
inline constexpr std::chrono::milliseconds kLongestKeyRepeatDelay{2000};

// The desktop's delay before a held key repeats, where the display server tells it (X11's
// keyboard extension); nothing elsewhere (offscreen, Wayland) or when it cannot be read.
std::optional<std::chrono::milliseconds> DesktopKeyRepeatDelay();

// The time keys went down are measured on; the monotonic clock unless a test sets its own.
using KeyClock = std::function<std::chrono::milliseconds()>;
KeyClock MonotonicKeyClock();

// When each key went down, and whether it has been held long enough to repeat: a key acts once
// when pressed, and again while held only after the repeat delay, as every keyboard does. The
// time is taken when the press reaches the editor, so a press that waited while the editor was
// busy waits its whole delay from then: a tap never repeats, a hold at worst starts late.
class KeyRepeatTimer {
public:
    explicit KeyRepeatTimer(KeyClock clock = MonotonicKeyClock());

    void SetDelay(std::chrono::milliseconds delay) { delay_ = delay; }
    std::chrono::milliseconds Delay() const { return delay_; }
    void SetClock(KeyClock clock) { clock_ = std::move(clock); }

    // The key went down now.
    void WentDown(PhysicalKeys::Key key);
    // Whether the key went down at least the delay ago; false for a key never seen going down.
    bool HeldLongEnough(PhysicalKeys::Key key) const;

private:
    KeyClock clock_;
    std::chrono::milliseconds delay_ = kDefaultKeyRepeatDelay;
    QHash<PhysicalKeys::Key, std::chrono::milliseconds> downAt_;
};

}  // namespace LevelEditor
