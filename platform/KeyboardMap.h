#pragma once

#include <bitset>
#include <memory>

namespace LevelEditor {

// Which keys of the keyboard are down at this moment, as the display server knows them,
// indexed by native key code (what QKeyEvent::nativeScanCode gives). Unlike key events, which
// wait in the queue while the program is busy, this answers for the moment it is asked.
class KeyboardMap {
public:
    using Keys = std::bitset<256>;

    virtual ~KeyboardMap() = default;
    // Reads the state of every key; false when the server cannot tell.
    virtual bool Read(Keys& down) = 0;
};

// The display server's key map of this application's screen: X11's when the application runs
// on X11, nullptr on platforms that keep no such map (offscreen, Wayland).
std::unique_ptr<KeyboardMap> DisplayKeyboardMap();

}  // namespace LevelEditor
