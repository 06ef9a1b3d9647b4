#pragma once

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

// Which keys are physically held down right now. Commands poll it once per key per tick, so a
// key counts only while it is down at the moment it is asked about.
class KeyState {
public:
    virtual ~KeyState() = default;
    virtual bool IsKeyDown(int virtualKey) const = 0;
};

}  // namespace LevelEditor
