#pragma once

#include <optional>

namespace LevelEditor {

// Virtual-key codes of the command keys, under the platform's own names: a letter key is its
// upper-case character, a digit key of the main row its digit character (the numeric keypad's
// digits are other keys).
inline constexpr int VK_SHIFT = 0x10;  // either Shift key
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;

// One press of a command key as it reached the editor's window.
struct KeyPress {
    int virtualKey = 0;
    bool withShift = false;  // Shift was held when the key went down

    friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

// The keyboard as the commands see it: the presses that reached the editor since they last
// looked, in the order they were made, and which keys are physically held down right now.
// A press acts even when its key is up again by the time the commands look (a quick tap, or
// one made while a sound played); a key held past the repeat delay repeats its command at each
// look, as every keyboard waits a moment before a held key repeats: a person's tap lasts up to
// a fifth of a second, and must act once.
class KeyState {
public:
    virtual ~KeyState() = default;
    virtual bool IsKeyDown(int virtualKey) const = 0;
    // Whether the key is down and has been held for the repeat delay since it went down.
    virtual bool IsKeyRepeating(int virtualKey) const = 0;
    // Whether the key is down as the input delivered so far says: it went down, and its release,
    // if it has been made, has not been delivered yet. For input handled in the order it was
    // made, such as the moves of a drag, this is the key's state when that input was made, even
    // when the editor handles it late.
    virtual bool IsKeyDownAsOfInput(int virtualKey) const = 0;
    // The oldest press that has not been taken yet, taking it; nothing when every press has.
    virtual std::optional<KeyPress> TakePress() = 0;
};

}  // namespace LevelEditor
